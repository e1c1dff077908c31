// User input on the headless platform: what a click, a key, a scroll action or a close does,
// by the dialog manager's rules, delivered through the call gate (held while program code
// runs or a flash is pending).
#include "platform/headless/headless_platform.h"

#include "platform/call_gate.h"

#include "platform/dialog_rules.h"

#include <algorithm>
#include <utility>

namespace platform {

HeadlessWindow* HeadlessPlatform::target(std::uint64_t serial) const {
    HeadlessWindow* w = byId(serial);
    return w && w->isEnabled() ? w : nullptr;
}

bool HeadlessPlatform::deliver(Window& window, std::function<bool(HeadlessWindow&)> input) {
    std::uint64_t serial = of(window).serial_;
    auto run = [this, serial, input = std::move(input)] {
        HeadlessWindow* w = target(serial);
        return w != nullptr && input(*w);
    };
    if (gate_.holding() || gate_.replaying()) {
        if (!byId(serial)) {
            return false;
        }
        gate_.hold([this, run = std::move(run)] { gate_.call([&] { run(); }); });
        return true;
    }
    pump();
    bool taken = false;
    gate_.call([&] { taken = run(); });
    return taken;
}

bool HeadlessPlatform::clickNow(HeadlessWindow& w, int index, bool takesFocus) {
    auto& c = w.controls_[static_cast<std::size_t>(index)];
    ControlKind kind = c.tmpl->kind;
    if (kind == ControlKind::Edit) {
        w.setFocusIndex(index);
        w.selected_ = 0; // the click puts the caret in the text
        return true;
    }
    if (!isButtonKind(kind)) {
        return false;
    }
    if (takesFocus) {
        w.setFocusIndex(index);
    }
    if (kind == ControlKind::AutoRadioButton) {
        for (int i : radioGroupOf(w.tmpl_.controls, index)) {
            w.controls_[static_cast<std::size_t>(i)].checked = false;
        }
        c.checked = true;
    }
    ControlId id = c.tmpl->id;
    gate_.call([&] { w.handler_.onCommand(w, id, CommandSource::Control); });
    return true;
}

bool HeadlessPlatform::click(Window& window, ControlId id) {
    return deliver(window, [this, id](HeadlessWindow& w) {
        int index = w.indexOf(id);
        return index >= 0 && clickNow(w, index);
    });
}

bool HeadlessPlatform::keyNow(HeadlessWindow& w, int virtualKey, int ch, bool shift) {
    KeyRoute route =
        routeKey(w.tmpl_.controls, w.accel_, w.options_.dialogKeys, w.focus_, virtualKey, ch, shift,
                 w.tmpl_.tabOrder, [&w](int i) { return w.controls_[static_cast<std::size_t>(i)].checked; });
    switch (route.kind) {
    case KeyRoute::Kind::Command:
        gate_.call([&] { w.handler_.onCommand(w, route.command, route.source); });
        return true;
    case KeyRoute::Kind::Char:
        gate_.call([&] { w.handler_.onChar(w, ch); });
        return true;
    case KeyRoute::Kind::NoChar:
        return false;
    case KeyRoute::Kind::MoveFocus:
        if (route.index >= 0) {
            w.setFocusIndex(route.index);
            if (virtualKey == kVkTab) {
                w.selectText(w.controls_[static_cast<std::size_t>(route.index)].tmpl->id);
            }
        }
        return true;
    case KeyRoute::Kind::ClickFocused:
        return clickNow(w, route.index);
    case KeyRoute::Kind::Click:
        return clickNow(w, route.index, false);
    case KeyRoute::Kind::ToFocus:
        break;
    }
    if (w.focus_ < 0) {
        return false;
    }
    // The edit field's own typing, in short: characters at the end, Backspace from the end; a
    // selected text is replaced whole.
    auto& focused = w.controls_[static_cast<std::size_t>(w.focus_)];
    if (focused.tmpl->kind == ControlKind::Edit) {
        const bool selected = w.selected_ == focused.tmpl->id;
        if (ch == 8) {
            w.selected_ = 0;
            if (!focused.text.empty()) {
                if (selected) {
                    focused.text.clear();
                } else {
                    focused.text.pop_back();
                }
                editChanged(w, focused.tmpl->id);
            }
            return true;
        }
        if (ch >= 32 && ch <= 255 && ch != 127) {
            w.selected_ = 0;
            if (selected) {
                focused.text.clear();
            }
            focused.text.push_back(static_cast<char>(ch));
            editChanged(w, focused.tmpl->id);
            return true;
        }
    }
    return false;
}

bool HeadlessPlatform::key(Window& window, int virtualKey, int ch, bool shift) {
    return deliver(window, [=, this](HeadlessWindow& w) { return keyNow(w, virtualKey, ch, shift); });
}

bool HeadlessPlatform::editFieldShortcut(HeadlessWindow& w, int index, EditCommand command) {
    // The field's own editing, in short: whole-text copy, paste at the end, no undo history.
    auto& c = w.controls_[static_cast<std::size_t>(index)];
    if (command == EditCommand::Copy) {
        clipboard_ = c.text;
    } else if (command == EditCommand::Paste) {
        const std::string before = c.text;
        if (w.selected_ == c.tmpl->id) {
            w.selected_ = 0;
            c.text.clear();
        }
        for (char ch : clipboard_) {
            if (static_cast<unsigned char>(ch) >= 32 && ch != 127) {
                c.text.push_back(ch);
            }
        }
        if (c.text != before) {
            editChanged(w, c.tmpl->id);
        }
    }
    return true;
}

void HeadlessPlatform::editChanged(HeadlessWindow& w, ControlId id) {
    gate_.call([&] { w.handler_.onEditChange(w, id); });
}

bool HeadlessPlatform::editNow(HeadlessWindow& w, EditCommand command) {
    gate_.call([&] { w.handler_.onEdit(w, command); });
    return true;
}

bool HeadlessPlatform::shortcut(Window& window, char letter, bool shift) {
    int code = static_cast<unsigned char>(letter);
    if (std::optional<EditCommand> command = editCommandForCtrlKey(code, shift)) {
        return deliver(window, [=, this](HeadlessWindow& w) {
            if (w.focus_ >= 0 &&
                w.controls_[static_cast<std::size_t>(w.focus_)].tmpl->kind == ControlKind::Edit) {
                return editFieldShortcut(w, w.focus_, *command);
            }
            return editNow(w, *command);
        });
    }
    return key(window, kVkOther, ctrlCharacterOf(code), shift);
}

bool HeadlessPlatform::edit(Window& window, EditCommand command) {
    return deliver(window, [=, this](HeadlessWindow& w) { return editNow(w, command); });
}

bool HeadlessPlatform::chooseEditMenu(Window& window, ControlId id, EditCommand command) {
    return deliver(window, [=, this](HeadlessWindow& w) {
        std::span<const EditCommand> entries = w.editMenu(id);
        if (std::find(entries.begin(), entries.end(), command) == entries.end()) {
            return false;
        }
        return editNow(w, command);
    });
}

bool HeadlessPlatform::typeChar(Window& window, int ch) {
    return key(window, virtualKeyForChar(ch), ch);
}

bool HeadlessPlatform::typeText(Window& window, std::string_view text) {
    bool all = true;
    for (char c : text) {
        all = typeChar(window, static_cast<unsigned char>(c)) && all;
    }
    return all;
}

bool HeadlessPlatform::scrollNow(HeadlessWindow& w, ControlId id, ScrollAction action, int thumbPos,
                                 bool end) {
    auto* c = w.find(id);
    if (!c || c->tmpl->kind != ControlKind::VScrollBar) {
        return false;
    }
    c->pos = scrolledPosition(action, c->pos, c->low, c->high, thumbPos);
    std::uint64_t serial = w.serial_;
    gate_.call([&] { w.handler_.onScroll(w, id, action); });
    if (end && endsWithEndScroll(action)) {
        if (HeadlessWindow* still = byId(serial)) {
            gate_.call([&] { still->handler_.onScroll(*still, id, ScrollAction::EndScroll); });
        }
    }
    return true;
}

bool HeadlessPlatform::scroll(Window& window, ControlId id, ScrollAction action, int thumbPos) {
    return deliver(window, [=, this](HeadlessWindow& w) { return scrollNow(w, id, action, thumbPos, true); });
}

bool HeadlessPlatform::dragThumb(Window& window, ControlId id, std::span<const int> positions) {
    std::vector<int> list(positions.begin(), positions.end());
    return deliver(window, [this, id, list](HeadlessWindow& w) {
        if (list.empty()) {
            return false;
        }
        std::uint64_t serial = w.serial_;
        for (int pos : list) {
            HeadlessWindow* still = byId(serial);
            if (!still || !scrollNow(*still, id, ScrollAction::ThumbTrack, pos, false)) {
                return false;
            }
        }
        HeadlessWindow* still = byId(serial);
        return still != nullptr && scrollNow(*still, id, ScrollAction::ThumbPosition, list.back(), true);
    });
}

bool HeadlessPlatform::menu(Window& window, int command) {
    return deliver(window, [this, command](HeadlessWindow& w) {
        if (!menuHasCommand(w.tmpl_.menu, command)) {
            return false;
        }
        gate_.call([&] { w.handler_.onCommand(w, command, CommandSource::Menu); });
        return true;
    });
}

bool HeadlessPlatform::command(Window& window, ControlId id, CommandSource source) {
    return deliver(window, [this, id, source](HeadlessWindow& w) {
        gate_.call([&] { w.handler_.onCommand(w, id, source); });
        return true;
    });
}

bool HeadlessPlatform::close(Window& window) {
    return deliver(window, [this](HeadlessWindow& w) {
        switch (closeRule(w.tmpl_, w.modal_)) {
        case CloseRule::Ignore:
            return false;
        case CloseRule::Cancel:
            gate_.call([&] { w.handler_.onCommand(w, kIdCancel, CommandSource::DialogKey); });
            return true;
        case CloseRule::ClickCancel:
            return clickNow(w, cancelButton(w.tmpl_.controls));
        case CloseRule::Destroy:
            destroyWindow(w);
            return true;
        }
        return false;
    });
}

bool HeadlessPlatform::setEditText(Window& window, ControlId id, std::string_view text) {
    std::string copy(text);
    return deliver(window, [this, id, copy](HeadlessWindow& w) {
        auto* c = w.find(id);
        if (!c || c->tmpl->kind != ControlKind::Edit) {
            return false;
        }
        if (c->text != copy) {
            c->text = copy;
            if (w.selected_ == id) {
                w.selected_ = 0;
            }
            editChanged(w, id);
        }
        return true;
    });
}

} // namespace platform
