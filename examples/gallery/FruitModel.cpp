/*
 * Serves a fixed, alphabetical list of fruit names to a list widget and turns the model's
 * selection signal into one that carries the chosen name.
 */
#include "FruitModel.h"

FruitModel::FruitModel(HvObject *parent)
    : HvModel(parent)
    , m_names({"Apple",      "Apricot",       "Banana",    "Blackberry", "Blueberry",  "Cherry",
               "Clementine", "Coconut",       "Cranberry", "Date",       "Fig",        "Gooseberry",
               "Grape",      "Grapefruit",    "Guava",     "Kiwi",       "Lemon",      "Lime",
               "Lychee",     "Mango",         "Melon",     "Mulberry",   "Nectarine",  "Orange",
               "Papaya",     "Passion fruit", "Peach",     "Pear",       "Persimmon",  "Pineapple",
               "Plum",       "Pomegranate",   "Quince",    "Raspberry",  "Redcurrant", "Rhubarb",
               "Star fruit", "Strawberry",    "Tangerine", "Watermelon"})
{
    // The item's index counts rows of m_names, so row 3 is announced as "Blackberry".
    hv__add_observer_itemSelected(
        this, [this](const HvModelItem &item) { rowChosen(m_names[item.index]); });
}

HvVariant FruitModel::data(size_t index, int role) const
{
    // With 40 names, an index of 40 or more gives an empty variant.
    if (index >= m_names.size())
        return HvVariant();
    // Every row sets its colour and font: the list carries them on to the
    // rows that follow.
    switch (role) {
    case 0:
        return m_names[index];
    case 1:
        return HvColor(205, 211, 222);
    case 4:
        // The weight is worked out at the call, so a row has to be asked for again after the
        // selection changes.
        return HvFont("Sans", 10, isSelected(index) ? HvFont::WeightBold : HvFont::WeightNormal);
    default:
        return HvVariant();
    }
}

size_t FruitModel::itemsCount() const
{
    return m_names.size();
}

int FruitModel::itemHeight() const
{
    // The tour clicks row 3 at 3 * 20 + 10; a new height has to be matched there.
    return 20;
}

void FruitModel::rowChosen(const std::string &name)
{
    hvEmit<hv__observer_rowChosen>(this, name);
}
