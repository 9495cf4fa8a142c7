/*
 * Holds a callback and the object, if any, whose registration it needs to run.
 */
#include "HvAction.h"

#include <utility>

HvAction::HvAction(HvObject *object, Callback callback)
    : m_object(object)
    , m_callback(std::move(callback))
{}

HvAction::~HvAction() = default;
