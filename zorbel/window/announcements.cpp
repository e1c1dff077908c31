#include "zorbel/window/announcements.h"

#include "zorbel/window/calc_resources.h"
#include "zorbel/window/control_names.h"

#include "platform/translation.h"

#include <iterator>

namespace zorbel::window {

namespace {

using res::K;

// The sentence templates, whole, as a translation takes them (Sentence translates them; Said
// the ones without places).
using platform::translatable;
constexpr std::string_view kModes[] = {translatable("Decimal"), translatable("Scientific"),
                                       translatable("Hexadecimal")};
constexpr std::string_view kModeWithValue = translatable("{1}, {2}"); // mode, the value shown in it
constexpr std::string_view kButtonDid = translatable("{1}, {2}");     // button name, what it did
constexpr std::string_view kEntryAndStack = translatable("{1}, {2}"); // the entry, then the stack
constexpr std::string_view kTop = translatable("top: {1}");           // stack #0 beside an entry
constexpr std::string_view kStackEmpty = translatable("stack empty");
constexpr std::string_view kEmpty = translatable("empty"); // an empty display
constexpr std::string_view kEntry = translatable("entry {1}");
constexpr std::string_view kPushed = translatable("pushed {1}");
constexpr std::string_view kPopped = translatable("popped {1} into the entry");
constexpr std::string_view kView = translatable("view at {1} of {2}, {3}"); // position, entries, first line
constexpr std::string_view kViewBelow = translatable("view below the stack, empty");
constexpr std::string_view kEditDid = translatable("{1}: {2}"); // undo, redo or paste: what it put back
constexpr std::string_view kUndo = translatable("Undo");
constexpr std::string_view kRedo = translatable("Redo");
constexpr std::string_view kPastedWord = translatable("Pasted");
constexpr std::string_view kCopied = translatable("Copied {1}");
constexpr std::string_view kNothingToUndo = translatable("Nothing to undo");
constexpr std::string_view kNothingToRedo = translatable("Nothing to redo");
constexpr std::string_view kNothingToCopy = translatable("Nothing to copy");
constexpr std::string_view kNothingToPaste = translatable("Nothing to paste");
constexpr std::string_view kNotANumber = translatable("Not a number: {1}");

// A text without places, in the user's language.
std::string Said(std::string_view text) {
    return std::string(platform::translate(text));
}

// How much of a refused clipboard is read out.
constexpr std::size_t kReadOfClipboard = 40;

std::string TopLine(const std::string& stack) {
    const std::string line = stack.substr(0, stack.find('\n'));
    return line.empty() ? Said(kEmpty) : line;
}

std::string_view ModeName(int base) {
    return base >= 0 && base < static_cast<int>(std::size(kModes)) ? platform::translate(kModes[base])
                                                                   : std::string_view();
}

// The name a key's button goes by, where the key echo does not say it: a push button none of
// whose keys is called by that name ("Sin" on s, "Swap" on Ctrl+W, "Power" on ^). Push and pop
// name themselves in their own sentence.
std::string_view ButtonName(int key) {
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
    if (shown.sp >= shown.ndx) {
        return Said(shown.ndx == 0 && shown.sp == 0 ? kStackEmpty : kViewBelow);
    }
    return Sentence(kView, {std::to_string(shown.sp + 1), std::to_string(shown.ndx), TopLine(shown.stack)});
}

std::string EntryText(const Shown& shown) {
    return Sentence(kEntry, {shown.entry.empty() ? Said(kEmpty) : shown.entry});
}

std::string StackText(const Shown& shown) {
    return shown.stack.empty() ? Said(kStackEmpty) : Sentence(kTop, {TopLine(shown.stack)});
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
    return said.empty() ? said : Sentence(kEditDid, {platform::translate(done), said});
}

// A change of the stack by a key: the new stack #0, what a push or pop moved; in a scrolled view
// the view, so that its first line is not taken for the stack's.
std::string StackChangeText(int key, const Shown& after) {
    if (key == K::KeyPush) {
        return Sentence(kPushed, {TopLine(after.stack)});
    }
    if (key == K::KeyPop) {
        return Sentence(kPopped, {after.entry});
    }
    if (!after.entry.empty()) {
        // The entry took no part: say so, or a listener takes the result for the entry's.
        return Sentence(kEntryAndStack,
                        {EntryText(after), after.sp > 0 ? ViewText(after) : StackText(after)});
    }
    if (after.sp > 0) {
        return ViewText(after);
    }
    return after.stack.empty() ? Said(kStackEmpty) : TopLine(after.stack);
}

// Whether the entry changed by the typed key's own character alone, which the echo says.
bool EchoedByKey(int key, bool typed, const Shown& before, const Shown& after) {
    return typed && key > 0 && key < 256 && after.entry == before.entry + static_cast<char>(key);
}

// The value a mode key shows in its mode: stack #0's line, else the entry's text.
std::string ModeText(const Shown& after) {
    const std::string_view mode = ModeName(after.base);
    if (!after.stack.empty()) {
        return Sentence(kModeWithValue, {mode, TopLine(after.stack)});
    }
    if (!after.entry.empty()) {
        return Sentence(kModeWithValue, {mode, after.entry});
    }
    return std::string(mode);
}

// What any other key changed. Its own work on the stack is said with its button's name where
// the key does not say it; so is a stack that reads as before (a swap of equal values, a clear
// of an empty stack), that the listener hears the key worked.
std::string KeyText(int key, bool typed, const Shown& before, const Shown& after) {
    const std::string_view name = ButtonName(key);
    const bool stackChanged = after.stack != before.stack;
    const bool onStack =
        stackChanged || (after.entry == before.entry && !name.empty() && after.stackSets != before.stackSets);
    std::string said;
    if (after.base != before.base) {
        said = ModeName(after.base);
    }
    if (onStack) {
        Join(said, StackChangeText(key, after));
    } else if (after.entry != before.entry) {
        if (said.empty() && EchoedByKey(key, typed, before, after)) {
            return {};
        }
        Join(said, after.entry.empty() ? Said(kEmpty) : after.entry);
    }
    if (said.empty()) {
        return {};
    }
    if (onStack && !name.empty()) {
        return Sentence(kButtonDid, {platform::translate(name), said});
    }
    // Push, pop and a change beside an entry say in words what happened, as a sentence.
    const bool told = stackChanged && (key == K::KeyPush || key == K::KeyPop || !after.entry.empty());
    return told ? Capitalized(said) : said;
}

} // namespace

std::string Sentence(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::string_view translated = platform::translate(pattern);
    std::string out;
    for (std::size_t i = 0; i < translated.size(); ++i) {
        const std::size_t close = translated.find('}', i);
        if (translated[i] == '{' && close != std::string_view::npos && close == i + 2 &&
            translated[i + 1] >= '1' && translated[i + 1] <= '9') {
            if (const auto n = static_cast<std::size_t>(translated[i + 1] - '1'); n < values.size()) {
                out += *(values.begin() + n);
            }
            i = close;
            continue;
        }
        out += translated[i];
    }
    return out;
}

std::string Announcement(int key, bool typed, const Shown& before, const Shown& after) {
    if (key == K::KeyUp || key == K::KeyDown || key == kScrollEnded) {
        return ViewText(after);
    }
    if (key == kUndone || key == kRedone || key == kPasted) {
        const std::string_view done = key == kUndone ? kUndo : (key == kRedone ? kRedo : kPastedWord);
        return EditText(done, before, after);
    }
    if (key == K::KeyDec || key == K::KeyHex || key == K::KeySci) {
        return ModeText(after);
    }
    return KeyText(key, typed, before, after);
}

std::string CopiedText(std::string_view copied) {
    return Sentence(kCopied, {copied});
}

std::string EditRefusedText(platform::EditCommand command, std::string_view clipboard) {
    switch (command) {
    case platform::EditCommand::Undo:
        return Said(kNothingToUndo);
    case platform::EditCommand::Redo:
        return Said(kNothingToRedo);
    case platform::EditCommand::Copy:
        return Said(kNothingToCopy);
    case platform::EditCommand::Paste:
        break;
    }
    const std::size_t first = clipboard.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return Said(kNothingToPaste);
    }
    std::string_view shown = clipboard.substr(first);
    shown = shown.substr(0, shown.find_last_not_of(" \t\r\n") + 1);
    if (shown.size() > kReadOfClipboard) {
        std::size_t cut = kReadOfClipboard;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) {
            --cut; // never inside a UTF-8 character
        }
        shown = shown.substr(0, cut);
    }
    return Sentence(kNotANumber, {shown});
}

} // namespace zorbel::window
