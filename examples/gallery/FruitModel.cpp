#include "FruitModel.h"

#include <algorithm>

FruitModel::FruitModel(HvObject *parent, size_t visibleRows)
    : HvModel(parent)
    , m_names({"Apple",      "Apricot",       "Banana",    "Blackberry", "Blueberry",  "Cherry",
               "Clementine", "Coconut",       "Cranberry", "Date",       "Fig",        "Gooseberry",
               "Grape",      "Grapefruit",    "Guava",     "Kiwi",       "Lemon",      "Lime",
               "Lychee",     "Mango",         "Melon",     "Mulberry",   "Nectarine",  "Orange",
               "Papaya",     "Passion fruit", "Peach",     "Pear",       "Persimmon",  "Pineapple",
               "Plum",       "Pomegranate",   "Quince",    "Raspberry",  "Redcurrant", "Rhubarb",
               "Star fruit", "Strawberry",    "Tangerine", "Watermelon"})
    , m_visibleRows(visibleRows)
{
    // A click selects a row of the window; the model remembers which fruit
    // that is, so the choice survives scrolling.
    hv__add_observer_itemSelected(this, [this](const HvModelItem &item) {
        if (!m_moving)
            choose(item.index);
    });
}

HvVariant FruitModel::data(size_t index, int role) const
{
    const size_t row = m_first + index;
    if (row >= m_names.size())
        return HvVariant();
    // Every row sets its colour and font: the list carries them on to the
    // rows that follow.
    switch (role) {
    case 0:
        return m_names[row];
    case 1:
        return HvColor(205, 211, 222);
    case 4:
        return HvFont("Sans", 10, row == m_chosen ? HvFont::WeightBold : HvFont::WeightNormal);
    default:
        return HvVariant();
    }
}

size_t FruitModel::itemsCount() const
{
    return std::min(m_visibleRows, m_names.size() - m_first) + (m_parking ? 1 : 0);
}

int FruitModel::itemHeight() const
{
    return 20;
}

void FruitModel::scrollTo(size_t first)
{
    const size_t last = m_names.size() > m_visibleRows ? m_names.size() - m_visibleRows : 0;
    m_first = std::min(first, last);
    // The model's selection is an index into what the list shows: move it
    // with the chosen row, or, when that row scrolled out of view, to one
    // past the last row, where it counts as no selection.
    m_moving = true;
    if (m_chosen >= m_first && m_chosen < m_first + m_visibleRows) {
        selectItem(m_chosen - m_first);
    } else {
        m_parking = true;
        selectItem(itemsCount() - 1);
        m_parking = false;
    }
    m_moving = false;
    modelChanged();
}

void FruitModel::choose(size_t index)
{
    m_chosen = m_first + index;
    modelChanged();
    rowChosen(m_names[m_chosen]);
}

void FruitModel::rowChosen(const std::string &name)
{
    hvEmit<hv__observer_rowChosen>(this, name);
}
