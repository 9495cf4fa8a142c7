#ifndef HVMODEL_H
#define HVMODEL_H

#include "HvExport.h"
#include "HvModelItem.h"
#include "HvObject.h"
#include "HvVariant.h"

#include <cstddef>
#include <limits>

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

    // What selectedIndex gives while nothing is selected.
    static constexpr std::size_t NoSelection = std::numeric_limits<std::size_t>::max();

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
    // The selected item, or NoSelection while nothing is selected or the
    // selection lies beyond the item count.
    std::size_t selectedIndex() const;
    // Selects nothing; emits modelChanged when an item was selected.
    void clearSelection();

    HV_ACTION(modelChanged);
    HV_ACTION(itemSelected, const HvModelItem &);

    // Notices the application emits after changing its items, each with the
    // first row and the number of rows. The selection follows its row: rows
    // inserted at or above it move it down, rows removed above it move it
    // up, and removing the selected row selects nothing. A list keeps its
    // first visible row on the same item and repaints; modelChanged stays
    // the notice for any other change.
    HV_ACTION(rowsInserted, std::size_t, std::size_t);
    HV_ACTION(rowsRemoved, std::size_t, std::size_t);
    HV_ACTION(rowsChanged, std::size_t, std::size_t);

private:
    HvModelImpl *impl() const;
};

#endif
