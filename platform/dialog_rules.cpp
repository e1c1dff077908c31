#include "platform/dialog_rules.h"

#include <algorithm>

namespace platform {

std::optional<int> acceleratorCommand(std::span<const Accelerator> table, int virtualKey, int ch) {
    for (const Accelerator& a : table) {
        if (a.kind == AccelKind::VirtualKey && a.key == virtualKey) {
            return a.command;
        }
    }
    if (ch != 0) {
        for (const Accelerator& a : table) {
            if (a.kind == AccelKind::Char && a.key == ch) {
                return a.command;
            }
        }
    }
    return std::nullopt;
}

KeyRoute routeKey(std::span<const ControlTemplate> controls, std::span<const Accelerator> accelerators,
                  bool dialogKeys, int focus, int virtualKey, int ch, bool shift) {
    using Kind = KeyRoute::Kind;
    if (std::optional<int> command = acceleratorCommand(accelerators, virtualKey, ch)) {
        return KeyRoute{Kind::Command, *command, CommandSource::Accelerator};
    }
    if (!dialogKeys) {
        return KeyRoute{ch > 0 && ch <= 255 ? Kind::Char : Kind::NoChar};
    }
    switch (virtualKey) {
    case kVkEscape:
        return KeyRoute{Kind::Command, kIdCancel, CommandSource::DialogKey};
    case kVkReturn:
        return KeyRoute{Kind::Command, kIdOk, CommandSource::DialogKey};
    case kVkTab:
        return KeyRoute{Kind::MoveFocus, 0, CommandSource::DialogKey, nextTabStop(controls, focus, shift)};
    default:
        break;
    }
    if (virtualKey == kVkSpace && focus >= 0 && static_cast<std::size_t>(focus) < controls.size() &&
        isButtonKind(controls[static_cast<std::size_t>(focus)].kind)) {
        return KeyRoute{Kind::ClickFocused, 0, CommandSource::Control, focus};
    }
    return KeyRoute{Kind::ToFocus, 0, CommandSource::Control, focus};
}

int firstTabStop(std::span<const ControlTemplate> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].style & kTabStop) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int nextTabStop(std::span<const ControlTemplate> controls, int focus, bool back) {
    std::vector<int> stops;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].style & kTabStop) {
            stops.push_back(static_cast<int>(i));
        }
    }
    if (stops.empty()) {
        return -1;
    }
    auto at = std::find(stops.begin(), stops.end(), focus);
    if (at == stops.end()) {
        return back ? stops.back() : stops.front();
    }
    std::size_t k = static_cast<std::size_t>(at - stops.begin());
    k = back ? (k + stops.size() - 1) % stops.size() : (k + 1) % stops.size();
    return stops[k];
}

std::vector<int> radioGroupOf(std::span<const ControlTemplate> controls, int index) {
    std::vector<int> group;
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) {
        return group;
    }
    std::size_t first = static_cast<std::size_t>(index);
    while (first > 0 && !(controls[first].style & kGroup)) {
        --first;
    }
    for (std::size_t i = first; i < controls.size(); ++i) {
        if (i > first && (controls[i].style & kGroup)) {
            break;
        }
        if (isRadioKind(controls[i].kind)) {
            group.push_back(static_cast<int>(i));
        }
    }
    return group;
}

bool menuHasCommand(std::span<const MenuItem> items, int command) {
    for (const MenuItem& item : items) {
        if (!item.popup.empty()) {
            if (menuHasCommand(item.popup, command)) {
                return true;
            }
        } else if (item.command != 0 && item.command == command) {
            return true;
        }
    }
    return false;
}

CloseRule closeRule(const DialogTemplate& tmpl, bool modal) {
    if (!(tmpl.style & kSysMenu)) {
        return CloseRule::Ignore;
    }
    return modal ? CloseRule::Cancel : CloseRule::Destroy;
}

int scrolledPosition(ScrollAction action, int pos, int low, int high, int thumb) {
    switch (action) {
    case ScrollAction::LineUp:
        pos -= kScrollLineStep;
        break;
    case ScrollAction::LineDown:
        pos += kScrollLineStep;
        break;
    case ScrollAction::PageUp:
        pos -= kScrollPageStep;
        break;
    case ScrollAction::PageDown:
        pos += kScrollPageStep;
        break;
    case ScrollAction::ThumbTrack:
    case ScrollAction::ThumbPosition:
        pos = thumb;
        break;
    case ScrollAction::Top:
        pos = low;
        break;
    case ScrollAction::Bottom:
        pos = high;
        break;
    case ScrollAction::EndScroll:
        break;
    }
    return std::clamp(pos, low, high);
}

} // namespace platform
