#ifndef HVMODEL_H
#define HVMODEL_H

#include "HvExport.h"
#include "HvModelItem.h"
#include "HvObject.h"
#include "HvVariant.h"

#include <cstddef>

// An abstract sequence of items of one height, each described by a value per
// role, with one selected item. Applications derive from it, answer the
// three questions below, and emit modelChanged whenever their items change:
// nothing else tells a list to repaint.
//
// A list asks for the text, colour and font of every row it paints, and for
// the count and the height once per row: keep the answers cheap.
class HV_EXPORT HvModel : public HvObject
{
public:
    class HvModelImpl;

    // The roles a list asks for; roles 2 and 3 are the application's own.
    enum Role : int
    {
        // A std::string; anything else shows no text.
        RoleText = 0,
        // An HvColor for the text; anything else keeps the previous row's.
        RoleColor = 1,
        // An HvFont; anything else keeps the previous row's.
        RoleFont = 4
    };

    // Starts with no selection.
    explicit HvModel(HvObject *parent);
    ~HvModel() override;

    virtual HvVariant data(std::size_t index, int role) const = 0;
    virtual std::size_t itemsCount() const = 0;
    virtual int itemHeight() const = 0;

    bool isValidIndex(std::size_t index) const;
    // Only while the selected index is below the item count: a selection
    // that shrinking the model left behind stops counting, and counts again
    // if the model grows back over it.
    bool isSelected(std::size_t index) const;
    // Ignores indices at or beyond the item count. Selecting emits
    // modelChanged, then itemSelected, also when the item was selected
    // already.
    void selectItem(std::size_t index);

    HV_ACTION(modelChanged);
    HV_ACTION(itemSelected, const HvModelItem &);

private:
    HvModelImpl *impl() const;
};

#endif
