/*
 * Finds widgets by walking the tree below a root and filtering by name path, and words the errors
 * for searches that do not give exactly one. findWidgets does the search for the other lookups;
 * describeMismatch builds their message from widgetPath and className.
 */
#include "support/HvWidgetFinder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace hvtest {

namespace {

// Empty segments are dropped: "/main//ok" gives "main" and "ok", and "" or "/" gives no names at
// all.
std::vector<std::string> segments(const std::string &path)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    // Without a further slash `end` is the path's size, so `start` becomes size + 1 and the loop
    // ends.
    while (start <= path.size()) {
        const std::string::size_type end = std::min(path.find('/', start), path.size());
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Preorder: a widget comes before its children, so `root` is first in each result that contains
// it. Children that are not widgets are skipped along with whatever hangs below them.
void collect(HvWidget *widget, std::vector<HvWidget *> &all)
{
    all.push_back(widget);
    for (HvObject *child : widget->children()) {
        if (child->objectType() == HvObject::Widget)
            collect(static_cast<HvWidget *>(child), all);
    }
}

// Whether the names before the last are, in order, names of ancestors of
// `widget` up to `root` (the nearest match taken first, gaps allowed).
bool ancestorsMatch(const HvWidget *widget, const HvWidget *root,
                    const std::vector<std::string> &names)
{
    // `names` must not be empty, or the subtraction wraps; findWidgets returns earlier in that
    // case. For "main/form/ok" this starts at 2 and looks for "form", then "main". The root's own
    // name can match, but nothing above it is looked at. Taking the nearest match leaves the most
    // ancestors for the remaining names, so no backtracking is needed.
    std::size_t remaining = names.size() - 1;
    for (const HvWidget *up = widget; remaining > 0 && up != root;) {
        up = up->parentWidget();
        if (!up)
            break;
        if (up->name() == names[remaining - 1])
            --remaining;
    }
    return remaining == 0;
}

std::string demangled(const char *name)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free. If it fails, the raw name is
    // returned.
    std::unique_ptr<char, void (*)(void *)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : name;
}

std::string listed(const std::vector<HvWidget *> &widgets, std::size_t limit = 12)
{
    std::string text;
    for (std::size_t i = 0; i < widgets.size() && i < limit; ++i)
        text += (i ? ", " : "") + widgetPath(widgets[i]) + " (" + className(widgets[i]) + ")";
    // With 15 widgets and the limit of 12 the text ends in ", and 3 more".
    if (widgets.size() > limit)
        text += ", and " + std::to_string(widgets.size() - limit) + " more";
    return text;
}

} // namespace

std::vector<HvWidget *> findWidgets(HvWidget *root, const std::string &path)
{
    std::vector<HvWidget *> all;
    if (!root)
        return all;
    collect(root, all);
    const std::vector<std::string> names = segments(path);
    if (names.empty())
        return all;
    std::vector<HvWidget *> found;
    for (HvWidget *widget : all) {
        if (widget->name() == names.back() && ancestorsMatch(widget, root, names))
            found.push_back(widget);
    }
    return found;
}

HvWidget *findWidget(HvWidget *root, const std::string &path)
{
    std::vector<HvWidget *> found = findWidgets(root, path);
    if (found.size() == 1)
        return found.front();
    // `found` serves as both lists: when it is empty the message goes on to the named widgets, and
    // when it holds several the first branch answers.
    throw HvTestError(describeMismatch(root, path, nullptr, found, found));
}

// Several matches are listed as ambiguous. With none, `candidates` are widgets the path did name
// but whose class was wrong; if there are none of those either, the named widgets under `root` are
// listed as a hint.
std::string describeMismatch(HvWidget *root, const std::string &path, const char *typeName,
                             const std::vector<HvWidget *> &matches,
                             const std::vector<HvWidget *> &candidates)
{
    const std::string what =
        (typeName ? demangled(typeName) + " " : std::string()) + "\"" + path + "\"";
    const std::string where = root ? " under " + widgetPath(root) : " (no root widget)";
    if (matches.size() > 1)
        return "the widget path " + what + " matches " + std::to_string(matches.size()) +
               " widgets" + where + ": " + listed(matches) + "; name more of the path";
    std::string message = "no widget matches " + what + where;
    if (!candidates.empty()) {
        message += "; the path names " + listed(candidates) + ", of other classes";
        return message;
    }
    std::vector<HvWidget *> named;
    for (HvWidget *widget : findWidgets(root, "")) {
        if (!widget->name().empty())
            named.push_back(widget);
    }
    message += named.empty() ? "; no widget there has a name" : "; named widgets: " + listed(named);
    return message;
}

std::string widgetPath(const HvWidget *widget)
{
    if (!widget)
        return "<null>";
    std::string path = widget->name().empty() ? "<" + className(widget) + ">" : widget->name();
    // The climb goes to the top of the tree, past the root of a search. Unnamed ancestors leave no
    // trace, so two widgets can show the same path.
    for (const HvWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->name().empty())
            path = up->name() + "/" + path;
    }
    return path;
}

std::string className(const HvWidget *widget)
{
    // Dereferencing gives the object's dynamic class rather than HvWidget; on a null pointer
    // typeid would throw, hence the check.
    return widget ? demangled(typeid(*widget).name()) : "null";
}

} // namespace hvtest
