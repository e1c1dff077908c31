// A window handler for backend tests that writes what it is told into a shared log, one line
// per call ("main cmd 12 accel", "dlg lineup 3"), so a test compares the order across windows.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

inline const char* sourceName(CommandSource s) {
    switch (s) {
    case CommandSource::Control:
        return "control";
    case CommandSource::Accelerator:
        return "accel";
    case CommandSource::Menu:
        return "menu";
    case CommandSource::DialogKey:
        return "dialogkey";
    }
    return "?";
}

inline const char* actionName(ScrollAction a) {
    switch (a) {
    case ScrollAction::LineUp:
        return "lineup";
    case ScrollAction::LineDown:
        return "linedown";
    case ScrollAction::PageUp:
        return "pageup";
    case ScrollAction::PageDown:
        return "pagedown";
    case ScrollAction::ThumbTrack:
        return "track";
    case ScrollAction::ThumbPosition:
        return "position";
    case ScrollAction::Top:
        return "top";
    case ScrollAction::Bottom:
        return "bottom";
    case ScrollAction::EndScroll:
        return "end";
    }
    return "?";
}

inline const char* editName(EditCommand e) {
    switch (e) {
    case EditCommand::Copy:
        return "copy";
    case EditCommand::Paste:
        return "paste";
    case EditCommand::Undo:
        return "undo";
    case EditCommand::Redo:
        return "redo";
    }
    return "?";
}

using Log = std::vector<std::string>;

// Start-up is not logged and paints are only counted: a real desktop paints when it likes.
// A backend whose order is fixed logs them too by overriding onInit and onPaint.
struct Recorder : WindowHandler {
    Recorder(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void onCommand(Window& w, ControlId id, CommandSource s) override {
        log.push_back(name + " cmd " + std::to_string(id) + " " + sourceName(s));
        if (onCommandHook) {
            onCommandHook(w, id);
        }
    }
    void onChar(Window&, int ch) override { log.push_back(name + " char " + std::to_string(ch)); }
    void onScroll(Window& w, ControlId id, ScrollAction a) override {
        log.push_back(name + " " + actionName(a) + " " + std::to_string(w.scrollPos(id)));
    }
    void onPaint(Window&) override { ++paints; }
    void onDestroy(Window&) override { log.push_back(name + " destroy"); }
    void onEdit(Window&, EditCommand e) override { log.push_back(name + " edit " + editName(e)); }
    // Kept apart from `log`: a field's own typing is no command to the window.
    void onEditChange(Window& w, ControlId id) override { fieldChanges.push_back(w.text(id)); }

    Log& log;
    std::string name;
    int paints = 0;
    // The field's text at each onEditChange.
    std::vector<std::string> fieldChanges;
    // Called after each command is logged, to act on it as a program would.
    std::function<void(Window&, ControlId)> onCommandHook;
};

} // namespace platform::testing
