#include "zorbel/window/control_names.h"

#include "zorbel/window/calc_resources.h"

#include <cstdint>
#include <iterator>

namespace zorbel::window {

namespace {

struct NamedKey {
    int code;
    std::string_view name;
};

// Keys that type no character of their own, and the characters a reader would not say.
constexpr NamedKey kKeyNames[] = {
    {platform::kVkBack,   "Backspace"  },
    {platform::kVkTab,    "Tab"        },
    {platform::kVkReturn, "Enter"      },
    {platform::kVkEscape, "Esc"        },
    {platform::kVkSpace,  "Space"      },
    {platform::kVkLeft,   "Left arrow" },
    {platform::kVkUp,     "Up arrow"   },
    {platform::kVkRight,  "Right arrow"},
    {platform::kVkDown,   "Down arrow" },
    {platform::kVkDelete, "Delete"     },
};

// What a button does, where its caption is a symbol a listener would not understand.
constexpr NamedKey kSpokenNames[] = {
    {res::K::KeyPop,        "Pop"          },
    {res::K::KeyPush,       "Push"         },
    {res::K::KeySign,       "Change sign"  },
    {res::K::KeyExponent,   "Exponent sign"},
    {res::K::KeyPower,      "Power"        },
    {res::K::KeyRecip,      "Reciprocal"   },
    {res::K::KeyBackspace,  "Backspace"    },
    {res::K::KeyClearEntry, "Clear entry"  },
};

std::string_view NameOf(int code) {
    for (const NamedKey& k : kKeyNames) {
        if (k.code == code) {
            return k.name;
        }
    }
    return {};
}

// A Latin-1 character as UTF-8.
std::string Character(int ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
        return std::string(1, static_cast<char>(c));
    }
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

} // namespace

std::string_view AccessibleName(const platform::ControlTemplate& control) {
    for (const res::ControlName& n : res::kCalcControlNames) {
        if (n.id == control.id) {
            return n.name;
        }
    }
    if (control.kind == platform::ControlKind::PushButton) {
        for (const NamedKey& n : kSpokenNames) {
            if (n.code == control.id) {
                return n.name;
            }
        }
    }
    return control.text;
}

std::string KeyName(const platform::Accelerator& entry) {
    if (entry.kind == platform::AccelKind::VirtualKey) {
        const std::string_view name = NameOf(entry.key);
        return name.empty() ? std::string("Key ") + std::to_string(entry.key) : std::string(name);
    }
    // Characters below the space are control codes; the named ones are the keys that type them.
    if (entry.key <= ' ') {
        const std::string_view name = NameOf(entry.key);
        return name.empty() ? "Ctrl+" + Character(entry.key + '@') : std::string(name);
    }
    return Character(entry.key);
}

std::string KeyTip(std::span<const platform::Accelerator> table, platform::ControlId button) {
    std::string keys;
    int count = 0;
    for (const platform::Accelerator& a : table) {
        // Only key codes reach a button (commands travel as 16-bit words).
        if (static_cast<std::uint16_t>(a.command) >= 256 || FlashedButton(a.command) != button) {
            continue;
        }
        if (count++ > 0) {
            keys += ", ";
        }
        keys += KeyName(a);
    }
    if (count == 0) {
        return {};
    }
    return (count == 1 ? "Key: " : "Keys: ") + keys;
}

namespace {

using res::K;
constexpr std::string_view kModes[] = {"Decimal", "Scientific", "Hexadecimal"};

std::string TopLine(const std::string& stack) {
    const std::string line = stack.substr(0, stack.find('\n'));
    return line.empty() ? "empty" : line;
}

std::string_view ModeName(int base) {
    return base >= 0 && base < static_cast<int>(std::size(kModes)) ? kModes[base] : std::string_view();
}

// The name a typed key's button goes by, where the key echo does not say it: the stack keys,
// functions and statistics, whose keys are letters or other characters than their captions.
std::string_view TypedButtonName(int key) {
    if (key < K::KeySwap || key > K::KeyRecip) {
        return {};
    }
    for (const platform::ControlTemplate& c : res::kCalcControls) {
        if (c.kind == platform::ControlKind::PushButton && c.id == key) {
            return AccessibleName(c);
        }
    }
    return {};
}

} // namespace

namespace {

std::string ViewText(const Shown& shown) {
    return "view at " + std::to_string(shown.sp + 1) + " of " + std::to_string(shown.ndx) + ", " +
           TopLine(shown.stack);
}

std::string EntryText(const Shown& shown) {
    return "entry " + (shown.entry.empty() ? std::string("empty") : shown.entry);
}

std::string StackText(const Shown& shown) {
    return shown.stack.empty() ? "stack empty" : "stack 1: " + TopLine(shown.stack);
}

void Join(std::string& said, const std::string& part) {
    said += said.empty() ? part : ", " + part;
}

std::string Capitalized(std::string said) {
    if (!said.empty() && said[0] >= 'a' && said[0] <= 'z') {
        said[0] = static_cast<char>(said[0] - 'a' + 'A');
    }
    return said;
}

// What undo, redo or paste put back or in: the mode, the entry, the stack, the view by name
// when it is scrolled.
std::string EditText(std::string_view done, const Shown& before, const Shown& after) {
    std::string said;
    if (after.base != before.base) {
        Join(said, std::string(ModeName(after.base)));
    }
    if (after.entry != before.entry) {
        Join(said, EntryText(after));
    }
    if (after.sp != before.sp || (after.sp > 0 && after.stack != before.stack)) {
        Join(said, ViewText(after));
    } else if (after.stack != before.stack) {
        Join(said, StackText(after));
    }
    return said.empty() ? said : std::string(done) + ": " + said;
}

// A change of the stack by a key: the new stack #0, what a push or pop moved.
std::string StackChangeText(int key, const Shown& after) {
    if (key == K::KeyPush) {
        return "pushed " + TopLine(after.stack);
    }
    if (key == K::KeyPop) {
        return "popped " + after.entry + " into the entry";
    }
    if (!after.entry.empty()) {
        // The entry took no part: say so, or a listener takes the result for the entry's.
        return EntryText(after) + ", " + StackText(after);
    }
    return TopLine(after.stack);
}

// Whether the entry changed by the typed key's own character alone, which the echo says.
bool EchoedByKey(int key, bool typed, const Shown& before, const Shown& after) {
    return typed && key > 0 && key < 256 && after.entry == before.entry + static_cast<char>(key);
}

} // namespace

std::string Announcement(int key, bool typed, const Shown& before, const Shown& after) {
    if (key == K::KeyUp || key == K::KeyDown || key == kScrollEnded) {
        return ViewText(after);
    }
    if (key == kUndone || key == kRedone || key == kPasted) {
        const std::string_view done = key == kUndone ? "Undo" : (key == kRedone ? "Redo" : "Pasted");
        return EditText(done, before, after);
    }
    if (key == K::KeyDec || key == K::KeyHex || key == K::KeySci) {
        return std::string(ModeName(after.base));
    }
    std::string said;
    if (after.base != before.base) {
        said = ModeName(after.base);
    }
    // Push, pop and a change beside an entry say in words what happened, as a sentence.
    const bool told =
        after.stack != before.stack && (key == K::KeyPush || key == K::KeyPop || !after.entry.empty());
    if (after.stack != before.stack) {
        Join(said, StackChangeText(key, after));
    } else if (after.entry != before.entry) {
        if (said.empty() && EchoedByKey(key, typed, before, after)) {
            return {};
        }
        Join(said, after.entry.empty() ? "empty" : after.entry);
    }
    if (said.empty()) {
        return {};
    }
    if (const std::string_view name = TypedButtonName(key); typed && !name.empty()) {
        said = std::string(name) + ", " + said;
    }
    return told ? Capitalized(said) : said;
}

platform::ControlId FlashedButton(int command) {
    // toupper of the C locale, so codes 128 to 255 stay as they are whatever the locale says.
    const auto c = static_cast<unsigned char>(command);
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

} // namespace zorbel::window
