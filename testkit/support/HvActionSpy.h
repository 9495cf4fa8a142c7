#ifndef HVACTIONSPY_H
#define HVACTIONSPY_H

#include "HvColor.h"
#include "HvModel.h"
#include "HvModelItem.h"
#include "HvObject.h"

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hvtest {

// How an action argument reads in a spy's record. A toolkit type that an
// action carries gets its overload here, above the class, where the spy's
// template finds it.
inline std::string describe(bool value)
{
    return value ? "true" : "false";
}
inline std::string describe(const std::string &value)
{
    return '"' + value + '"';
}
inline std::string describe(const HvColor &color)
{
    return "rgba(" + std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
           std::to_string(color.blue()) + "," + std::to_string(color.alpha()) + ")";
}
// The model by its object name, then the index: "files[2]".
inline std::string describe(const HvModelItem &item)
{
    return (item.model ? item.model->name() : std::string("null")) + "[" +
           std::to_string(item.index) + "]";
}
template <typename T>
std::string describe(const T &value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Records every emission of the actions it watches, in emission order, as
// "name(argument, ...)", across any number of senders:
//   HvActionSpy spy;
//   spy.watch<HvButton::hv__observer_toggled>(button, "toggled");
//   spy.watch<HvButton::hv__observer_pressed>(button, "pressed");
//   ... click ...
//   EXPECT_EQ(spy.take(), (Records{"toggled(true)", "pressed()"}));
// The spy is the receiver of its connections, so either side may die first.
class HvActionSpy : public HvObject
{
public:
    using Records = std::vector<std::string>;

    template <typename Observer, typename Sender>
    void watch(Sender *sender, const std::string &name)
    {
        hvBind<Observer>(sender, this, [this, name](const auto &...arguments) {
            std::string record = name + "(";
            [[maybe_unused]] const char *separator = "";
            ((record += separator + describe(arguments), separator = ", "), ...);
            m_records.push_back(record + ")");
            if (onRecord)
                onRecord(m_records.back());
        });
    }

    // Runs after each record with a copy of it: a test's way to act at one
    // emission (delete something, run a nested turn) the moment it happens.
    std::function<void(std::string)> onRecord;

    const Records &records() const { return m_records; }
    // The records so far, leaving the spy empty for the next step.
    Records take() { return std::exchange(m_records, {}); }

private:
    Records m_records;
};

using Records = HvActionSpy::Records;

} // namespace hvtest

#endif
