// Resource tables: dialog templates, menus and accelerator tables as plain data.
//
// A program declares its resources as constexpr tables in the layout of a resource script;
// each backend builds real windows from them. Positions and sizes are in dialog units: a
// horizontal unit is a quarter of the dialog font's average character width, a vertical unit
// an eighth of its character height.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

using ControlId = int;

enum class ControlKind : std::uint8_t {
    PushButton,
    AutoRadioButton, // checks itself and unchecks the other radio buttons of its group on a click
    RadioButton,     // sends its click only; the program sets the check mark
    GroupBox,
    StaticLeft,   // static text, left-aligned; line feeds start new lines
    StaticCenter, // static text, centred
    BlackFrame,
    VScrollBar,
    Edit, // one-line edit field
};

// Control style bits.
enum ControlStyle : std::uint32_t {
    kNoStyle = 0,
    kGroup = 1u << 0,   // starts a group (radio-button groups, dialog keyboard groups)
    kTabStop = 1u << 1, // reachable with Tab
    kBorder = 1u << 2,  // drawn with a thin border
    kDefault = 1u << 3, // the dialog's default push button: Enter presses it, unless on another button
};

struct ControlTemplate {
    ControlKind kind;
    ControlId id;
    std::string_view text;
    int x, y, cx, cy;
    std::uint32_t style;
};

// Window style bits.
enum WindowStyle : std::uint32_t {
    kCaption = 1u << 0,
    kSysMenu = 1u << 1, // a close button / system menu
    kMinimizeBox = 1u << 2,
    kModalFrame = 1u << 3,
    kVisible = 1u << 4,
};

enum class DialogFont : std::uint8_t {
    System,       // the desktop's default interface font
    SansSerif8pt, // the desktop's sans-serif face at 8 points
};

struct MenuItem {
    std::string_view text; // '&' marks the mnemonic
    int command;           // 0 for a popup or an item that does nothing
    std::span<const MenuItem> popup{};
};

struct DialogTemplate {
    std::string_view name;
    std::string_view caption;
    int x, y, cx, cy; // position is advisory; a top-level window may be placed by the desktop
    std::uint32_t style;
    DialogFont font;
    std::span<const ControlTemplate> controls;
    std::span<const MenuItem> menu{}; // empty: no menu bar
    std::string_view icon{};          // name of the window icon (the program embeds ":/icons/NAME.png")
    // The order Tab visits the controls in, by id, where it is not the template order (the
    // template order decides groups and stacking). Each control named is a tab stop; the ones
    // with kTabStop that it leaves out follow in template order. Empty: the template order.
    std::span<const ControlId> tabOrder{};
};

enum class AccelKind : std::uint8_t {
    Char,       // matches the typed character exactly (case matters)
    VirtualKey, // matches the key itself
};

struct Accelerator {
    AccelKind kind;
    int key; // character code, or a VirtualKey value
    int command;
};

// Virtual-key codes the programs refer to; other keys are known by the character they type.
enum VirtualKey : int {
    kVkBack = 8,
    kVkTab = 9,
    kVkReturn = 13,
    kVkEscape = 27,
    kVkSpace = 32,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkDelete = 46,
    kVkOther = 0x100, // any key without a code of its own (function keys, ...)
};

// Standard command ids that a dialog's keyboard handling sends.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

} // namespace platform
