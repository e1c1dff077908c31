#include "zuk/control_names.h"

#include "zuk/pace.h"
#include "zuk/zones.h"
#include "zuk/zuk.h"

#include "platform/dialog_rules.h"
#include "platform/translation.h"

#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace zuk {

namespace {

constexpr platform::EditCommand kDisplayMenu[] = {platform::EditCommand::Copy, platform::EditCommand::Paste};

// Keys without a character of their own, by the code they type.
struct NamedKey {
    int ch;
    const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {'\r',   platform::translatable("Enter")    },
    {'\x1b', platform::translatable("Esc")      },
    {'\b',   platform::translatable("Backspace")},
    {',',    platform::translatable("Comma")    }
};

// What the fields and buttons of the pace-and-time and zone dialogs take or do.
struct DialogTip {
    platform::ControlId id;
    const char* tip;
};
constexpr DialogTip kDialogTips[] = {
    {res::pacetime::kDistance, platform::translatable("Distance in the unit checked beside it")     },
    {res::pacetime::kKm,       platform::translatable("Distance, pace and speed in kilometres")     },
    {res::pacetime::kMi,       platform::translatable("Distance, pace and speed in miles")          },
    {res::pacetime::kTime,     platform::translatable("h:mm:ss, m:ss or a number of minutes")       },
    {res::pacetime::kPace,     platform::translatable("m:ss or a number of minutes, per km or mile")},
    {res::pacetime::kSpeed,    platform::translatable("km or miles per hour")                       },
    {res::pacetime::kSolve,    platform::translatable("Fills in what is missing. Key: Enter")       },
    {res::pacetime::kUsePace,  platform::translatable("Puts the pace in minutes on the display")    },
    {res::pacetime::kClose,    platform::translatable("Key: Esc")                                   },
    {res::zones::kAge,         platform::translatable("Age in years")                               },
    {res::zones::kRest,        platform::translatable("Beats per minute at rest")                   },
    {res::zones::kShow,        platform::translatable("Key: Enter")                                 },
    {res::zones::kClose,       platform::translatable("Key: Esc")                                   },
};

static_assert(res::pacetime::kMarathon - res::pacetime::k5K + 1 == std::size(kRaces));

// A distance preset's tip: the race's distance, after its name where the caption does not say it.
std::string RaceTip(const Race& race) {
    const std::string km = FormatDistance(race.km);
    return km + "K" == race.name
               ? platform::translateFilled("%1 km", {km})
               : platform::translateFilled("%1: %2 km", {platform::translate(race.name), km});
}

// The tip of a control of the pace-and-time or zone dialog, or empty.
std::string DialogToolTip(platform::ControlId id) {
    for (const DialogTip& t : kDialogTips) {
        if (t.id == id) {
            return t.tip;
        }
    }
    if (id >= res::pacetime::k5K && id < res::pacetime::k5K + static_cast<int>(std::size(kRaces))) {
        return RaceTip(kRaces[id - res::pacetime::k5K]);
    }
    if (id == res::zones::kMax) {
        return platform::translateFilled("Beats per minute; empty: %1 - age",
                                         {FormatDistance(kMaxRateAtBirth)});
    }
    return {};
}

} // namespace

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
            add(platform::translate(k.name));
        }
    }
    if (count == 0) {
        return {};
    }
    return (count == 1 ? platform::translateFilled("Key: %1", {keys})
                       : platform::translateFilled("Keys: %1", {keys}));
}

// What a key of the main window does, where its caption is a symbol or a short form.
struct SpokenName {
    std::string_view caption;
    const char* name;
};
constexpr SpokenName kSpokenNames[] = {
    {"EQU", platform::translatable("Equals")   },
    {"<<",  platform::translatable("Backspace")},
    {"Clr", platform::translatable("Clear")    },
    {"^",   platform::translatable("Power")    },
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
        return platform::translatable("Display");
    }
    if (c.kind == platform::ControlKind::GroupBox && c.text.empty()) {
        return platform::translatable("Keypad");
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
    static constexpr const char* kColumns[] = {platform::translatable("From"), platform::translatable("To")};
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
        if (std::string tip = DialogToolTip(id); !tip.empty()) {
            w.setToolTip(id, tip);
        }
    }
    if (mainWindow) {
        w.setEditMenu(kDisplay, kDisplayMenu);
    }
    if (IsConversionDialog(tmpl.name)) {
        NameUnitColumns(w, controls);
    }
}

} // namespace zuk
