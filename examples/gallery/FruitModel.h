#ifndef FRUITMODEL_H
#define FRUITMODEL_H

#include <Halvane.h>

#include <string>
#include <vector>

// A model over a fixed list of fruit names that shows a window of them: the
// list has no scrolling of its own, so the application scrolls by moving the
// window's first row (from the scroll bar) and telling the list.
class FruitModel : public HvModel
{
public:
    FruitModel(HvObject *parent, size_t visibleRows);

    HvVariant data(size_t index, int role) const override;
    size_t itemsCount() const override;
    int itemHeight() const override;

    size_t rowCount() const { return m_names.size(); }
    size_t firstRow() const { return m_first; }
    // Shows the rows from `first` on.
    void scrollTo(size_t first);

    // The name of the row the user chose.
    HV_ACTION(rowChosen, const std::string &);

private:
    void choose(size_t index);

    std::vector<std::string> m_names;
    size_t m_visibleRows;
    size_t m_first = 0;
    // The chosen row, counted from the top of the whole list.
    size_t m_chosen = static_cast<size_t>(-1);
    bool m_moving = false;
    bool m_parking = false;
};

#endif
