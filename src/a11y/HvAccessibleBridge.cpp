/*
 * Presents one window's widgets to assistive tools as a tree of ATK objects and runs GLib's
 * default main context from the application's own poll loop. Objects are made on first request and
 * kept in three maps: by widget, by list and row, and by menu part. Each carries a node with a
 * record of what the tools were last told. Before each wait, prepare compares that record with the
 * live widgets and emits signals for the differences, then collects GLib's descriptors; dispatch
 * hands the poll results back afterwards. Deletion notices turn an object defunct while tools may
 * still hold it.
 */
#include "a11y/HvAccessibleBridge.h"

#include "Hv.h"
#include "HvLog.h"
#include "HvMenu.h"
#include "HvMenuBar.h"
#include "HvMenuItem.h"
#include "HvObject.h"
#include "HvSystemWindow.h"
#include "HvTabWidget.h"
#include "HvTextEdit.h"
#include "HvWidget.h"
#include "a11y/HvAccessibleNode.h"

#include <atk-bridge.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <type_traits>

namespace {

// ATK's class callbacks carry no user data, so they find the bridge here. At most one exists at a
// time: hv_accessibility_start refuses while this is set.
HvAccessibleBridge *activeBridge = nullptr;

// ATK's utility class answers for the whole process: the root object, the
// toolkit's name, and the global event listeners through which libatk-bridge
// hears every object's signals.
AtkObject *utilRoot()
{
    // The callbacks stay installed after a bridge is destroyed, so there may be no root to give.
    return activeBridge ? activeBridge->application() : nullptr;
}

const gchar *utilToolkitName()
{
    return "Halvane";
}

const gchar *utilToolkitVersion()
{
    return "1";
}

// Maps each hook id to its signal. GLib needs both to remove a hook, but ATK hands back only the
// id.
std::map<guint, guint> &listenerSignals()
{
    static std::map<guint, guint> signals;
    return signals;
}

// "Toolkit:Type:signal", as libatk-bridge names what it wants to hear.
guint utilAddGlobalEventListener(GSignalEmissionHook listener, const gchar *eventType)
{
    // At most three parts, so any further colons stay in the signal's name. A name with fewer,
    // such as "window:create" with two, registers nothing and returns 0.
    gchar **parts = g_strsplit(eventType, ":", 3);
    guint id = 0;
    if (g_strv_length(parts) == 3) {
        // The lookup by name finds only types already registered with GObject; for others the id
        // stays 0.
        const GType type = g_type_from_name(parts[1]);
        const guint signal = type ? g_signal_lookup(parts[2], type) : 0;
        if (signal) {
            // Detail 0 hooks the signal under every detail, so one hook on children-changed hears
            // both ::add and ::remove.
            id = g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr);
            listenerSignals()[id] = signal;
        }
    }
    g_strfreev(parts);
    return id;
}

void utilRemoveGlobalEventListener(guint id)
{
    // Ids that were never handed out, among them the 0 of a failed registration, are ignored.
    auto found = listenerSignals().find(id);
    if (found == listenerSignals().end())
        return;
    g_signal_remove_emission_hook(found->second, id);
    listenerSignals().erase(found);
}

// Keys reach the application from the X server directly; the bridge's
// snooping of them is not offered.
guint utilAddKeyEventListener(AtkKeySnoopFunc, gpointer)
{
    return 0;
}

void utilRemoveKeyEventListener(guint) {}

// Overwrites the function pointers in ATK's shared class structure. Once per process is enough,
// because they reach the current bridge through activeBridge, also when a later bridge replaces an
// earlier one.
void installUtil()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto *util = static_cast<AtkUtilClass *>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = utilRoot;
    util->get_toolkit_name = utilToolkitName;
    util->get_toolkit_version = utilToolkitVersion;
    util->add_global_event_listener = utilAddGlobalEventListener;
    util->remove_global_event_listener = utilRemoveGlobalEventListener;
    util->add_key_event_listener = utilAddKeyEventListener;
    util->remove_key_event_listener = utilRemoveKeyEventListener;
    g_type_class_unref(util);
}

// The kernel's name for the process, which Linux cuts to 15 bytes. If the file can't be read, the
// name stays empty and the fallback is used.
std::string programName()
{
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? "halvane" : name;
}

} // namespace

// The death receiver is the receiving end of the hvBind connections made below, so deleting it
// ends them all at once.
HvAccessibleBridge::HvAccessibleBridge(HvSystemWindow *window)
    : m_window(window)
    , m_deathReceiver(std::make_unique<HvObject>())
{}

// Makes the bridge reachable before starting the adaptor: atk_bridge_adaptor_init asks for the
// root object, which utilRoot takes from activeBridge and m_application. On false the caller must
// destroy the bridge.
bool HvAccessibleBridge::connect()
{
    m_context = g_main_context_default();
    // Only the thread that owns a main context may prepare, query and dispatch it, as prepare and
    // dispatch do every turn.
    if (!g_main_context_acquire(m_context)) {
        hvLog(Hv::LogError, "accessibility",
              "GLib's main context belongs to another thread; assistive tools will not see "
              "this application");
        return false;
    }
    installUtil();
    activeBridge = this;
    hvAtkSetDirectory(this);
    m_application = hvAtkApplicationNew(programName().c_str());
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        hvLog(Hv::LogWarning, "accessibility",
              "no accessibility bus answered; assistive tools will not see this application");
        return false;
    }
    // Only now does the destructor have an adaptor to clean up.
    m_connected = true;
    return true;
}

HvAccessibleBridge::~HvAccessibleBridge()
{
    // No death notice may reach a bridge that is gone.
    m_deathReceiver.reset();
    if (m_focusObject)
        g_object_unref(m_focusObject);
    // The adaptor goes while the application object and the widgets' objects still exist, since it
    // may hold or look at them while it shuts down.
    if (m_connected)
        atk_bridge_adaptor_cleanup();
    // Tools may keep references beyond this one, so each node is cut off from its widget before
    // the map's reference is dropped. No state changes are emitted here, unlike in forget.
    for (auto &[widget, object] : m_widgets) {
        hvAtkObjectNode(object)->widget = nullptr;
        g_object_unref(object);
    }
    for (auto &[row, object] : m_rows) {
        hvAtkObjectNode(object)->widget = nullptr;
        g_object_unref(object);
    }
    for (auto &[part, object] : m_parts) {
        hvAtkObjectNode(object)->widget = nullptr;
        g_object_unref(object);
    }
    if (m_application)
        g_object_unref(m_application);
    hvAtkSetDirectory(nullptr);
    activeBridge = nullptr;
    if (m_context)
        g_main_context_release(m_context);
}

HvWidget *HvAccessibleBridge::topWidget()
{
    return m_window ? m_window->topWidget() : nullptr;
}

// Returns the widget's object, making it on first use. The map owns the reference and the caller
// only borrows it; a null widget gives null.
AtkObject *HvAccessibleBridge::objectForWidget(HvWidget *widget)
{
    if (!widget)
        return nullptr;
    auto found = m_widgets.find(widget);
    if (found != m_widgets.end())
        return found->second;
    AtkObject *object = hvAtkObjectNew(std::make_unique<HvAccessibleNode>(widget));
    // Kept for forget: by the time the deletion notice comes, the widget can no longer be asked
    // for its parent.
    hvAtkObjectNode(object)->toldParent = widget->parentWidget();
    m_widgets.emplace(widget, object);
    remember(object);
    // Without this the map would keep a dangling key, and a new widget at the same address would
    // be given the old one's object.
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(widget, m_deathReceiver.get(),
                                                    [this, widget](HvObject *) { forget(widget); });
    // A text editor's text may be megabytes: it is read again only after it
    // says it changed, not every turn.
    if (auto *edit = dynamic_cast<HvTextEdit *>(widget))
        hvBind<HvTextEdit::hv__observer_textChanged>(edit, m_deathReceiver.get(), [object] {
            // The raw pointer holds as long as the map's reference, which forget gives up only
            // when the editor itself is going.
            hvAtkObjectNode(object)->told.textStale = true;
        });
    return object;
}

// Returns the object for a row index, made on demand. The list must already have an object,
// because the rows are released by the list's own forget. The index isn't checked against the row
// count here.
AtkObject *HvAccessibleBridge::objectForRow(HvWidget *list, std::size_t row)
{
    if (!list || m_widgets.find(list) == m_widgets.end())
        return nullptr;
    const auto key = std::make_pair(list, row);
    auto found = m_rows.find(key);
    if (found != m_rows.end())
        return found->second;
    AtkObject *object =
        hvAtkObjectNew(std::make_unique<HvAccessibleNode>(list, static_cast<long>(row)));
    m_rows.emplace(key, object);
    remember(object);
    return object;
}

// Returns the object of a menu or menu item shown through `owner`. For an item the owner must be
// the menu bar, since it is cast to one unchecked.
AtkObject *HvAccessibleBridge::objectForPart(HvWidget *owner, HvObject *part)
{
    if (!owner || !part || m_widgets.find(owner) == m_widgets.end())
        return nullptr;
    auto found = m_parts.find(part);
    if (found != m_parts.end())
        return found->second;
    AtkObject *object = hvAtkObjectNew(std::make_unique<HvAccessibleNode>(owner, part));
    if (auto *item = dynamic_cast<HvMenuItem *>(part)) {
        // Records the item's parent while it can still be asked. An item directly in a bar's menu
        // "File" gets that menu; an item in a submenu gets the item that opens the submenu, which
        // is the submenu's parent object.
        HvMenu *menu = item->menu();
        const std::vector<HvMenu *> menus = static_cast<HvMenuBar *>(owner)->menus();
        hvAtkObjectNode(object)->toldParentPart =
            !menu || std::find(menus.begin(), menus.end(), menu) != menus.end()
                ? static_cast<HvObject *>(menu)
                : dynamic_cast<HvMenuItem *>(menu->parent());
    }
    m_parts.emplace(part, object);
    remember(object);
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(part, m_deathReceiver.get(),
                                                    [this, part](HvObject *) { forgetPart(part); });
    return object;
}

// A bar's menu is the bar's child; an item is its menu's, and the items of
// a submenu are the children of the item that opens it.
AtkObject *HvAccessibleBridge::parentOf(HvAccessibleNode *node)
{
    // A defunct node has no place in the tree any more.
    if (!node->widget)
        return nullptr;
    if (node->kind == HvAccessibleNode::Menu)
        return objectForWidget(node->widget);
    if (node->kind == HvAccessibleNode::MenuItem)
        return objectForPart(node->widget, node->toldParentPart);
    if (node->isRow())
        return objectForWidget(node->widget);
    // The top widget hangs under the application object, which stands for no widget.
    if (node->widget == topWidget())
        return m_application;
    HvWidget *parent = node->widget->parentWidget();
    // A page of a tab widget is the child of its tab.
    if (auto *tabs = dynamic_cast<HvTabWidget *>(parent)) {
        // objectForWidget is called here for its effect: objectForRow answers null until the tab
        // widget has an object. Children that are not pages have index -1 and fall through to the
        // plain parent.
        if (const int tab = tabs->indexOf(node->widget); tab >= 0 && objectForWidget(tabs))
            return objectForRow(tabs, static_cast<std::size_t>(tab));
    }
    return objectForWidget(parent);
}

// What an object tells first is what it shows when made; only later changes
// are news.
void HvAccessibleBridge::remember(AtkObject *object)
{
    // Every field that synchronize compares must be filled here, or the first pass would report
    // the initial state as a change.
    HvAccessibleNode *node = hvAtkObjectNode(object);
    HvAccessibleNode::Told &told = node->told;
    told.name = node->name();
    told.states = node->states();
    told.value = node->value();
    told.text = node->text();
    told.caret = node->caretOffset();
    told.caretByte = node->caretByte();
    told.children = node->childWidgets();
    told.parts = node->childParts();
    told.rows = node->rowCount();
    told.selectedRow = node->selectedRow();
}

// The object of a dying widget stays with the tools that hold it, defunct.
void HvAccessibleBridge::forget(HvWidget *widget)
{
    // Must run before any node's widget is cleared. It matches by the node's widget, so it also
    // catches the focus on a row of the dying widget, such as a tab.
    if (m_focusObject && hvAtkObjectNode(m_focusObject)->widget == widget) {
        g_object_unref(m_focusObject);
        m_focusObject = nullptr;
    }
    auto found = m_widgets.find(widget);
    if (found == m_widgets.end())
        return;
    // The map's reference now belongs to this local and is released after the last signal.
    AtkObject *object = found->second;
    m_widgets.erase(found);
    // The widget is an HvObject only by now: its parent is the one told.
    if (HvWidget *parent = hvAtkObjectNode(object)->toldParent) {
        // The recorded parent serves only as a key and is never dereferenced, so it does no harm
        // if that widget has gone too.
        auto parentObject = m_widgets.find(parent);
        if (parentObject != m_widgets.end()) {
            std::vector<HvWidget *> &told = hvAtkObjectNode(parentObject->second)->told.children;
            auto place = std::find(told.begin(), told.end(), widget);
            if (place != told.end()) {
                // The index is the one the tools know. With A, B, C told and B dying, index 1 is
                // sent and A, C remain, so the next synchronize doesn't report B again.
                const auto index = static_cast<guint>(place - told.begin());
                told.erase(place);
                g_signal_emit_by_name(parentObject->second, "children-changed::remove", index,
                                      object);
            }
        }
    }
    hvAtkObjectNode(object)->widget = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
    // Keys sort by list first, then by row, so a list's rows lie side by side from {widget, 0} on.
    for (auto row = m_rows.lower_bound({widget, 0});
         row != m_rows.end() && row->first.first == widget;) {
        hvAtkObjectNode(row->second)->widget = nullptr;
        g_object_unref(row->second);
        row = m_rows.erase(row);
    }
    // The parts shown through the widget go with it.
    for (auto part = m_parts.begin(); part != m_parts.end();) {
        HvAccessibleNode *node = hvAtkObjectNode(part->second);
        if (node->widget != widget) {
            ++part;
            continue;
        }
        node->widget = nullptr;
        atk_object_notify_state_change(part->second, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(part->second);
        part = m_parts.erase(part);
    }
}

void HvAccessibleBridge::forgetPart(HvObject *part)
{
    auto found = m_parts.find(part);
    if (found == m_parts.end())
        return;
    AtkObject *object = found->second;
    // The part is an HvObject only by now: its parent is the one told.
    HvAccessibleNode *node = hvAtkObjectNode(object);
    // A menu was told as a child of its bar, an item as a child of its recorded parent part.
    // Either may have lost its object already, and then no removal is emitted.
    AtkObject *parent = nullptr;
    if (node->kind == HvAccessibleNode::Menu) {
        if (auto bar = m_widgets.find(node->widget); bar != m_widgets.end())
            parent = bar->second;
    } else if (auto opener = m_parts.find(node->toldParentPart); opener != m_parts.end()) {
        parent = opener->second;
    }
    if (parent) {
        HvAccessibleNode *parentNode = hvAtkObjectNode(parent);
        std::vector<HvObject *> &told = parentNode->told.parts;
        if (auto place = std::find(told.begin(), told.end(), part); place != told.end()) {
            // Parts are numbered after the child widgets: with two child widgets, the second part
            // has index 3.
            const auto index = static_cast<guint>(parentNode->told.children.size() +
                                                  static_cast<std::size_t>(place - told.begin()));
            told.erase(place);
            g_signal_emit_by_name(parent, "children-changed::remove", index, object);
        }
    }
    m_parts.erase(found);
    hvAtkObjectNode(object)->widget = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

// Tells the tools everything that changed since the last turn. Rows are not walked themselves;
// their list reports for them.
void HvAccessibleBridge::synchronize()
{
    // A change may make objects (a child that appeared): walk a snapshot.
    std::vector<AtkObject *> objects;
    objects.reserve(m_widgets.size() + m_parts.size());
    for (auto &[widget, object] : m_widgets)
        objects.push_back(object);
    for (auto &[part, object] : m_parts)
        objects.push_back(object);
    for (AtkObject *object : objects) {
        // Listeners run during the walk, and an object may lose its map entry meanwhile. The extra
        // reference keeps it valid, and the check skips one that went defunct before its turn.
        g_object_ref(object);
        if (!hvAtkObjectNode(object)->isDefunct())
            synchronize(object);
        g_object_unref(object);
    }
    // Comes last, since the pass over the objects leaves the focused state to it.
    synchronizeFocus();
}

// Emits the difference between the told and the current children, then adopts the current list.
// `first` is the index of the list's first entry among all the object's children. A mere change of
// order emits nothing.
template <typename Child>
void HvAccessibleBridge::tellChildren(AtkObject *object, std::vector<Child *> &told,
                                      const std::vector<Child *> &children, std::size_t first)
{
    if (children == told)
        return;
    HvAccessibleNode *node = hvAtkObjectNode(object);
    // Added children get an object made; removed ones are only looked up, which may give null,
    // because their pointers may no longer be usable.
    const auto objectOf = [&](Child *child, bool make) -> AtkObject * {
        if constexpr (std::is_same_v<Child, HvWidget>) {
            if (make)
                return objectForWidget(child);
            const auto found = m_widgets.find(child);
            return found == m_widgets.end() ? nullptr : found->second;
        } else {
            if (make)
                return objectForPart(node->widget, child);
            const auto found = m_parts.find(child);
            return found == m_parts.end() ? nullptr : found->second;
        }
    };
    // Going backwards keeps each index valid for the list as the tools hold it. From A, B, C, D to
    // A, D, it sends C at 2 and then B at 1.
    for (std::size_t i = told.size(); i-- > 0;) {
        if (std::find(children.begin(), children.end(), told[i]) == children.end())
            g_signal_emit_by_name(object, "children-changed::remove", static_cast<guint>(first + i),
                                  objectOf(told[i], false));
    }
    // Going forwards gives each newcomer its final index, with everything before it already in
    // place.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (std::find(told.begin(), told.end(), children[i]) != told.end())
            continue;
        AtkObject *child = objectOf(children[i], true);
        // A widget that moved to another parent must be reported there when it dies, so forget's
        // record follows it.
        if constexpr (std::is_same_v<Child, HvWidget>)
            hvAtkObjectNode(child)->toldParent = node->widget;
        g_signal_emit_by_name(object, "children-changed::add", static_cast<guint>(first + i),
                              child);
    }
    told = children;
}

void HvAccessibleBridge::synchronize(AtkObject *object)
{
    HvAccessibleNode *node = hvAtkObjectNode(object);
    HvAccessibleNode::Told &told = node->told;

    tellChildren(object, told.children, node->childWidgets(), 0);
    // Has to follow the child widgets: their told count, just brought up to date, is where the
    // parts begin.
    tellChildren(object, told.parts, node->childParts(), told.children.size());
    const std::size_t rows = node->rowCount();
    // Only the count is compared, so rows replaced one for one emit nothing here.
    if (rows != told.rows) {
        const std::size_t first = told.children.size();
        // Shrinking from 5 rows to 3 announces row 4 and then row 3, and retires their objects if
        // they were ever made.
        for (std::size_t row = told.rows; row-- > rows;) {
            auto gone = m_rows.find({node->widget, row});
            g_signal_emit_by_name(object, "children-changed::remove",
                                  static_cast<guint>(first + row),
                                  gone == m_rows.end() ? nullptr : gone->second);
            if (gone != m_rows.end()) {
                hvAtkObjectNode(gone->second)->widget = nullptr;
                g_object_unref(gone->second);
                m_rows.erase(gone);
            }
        }
        // Announces at most 1000 new rows, without making objects for them. Growing from 10 to
        // 5000 emits rows 10 to 1009, yet told.rows becomes 5000, so the rest are not announced
        // later.
        for (std::size_t row = told.rows; row < rows && row < told.rows + 1000; ++row)
            g_signal_emit_by_name(object, "children-changed::add", static_cast<guint>(first + row),
                                  nullptr);
        told.rows = rows;
    }

    if (const std::string name = node->name(); name != told.name) {
        told.name = name;
        g_object_notify(G_OBJECT(object), "accessible-name");
    }

    const uint32_t states = node->states();
    if (states != told.states) {
        // Focus is told by synchronizeFocus, in its own order.
        const uint32_t changed = (states ^ told.states) & ~uint32_t(HvAccessibleNode::Focused);
        // Keeps the old focus bit as it was told. Taking the new one would record a focus change
        // that no signal had announced.
        told.states = (states & ~uint32_t(HvAccessibleNode::Focused)) |
                      (told.states & HvAccessibleNode::Focused);
        // The test for zero ends the loop if the shift pushes the bit out of the 32-bit value.
        for (uint32_t bit = 1; bit && bit <= HvAccessibleNode::Defunct; bit <<= 1) {
            if (changed & bit)
                atk_object_notify_state_change(object, hvAtkState(bit), (states & bit) != 0);
        }
    }

    const unsigned interfaces = HvAccessibleNode::interfacesOf(node->kind);
    if (interfaces & HvAccessibleNode::ValueInterface) {
        if (const double value = node->value(); value != told.value) {
            told.value = value;
            g_object_notify(G_OBJECT(object), "accessible-value");
        }
    }
    if (interfaces & HvAccessibleNode::TextInterface) {
        // Nodes that report their text changes are read only when marked stale; the others are
        // read and compared every turn. The mark is cleared before reading, so a change made by a
        // listener below counts for the next turn.
        const bool read = !node->tellsTextChanges() || told.textStale;
        told.textStale = false;
        const std::string text = read ? node->text() : std::string();
        const bool textChanged = read && text != told.text;
        if (textChanged) {
            // Told as one removal and one insertion between the common
            // beginning and end, counted in characters.
            const std::string &old = told.text;
            std::size_t prefix = 0;
            while (prefix < old.size() && prefix < text.size() && old[prefix] == text[prefix])
                ++prefix;
            // Steps back to a character's start when the difference lies inside one. From "é" (C3
            // A9) to "è" (C3 A8) one byte matches, and the prefix drops from 1 to 0 so that whole
            // characters are sent.
            while (prefix > 0 && prefix < text.size() && (text[prefix] & 0xC0) == 0x80)
                --prefix;
            // Leaves out the bytes the prefix already covers, or repeated letters would be counted
            // twice. From "aa" to "aaa" the prefix is 2 and the suffix 0, which gives one "a"
            // inserted at 2.
            std::size_t suffix = 0;
            while (suffix < old.size() - prefix && suffix < text.size() - prefix &&
                   old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix])
                ++suffix;
            // The kept tail must start at a character too. "é" (C3 A9) and "ĩ" (C4 A9) share their
            // last byte, so the suffix goes from 1 back to 0.
            while (suffix > 0 && (text[text.size() - suffix] & 0xC0) == 0x80)
                --suffix;
            const std::string removed = old.substr(prefix, old.size() - prefix - suffix);
            const std::string inserted = text.substr(prefix, text.size() - prefix - suffix);
            // The prefix is the same in both texts, so this offset fits the removal as well as the
            // insertion.
            const gint position = hvCharacterOffsetOfByte(text, prefix);
            if (!removed.empty())
                g_signal_emit_by_name(object, "text-remove", position, hvCharacterCount(removed),
                                      removed.c_str());
            if (!inserted.empty())
                g_signal_emit_by_name(object, "text-insert", position, hvCharacterCount(inserted),
                                      inserted.c_str());
            told.text = text;
        }
        // The character offset costs a walk through the text: only when the
        // text or the caret's byte moved.
        const std::size_t caretByte = node->caretByte();
        if (textChanged || caretByte != told.caretByte) {
            told.caretByte = caretByte;
            // The byte can move while the character offset stays: replacing "é" by "e" before the
            // caret takes it from byte 2 to byte 1, both offset 1, and nothing is emitted.
            if (const int caret = node->caretOffset(); caret != told.caret) {
                told.caret = caret;
                g_signal_emit_by_name(object, "text-caret-moved", caret);
            }
        }
    }
    if (interfaces & HvAccessibleNode::SelectionInterface) {
        if (const long selected = node->selectedRow(); selected != told.selectedRow) {
            // The old row is told that it is no longer selected, then the new one that it is. A
            // negative row means no selection, and rows without an object have nobody to tell.
            for (long row : {told.selectedRow, selected}) {
                auto rowObject = row < 0
                                     ? m_rows.end()
                                     : m_rows.find({node->widget, static_cast<std::size_t>(row)});
                if (rowObject != m_rows.end())
                    atk_object_notify_state_change(rowObject->second, ATK_STATE_SELECTED,
                                                   row == selected);
            }
            told.selectedRow = selected;
            g_signal_emit_by_name(object, "selection-changed");
        }
    }
}

// Chooses the object that stands for the focused widget. A child of a tab widget that isn't one of
// its pages is presented as the current tab, or as the tab widget itself when no tab is current.
AtkObject *HvAccessibleBridge::focusObjectOf(HvWidget *focus)
{
    if (!focus)
        return nullptr;
    if (auto *tabs = dynamic_cast<HvTabWidget *>(focus->parentWidget());
        tabs && tabs->indexOf(focus) < 0) {
        // Makes sure the tab widget has an object, which objectForRow requires.
        AtkObject *tabList = objectForWidget(tabs);
        const int current = tabs->currentIndex();
        return current < 0 ? tabList : objectForRow(tabs, static_cast<std::size_t>(current));
    }
    return objectForWidget(focus);
}

void HvAccessibleBridge::synchronizeFocus()
{
    AtkObject *object = focusObjectOf(m_window ? m_window->focusWidget() : nullptr);
    // Objects are compared rather than widgets, so switching tabs counts as a focus move even if
    // the same widget keeps the keyboard focus.
    if (object == m_focusObject)
        return;
    if (m_focusObject) {
        // The old object is told first, so that tools never see two focused objects.
        hvAtkObjectNode(m_focusObject)->told.states &= ~HvAccessibleNode::Focused;
        atk_object_notify_state_change(m_focusObject, ATK_STATE_FOCUSED, FALSE);
        g_object_unref(m_focusObject);
    }
    m_focusObject = object;
    if (!object)
        return;
    // An own reference, because the maps may drop theirs while this pointer is still kept for the
    // next comparison.
    g_object_ref(object);
    hvAtkObjectNode(object)->told.states |= HvAccessibleNode::Focused;
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
    // Older tools listen for the focus event rather than the state.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    atk_focus_tracker_notify(object);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// Call before each wait. Appends GLib's descriptors to `watched` and returns the longest wait in
// milliseconds, -1 for no limit.
int HvAccessibleBridge::prepare(std::vector<pollfd> &watched)
{
    // Runs before GLib is prepared, so that work the emitted signals queue in the context already
    // counts for this turn's timeout.
    synchronize();
    g_main_context_prepare(m_context, &m_priority);
    gint timeout = -1;
    gint count = 0;
    for (;;) {
        // The query returns how many entries it needs, even if they don't fit. With room for 0 and
        // 3 needed, the array grows to 3 and the query runs again.
        count = g_main_context_query(m_context, m_priority, &timeout, m_pollFds.data(),
                                     static_cast<gint>(m_pollFds.size()));
        if (static_cast<std::size_t>(count) <= m_pollFds.size())
            break;
        m_pollFds.resize(static_cast<std::size_t>(count));
    }
    // Drops leftover entries of a busier turn, which would otherwise be polled again.
    m_pollFds.resize(static_cast<std::size_t>(count));
    for (const GPollFD &fd : m_pollFds)
        watched.push_back({fd.fd, static_cast<short>(fd.events), 0});
    return timeout;
}

// Takes the poll results for the entries the last prepare appended; `watched` must point at the
// first of them, in the same order.
void HvAccessibleBridge::dispatch(const pollfd *watched, std::size_t count)
{
    for (std::size_t i = 0; i < count && i < m_pollFds.size(); ++i)
        m_pollFds[i].revents = static_cast<gushort>(watched[i].revents);
    // Runs even when no descriptor is ready, because timeouts and idle sources become due without
    // one. It needs the priority and the array from the matching prepare.
    if (g_main_context_check(m_context, m_priority, m_pollFds.data(),
                             static_cast<gint>(m_pollFds.size())))
        g_main_context_dispatch(m_context);
}

// The module's entry points, which the library looks up by name.
extern "C" HV_EXPORT HvPollSource *hv_accessibility_start(HvSystemWindow *window)
{
    // One bridge per process, since ATK has a single root object.
    if (activeBridge || !window)
        return nullptr;
    auto bridge = std::make_unique<HvAccessibleBridge>(window);
    // On success the caller owns the bridge and gives it back through hv_accessibility_stop; on
    // failure it is destroyed here and the caller gets null.
    return bridge->connect() ? bridge.release() : nullptr;
}

// Takes only what hv_accessibility_start returned, since the cast is unchecked; null does nothing.
extern "C" HV_EXPORT void hv_accessibility_stop(HvPollSource *bridge)
{
    delete static_cast<HvAccessibleBridge *>(bridge);
}
