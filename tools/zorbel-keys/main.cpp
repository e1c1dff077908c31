// zorbel-keys: drives the calculator engine with key codes from standard input and prints, one
// JSON line per event, what the window would show and the engine's state afterwards.
//
// Tokens are separated by white space; "#" starts a comment to the end of the line.
//   K         a key code 0..255 as CalcKey gets it (75, 76, 77 are radio-button clicks)
//   scroll P  a finished scroll action left the bar at P (clamped to 0..100)
//   paste T   the text T (one token) is pasted; a text that is no number changes nothing
//   copy      the line ends with "clipboard": the copied text, or null when nothing is copied
//   undo      takes back the last step; redo brings it back
// Any other token is reported on standard error and ends the run with status 2.
#include "zorbel/engine/calc.h"
#include "zorbel/engine/history.h"
#include "zorbel/engine/testing/recording_calc_view.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using zorbel::TCalc;
using zorbel::testing::RecordingCalcView;

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

std::string Double(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// clipboard: the copied text on copy lines (null when nothing was copied); absent on others.
std::string EventLine(const std::string& event, const TCalc& calc, const RecordingCalcView& view,
                      const std::string* clipboard = nullptr, bool copied = false) {
    std::string out = "{\"event\":";
    AppendJsonString(out, event);
    out += ",\"boxes\":[";
    for (std::size_t i = 0; i < view.boxes.size(); ++i) {
        out += i ? ",{\"caption\":" : "{\"caption\":";
        AppendJsonString(out, view.boxes[i].caption);
        out += ",\"text\":";
        AppendJsonString(out, view.boxes[i].text);
        out += '}';
    }
    out += "],\"entry\":";
    AppendJsonString(out, view.entry);
    out += ",\"stack\":";
    AppendJsonString(out, view.stack);
    out += ",\"stackRefreshed\":";
    out += view.stackRefreshed ? "true" : "false";
    out += ",\"scroll\":" + std::to_string(view.scroll);
    out += ",\"radio\":[";
    const char* names[] = {"DEC", "HEX", "SCI"};
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        if (!view.radio[i])
            continue;
        out += first ? "\"" : ",\"";
        out += names[i];
        out += '"';
        first = false;
    }
    out += "],\"help\":[";
    for (std::size_t i = 0; i < view.helpCalls.size(); ++i) {
        if (i)
            out += ',';
        AppendJsonString(out, view.helpCalls[i]);
    }
    out += "],\"Cstate\":" + std::to_string(static_cast<int>(calc.Cstate));
    out += ",\"Number\":";
    AppendJsonString(out, calc.Number);
    out += ",\"dd\":\"" + Double(calc.dd) + '"';
    out += ",\"base\":" + std::to_string(static_cast<int>(calc.base));
    out += ",\"ndx\":" + std::to_string(calc.ndx);
    out += ",\"sp\":" + std::to_string(calc.sp);
    out += ",\"ds\":[";
    for (int i = 0; i < calc.ndx && i < TCalc::StackSlots; ++i) {
        if (i)
            out += ',';
        out += '"' + Double(calc.ds[i]) + '"';
    }
    out += ']';
    if (clipboard != nullptr) {
        out += ",\"clipboard\":";
        if (copied)
            AppendJsonString(out, *clipboard);
        else
            out += "null";
    }
    out += '}';
    return out;
}

// A decimal number with no sign; false if the token is anything else or too long to matter.
bool ParseUnsigned(const std::string& token, long& value) {
    if (token.empty() || token.size() > 9)
        return false;
    value = 0;
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Like ParseUnsigned, with an optional leading "-" (the bar clamps it to 0).
bool ParseSigned(const std::string& token, long& value) {
    if (!token.empty() && token[0] == '-') {
        if (!ParseUnsigned(token.substr(1), value))
            return false;
        value = -value;
        return true;
    }
    return ParseUnsigned(token, value);
}

std::vector<std::string> Tokens(const std::string& input) {
    std::vector<std::string> tokens;
    std::string current;
    bool comment = false;
    for (char c : input) {
        if (comment) {
            if (c == '\n')
                comment = false;
            continue;
        }
        if (c == '#') {
            comment = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            // white space ends a token
        } else {
            current += c;
            continue;
        }
        if (!current.empty()) {
            tokens.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

} // namespace

int main() {
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::vector<std::string> tokens = Tokens(input);

    RecordingCalcView view;
    TCalc calc(view);
    zorbel::History history(calc);

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        long value = 0;
        std::string event;
        std::string clipboard;
        bool copyLine = false, copied = false;
        if (token == "scroll") {
            if (i + 1 >= tokens.size() || !ParseSigned(tokens[i + 1], value)) {
                std::string what = i + 1 < tokens.size() ? "scroll " + tokens[i + 1] : "scroll";
                std::cerr << "zorbel-keys: bad token '" << what << "': expected scroll 0..100\n";
                return 2;
            }
            event = "scroll " + tokens[++i];
            view.BeginEvent();
            zorbel::testing::Scroll(history, view, static_cast<int>(value));
        } else if (token == "paste") {
            if (i + 1 >= tokens.size()) {
                std::cerr << "zorbel-keys: bad token 'paste': expected paste TEXT\n";
                return 2;
            }
            event = "paste " + tokens[++i];
            view.BeginEvent();
            history.Paste(tokens[i].c_str());
        } else if (token == "copy") {
            event = token;
            view.BeginEvent();
            char text[TCalc::NumberSize];
            copyLine = true;
            copied = history.Copy(text, sizeof text);
            clipboard = text;
        } else if (token == "undo" || token == "redo") {
            event = token;
            view.BeginEvent();
            if (token == "undo")
                history.Undo();
            else
                history.Redo();
        } else if (ParseUnsigned(token, value) && value <= 255) {
            event = token;
            view.BeginEvent();
            zorbel::testing::Press(history, view, static_cast<int>(value));
        } else {
            std::cerr << "zorbel-keys: bad token '" << token
                      << "': expected a key code 0..255, scroll P, paste TEXT, copy, undo or redo\n";
            return 2;
        }
        std::cout << EventLine(event, calc, view, copyLine ? &clipboard : nullptr, copied) << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
