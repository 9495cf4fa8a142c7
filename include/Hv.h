#ifndef HV_H
#define HV_H

// Enumerations that belong to the whole toolkit. They are plain enums so
// that both Hv::KeyHome and Hv::Key::KeyHome name a key and convert to int.
namespace Hv {

enum Key
{
    KeyUnknown = 0,
    KeyShiftLeft = 0x00010000,
    KeyShiftRight = 0x00020000,
    KeyControlLeft = 0x00040000,
    KeyControlRight = 0x00080000,
    KeyCapsLock = 0x00100000,
    KeyShiftLock = 0x00200000,
    KeyMetaLeft = 0x00400000,
    KeyMetaRight = 0x00800000,
    KeyAltLeft = 0x01000000,
    KeyAltRight = 0x02000000,
    KeySuperLeft = 0x04000000,
    KeySuperRight = 0x08000000,
    KeyHyperLeft = 0x10000000,
    KeyHyperRight = 0x20000000,
    KeyHome = 0x00500000,
    KeyLeft = 0x00510000,
    KeyUp = 0x00520000,
    KeyRight = 0x00530000,
    KeyDown = 0x00540000,
    KeyPageUp = 0x00550000,
    KeyPageDown = 0x00560000,
    KeyEnd = 0x00570000,
    KeyBegin = 0x00580000,
    KeyBackSpace = 0x00590000,
    KeyTab = 0x005A0000,
    KeyLinefeed = 0x005B0000,
    KeyClear = 0x005C0000,
    KeyReturn = 0x005D0000,
    KeyPause = 0x005E0000,
    KeyScrollLock = 0x005F0000,
    KeySysReq = 0x00600000,
    KeyEscape = 0x00610000,
    KeyDelete = 0x00620000,
    KeyInsert = 0x00630000
};

// The bit of a tracked modifier key is its key code shifted right by 16.
enum KeyModifiers
{
    ModifierNone = 0,
    ModifierShiftLeft = 0x1,
    ModifierShiftRight = 0x2,
    ModifierControlLeft = 0x4,
    ModifierControlRight = 0x8
};

// In a box container AlignLeft and AlignTop pack an item from the front,
// every other value from the back; AlignBottom says so for a column.
enum Alignment
{
    AlignLeft = 1,
    AlignRight = 2,
    AlignCenter = 3,
    AlignTop = 4,
    AlignBottom = 5
};

// Users test only for zero: every non-zero value behaves as Vertical.
enum Orientation
{
    Horizontal = 0,
    Vertical = 1
};

enum WidgetFlags
{
    Widget = 0,
    Modal = 1,
    Popup = 2
};

enum Modality
{
    NonModal = 0,
    ModalParent = 1,
    ModalTopWidget = 2
};

enum InputFlags
{
    KeyboardInput = 1,
    MouseInput = 2,
    CloseInput = 4,
    AllInput = 7
};

// How a widget takes the keyboard focus: by a click, by Tab and Shift+Tab,
// both, or never. The bits combine: StrongFocus is ClickFocus | TabFocus.
enum FocusPolicy
{
    NoFocus = 0,
    ClickFocus = 1,
    TabFocus = 2,
    StrongFocus = 3
};

enum PointerShape
{
    Arrow = 1,
    IBeam = 6
};

// The palette of the toolkit's own look. A window starts with the light one,
// or with the dark one when the environment variable HALVANE_COLOR_SCHEME is
// "dark".
enum ColorScheme
{
    LightColors = 0,
    DarkColors = 1
};

// What a widget is to assistive tools such as screen readers. The toolkit's
// widgets know their own; RoleAutomatic keeps it, any other value replaces
// it (for widgets of an application's own).
enum AccessibleRole
{
    RoleAutomatic = 0,
    RolePanel,
    RoleFrame,
    RoleLabel,
    RoleImage,
    RolePushButton,
    RoleToggleButton,
    RoleCheckBox,
    RoleRadioButton,
    RoleEntry,
    RoleText,
    RoleSpinButton,
    RoleProgressBar,
    RoleScrollBar,
    RoleSlider,
    RoleList,
    RoleListItem,
    RoleComboBox,
    RolePageTabList,
    RolePageTab,
    RoleMenuBar,
    RoleMenu,
    RoleMenuItem,
    RoleDialog,
    RoleToolTip,
    RoleSeparator,
    RoleGroup
};

enum LogLevel
{
    LogDebug = 0,
    LogInfo = 1,
    LogWarning = 2,
    LogError = 3
};

} // namespace Hv

#endif
