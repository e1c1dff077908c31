#include "zorbel/window/announcements.h"

#include "zorbel/window/calc_resources.h"
#include "zorbel/window/control_names.h"

#include <iterator>
#include <string_view>

namespace zorbel::window {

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

// The name a typed key's button goes by, where the key echo does not say it: a push button none
// of whose keys is called by that name ("Sin" on s, "Swap" on Ctrl+W, "Power" on ^). Push and
// pop name themselves in their own sentence.
std::string_view TypedButtonName(int key) {
    if (key == K::KeyPush || key == K::KeyPop) {
        return {};
    }
    for (const platform::ControlTemplate& c : res::kCalcControls) {
        if (c.kind != platform::ControlKind::PushButton || c.id != key) {
            continue;
        }
        const std::string_view name = AccessibleName(c);
        for (const platform::Accelerator& a : res::kCalcAccelerators) {
            if (a.command == key && KeyName(a) == name) {
                return {};
            }
        }
        return name;
    }
    return {};
}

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
    // Only a change of the stack is the button's own doing; the entry keys say their text.
    if (const std::string_view name = TypedButtonName(key);
        typed && after.stack != before.stack && !name.empty()) {
        said = std::string(name) + ", " + said;
    }
    return told ? Capitalized(said) : said;
}

} // namespace zorbel::window
