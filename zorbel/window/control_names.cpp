#include "zorbel/window/control_names.h"

#include "zorbel/window/announcements.h"
#include "zorbel/window/calc_resources.h"

#include "platform/translation.h"

#include <cstdint>
#include <iterator>

namespace zorbel::window {

namespace {

struct NamedKey {
    int code;
    std::string_view name;
};

constexpr std::string_view kKeyNumber =
    platform::translatable("Key {1}");                                    // a key without a name, by its code
constexpr std::string_view kCtrlKey = platform::translatable("Ctrl+{1}"); // Ctrl with a letter
constexpr std::string_view kKeyTip = platform::translatable("Key: {1}");
constexpr std::string_view kKeysTip = platform::translatable("Keys: {1}"); // the keys of a button

// Keys that type no character of their own, and the characters a reader would not say.
constexpr NamedKey kKeyNames[] = {
    {platform::kVkBack,   platform::translatable("Backspace")  },
    {platform::kVkTab,    platform::translatable("Tab")        },
    {platform::kVkReturn, platform::translatable("Enter")      },
    {platform::kVkEscape, platform::translatable("Esc")        },
    {platform::kVkSpace,  platform::translatable("Space")      },
    {platform::kVkLeft,   platform::translatable("Left arrow") },
    {platform::kVkUp,     platform::translatable("Up arrow")   },
    {platform::kVkRight,  platform::translatable("Right arrow")},
    {platform::kVkDown,   platform::translatable("Down arrow") },
    {platform::kVkDelete, platform::translatable("Delete")     },
};

// What a button does, where its caption is a symbol a listener would not understand.
constexpr NamedKey kSpokenNames[] = {
    {res::K::KeyPop,        platform::translatable("Pop")          },
    {res::K::KeyPush,       platform::translatable("Push")         },
    {res::K::KeySign,       platform::translatable("Change sign")  },
    {res::K::KeyExponent,   platform::translatable("Exponent sign")},
    {res::K::KeyPower,      platform::translatable("Power")        },
    {res::K::KeyRecip,      platform::translatable("Reciprocal")   },
    {res::K::KeyBackspace,  platform::translatable("Backspace")    },
    {res::K::KeyClearEntry, platform::translatable("Clear entry")  },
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
        return name.empty() ? Sentence(kKeyNumber, {std::to_string(entry.key)}) : std::string(name);
    }
    // Characters below the space are control codes; the named ones are the keys that type them.
    if (entry.key <= ' ') {
        const std::string_view name = NameOf(entry.key);
        return name.empty() ? Sentence(kCtrlKey, {Character(entry.key + '@')}) : std::string(name);
    }
    // A comma would read as the list's own separator ("Keys: ., ,").
    if (entry.key == ',') {
        return platform::translatable("Comma");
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
        keys += platform::translate(KeyName(a));
    }
    if (count == 0) {
        return {};
    }
    return Sentence(count == 1 ? kKeyTip : kKeysTip, {keys});
}

platform::ControlId FlashedButton(int command) {
    // toupper of the C locale, so codes 128 to 255 stay as they are whatever the locale says.
    const auto c = static_cast<unsigned char>(command);
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

} // namespace zorbel::window
