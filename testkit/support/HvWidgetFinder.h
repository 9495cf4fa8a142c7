#ifndef HVWIDGETFINDER_H
#define HVWIDGETFINDER_H

#include "HvWidget.h"
#include "support/HvTestError.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace hvtest {

// Widgets found by their object names (HvObject::setName) and classes.
//
// A path is one name ("ok") or names joined by slashes ("main/form/ok"): the
// last names the widget, each one before names an ancestor of the one after
// it, nearer the root, with any unnamed or other widgets between them. The
// search covers `root` and everything below it.

// Every widget the path names; an empty path names every widget.
std::vector<HvWidget *> findWidgets(HvWidget *root, const std::string &path);
// The one widget the path names; throws HvTestError naming the path and the
// candidates when it names none or several.
HvWidget *findWidget(HvWidget *root, const std::string &path);

// A widget's place for messages: the names of its named ancestors and its
// own, "main/form/ok"; an unnamed widget shows its class, "main/<HvLabel>".
std::string widgetPath(const HvWidget *widget);
// The widget's class name ("HvButton").
std::string className(const HvWidget *widget);

// The message of a failed search (used by the templates below).
std::string describeMismatch(HvWidget *root, const std::string &path, const char *typeName,
                             const std::vector<HvWidget *> &matches,
                             const std::vector<HvWidget *> &candidates);

// Every widget of class T (or derived from it) below and including `root`.
template <typename T>
std::vector<T *> findAllOfClass(HvWidget *root)
{
    std::vector<T *> found;
    for (HvWidget *widget : findWidgets(root, ""))
        if (T *match = dynamic_cast<T *>(widget))
            found.push_back(match);
    return found;
}

// The widget of class T that the path names (any path: "" for the only one
// of its class); throws HvTestError when there is none or several.
template <typename T>
T *findWidget(HvWidget *root, const std::string &path)
{
    std::vector<HvWidget *> candidates;
    std::vector<T *> found;
    for (HvWidget *widget : findWidgets(root, path)) {
        candidates.push_back(widget);
        if (T *match = dynamic_cast<T *>(widget))
            found.push_back(match);
    }
    if (found.size() == 1)
        return found.front();
    std::vector<HvWidget *> matches(found.begin(), found.end());
    throw HvTestError(describeMismatch(root, path, typeid(T).name(), matches, candidates));
}

} // namespace hvtest

#endif
