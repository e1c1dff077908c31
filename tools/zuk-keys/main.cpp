// zuk-keys: runs a key script against the training calculator on the headless backend and
// prints, after every event, one JSON line with what the user would see and the program's
// values.
//
// Tokens, separated by white space; '#' starts a comment to the end of the line:
//   char C       C from 0 to 255: a character typed on the active window. In a dialog it goes
//                as in the window: Enter presses the focused push button or the default one,
//                Esc the Cancel button, Tab moves the focus (into a field with its text
//                selected), Space clicks the focused button, others go into the focused edit
//                field
//   cmd N        N from 0 to 65535: a command, to the open dialog if any, else the main window
//   text ID T    the text T into edit field ID of the open dialog: one token, or any text in
//                quotes with the escapes of keys::Unquote ("" empties the field)
//   paste T      T (one token) on the clipboard, then Ctrl+V on the active window
//   copy         Ctrl+C on the active window; the line ends with "clipboard": the copied
//                text, or null when nothing was copied
// Exit status and numbers: tools/keys/script.h.
#include "platform/headless/headless_platform.h"
#include "tools/keys/json_writer.h"
#include "tools/keys/script.h"
#include "zuk/resources.h"
#include "zuk/zuk.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::HeadlessPlatform;
using platform::HeadlessWindow;

const char* helpCommandName(platform::HelpCommand c) {
    switch (c) {
    case platform::HelpCommand::Quit:
        return "HELP_QUIT";
    case platform::HelpCommand::Index:
        return "HELP_INDEX";
    }
    return "?";
}

// The fields reported for the dialog with this template name: edit fields and result texts, in
// this order; empty for a dialog without fields.
std::span<const platform::ControlId> reportedFields(std::string_view templateName) {
    namespace pt = zuk::res::pacetime;
    namespace zn = zuk::res::zones;
    static constexpr platform::ControlId kPulse[] = {zuk::res::pulse::kAge, zuk::res::pulse::kRest};
    static constexpr platform::ControlId kPaceTime[] = {pt::kDistance, pt::kTime,        pt::kPace,
                                                        pt::kSpeed,    pt::kPredictions, pt::kMessage};
    static constexpr platform::ControlId kZones[] = {zn::kAge, zn::kRest, zn::kMax, zn::kResult,
                                                     zn::kMessage};
    if (templateName == zuk::res::kPulseDialog.name) {
        return kPulse;
    }
    if (templateName == zuk::res::kPaceTimeDialog.name) {
        return kPaceTime;
    }
    if (templateName == zuk::res::kZonesDialog.name) {
        return kZones;
    }
    return {};
}

class Runner {
  public:
    Runner() : zuk_(platform_), main_(HeadlessPlatform::of(zuk_.window())) {}

    void character(int c) {
        if (HeadlessWindow* dlg = platform_.activeModal()) {
            platform_.typeChar(*dlg, c);
        } else if (c == 0) {
            // No key of the backend types code 0; it reaches the procedure all the same.
            zuk_.WNDPROC(main_, zuk::WM_CHAR, 0);
        } else {
            platform_.typeChar(main_, c);
        }
    }

    void command(int n) {
        HeadlessWindow* dlg = platform_.activeModal();
        platform_.command(dlg ? *dlg : main_, n);
    }

    void text(int id, const std::string& t) {
        HeadlessWindow* dlg = platform_.activeModal();
        if (dlg == nullptr) {
            return;
        }
        for (const platform::ControlTemplate& c : dlg->dialogTemplate().controls) {
            if (c.id == id && c.kind == platform::ControlKind::Edit) {
                platform_.setEditText(*dlg, id, t);
                return;
            }
        }
    }

    void paste(const std::string& t) {
        platform_.setClipboardText(t);
        platform_.shortcut(active(), 'v');
    }

    // The copied text, or none when the copy took nothing.
    std::optional<std::string> copy() {
        // Emptied first: an empty display is never copied, so an empty clipboard means nothing was.
        platform_.setClipboardText("");
        platform_.shortcut(active(), 'c');
        std::string text = platform_.clipboardText();
        return text.empty() ? std::nullopt : std::optional(std::move(text));
    }

    // The line of one event; `clipboard` only on copy lines. Starts the next event afresh.
    void report(std::string& out, const std::string& event,
                const std::optional<std::string>* clipboard = nullptr) {
        const zuk::ZukState& s = zuk_.state();
        keys::JsonWriter json(out);
        json.beginObject().key("event").string(event).key("boxes").beginArray();
        for (const platform::BoxRecord& box : platform_.boxes()) {
            json.beginObject().key("caption").string(box.caption).key("text").string(box.text).endObject();
        }
        json.endArray().key("beeps").number(platform_.beeps()).key("help").beginArray();
        for (const platform::HelpRecord& h : platform_.helpCalls()) {
            json.string(h.file + " " + helpCommandName(h.command) + " " + std::to_string(h.data));
        }
        json.endArray().key("display").string(main_.text(zuk::kDisplay));
        json.key("Gval").string(keys::DoubleText(s.Gval));
        json.key("At").number(s.At);
        json.key("n1").string(keys::DoubleText(s.n1)).key("n2").string(keys::DoubleText(s.n2));
        json.key("nOp").number(s.nOp);
        HeadlessWindow* dlg = platform_.activeModal();
        json.key("dialog");
        dlg ? json.string(dlg->name()) : json.null();
        json.key("checked").beginArray();
        if (dlg) {
            for (platform::ControlId id : dlg->checkedIds()) {
                json.number(id);
            }
        }
        json.endArray();
        const zuk::UnitChoice* choice = dlg ? zuk::ChoiceOf(s, dlg->name()) : nullptr;
        json.key("from").number(choice ? choice->from : 0);
        json.key("to").number(choice ? choice->to : 0);
        json.key("fields").beginObject();
        for (const platform::ControlId id : reportedFields(dlg ? dlg->name() : "")) {
            json.key(std::to_string(id)).string(dlg->text(id));
        }
        json.endObject();
        if (clipboard != nullptr) {
            json.key("clipboard");
            *clipboard ? json.string(**clipboard) : json.null();
        }
        json.endObject();
        platform_.clearRecords();
    }

  private:
    HeadlessWindow& active() {
        HeadlessWindow* dlg = platform_.activeModal();
        return dlg ? *dlg : main_;
    }

    HeadlessPlatform platform_;
    zuk::MainWindow zuk_;
    HeadlessWindow& main_;
};

// The tokens of one event, separated by single spaces, as its line names it.
std::string words(std::initializer_list<std::string_view> tokens) {
    std::string line;
    for (const std::string_view token : tokens) {
        line += token;
        line += ' ';
    }
    if (!line.empty()) {
        line.pop_back();
    }
    return line;
}

// "text ID T" or "text ID \"T\"": the field's new text, then the event's line.
void textEvent(keys::Script& script, Runner& runner) {
    const char* expected = "text 0..65535 TEXT or \"TEXT\"";
    const std::string id = script.argument("text", expected);
    const std::optional<int> v = keys::Number(id, 65535);
    if (!v) {
        throw keys::BadToken{words({"text", id}), expected};
    }
    const std::string token = script.textArgument(words({"text", id}), expected);
    std::optional<std::string> text = token;
    if (token.front() == '"') {
        text = keys::Unquote(token);
        if (!text) {
            throw keys::BadToken{words({"text", id, token}), expected};
        }
    }
    runner.text(*v, *text);
    runner.report(script.out().line(), words({"text", id, token}));
}

void runScript(keys::Script& script) {
    Runner runner;
    std::string t;
    while (script.next(t)) {
        if (t == "char" || t == "cmd") {
            const bool character = t == "char";
            const int max = character ? 255 : 65535;
            const char* expected = character ? "char 0..255" : "cmd 0..65535";
            const std::string argument = script.argument(t, expected);
            const std::string event = words({t, argument});
            const std::optional<int> v = keys::Number(argument, max);
            if (!v) {
                throw keys::BadToken{event, expected};
            }
            character ? runner.character(*v) : runner.command(*v);
            runner.report(script.out().line(), event);
        } else if (t == "text") {
            textEvent(script, runner);
        } else if (t == "paste") {
            const std::string text = script.argument(t, "paste TEXT");
            runner.paste(text);
            runner.report(script.out().line(), words({t, text}));
        } else if (t == "copy") {
            const std::optional<std::string> copied = runner.copy();
            runner.report(script.out().line(), t, &copied);
        } else {
            throw keys::BadToken{t, "char C, cmd N, text ID TEXT, paste TEXT or copy"};
        }
        script.out().endLine();
    }
}

} // namespace

int main() {
    return keys::Run("zuk-keys", runScript);
}
