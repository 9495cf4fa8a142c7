#ifndef HVATKOBJECT_H
#define HVATKOBJECT_H

#include "HvExport.h"

#include <atk/atk.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class HvAccessibleNode;
class HvObject;
class HvWidget;

// The ATK object of one widget (or list row): a GObject that answers the
// questions of the AT-SPI bridge from its node. Objects of widgets with
// different interfaces are of different GTypes, made on first use, since a
// GType implements a fixed set of interfaces.
struct HvAtkObject
{
    AtkObject parent;
    // Owned; outlives the widget, whose death only marks it defunct, since
    // the bridge may still hold the object for a while.
    HvAccessibleNode *node;
};

struct HvAtkObjectClass
{
    AtkObjectClass parent;
};

// Answers the questions the objects cannot answer alone: the object of a
// widget or a list row (made on first use; the directory keeps the
// reference), and the parent of any node, the window's being the
// application.
class HV_HIDDEN HvAtkObjectDirectory
{
public:
    virtual ~HvAtkObjectDirectory() = default;
    virtual AtkObject *objectForWidget(HvWidget *widget) = 0;
    virtual AtkObject *objectForRow(HvWidget *list, std::size_t row) = 0;
    // A menu or menu item shown through the menu bar `owner`.
    virtual AtkObject *objectForPart(HvWidget *owner, HvObject *part) = 0;
    virtual AtkObject *parentOf(HvAccessibleNode *node) = 0;
    // The application's window, or null before it has one.
    virtual HvWidget *topWidget() = 0;
};

// Makes the object of `node`, which it takes; the caller holds the one
// reference.
HV_HIDDEN AtkObject *hvAtkObjectNew(std::unique_ptr<HvAccessibleNode> node);
HV_HIDDEN HvAccessibleNode *hvAtkObjectNode(AtkObject *object);
HV_HIDDEN void hvAtkSetDirectory(HvAtkObjectDirectory *directory);

// The ATK state of one HvAccessibleNode::State bit.
HV_HIDDEN AtkStateType hvAtkState(uint32_t bit);

// The application's root object, whose one child is the window.
HV_HIDDEN AtkObject *hvAtkApplicationNew(const char *name);

#endif
