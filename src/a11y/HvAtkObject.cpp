/*
 * Presents the toolkit's widgets to assistive tools as ATK objects. An HvAtkObject owns one
 * HvAccessibleNode; the callbacks find it through nodeOf(), ask it at the moment of the call and
 * turn the answer into ATK's types. hvAtkObjectNew() takes the optional interfaces from the node's
 * kind, and typeFor() registers one GObject type for each combination on top of a shared base.
 * Links to other objects go through the shared directory pointer, so hvAtkSetDirectory() has to
 * run before the tree can be walked. The application at the root is a plain AtkObject without a
 * node and has a small class of its own.
 */
#include "a11y/HvAtkObject.h"

#include "Hv.h"
#include "HvLabel.h"
#include "HvRect.h"
#include "HvWidget.h"
#include "a11y/HvAccessibleNode.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Finds the object for a widget, row or part, and the parent of a node. It is borrowed and may be
// null, so callbacks test it before each use.
HvAtkObjectDirectory *directory = nullptr;

// ATK hands the same instance to a callback as AtkText, AtkValue and so on, hence the untyped
// parameter. The cast is unchecked: the object must come from hvAtkObjectNew(), never from
// hvAtkApplicationNew(), whose instances have no room for a node.
HvAccessibleNode *nodeOf(gpointer object)
{
    return reinterpret_cast<HvAtkObject *>(object)->node;
}

AtkRole atkRole(int role)
{
    switch (role) {
    case Hv::RoleFrame:
        return ATK_ROLE_FRAME;
    case Hv::RoleLabel:
        return ATK_ROLE_LABEL;
    case Hv::RoleImage:
        return ATK_ROLE_IMAGE;
    case Hv::RolePushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case Hv::RoleToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case Hv::RoleCheckBox:
        return ATK_ROLE_CHECK_BOX;
    case Hv::RoleRadioButton:
        return ATK_ROLE_RADIO_BUTTON;
    case Hv::RoleEntry:
        return ATK_ROLE_ENTRY;
    case Hv::RoleText:
        return ATK_ROLE_TEXT;
    case Hv::RoleSpinButton:
        return ATK_ROLE_SPIN_BUTTON;
    case Hv::RoleProgressBar:
        return ATK_ROLE_PROGRESS_BAR;
    case Hv::RoleScrollBar:
        return ATK_ROLE_SCROLL_BAR;
    case Hv::RoleSlider:
        return ATK_ROLE_SLIDER;
    case Hv::RoleList:
        return ATK_ROLE_LIST;
    case Hv::RoleListItem:
        return ATK_ROLE_LIST_ITEM;
    case Hv::RoleComboBox:
        return ATK_ROLE_COMBO_BOX;
    case Hv::RolePageTabList:
        return ATK_ROLE_PAGE_TAB_LIST;
    case Hv::RolePageTab:
        return ATK_ROLE_PAGE_TAB;
    case Hv::RoleMenuBar:
        return ATK_ROLE_MENU_BAR;
    case Hv::RoleMenu:
        return ATK_ROLE_MENU;
    case Hv::RoleMenuItem:
        return ATK_ROLE_MENU_ITEM;
    case Hv::RoleDialog:
        return ATK_ROLE_DIALOG;
    case Hv::RoleToolTip:
        return ATK_ROLE_TOOL_TIP;
    case Hv::RoleSeparator:
        return ATK_ROLE_SEPARATOR;
    case Hv::RoleGroup:
        return ATK_ROLE_GROUPING;
    // A role without a case of its own is told as a panel, so a role added to Hv needs a case here
    // as well.
    default:
        return ATK_ROLE_PANEL;
    }
}

struct StateName
{
    uint32_t bit;
    AtkStateType state;
};

// Read in both directions: refStateSet() turns a word of bits into ATK states, hvAtkState() looks
// up a single bit. The order does not matter, but a state left out is silently never told.
constexpr StateName stateNames[] = {
    {HvAccessibleNode::Enabled, ATK_STATE_ENABLED},
    {HvAccessibleNode::Sensitive, ATK_STATE_SENSITIVE},
    {HvAccessibleNode::Visible, ATK_STATE_VISIBLE},
    {HvAccessibleNode::Showing, ATK_STATE_SHOWING},
    {HvAccessibleNode::Focusable, ATK_STATE_FOCUSABLE},
    {HvAccessibleNode::Focused, ATK_STATE_FOCUSED},
    {HvAccessibleNode::Checkable, ATK_STATE_CHECKABLE},
    {HvAccessibleNode::Checked, ATK_STATE_CHECKED},
    {HvAccessibleNode::Pressed, ATK_STATE_PRESSED},
    {HvAccessibleNode::Editable, ATK_STATE_EDITABLE},
    {HvAccessibleNode::SingleLine, ATK_STATE_SINGLE_LINE},
    {HvAccessibleNode::MultiLine, ATK_STATE_MULTI_LINE},
    {HvAccessibleNode::Selectable, ATK_STATE_SELECTABLE},
    {HvAccessibleNode::Selected, ATK_STATE_SELECTED},
    {HvAccessibleNode::Horizontal, ATK_STATE_HORIZONTAL},
    {HvAccessibleNode::Vertical, ATK_STATE_VERTICAL},
    {HvAccessibleNode::Active, ATK_STATE_ACTIVE},
    {HvAccessibleNode::Indeterminate, ATK_STATE_INDETERMINATE},
    {HvAccessibleNode::Modal, ATK_STATE_MODAL},
    {HvAccessibleNode::Expandable, ATK_STATE_EXPANDABLE},
    {HvAccessibleNode::Expanded, ATK_STATE_EXPANDED},
    {HvAccessibleNode::Defunct, ATK_STATE_DEFUNCT},
};

// Child indices run over three groups in this order: child widgets, rows, parts. refChild() and
// getIndexInParent() have to follow the same order, or a tool gets a different child from the one
// it counted.
std::size_t childCount(HvAccessibleNode *node)
{
    return node->childWidgets().size() + node->rowCount() + node->childParts().size();
}

// ---- AtkObject ----------------------------------------------------------

const gchar *getName(AtkObject *object)
{
    // A name set through ATK itself wins, as ATK's own objects do it.
    if (object->name)
        return object->name;
    HvAccessibleNode *node = nodeOf(object);
    // ATK does not free the returned string, so it has to live in the node. The pointer holds
    // until the next call for the same object or until the object is finalized.
    node->nameBuffer = node->name();
    return node->nameBuffer.c_str();
}

const gchar *getDescription(AtkObject *object)
{
    HvAccessibleNode *node = nodeOf(object);
    node->descriptionBuffer = node->description();
    return node->descriptionBuffer.c_str();
}

// Unlike refChild(), this adds no reference: ATK's get_parent lends the parent to its caller.
AtkObject *getParent(AtkObject *object)
{
    return directory ? directory->parentOf(nodeOf(object)) : nullptr;
}

gint getChildCount(AtkObject *object)
{
    // The limit is applied while the count is still a size_t; a huge list would otherwise turn
    // negative in the narrowing cast.
    return static_cast<gint>(std::min<std::size_t>(childCount(nodeOf(object)), G_MAXINT));
}

AtkObject *refChild(AtkObject *object, gint index)
{
    HvAccessibleNode *node = nodeOf(object);
    if (!directory || index < 0)
        return nullptr;
    const std::vector<HvWidget *> widgets = node->childWidgets();
    const auto position = static_cast<std::size_t>(index);
    AtkObject *child = nullptr;
    // With one child widget and five rows, index 0 is the widget and index 3 is row 3 - 1 = 2.
    // Parts are counted from the end of the child widgets with no allowance for rows, as in
    // getIndexInParent(), so both rely on no node having rows and parts together.
    if (position < widgets.size())
        child = directory->objectForWidget(widgets[position]);
    else if (position - widgets.size() < node->rowCount())
        child = directory->objectForRow(node->widget, position - widgets.size());
    else if (const std::vector<HvObject *> parts = node->childParts();
             position - widgets.size() < parts.size())
        child = directory->objectForPart(node->widget, parts[position - widgets.size()]);
    // The caller of ref_child releases what it gets, so a reference is added on its behalf.
    return child ? static_cast<AtkObject *>(g_object_ref(child)) : nullptr;
}

gint getIndexInParent(AtkObject *object)
{
    HvAccessibleNode *node = nodeOf(object);
    // Tested before the general case because a row shares its widget pointer with the list or
    // combo box that holds it; the search further down would give that widget's index instead. A
    // row whose widget is gone falls through to -1.
    if (node->isRow() && node->widget) {
        // Rows follow the widget's child widgets (an editable combo box's
        // line edit).
        const std::size_t before = HvAccessibleNode(node->widget).childWidgets().size();
        // Row 2 of a combo box with one line edit has index 2 + 1 = 3, the inverse of refChild().
        // The sum is capped as a long, before it is narrowed.
        return static_cast<gint>(std::min<long>(node->row + static_cast<long>(before), G_MAXINT));
    }
    if (!node->widget)
        return -1;
    if (node->isPart()) {
        // A part may sit in the bar, in a menu or in another item, so the directory is asked for
        // the parent and the part is searched for among that node's parts. A part no longer listed
        // there gives -1.
        AtkObject *parent = directory ? directory->parentOf(node) : nullptr;
        HvAccessibleNode *parentNode = parent ? nodeOf(parent) : nullptr;
        if (!parentNode)
            return -1;
        const std::vector<HvObject *> siblings = parentNode->childParts();
        const auto found = std::find(siblings.begin(), siblings.end(), node->part);
        return found == siblings.end()
                   ? -1
                   : static_cast<gint>(parentNode->childWidgets().size() +
                                       static_cast<std::size_t>(found - siblings.begin()));
    }
    // The window is the application's only child; a tab widget's page its
    // tab's.
    if (!node->widget->parentWidget())
        return 0;
    // The parent is asked of the directory rather than taken from parentWidget(), because a page's
    // accessible parent is its tab. Child widgets come first among the children, so the position
    // found needs no offset.
    AtkObject *parent = directory ? directory->parentOf(node) : nullptr;
    if (!parent)
        return -1;
    const std::vector<HvWidget *> siblings = nodeOf(parent)->childWidgets();
    const auto found = std::find(siblings.begin(), siblings.end(), node->widget);
    return found == siblings.end() ? -1 : static_cast<gint>(found - siblings.begin());
}

AtkRole getRole(AtkObject *object)
{
    return atkRole(nodeOf(object)->role());
}

// Builds a new set that the caller owns. The states come from the node alone; the parent class is
// not asked for any.
AtkStateSet *refStateSet(AtkObject *object)
{
    AtkStateSet *set = atk_state_set_new();
    const uint32_t states = nodeOf(object)->states();
    for (const StateName &entry : stateNames) {
        if (states & entry.bit)
            atk_state_set_add_state(set, entry.state);
    }
    return set;
}

void addRelation(AtkRelationSet *set, AtkRelationType type, HvWidget *other)
{
    AtkObject *target = directory ? directory->objectForWidget(other) : nullptr;
    if (!target)
        return;
    AtkObject *targets[] = {target};
    AtkRelation *relation = atk_relation_new(targets, 1, type);
    atk_relation_set_add(set, relation);
    // The relation set holds its own reference to the relation, so the one from atk_relation_new()
    // is dropped here.
    g_object_unref(relation);
}

AtkRelationSet *refRelationSet(AtkObject *object)
{
    AtkRelationSet *set = atk_relation_set_new();
    HvAccessibleNode *node = nodeOf(object);
    // Rows and parts carry the widget that shows them, so without this test they would repeat that
    // widget's label relations as their own. The answer is an empty set, not null.
    if (!node->widget || node->isRow() || node->isPart())
        return set;
    // The kind is what justifies the static_cast to HvLabel. The two branches tell the same link
    // from either end: a label names its buddy, any other widget the label that names it.
    if (node->kind == HvAccessibleNode::Label) {
        if (HvWidget *buddy = static_cast<HvLabel *>(node->widget)->buddy())
            addRelation(set, ATK_RELATION_LABEL_FOR, buddy);
    } else if (HvLabel *label = node->namingLabel()) {
        addRelation(set, ATK_RELATION_LABELLED_BY, label);
    }
    return set;
}

// The caller frees the list together with its names and values, so everything in it is allocated
// with GLib, even the fixed strings.
AtkAttributeSet *getAttributes(AtkObject *)
{
    auto *attribute = static_cast<AtkAttribute *>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup("toolkit");
    attribute->value = g_strdup("Halvane");
    return g_slist_append(nullptr, attribute);
}

// ---- Component ----------------------------------------------------------

void getExtents(AtkComponent *component, gint *x, gint *y, gint *width, gint *height,
                AtkCoordType coordinates)
{
    HvAccessibleNode *node = nodeOf(component);
    // Everything but screen coordinates starts out relative to the window, including
    // ATK_XY_PARENT, which is then shifted by the parent's own place in the window. A widget at
    // (120, 80) in a parent at (100, 50) is told as (20, 30), its size unchanged. Rows, parts and
    // widgets without a parent keep the window coordinates.
    HvRect area = node->extents(coordinates != ATK_XY_SCREEN);
    if (coordinates == ATK_XY_PARENT && node->widget && !node->isRow() && !node->isPart()) {
        if (HvWidget *parent = node->widget->parentWidget()) {
            const HvRect parentArea = HvAccessibleNode(parent).extents(true);
            area = HvRect(area.left() - parentArea.left(), area.top() - parentArea.top(),
                          area.width(), area.height());
        }
    }
    // Each output may be null when the caller does not want that number.
    if (x)
        *x = area.left();
    if (y)
        *y = area.top();
    if (width)
        *width = area.width();
    if (height)
        *height = area.height();
}

gboolean grabFocus(AtkComponent *component)
{
    return nodeOf(component)->grabFocus();
}

AtkLayer getLayer(AtkComponent *component)
{
    return nodeOf(component)->kind == HvAccessibleNode::Window ? ATK_LAYER_WINDOW
                                                               : ATK_LAYER_WIDGET;
}

void initComponent(AtkComponentIface *iface)
{
    iface->get_extents = getExtents;
    iface->grab_focus = grabFocus;
    iface->get_layer = getLayer;
}

// ---- Action -------------------------------------------------------------

gboolean doAction(AtkAction *action, gint index)
{
    return nodeOf(action)->doAction(index);
}

gint getActionCount(AtkAction *action)
{
    return nodeOf(action)->actionCount();
}

const gchar *getActionName(AtkAction *action, gint index)
{
    return nodeOf(action)->actionName(index);
}

const gchar *getActionDescription(AtkAction *action, gint index)
{
    return nodeOf(action)->actionDescription(index);
}

void initAction(AtkActionIface *iface)
{
    // The node checks the index and gives null for an action it does not have. Its names are fixed
    // words, so the localized name is answered by the same function.
    iface->do_action = doAction;
    iface->get_n_actions = getActionCount;
    iface->get_name = getActionName;
    iface->get_localized_name = getActionName;
    iface->get_description = getActionDescription;
}

// ---- Value --------------------------------------------------------------

void setDouble(GValue *value, double number)
{
    // g_value_init() accepts only a zeroed GValue, and the caller may pass one that was never
    // initialised.
    memset(value, 0, sizeof(*value));
    g_value_init(value, G_TYPE_DOUBLE);
    g_value_set_double(value, number);
}

void getCurrentValue(AtkValue *object, GValue *value)
{
    setDouble(value, nodeOf(object)->value());
}

void getMaximumValue(AtkValue *object, GValue *value)
{
    setDouble(value, nodeOf(object)->maximumValue());
}

void getMinimumValue(AtkValue *object, GValue *value)
{
    setDouble(value, nodeOf(object)->minimumValue());
}

void getMinimumIncrement(AtkValue *object, GValue *value)
{
    setDouble(value, nodeOf(object)->valueStep());
}

gboolean setCurrentValue(AtkValue *object, const GValue *value)
{
    // Whole numbers are taken as well as doubles. A GValue of any other type is refused before the
    // node is touched, since reading it with the wrong getter would fail.
    if (!G_VALUE_HOLDS_DOUBLE(value) && !G_VALUE_HOLDS_INT(value))
        return FALSE;
    const double number =
        G_VALUE_HOLDS_DOUBLE(value) ? g_value_get_double(value) : g_value_get_int(value);
    return nodeOf(object)->setValue(number);
}

void getValueAndText(AtkValue *object, gdouble *value, gchar **text)
{
    HvAccessibleNode *node = nodeOf(object);
    if (value)
        *value = node->value();
    // The text is a copy that the caller frees; a widget with no text for its value gives null
    // instead of an empty string.
    if (text) {
        const std::string shown = node->valueText();
        *text = shown.empty() ? nullptr : g_strdup(shown.c_str());
    }
}

AtkRange *getRange(AtkValue *object)
{
    HvAccessibleNode *node = nodeOf(object);
    // The range is a new object that the caller frees; the null is its optional description.
    return atk_range_new(node->minimumValue(), node->maximumValue(), nullptr);
}

gdouble getIncrement(AtkValue *object)
{
    return nodeOf(object)->valueStep();
}

void setValue(AtkValue *object, gdouble value)
{
    nodeOf(object)->setValue(value);
}

// ATK has two sets of value calls, one passing GValues and one passing plain doubles. Both are
// filled in from the same node methods, so a tool gets the same numbers whichever it uses.
void initValue(AtkValueIface *iface)
{
    iface->get_current_value = getCurrentValue;
    iface->get_maximum_value = getMaximumValue;
    iface->get_minimum_value = getMinimumValue;
    iface->get_minimum_increment = getMinimumIncrement;
    iface->set_current_value = setCurrentValue;
    iface->get_value_and_text = getValueAndText;
    iface->get_range = getRange;
    iface->get_increment = getIncrement;
    iface->set_value = setValue;
}

// ---- Text and editable text ---------------------------------------------

// Characters `start` to `end` (-1: to the end) of `text`.
std::string characters(const std::string &text, gint start, gint end)
{
    // Offsets arrive in characters while the string is cut in bytes. In "aéb", characters 1 to 2
    // are bytes 1 to 3, because é takes two bytes.
    const std::size_t from = hvByteOffsetOfCharacter(text, std::max(start, 0));
    const std::size_t to = end < 0 ? text.size() : hvByteOffsetOfCharacter(text, end);
    // The comparison also keeps a reversed range from wrapping round in the unsigned subtraction;
    // such a range gives an empty string.
    return to > from ? text.substr(from, to - from) : std::string();
}

gchar *getText(AtkText *object, gint start, gint end)
{
    return g_strdup(characters(nodeOf(object)->text(), start, end).c_str());
}

gint getCharacterCount(AtkText *object)
{
    return hvCharacterCount(nodeOf(object)->text());
}

gint getCaretOffset(AtkText *object)
{
    return nodeOf(object)->caretOffset();
}

gboolean setCaretOffset(AtkText *object, gint offset)
{
    return nodeOf(object)->setCaretOffset(offset);
}

gunichar getCharacterAtOffset(AtkText *object, gint offset)
{
    const std::string one = characters(nodeOf(object)->text(), offset, offset + 1);
    // An empty slice, as at the end of the text, answers 0. The slice's size in bytes is passed so
    // that decoding stops at its end.
    return one.empty() ? 0 : g_utf8_get_char_validated(one.c_str(), one.size());
}

// A line edit holds one line, so every granularity above the character is
// the whole text; words are left to the tools.
gchar *getStringAtOffset(AtkText *object, gint offset, AtkTextGranularity granularity, gint *start,
                         gint *end)
{
    const std::string text = nodeOf(object)->text();
    const gint count = hvCharacterCount(text);
    gint from = 0;
    gint to = count;
    // In a text of five characters, offset 2 gives the range 2 to 3, and offset 9 is clamped to 5,
    // which gives an empty string with start and end both 5. For the other granularities the
    // offset is not used and the range is 0 to 5.
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        from = std::clamp(offset, 0, count);
        to = std::min(from + 1, count);
    }
    if (start)
        *start = from;
    if (end)
        *end = to;
    return g_strdup(characters(text, from, to).c_str());
}

// A widget has one selected range at most, so the count is 0 or 1, and 0 is the one index
// getSelection() accepts.
gint getSelectionCount(AtkText *object)
{
    int start = 0;
    int end = 0;
    nodeOf(object)->selection(start, end);
    return start == end ? 0 : 1;
}

gchar *getSelection(AtkText *object, gint index, gint *start, gint *end)
{
    int from = 0;
    int to = 0;
    HvAccessibleNode *node = nodeOf(object);
    node->selection(from, to);
    // An index other than 0 is treated like an empty selection: both offsets are still written, as
    // 0, and the result is null.
    if (index != 0 || from == to)
        from = to = 0;
    if (start)
        *start = from;
    if (end)
        *end = to;
    return from == to ? nullptr : g_strdup(characters(node->text(), from, to).c_str());
}

void initText(AtkTextIface *iface)
{
    iface->get_text = getText;
    iface->get_character_count = getCharacterCount;
    iface->get_caret_offset = getCaretOffset;
    iface->set_caret_offset = setCaretOffset;
    iface->get_character_at_offset = getCharacterAtOffset;
    iface->get_string_at_offset = getStringAtOffset;
    iface->get_n_selections = getSelectionCount;
    iface->get_selection = getSelection;
}

void setTextContents(AtkEditableText *object, const gchar *text)
{
    // Null is taken as an empty text, because a std::string cannot be built from a null pointer.
    nodeOf(object)->setText(text ? text : "");
}

void insertText(AtkEditableText *object, const gchar *text, gint length, gint *position)
{
    HvAccessibleNode *node = nodeOf(object);
    if (!text || !position || !node->isEditable())
        return;
    std::string content = node->text();
    // The length counts bytes, and a negative one means the text ends at its terminating zero. The
    // position, in contrast, counts characters.
    const std::string inserted = length < 0 ? std::string(text) : std::string(text, length);
    // The node takes whole texts, so the insertion is made in a copy that then replaces the
    // content. Putting "ü" at character 1 of "né" inserts two bytes at byte 1; the end, byte 3 of
    // "nüé", is character 2, and that is handed back as the new position.
    const std::size_t at = hvByteOffsetOfCharacter(content, std::max(*position, 0));
    content.insert(at, inserted);
    node->setText(content);
    *position = hvCharacterOffsetOfByte(content, at + inserted.size());
}

void deleteText(AtkEditableText *object, gint start, gint end)
{
    HvAccessibleNode *node = nodeOf(object);
    if (!node->isEditable())
        return;
    std::string content = node->text();
    const std::size_t from = hvByteOffsetOfCharacter(content, std::max(start, 0));
    const std::size_t to = end < 0 ? content.size() : hvByteOffsetOfCharacter(content, end);
    // An empty or reversed range returns before setText(), so the widget is not given a text that
    // has not changed. It also protects the unsigned length below.
    if (to <= from)
        return;
    content.erase(from, to - from);
    node->setText(content);
}

void initEditableText(AtkEditableTextIface *iface)
{
    iface->set_text_contents = setTextContents;
    iface->insert_text = insertText;
    iface->delete_text = deleteText;
}

// ---- Selection ----------------------------------------------------------

gboolean addSelection(AtkSelection *object, gint index)
{
    // A negative index has to be refused before the cast, which would turn it into a huge row
    // number.
    return index >= 0 && nodeOf(object)->selectRow(static_cast<std::size_t>(index));
}

AtkObject *refSelection(AtkSelection *object, gint index)
{
    HvAccessibleNode *node = nodeOf(object);
    const long row = node->selectedRow();
    // At most one row is selected, so index 0 is the only one with an answer. The child is
    // returned with a reference of the caller's own.
    if (index != 0 || row < 0 || !directory)
        return nullptr;
    AtkObject *child = directory->objectForRow(node->widget, static_cast<std::size_t>(row));
    return child ? static_cast<AtkObject *>(g_object_ref(child)) : nullptr;
}

gint getSelectedCount(AtkSelection *object)
{
    return nodeOf(object)->selectedRow() >= 0 ? 1 : 0;
}

gboolean isChildSelected(AtkSelection *object, gint index)
{
    return index >= 0 && nodeOf(object)->isRowSelected(static_cast<std::size_t>(index));
}

void initSelection(AtkSelectionIface *iface)
{
    iface->add_selection = addSelection;
    iface->ref_selection = refSelection;
    iface->get_selection_count = getSelectedCount;
    iface->is_child_selected = isChildSelected;
}

// ---- Types --------------------------------------------------------------

void finalize(GObject *object);

// Set by classInit(), which belongs to the base type alone. The types made by typeFor() inherit
// the callbacks and must not run classInit() again: this would then point at the base class, whose
// finalize is the function below, and finalize() would call itself without end.
GObjectClass *parentClass = nullptr;

void classInit(gpointer klass, gpointer)
{
    parentClass = static_cast<GObjectClass *>(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = finalize;
    AtkObjectClass *atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = getName;
    atk->get_description = getDescription;
    atk->get_parent = getParent;
    atk->get_n_children = getChildCount;
    atk->ref_child = refChild;
    atk->get_index_in_parent = getIndexInParent;
    atk->get_role = getRole;
    atk->ref_state_set = refStateSet;
    atk->ref_relation_set = refRelationSet;
    atk->get_attributes = getAttributes;
}

void finalize(GObject *object)
{
    // The object owns its node, so the node goes first; the parent's finalize must still run
    // afterwards to release what AtkObject itself holds.
    delete nodeOf(object);
    reinterpret_cast<HvAtkObject *>(object)->node = nullptr;
    parentClass->finalize(object);
}

// GObject calls an interface initialiser with two untyped pointers. This wraps a typed one in that
// signature, since calling it through a cast function pointer would be undefined behaviour.
template <typename Iface, void (*init)(Iface *)>
void initInterface(gpointer iface, gpointer)
{
    init(static_cast<Iface *>(iface));
}

GType baseType()
{
    // A type name can be registered once per process, so the result is kept. The component
    // interface is added here and thereby inherited by every type from typeFor().
    static GType type = 0;
    if (!type) {
        const GTypeInfo info = {
            sizeof(HvAtkObjectClass), nullptr, nullptr, classInit, nullptr, nullptr,
            sizeof(HvAtkObject),      0,       nullptr, nullptr};
        type = g_type_register_static(ATK_TYPE_OBJECT, "HvAtkObject", &info, GTypeFlags(0));
        const GInterfaceInfo component = {initInterface<AtkComponentIface, initComponent>, nullptr,
                                          nullptr};
        g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
    }
    return type;
}

// The type with the interfaces of `mask` (HvAccessibleNode::Interface).
GType typeFor(unsigned mask)
{
    // One slot for each combination of the four interface bits, filled on first use. A fifth
    // interface would need a larger table and a wider mask, or its bit would be cut off on the
    // next line.
    static GType types[16] = {};
    mask &= 15;
    if (mask == 0)
        return baseType();
    if (types[mask])
        return types[mask];
    const GTypeInfo info = {sizeof(HvAtkObjectClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                            sizeof(HvAtkObject),      0,       nullptr, nullptr};
    // GObject ties interfaces to a type, not to an instance, so each combination needs a type with
    // a name of its own. Action and value together, 1 + 2, become "HvAtkObject3".
    const std::string name = "HvAtkObject" + std::to_string(mask);
    GType type = g_type_register_static(baseType(), name.c_str(), &info, GTypeFlags(0));
    if (mask & HvAccessibleNode::ActionInterface) {
        const GInterfaceInfo action = {initInterface<AtkActionIface, initAction>, nullptr, nullptr};
        g_type_add_interface_static(type, ATK_TYPE_ACTION, &action);
    }
    if (mask & HvAccessibleNode::ValueInterface) {
        const GInterfaceInfo value = {initInterface<AtkValueIface, initValue>, nullptr, nullptr};
        g_type_add_interface_static(type, ATK_TYPE_VALUE, &value);
    }
    // An object cannot change its type when its widget becomes read-only, so text always brings
    // editable text with it; insertText() and deleteText() ask isEditable() on each call instead.
    if (mask & HvAccessibleNode::TextInterface) {
        const GInterfaceInfo text = {initInterface<AtkTextIface, initText>, nullptr, nullptr};
        g_type_add_interface_static(type, ATK_TYPE_TEXT, &text);
        const GInterfaceInfo editable = {initInterface<AtkEditableTextIface, initEditableText>,
                                         nullptr, nullptr};
        g_type_add_interface_static(type, ATK_TYPE_EDITABLE_TEXT, &editable);
    }
    if (mask & HvAccessibleNode::SelectionInterface) {
        const GInterfaceInfo selection = {initInterface<AtkSelectionIface, initSelection>, nullptr,
                                          nullptr};
        g_type_add_interface_static(type, ATK_TYPE_SELECTION, &selection);
    }
    types[mask] = type;
    return type;
}

// ---- The application ----------------------------------------------------

gint applicationChildCount(AtkObject *)
{
    return directory && directory->topWidget() ? 1 : 0;
}

AtkObject *applicationRefChild(AtkObject *, gint index);

void applicationClassInit(gpointer klass, gpointer)
{
    AtkObjectClass *atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = applicationChildCount;
    atk->ref_child = applicationRefChild;
}

// The instance size is that of a bare AtkObject and classInit() is not used, so no callback that
// needs a node is installed on this type.
GType applicationType()
{
    static GType type = 0;
    if (!type) {
        const GTypeInfo info = {sizeof(AtkObjectClass),
                                nullptr,
                                nullptr,
                                applicationClassInit,
                                nullptr,
                                nullptr,
                                sizeof(AtkObject),
                                0,
                                nullptr,
                                nullptr};
        type = g_type_register_static(ATK_TYPE_OBJECT, "HvAtkApplication", &info, GTypeFlags(0));
    }
    return type;
}

AtkObject *applicationRefChild(AtkObject *, gint index)
{
    HvWidget *top = directory ? directory->topWidget() : nullptr;
    // A top widget can only have come from a directory, so testing it is enough to make the call
    // through the pointer valid. Any index but 0 gives null.
    AtkObject *child = index == 0 && top ? directory->objectForWidget(top) : nullptr;
    return child ? static_cast<AtkObject *>(g_object_ref(child)) : nullptr;
}

} // namespace

// Expects exactly one bit. A combination such as Checked | Pressed equals no entry and gives
// ATK_STATE_INVALID, as does 0.
AtkStateType hvAtkState(uint32_t bit)
{
    for (const StateName &entry : stateNames) {
        if (entry.bit == bit)
            return entry.state;
    }
    return ATK_STATE_INVALID;
}

AtkObject *hvAtkObjectNew(std::unique_ptr<HvAccessibleNode> node)
{
    // A row gets the base type, with the component interface alone, whatever its kind; selecting
    // it goes through the widget that holds it.
    const unsigned mask = node->isRow() ? 0 : HvAccessibleNode::interfacesOf(node->kind);
    auto *object = static_cast<HvAtkObject *>(g_object_new(typeFor(mask), nullptr));
    // Ownership passes to the object, which deletes the node in finalize(). The node is in place
    // before atk_object_initialize(), so a callback reached from there finds it. The caller
    // receives the object's first reference.
    object->node = node.release();
    atk_object_initialize(ATK_OBJECT(object), nullptr);
    return ATK_OBJECT(object);
}

// The node is lent, not handed over: the pointer is valid as long as the object lives.
HvAccessibleNode *hvAtkObjectNode(AtkObject *object)
{
    return nodeOf(object);
}

// The directory is not owned, so pass null before destroying it. Objects still held by tools then
// go on answering for their own nodes but find no parents, children or relation targets.
void hvAtkSetDirectory(HvAtkObjectDirectory *newDirectory)
{
    directory = newDirectory;
}

AtkObject *hvAtkApplicationNew(const char *name)
{
    auto *object = static_cast<AtkObject *>(g_object_new(applicationType(), nullptr));
    atk_object_initialize(object, nullptr);
    // Name and role are stored in the AtkObject itself, because applicationClassInit() overrides
    // neither getter.
    atk_object_set_name(object, name);
    atk_object_set_role(object, ATK_ROLE_APPLICATION);
    return object;
}
