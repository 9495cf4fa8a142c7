#ifndef FRUITMODEL_H
#define FRUITMODEL_H

#include <Halvane.h>

#include <string>
#include <vector>

// A model over a fixed list of fruit names. The list scrolls itself; the
// model's selection is the chosen fruit, drawn in bold.
class FruitModel : public HvModel
{
public:
    explicit FruitModel(HvObject *parent);

    HvVariant data(size_t index, int role) const override;
    size_t itemsCount() const override;
    int itemHeight() const override;

    // The name of the row the user chose.
    HV_ACTION(rowChosen, const std::string &);

private:
    std::vector<std::string> m_names;
};

#endif
