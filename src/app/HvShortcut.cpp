/*
 * Keeps one key and modifier pair with the set of objects registered for it, and hands that set
 * out by reference, so a caller sees later changes.
 */
#include "HvShortcut.h"

class HV_HIDDEN HvShortcut::HvShortcutImpl
{
public:
    HvShortcutImpl(int key, int modifiers)
        : key(key)
        , modifiers(modifiers)
    {}

    int key;
    int modifiers;
    std::unordered_set<HvObject *> objects;
};

HvShortcut::HvShortcut(int key, int modifiers)
    : m_impl(std::make_unique<HvShortcutImpl>(key, modifiers))
{}

HvShortcut::~HvShortcut() = default;

int HvShortcut::key() const
{
    return m_impl->key;
}

int HvShortcut::modifiers() const
{
    return m_impl->modifiers;
}

const std::unordered_set<HvObject *> &HvShortcut::objects() const
{
    return m_impl->objects;
}

void HvShortcut::addObject(HvObject *object)
{
    // Null is dropped and a duplicate changes nothing, so one removeObject undoes any number of
    // adds.
    if (object)
        m_impl->objects.insert(object);
}

void HvShortcut::removeObject(HvObject *object)
{
    m_impl->objects.erase(object);
}
