// zuk-keys: runs a key script against the training calculator on the headless backend and
// prints, after every event, one JSON line with what the user would see and the program's
// values.
//
// Tokens, separated by white space; '#' starts a comment to the end of the line:
//   char C       C from 0 to 255: a typed character (Esc becomes command 2 in a dialog)
//   cmd N        N from 0 to 65535: a command, to the open dialog if any, else the main window
//   text ID T    the text T into edit field ID of the open dialog
//   paste T      T (one token) on the clipboard, then Ctrl+V on the active window
//   copy         Ctrl+C on the active window; the line ends with "clipboard": the copied
//                text, or null when nothing was copied
#include "platform/headless/headless_platform.h"
#include "zuk/zuk.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::HeadlessPlatform;
using platform::HeadlessWindow;

std::string number(double v) {
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general, 17);
    return std::string(buf.data(), res.ptr);
}

// Length of the UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return n;
}

// A JSON string; bytes that are not UTF-8 are taken as Latin-1.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += s[i];
        } else if (b < 0x20 || b == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            out += esc;
        } else if (b < 0x80) {
            out += s[i];
        } else if (std::size_t n = utf8Length(s, i); n > 0) {
            out.append(s, i, n);
            i += n - 1;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            out += esc;
        }
    }
    return out + "\"";
}

const char* helpCommandName(platform::HelpCommand c) {
    switch (c) {
    case platform::HelpCommand::Quit:
        return "HELP_QUIT";
    case platform::HelpCommand::Index:
        return "HELP_INDEX";
    }
    return "?";
}

class Runner {
  public:
    Runner() : main_(HeadlessPlatform::of(zuk::StartUp(platform_))) {}

    void character(int c) {
        if (HeadlessWindow* dlg = platform_.activeModal()) {
            if (c == 27) {
                platform_.command(*dlg, platform::kIdCancel, platform::CommandSource::DialogKey);
            }
        } else if (c == 0) {
            // No key of the backend types code 0; it reaches the procedure all the same.
            zuk::WNDPROC(main_, zuk::WM_CHAR, 0);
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

    void report(const std::string& event, const std::optional<std::string>* clipboard = nullptr) {
        const zuk::ZukState& s = zuk::State();
        std::string out = "{\"event\":" + quoted(event) + ",\"boxes\":[";
        const auto& boxes = platform_.boxes();
        for (std::size_t i = boxes_; i < boxes.size(); ++i) {
            out += i > boxes_ ? "," : "";
            out += "{\"caption\":" + quoted(boxes[i].caption) + ",\"text\":" + quoted(boxes[i].text) + "}";
        }
        out += "],\"beeps\":" + std::to_string(platform_.beeps() - beeps_) + ",\"help\":[";
        const auto& help = platform_.helpCalls();
        for (std::size_t i = help_; i < help.size(); ++i) {
            out += i > help_ ? "," : "";
            out += quoted(help[i].file + " " + helpCommandName(help[i].command) + " " +
                          std::to_string(help[i].data));
        }
        out += "],\"display\":" + quoted(main_.text(zuk::kDisplay));
        out += ",\"Gval\":" + quoted(number(s.Gval));
        out += ",\"At\":" + std::to_string(s.At);
        out += ",\"n1\":" + quoted(number(s.n1)) + ",\"n2\":" + quoted(number(s.n2));
        out += ",\"nOp\":" + std::to_string(s.nOp);
        HeadlessWindow* dlg = platform_.activeModal();
        out += ",\"dialog\":" + (dlg ? quoted(std::string(dlg->name())) : std::string("null"));
        out += ",\"checked\":[";
        if (dlg) {
            const std::vector<platform::ControlId> ids = dlg->checkedIds();
            for (std::size_t i = 0; i < ids.size(); ++i) {
                out += (i ? "," : "") + std::to_string(ids[i]);
            }
        }
        const zuk::UnitChoice* choice = dlg ? zuk::ChoiceOf(dlg->name()) : nullptr;
        out += "],\"from\":" + std::to_string(choice ? choice->from : 0);
        out += ",\"to\":" + std::to_string(choice ? choice->to : 0);
        out += ",\"fields\":{";
        for (const platform::ControlId id : zuk::ReportedFields(dlg ? dlg->name() : "")) {
            out += (out.back() == '{' ? "\"" : ",\"") + std::to_string(id) + "\":" + quoted(dlg->text(id));
        }
        out += "}";
        if (clipboard != nullptr) {
            out += ",\"clipboard\":" + (*clipboard ? quoted(**clipboard) : std::string("null"));
        }
        out += "}\n";
        std::fputs(out.c_str(), stdout);
        boxes_ = boxes.size();
        beeps_ = platform_.beeps();
        help_ = help.size();
    }

  private:
    HeadlessWindow& active() {
        HeadlessWindow* dlg = platform_.activeModal();
        return dlg ? *dlg : main_;
    }

    HeadlessPlatform platform_;
    HeadlessWindow& main_;
    std::size_t boxes_ = 0;
    int beeps_ = 0;
    std::size_t help_ = 0;
};

// The script's tokens, comments removed.
std::vector<std::string> tokens(std::istream& in) {
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::size_t i = 0;
        while (i < line.size()) {
            const std::size_t start = line.find_first_not_of(" \t\r\v\f", i);
            if (start == std::string::npos) {
                break;
            }
            std::size_t end = line.find_first_of(" \t\r\v\f", start);
            if (end == std::string::npos) {
                end = line.size();
            }
            out.push_back(line.substr(start, end - start));
            i = end;
        }
    }
    return out;
}

std::optional<int> decimal(const std::string& s, int max) {
    int v = 0;
    if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    std::from_chars(s.data(), s.data() + s.size(), v);
    if (v > max) {
        return std::nullopt;
    }
    return v;
}

int fail(const std::string& token) {
    std::fflush(stdout);
    std::fprintf(stderr, "zuk-keys: unexpected token \"%s\"\n", token.c_str());
    return 2;
}

} // namespace

int main() {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> toks = tokens(std::cin);
    Runner runner;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        const std::string& t = toks[i];
        if (t == "char" || t == "cmd") {
            if (i + 1 >= toks.size()) {
                return fail(t);
            }
            const std::optional<int> v = decimal(toks[i + 1], t == "char" ? 255 : 65535);
            if (!v) {
                return fail(toks[i + 1]);
            }
            ++i;
            t == "char" ? runner.character(*v) : runner.command(*v);
            runner.report(t + " " + toks[i]);
        } else if (t == "text") {
            if (i + 2 >= toks.size()) {
                return fail(t);
            }
            const std::optional<int> id = decimal(toks[i + 1], 65535);
            if (!id) {
                return fail(toks[i + 1]);
            }
            runner.text(*id, toks[i + 2]);
            runner.report(t + " " + toks[i + 1] + " " + toks[i + 2]);
            i += 2;
        } else if (t == "paste") {
            if (i + 1 >= toks.size()) {
                return fail(t);
            }
            runner.paste(toks[++i]);
            runner.report(t + " " + toks[i]);
        } else if (t == "copy") {
            const std::optional<std::string> copied = runner.copy();
            runner.report(t, &copied);
        } else {
            return fail(t);
        }
    }
    return 0;
}
