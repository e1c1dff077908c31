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
//   scroll P  the thumb released at P (0..100), which ends a scroll action
//   paste T   the text T (one token) on the clipboard, then Ctrl+V
//   copy      Ctrl+C; the line ends with "clipboard": the copied text, or null when the copy
//             took nothing
//   undo      Ctrl+Z; redo is Ctrl+Y
// Exit status and numbers: tools/keys/script.h.
#include "tools/keys/json_writer.h"
#include "tools/keys/script.h"
#include "zorbel/window/calc_app.h"
#include "zorbel/window/calc_resources.h"

#include "platform/headless/headless_platform.h"

#include <string>

namespace {

using platform::HeadlessPlatform;
using platform::HeadlessWindow;
using Engine = zorbel::TCalc;

constexpr const char* kExpectedKey = "a key code 0..255, scroll P, paste TEXT, copy, undo or redo";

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
            if (a.kind == platform::AccelKind::VirtualKey) {
                platform_.key(w, a.key, 0);
            } else {
                platform_.key(w, platform::kVkOther, a.key);
            }
            return;
        }
        if (control != nullptr && control->kind == platform::ControlKind::PushButton) {
            platform_.click(w, code);
        } else {
            platform_.command(w, code, platform::CommandSource::Accelerator);
        }
    }

    void Scroll(int pos) {
        platform_.scroll(Window(), zorbel::res::kScroll, platform::ScrollAction::ThumbPosition, pos);
    }

    void Paste(const std::string& text) {
        platform_.setClipboardText(text);
        platform_.shortcut(Window(), 'v');
    }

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
        } else if (token == "copy") {
            copyLine = true;
            copied = runner.Copy();
        } else if (token == "undo") {
            runner.Undo();
        } else if (token == "redo") {
            runner.Redo();
        } else if (const std::optional<int> code = keys::Number(token, 255)) {
            runner.Key(*code);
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
