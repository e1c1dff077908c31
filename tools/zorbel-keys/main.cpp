// zorbel-keys: runs the calculator's program (the application object and its main dialog, with
// the accelerator table and the button flashes) on the headless backend, driven by a key script
// on standard input, and prints one JSON line per event: what the window shows and the engine's
// state afterwards.
//
// Tokens are separated by white space; "#" starts a comment to the end of the line.
//   K         a key code 0..255 as a click or an accelerator delivers it: 75, 76, 77 click the
//             mode buttons; a code of the accelerator table is typed on its key (its button
//             flashes); another code of a button clicks it; any other code reaches the dialog
//             as an accelerator's command would
//   NAME      a key of the accelerator table by its name, written without spaces and in the case
//             the key types ("Enter", "RightArrow", "Backspace", "s" for Sin, "S" for Asin,
//             "Ctrl+W"): typed on that key; else a button by its caption or spoken name without
//             spaces, in any case ("PUSH", "Swap", "1/x", "ChangeSign"): its code as K above
//   char C    the character C (0..255) typed on the keyboard, whatever key types it
//   scroll P  the thumb released at P (0..100), which ends a scroll action
//   paste T   the text T (one token) on the clipboard, then Ctrl+V
//   decimal S the user's decimal separator from now on, "." (the start) or ",": it decides what
//             a pasted "1,500" or "1.500" is
//   copy      Ctrl+C; the line ends with "clipboard": the copied text, or null when the copy
//             took nothing
//   undo      Ctrl+Z; redo is Ctrl+Y
// Exit status and numbers: tools/keys/script.h.
#include "tools/keys/json_writer.h"
#include "tools/keys/script.h"
#include "zorbel/window/calc_app.h"
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/control_names.h"

#include "platform/headless/headless_platform.h"

#include <cctype>
#include <string>
#include <string_view>
#include <variant>

namespace {

using platform::HeadlessPlatform;
using platform::HeadlessWindow;
using Engine = zorbel::TCalc;

constexpr const char* kExpectedKey =
    "a key code 0..255, a key or button name, char C, scroll P, paste TEXT, decimal . or ,, copy, undo or "
    "redo";

// A name as a token writes it: without its spaces, each word after the first capitalised
// ("Right arrow" is RightArrow).
std::string Squeezed(std::string_view name) {
    std::string out;
    bool wordStart = false;
    for (const char c : name) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        out += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return out;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// What a named token stands for: one key of the accelerator table, or a button's code.
using Named = std::variant<platform::Accelerator, int>;

class Runner {
  public:
    Runner() : app_(zorbel::res::kCalcName, platform_) {
        app_.InitInstance();
        platform_.pump();
        platform_.clearRecords();
    }

    void Key(int code) {
        HeadlessWindow& w = Window();
        const platform::ControlTemplate* control = nullptr;
        for (const platform::ControlTemplate& c : w.dialogTemplate().controls) {
            if (c.id == code) {
                control = &c;
                break;
            }
        }
        if (control != nullptr && control->kind == platform::ControlKind::AutoRadioButton) {
            platform_.click(w, code);
            return;
        }
        for (const platform::Accelerator& a : w.accelerators()) {
            if (a.command != code) {
                continue;
            }
            Type(a);
            return;
        }
        if (control != nullptr && control->kind == platform::ControlKind::PushButton) {
            platform_.click(w, code);
        } else {
            platform_.command(w, code, platform::CommandSource::Accelerator);
        }
    }

    // The key or button a token names, read from the window's accelerator table and template.
    std::optional<Named> Find(std::string_view token) {
        HeadlessWindow& w = Window();
        for (const platform::Accelerator& a : w.accelerators()) {
            if (Squeezed(zorbel::window::KeyName(a)) == token) {
                return a;
            }
        }
        for (const platform::ControlTemplate& c : w.dialogTemplate().controls) {
            const bool button = c.kind == platform::ControlKind::PushButton ||
                                c.kind == platform::ControlKind::AutoRadioButton;
            if (button && (SameLetters(Squeezed(c.text), token) ||
                           SameLetters(Squeezed(zorbel::window::AccessibleName(c)), token))) {
                return c.id;
            }
        }
        return std::nullopt;
    }

    void Press(const Named& named) {
        if (const auto* a = std::get_if<platform::Accelerator>(&named)) {
            Type(*a);
        } else {
            Key(std::get<int>(named));
        }
    }

    void Char(int ch) { platform_.typeChar(Window(), ch); }

    void Scroll(int pos) {
        platform_.scroll(Window(), zorbel::res::kScroll, platform::ScrollAction::ThumbPosition, pos);
    }

    void Paste(const std::string& text) {
        platform_.setClipboardText(text);
        platform_.shortcut(Window(), 'v');
    }

    void Decimal(char separator) { platform_.setDecimalSeparator(separator); }

    void Undo() { platform_.shortcut(Window(), 'z'); }
    void Redo() { platform_.shortcut(Window(), 'y'); }

    // The copied text, or none when the copy took nothing (it beeps then).
    std::optional<std::string> Copy() {
        const int beeps = platform_.beeps();
        platform_.shortcut(Window(), 'c');
        if (platform_.beeps() != beeps) {
            return std::nullopt;
        }
        return platform_.clipboardText();
    }

    // The line of one event; `clipboard` only on copy lines. Starts the next event afresh.
    void Report(std::string& out, const std::string& event,
                const std::optional<std::string>* clipboard = nullptr) {
        HeadlessWindow& w = Window();
        const Engine& calc = *app_.MainWindow();
        keys::JsonWriter json(out);
        json.beginObject().key("event").string(event).key("boxes").beginArray();
        for (const platform::BoxRecord& box : platform_.boxes()) {
            json.beginObject().key("caption").string(box.caption).key("text").string(box.text).endObject();
        }
        json.endArray();
        json.key("entry").string(w.text(Engine::LIL_STAT));
        json.key("stack").string(w.text(Engine::BIG_STAT));
        bool refreshed = false;
        for (const platform::AnnouncementRecord& a : platform_.announcements()) {
            refreshed = refreshed || (a.kind == platform::AnnouncementRecord::Kind::TextChange &&
                                      a.window == w.name() && a.id == Engine::BIG_STAT);
        }
        json.key("stackRefreshed").boolean(refreshed);
        json.key("scroll").number(w.scrollPos(zorbel::res::kScroll));
        json.key("radio").beginArray();
        const std::pair<platform::ControlId, const char*> modes[] = {
            {Engine::KeyDec, "DEC"},
            {Engine::KeyHex, "HEX"},
            {Engine::KeySci, "SCI"}
        };
        for (const auto& [id, name] : modes) {
            if (w.isChecked(id)) {
                json.string(name);
            }
        }
        json.endArray().key("help").beginArray();
        for (const platform::HelpRecord& h : platform_.helpCalls()) {
            json.string(h.file + ' ' + HelpCommandName(h.command) + ' ' + std::to_string(h.data));
        }
        json.endArray();
        json.key("Cstate").number(static_cast<int>(calc.Cstate));
        json.key("Number").string(calc.Number);
        json.key("dd").string(keys::DoubleText(calc.dd));
        json.key("base").number(static_cast<int>(calc.base));
        json.key("ndx").number(calc.ndx);
        json.key("sp").number(calc.sp);
        json.key("ds").beginArray();
        for (int i = 0; i < calc.ndx && i < Engine::StackSlots; ++i) {
            json.string(keys::DoubleText(calc.ds[i]));
        }
        json.endArray();
        if (clipboard != nullptr) {
            json.key("clipboard");
            if (*clipboard) {
                json.string(**clipboard);
            } else {
                json.null();
            }
        }
        json.endObject();
        platform_.clearRecords();
    }

  private:
    void Type(const platform::Accelerator& a) {
        if (a.kind == platform::AccelKind::VirtualKey) {
            platform_.key(Window(), a.key, 0);
        } else {
            platform_.key(Window(), platform::kVkOther, a.key);
        }
    }

    static std::string HelpCommandName(platform::HelpCommand command) {
        switch (command) {
        case platform::HelpCommand::Index:
            return "HELP_INDEX";
        case platform::HelpCommand::Quit:
            return "HELP_QUIT";
        }
        return std::to_string(static_cast<int>(command));
    }

    HeadlessWindow& Window() { return HeadlessPlatform::of(*app_.MainWindow()->Window()); }

    HeadlessPlatform platform_;
    zorbel::window::TCalcApp app_;
};

void RunScript(keys::Script& script) {
    Runner runner;
    std::string token;
    while (script.next(token)) {
        std::string event = token;
        std::optional<std::string> copied;
        bool copyLine = false;
        if (token == "scroll") {
            const std::string pos = script.argument(token, "scroll 0..100");
            event += ' ' + pos;
            const std::optional<int> value = keys::Number(pos, Engine::MaxStack);
            if (!value) {
                throw keys::BadToken{event, "scroll 0..100"};
            }
            runner.Scroll(*value);
        } else if (token == "paste") {
            const std::string text = script.argument(token, "paste TEXT");
            event += ' ' + text;
            runner.Paste(text);
        } else if (token == "decimal") {
            const std::string separator = script.argument(token, "decimal . or ,");
            event += ' ' + separator;
            if (separator != "." && separator != ",") {
                throw keys::BadToken{event, "decimal . or ,"};
            }
            runner.Decimal(separator[0]);
        } else if (token == "copy") {
            copyLine = true;
            copied = runner.Copy();
        } else if (token == "undo") {
            runner.Undo();
        } else if (token == "redo") {
            runner.Redo();
        } else if (token == "char") {
            const std::string ch = script.argument(token, "char 0..255");
            event += ' ' + ch;
            const std::optional<int> value = keys::Number(ch, 255);
            if (!value) {
                throw keys::BadToken{event, "char 0..255"};
            }
            runner.Char(*value);
        } else if (const std::optional<int> code = keys::Number(token, 255)) {
            runner.Key(*code);
        } else if (const std::optional<Named> named = runner.Find(token)) {
            runner.Press(*named);
        } else {
            throw keys::BadToken{token, kExpectedKey};
        }
        runner.Report(script.out().line(), event, copyLine ? &copied : nullptr);
        script.out().endLine();
    }
}

} // namespace

int main() {
    return keys::Run("zorbel-keys", RunScript);
}
