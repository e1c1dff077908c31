#include "zuk/edit.h"

#include "zuk/zuk.h"

#include "platform/dialog_rules.h"

#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace zuk {

namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr platform::EditCommand kDisplayMenu[] = {platform::EditCommand::Copy, platform::EditCommand::Paste};

// Keys without a character of their own, by the code they type.
struct NamedKey {
    int ch;
    const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {13, "Enter"    },
    {27, "Esc"      },
    {8,  "Backspace"}
};

// What the fields and buttons of the pace-and-time and zone dialogs take or do.
struct DialogTip {
    platform::ControlId id;
    const char* tip;
};
constexpr DialogTip kDialogTips[] = {
    {res::pacetime::kDistance, "Distance in the unit checked beside it"     },
    {res::pacetime::kKm,       "Distance, pace and speed in kilometres"     },
    {res::pacetime::kMi,       "Distance, pace and speed in miles"          },
    {res::pacetime::k5K,       "5 km"                                       },
    {res::pacetime::k10K,      "10 km"                                      },
    {res::pacetime::kHalf,     "Half marathon: 21.0975 km"                  },
    {res::pacetime::kMarathon, "Marathon: 42.195 km"                        },
    {res::pacetime::kTime,     "h:mm:ss, m:ss or a number of minutes"       },
    {res::pacetime::kPace,     "m:ss or a number of minutes, per km or mile"},
    {res::pacetime::kSpeed,    "km or miles per hour"                       },
    {res::pacetime::kSolve,    "Fills in what is missing. Key: Enter"       },
    {res::pacetime::kUsePace,  "Puts the pace in minutes on the display"    },
    {res::pacetime::kClose,    "Key: Esc"                                   },
    {res::zones::kAge,         "Age in years"                               },
    {res::zones::kRest,        "Beats per minute at rest"                   },
    {res::zones::kMax,         "Beats per minute; empty: 220 - age"         },
    {res::zones::kShow,        "Key: Enter"                                 },
    {res::zones::kClose,       "Key: Esc"                                   },
};

void copyDisplay(platform::Window& hwnd) {
    const std::string text = hwnd.text(kDisplay);
    if (text.empty()) {
        State().GhInst->beep();
        return;
    }
    State().GhInst->setClipboardText(text);
}

void pasteDisplay(platform::Window& hwnd) {
    const std::optional<std::string> keys = PasteKeys(State().GhInst->clipboardText());
    if (!keys) {
        State().GhInst->beep();
        return;
    }
    for (char key : *keys) {
        const std::string before = hwnd.text(kDisplay);
        WNDPROC(hwnd, WM_COMMAND, static_cast<unsigned char>(key));
        // A full display refuses a digit with a beep; the rest would only beep again.
        const bool dropped = key == '.' && before.find('.') != std::string::npos;
        if (!dropped && before.size() >= kMaxDisplay && hwnd.text(kDisplay) == before) {
            break;
        }
    }
}

} // namespace

std::optional<std::string> PasteKeys(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    std::size_t points = 0;
    std::size_t commas = 0;
    for (char c : text) {
        points += c == '.' ? 1 : 0;
        commas += c == ',' ? 1 : 0;
    }
    if (points > 1 || commas > 1 || (points == 1 && commas == 1)) {
        return std::nullopt;
    }
    const char point = points == 1 ? '.' : ',';

    std::size_t i = 0;
    if (i < text.size() && text[i] == '+') {
        ++i;
    }
    std::string keys;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = true;
            keys += c;
        } else if (c == point) {
            keys += '.';
        } else if ((c == ' ' || c == '\'') && i > 0 && isDigit(text[i - 1]) && i + 1 < text.size() &&
                   isDigit(text[i + 1])) {
            // a digit-group separator
        } else {
            return std::nullopt; // also "-" and an exponent: no key types them
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    return keys;
}

void EditDisplay(platform::Window& hwnd, platform::EditCommand command) {
    switch (command) {
    case platform::EditCommand::Copy:
        copyDisplay(hwnd);
        break;
    case platform::EditCommand::Paste:
        pasteDisplay(hwnd);
        break;
    case platform::EditCommand::Undo:
    case platform::EditCommand::Redo:
        State().GhInst->beep();
        break;
    }
}

std::string KeyToolTip(platform::ControlId id) {
    std::string keys;
    int count = 0;
    auto add = [&](std::string_view name) {
        keys += count++ ? ", " : "";
        keys += name;
    };
    for (int ch = '!'; ch <= '~'; ++ch) {
        if (CharCommand(ch) == id && CharCommand(ch) == ch) {
            add(std::string(1, static_cast<char>(ch)));
        }
    }
    for (const NamedKey& k : kNamedKeys) {
        if (CharCommand(k.ch) == id) {
            add(k.name);
        }
    }
    if (count == 0) {
        return {};
    }
    return (count == 1 ? "Key: " : "Keys: ") + keys;
}

// What a key of the main window does, where its caption is a symbol or a short form.
struct SpokenName {
    std::string_view caption;
    const char* name;
};
constexpr SpokenName kSpokenNames[] = {
    {"EQU", "Equals"   },
    {"<<",  "Backspace"},
    {"Clr", "Clear"    },
    {"^",   "Power"    },
};

namespace {

// The text of the first static after an edit box: the label its entry is read with.
std::string LabelAfter(std::span<const platform::ControlTemplate> controls, std::size_t index) {
    for (std::size_t k = index + 1; k < controls.size(); ++k) {
        if (controls[k].kind == platform::ControlKind::StaticCenter ||
            controls[k].kind == platform::ControlKind::StaticLeft) {
            return std::string(controls[k].text);
        }
    }
    return {};
}

// The nearest non-empty left label above a control.
std::string LabelAbove(std::span<const platform::ControlTemplate> controls, std::size_t index) {
    for (std::size_t k = index; k-- > 0;) {
        if (controls[k].kind == platform::ControlKind::StaticLeft && !controls[k].text.empty()) {
            return std::string(controls[k].text);
        }
    }
    return {};
}

} // namespace

std::string AccessibleNameOf(const platform::DialogTemplate& tmpl, std::size_t index) {
    const auto& controls = tmpl.controls;
    const platform::ControlTemplate& c = controls[index];
    if (c.kind == platform::ControlKind::Edit) {
        return LabelAfter(controls, index);
    }
    if ((c.kind == platform::ControlKind::StaticLeft || c.kind == platform::ControlKind::StaticCenter) &&
        c.text.empty()) {
        // A result text is named by the label above it.
        return LabelAbove(controls, index);
    }
    if (c.id == kDisplay && c.text.empty()) {
        return "Display";
    }
    if (c.kind == platform::ControlKind::GroupBox && c.text.empty()) {
        return "Keypad";
    }
    if (tmpl.name == szAppName && c.kind == platform::ControlKind::PushButton) {
        for (const SpokenName& n : kSpokenNames) {
            if (c.text == n.caption) {
                return n.name;
            }
        }
    }
    return platform::withoutMnemonic(c.text);
}

namespace {

// A conversion dialog's two columns of units, told apart by ear.
void NameUnitColumns(platform::Window& w, std::span<const platform::ControlTemplate> controls) {
    static constexpr const char* kColumns[] = {"From", "To"};
    std::size_t column = 0;
    for (std::size_t i = 0; i < controls.size() && column < std::size(kColumns);) {
        if (controls[i].kind != platform::ControlKind::RadioButton) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < controls.size() && controls[last + 1].kind == platform::ControlKind::RadioButton &&
               !(controls[last + 1].style & platform::kGroup)) {
            ++last;
        }
        w.setAccessibleGroup(i, last, kColumns[column++]);
        i = last + 1;
    }
}

} // namespace

void DescribeControls(platform::Window& w) {
    const platform::DialogTemplate& tmpl = w.dialogTemplate();
    const bool mainWindow = tmpl.name == szAppName;
    const auto& controls = tmpl.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const platform::ControlId id = controls[i].id;
        bool first = true;
        for (std::size_t k = 0; k < i; ++k) {
            first = first && controls[k].id != id;
        }
        // A control whose id an earlier one shares ("Clr") is named by its place.
        if (!first) {
            w.setAccessibleNameAt(i, AccessibleNameOf(tmpl, i));
            continue;
        }
        w.setAccessibleName(id, AccessibleNameOf(tmpl, i));
        if (mainWindow) {
            if (std::string tip = KeyToolTip(id); !tip.empty()) {
                w.setToolTip(id, tip);
            }
            continue;
        }
        for (const DialogTip& t : kDialogTips) {
            if (t.id == id) {
                w.setToolTip(id, t.tip);
            }
        }
    }
    if (mainWindow) {
        w.setEditMenu(kDisplay, kDisplayMenu);
    }
    if (ChoiceOf(tmpl.name) != nullptr) {
        NameUnitColumns(w, controls);
    }
}

} // namespace zuk
