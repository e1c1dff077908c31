// What the contract suite (backend_contract.h) asks of a backend's driver: a user's input and
// what a user reads back, in the platform's own terms. Each backend has one driver class that
// models BackendDriver; the headless one calls its input API, the Qt one makes real Qt events.
#pragma once

#include "platform/platform.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

struct BoxSeen {
    std::string caption;
    std::string text;
    std::string owner; // the owner's template name, or empty
};

// What assistive technology was told: a control's new text, or a message box's alert.
struct Heard {
    enum class Kind : std::uint8_t { TextChange, Alert };
    Kind kind = Kind::TextChange;
    ControlId id = 0; // 0 for an alert
    std::string text;
    std::string caption; // an alert's caption
    bool operator==(const Heard&) const = default;
};

// The driver's members. Input calls return whether the input was taken, where the backend
// can tell (kReportsRefusal); a window passed in was opened through the driver.
template <class D>
concept BackendDriver = requires(D d, Window& w, const DialogTemplate& t, WindowHandler& h, ControlId id,
                                 std::span<const int> positions, std::function<void(const BoxSeen&)> hook) {
    { D::kReportsRefusal } -> std::convertible_to<bool>;
    { d.platform() } -> std::same_as<Platform&>;
    { d.open(t, h, WindowOptions{}) } -> std::same_as<Window&>; // shown and painted
    { d.open(t, h) } -> std::same_as<Window&>;
    d.waitShown(w); // a dialog the program opened is on screen and active
    { d.click(w, id) } -> std::same_as<bool>;
    { d.key(w, 0, 0, false) } -> std::same_as<bool>; // virtual key, character, Shift
    { d.key(w, 0, 0) } -> std::same_as<bool>;
    { d.typeText(w, std::string_view{}) } -> std::same_as<bool>; // each character on its key
    { d.shortcut(w, 'c', false) } -> std::same_as<bool>;         // with Ctrl
    { d.shortcut(w, 'c') } -> std::same_as<bool>;
    { d.scroll(w, id, ScrollAction::LineUp, 0) } -> std::same_as<bool>;
    { d.scroll(w, id, ScrollAction::LineUp) } -> std::same_as<bool>;
    { d.dragThumb(w, id, positions) } -> std::same_as<bool>;
    { d.menu(w, 0) } -> std::same_as<bool>; // the menu item with that command
    { d.chooseEditMenu(w, id, EditCommand::Copy) } -> std::same_as<bool>;
    { d.close(w) } -> std::same_as<bool>; // the window's close button
    { d.focus(w) } -> std::same_as<std::optional<ControlId>>;
    { d.accessibleName(w, id) } -> std::same_as<std::string>;
    { d.toolTip(w, id) } -> std::same_as<std::string>;
    { d.labelledBy(w, id) } -> std::same_as<std::optional<ControlId>>; // an edit field's label
    { d.description(w, id) } -> std::same_as<std::string>;             // read after its name and value
    d.holdFlashes(); // from now on a flash lasts until finishFlashes()
    { d.flashPending() } -> std::same_as<bool>;
    d.finishFlashes();                          // lets every flash end, and the input it held run
    d.onBox(hook);                              // runs while each message box is up
    { d.startHearing() } -> std::same_as<bool>; // records what assistive technology is told; false: cannot
    { d.heard() } -> std::same_as<std::vector<Heard>>;
};

} // namespace platform::testing
