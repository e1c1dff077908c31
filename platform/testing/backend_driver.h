// What the contract suite (backend_contract.h) asks of a backend's driver: a user's input and
// what a user reads back, in the platform's own terms. Each backend has one driver class with
// these members; the headless one calls its input API, the Qt one makes real Qt events.
//
//   static constexpr bool kReportsRefusal;  // input calls say whether the input was taken
//   Platform& platform();
//   Window& open(const DialogTemplate&, WindowHandler&, WindowOptions = {});  // shown, painted
//   void waitShown(Window&);  // a dialog the program opened is on screen and active
//   bool click(Window&, ControlId);
//   bool key(Window&, int virtualKey, int ch, bool shift = false);
//   bool typeText(Window&, std::string_view);  // each character on its key
//   bool shortcut(Window&, char letter, bool shift = false);  // with Ctrl
//   bool scroll(Window&, ControlId, ScrollAction, int thumb = 0);
//   bool dragThumb(Window&, ControlId, std::span<const int> positions);
//   bool menu(Window&, int command);  // the menu item with that command
//   bool chooseEditMenu(Window&, ControlId, EditCommand);
//   bool close(Window&);  // the window's close button
//   std::optional<ControlId> focus(Window&);
//   std::string accessibleName(Window&, ControlId); std::string toolTip(Window&, ControlId);
//   std::optional<ControlId> labelledBy(Window&, ControlId);  // an edit field's label
//   std::string description(Window&, ControlId);  // what is read after its name and value
//   void holdFlashes();  // from now on a flash lasts until finishFlashes()
//   bool flashPending();
//   void finishFlashes();  // lets every flash end, and the input it held run
//   void onBox(std::function<void(const BoxSeen&)>);  // runs while each message box is up
//   bool startHearing();  // records what assistive technology is told; false: cannot
//   std::vector<Heard> heard();
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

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

} // namespace platform::testing
