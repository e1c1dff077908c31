#include "platform/dialog_rules.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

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
                  bool dialogKeys, int focus, int virtualKey, int ch, bool shift,
                  std::span<const ControlId> tabOrder, const CheckedAt& checked) {
    using Kind = KeyRoute::Kind;
    if (std::optional<int> command = acceleratorCommand(accelerators, virtualKey, ch)) {
        return KeyRoute{Kind::Command, *command, CommandSource::Accelerator};
    }
    if (!dialogKeys) {
        return KeyRoute{ch > 0 ? Kind::Char : Kind::NoChar};
    }
    const bool onControl = focus >= 0 && static_cast<std::size_t>(focus) < controls.size();
    switch (virtualKey) {
    case kVkEscape:
        if (int cancel = cancelButton(controls); cancel >= 0) {
            return KeyRoute{Kind::Click, 0, CommandSource::Control, cancel};
        }
        return KeyRoute{Kind::Command, kIdCancel, CommandSource::DialogKey};
    case kVkReturn:
        if (onControl && controls[static_cast<std::size_t>(focus)].kind == ControlKind::PushButton) {
            return KeyRoute{Kind::ClickFocused, 0, CommandSource::Control, focus};
        }
        if (int pressed = defaultButton(controls); pressed >= 0) {
            return KeyRoute{Kind::Click, 0, CommandSource::Control, pressed};
        }
        return KeyRoute{Kind::Command, kIdOk, CommandSource::DialogKey};
    case kVkTab:
        return KeyRoute{Kind::MoveFocus, 0, CommandSource::DialogKey,
                        nextTabStop(controls, focus, shift, tabOrder, checked)};
    case kVkUp:
    case kVkDown:
    case kVkLeft:
    case kVkRight:
        if (int next = nextInGroup(controls, focus, virtualKey); next >= 0) {
            return KeyRoute{Kind::MoveFocus, 0, CommandSource::DialogKey, next};
        }
        break;
    default:
        break;
    }
    if (virtualKey == kVkSpace && onControl && isButtonKind(controls[static_cast<std::size_t>(focus)].kind)) {
        return KeyRoute{Kind::ClickFocused, 0, CommandSource::Control, focus};
    }
    return KeyRoute{Kind::ToFocus, 0, CommandSource::Control, focus};
}

std::vector<int> tabRing(std::span<const ControlTemplate> controls, std::span<const ControlId> tabOrder) {
    std::vector<int> ring;
    for (ControlId id : tabOrder) {
        auto named = std::find_if(controls.begin(), controls.end(),
                                  [id](const ControlTemplate& c) { return c.id == id; });
        const int index = static_cast<int>(named - controls.begin());
        if (named != controls.end() && std::find(ring.begin(), ring.end(), index) == ring.end()) {
            ring.push_back(index);
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const int index = static_cast<int>(i);
        if ((controls[i].style & kTabStop) != 0 && std::find(ring.begin(), ring.end(), index) == ring.end()) {
            ring.push_back(index);
        }
    }
    return ring;
}

bool isTabStop(std::span<const ControlTemplate> controls, int index, std::span<const ControlId> tabOrder) {
    const std::vector<int> ring = tabRing(controls, tabOrder);
    return std::find(ring.begin(), ring.end(), index) != ring.end();
}

int firstTabStop(std::span<const ControlTemplate> controls, std::span<const ControlId> tabOrder) {
    const std::vector<int> ring = tabRing(controls, tabOrder);
    return ring.empty() ? -1 : ring.front();
}

namespace {

// The stop a radio button off the ring leaves its group by: the nearest control of its group
// before it that is on the ring; `focus` itself for any other control.
int groupStopOf(std::span<const ControlTemplate> controls, const std::vector<int>& ring, int focus) {
    if (!isRadioKind(controls[static_cast<std::size_t>(focus)].kind)) {
        return focus;
    }
    for (int i = focus; i >= 0; --i) {
        if (std::find(ring.begin(), ring.end(), i) != ring.end()) {
            return i;
        }
        if ((controls[static_cast<std::size_t>(i)].style & kGroup) != 0) {
            break;
        }
    }
    return focus;
}

} // namespace

int defaultButton(std::span<const ControlTemplate> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::PushButton && (controls[i].style & kDefault) != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// The control Tab gives the focus to for the ring's stop `stop`: the checked button of the
// radio group it stands for (a checked button that is a stop of its own is reached as one).
int enteredAt(std::span<const ControlTemplate> controls, const std::vector<int>& ring, int stop,
              const CheckedAt& checked) {
    if (!checked || stop < 0 || !isRadioKind(controls[static_cast<std::size_t>(stop)].kind)) {
        return stop;
    }
    for (int i : radioGroupOf(controls, stop)) {
        if (checked(i)) {
            return std::find(ring.begin(), ring.end(), i) == ring.end() ? i : stop;
        }
    }
    return stop;
}

int nextStop(std::span<const ControlTemplate> controls, const std::vector<int>& ring, int focus, bool back,
             std::span<const ControlId> tabOrder);

} // namespace

int nextTabStop(std::span<const ControlTemplate> controls, int focus, bool back,
                std::span<const ControlId> tabOrder, const CheckedAt& checked) {
    const std::vector<int> ring = tabRing(controls, tabOrder);
    return enteredAt(controls, ring, nextStop(controls, ring, focus, back, tabOrder), checked);
}

namespace {

int nextStop(std::span<const ControlTemplate> controls, const std::vector<int>& ring, int focus, bool back,
             std::span<const ControlId> tabOrder) {
    if (ring.empty()) {
        return -1;
    }
    if (focus < 0 || static_cast<std::size_t>(focus) >= controls.size()) {
        return back ? ring.back() : ring.front();
    }
    // From a radio button the arrows moved to, as from its group's stop, so Shift+Tab leaves the
    // group too (and Tab does, where the ring is not in template order).
    const int from = back || !tabOrder.empty() ? groupStopOf(controls, ring, focus) : focus;
    const auto at = std::find(ring.begin(), ring.end(), from);
    if (at != ring.end()) {
        const std::size_t pos = static_cast<std::size_t>(at - ring.begin());
        return ring[back ? (pos + ring.size() - 1) % ring.size() : (pos + 1) % ring.size()];
    }
    if (!tabOrder.empty()) {
        return back ? ring.back() : ring.front();
    }
    // Off the ring in template order: on from where the control lies.
    if (back) {
        auto before = std::lower_bound(ring.begin(), ring.end(), from);
        return before == ring.begin() ? ring.back() : *(before - 1);
    }
    auto after = std::upper_bound(ring.begin(), ring.end(), focus);
    return after == ring.end() ? ring.front() : *after;
}

} // namespace

FieldTexts fieldTextsOf(std::span<const ControlTemplate> controls, int index) {
    FieldTexts texts;
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size() ||
        controls[static_cast<std::size_t>(index)].kind != ControlKind::Edit) {
        return texts;
    }
    const ControlTemplate& field = controls[static_cast<std::size_t>(index)];
    std::size_t i = static_cast<std::size_t>(index) + 1;
    for (; i < controls.size() && isStaticKind(controls[i].kind); ++i) {
        if (!controls[i].text.empty()) {
            texts.label = static_cast<int>(i);
            ++i;
            break;
        }
    }
    for (; texts.label >= 0 && i < controls.size() && isStaticKind(controls[i].kind); ++i) {
        const ControlTemplate& hint = controls[i];
        const bool sameRow = hint.y < field.y + field.cy && field.y < hint.y + hint.cy;
        if (sameRow && !hint.text.empty()) {
            texts.hints.push_back(static_cast<int>(i));
        }
    }
    return texts;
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
    return std::ranges::any_of(items, [command](const MenuItem& item) {
        return !item.popup.empty() ? menuHasCommand(item.popup, command)
                                   : item.command != 0 && item.command == command;
    });
}

namespace {

// Each caption character in turn, with a mark's two meanings applied: `marked` is true for the
// character a single '&' marks.
template <typename Visit> void forEachShownChar(std::string_view caption, Visit visit) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        bool marked = false;
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            marked = caption[i] != '&';
        }
        visit(i, marked);
    }
}

} // namespace

std::string withoutMnemonic(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    forEachShownChar(caption, [&](std::size_t i, bool) { shown.push_back(caption[i]); });
    return shown;
}

std::string mnemonicOf(std::string_view caption) {
    std::size_t at = std::string_view::npos;
    forEachShownChar(caption, [&](std::size_t i, bool marked) {
        if (marked && at == std::string_view::npos) {
            at = i;
        }
    });
    if (at == std::string_view::npos) {
        return {};
    }
    // A UTF-8 sequence: its lead byte, then the continuation bytes 10xxxxxx.
    std::size_t end = at + 1;
    while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0U) == 0x80U) {
        ++end;
    }
    return std::string(caption.substr(at, end - at));
}

CloseRule closeRule(const DialogTemplate& tmpl, bool modal) {
    if (modal && cancelButton(tmpl.controls) >= 0) {
        return CloseRule::ClickCancel;
    }
    if (!(tmpl.style & kSysMenu)) {
        return CloseRule::Ignore;
    }
    return modal ? CloseRule::Cancel : CloseRule::Destroy;
}

int cancelButton(std::span<const ControlTemplate> controls) {
    auto isPush = [](const ControlTemplate& c) { return c.kind == ControlKind::PushButton; };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (isPush(controls[i]) && controls[i].id == kIdCancel) {
            return static_cast<int>(i);
        }
    }
    auto captioned = [&](std::string_view wanted) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (!isPush(controls[i])) {
                continue;
            }
            std::string caption = withoutMnemonic(controls[i].text);
            std::ranges::transform(caption, caption.begin(),
                                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (caption == wanted) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int cancel = captioned("cancel");
    return cancel >= 0 ? cancel : captioned("close");
}

int nextInGroup(std::span<const ControlTemplate> controls, int focus, int virtualKey) {
    const int n = static_cast<int>(controls.size());
    if (focus < 0 || focus >= n || !isButtonKind(controls[static_cast<std::size_t>(focus)].kind)) {
        return -1;
    }
    int first = focus;
    while (first > 0 && !(controls[static_cast<std::size_t>(first)].style & kGroup)) {
        --first;
    }
    int end = first + 1;
    while (end < n && !(controls[static_cast<std::size_t>(end)].style & kGroup)) {
        ++end;
    }
    std::vector<int> buttons;
    for (int i = first; i < end; ++i) {
        if (isButtonKind(controls[static_cast<std::size_t>(i)].kind)) {
            buttons.push_back(i);
        }
    }
    if (buttons.size() < 2) {
        return -1;
    }
    const auto at =
        static_cast<std::size_t>(std::find(buttons.begin(), buttons.end(), focus) - buttons.begin());
    const bool back = virtualKey == kVkUp || virtualKey == kVkLeft;
    return buttons[back ? (at + buttons.size() - 1) % buttons.size() : (at + 1) % buttons.size()];
}

int wheelBarFor(std::span<const ControlTemplate> controls, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) {
        return -1;
    }
    const ControlTemplate& text = controls[static_cast<std::size_t>(index)];
    if (!isStaticKind(text.kind) || !(text.style & kBorder)) {
        return -1;
    }
    int best = -1;
    int bestGap = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& bar = controls[i];
        if (bar.kind != ControlKind::VScrollBar) {
            continue;
        }
        const int gap = bar.x - (text.x + text.cx);
        const bool sameRows = bar.y < text.y + text.cy && text.y < bar.y + bar.cy;
        // Beside it: from touching to a few dialog units away.
        if (sameRows && gap >= -1 && gap <= 8 && (best < 0 || gap < bestGap)) {
            best = static_cast<int>(i);
            bestGap = gap;
        }
    }
    return best;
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
