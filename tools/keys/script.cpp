#include "tools/keys/script.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <unistd.h>

namespace keys {

std::optional<int> Number(std::string_view token, int max) {
    if (token.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Past max the value only matters as "too big"; capping keeps it from overflowing.
        if (value <= max) {
            value = value * 10 + (c - '0');
        }
    }
    if (value > max) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr std::size_t kEchoBytes = 64;

} // namespace

std::optional<std::string> Unquote(std::string_view token) {
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') {
        return std::nullopt;
    }
    const std::string_view body = token.substr(1, token.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
            return std::nullopt; // a quote inside that no backslash escapes
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == body.size()) {
            return std::nullopt;
        }
        switch (body[i]) {
        case '"':
        case '\\':
            text += body[i];
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'x': {
            const int high = i + 1 < body.size() ? HexDigit(body[i + 1]) : -1;
            const int low = i + 2 < body.size() ? HexDigit(body[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            text += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return text;
}

std::string EchoOf(std::string_view token) {
    if (token.size() <= kEchoBytes) {
        return '"' + std::string(token) + '"';
    }
    std::size_t cut = kEchoBytes;
    // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return '"' + std::string(token.substr(0, cut)) + "...\" (" + std::to_string(token.size()) + " bytes)";
}

Script::Script() : out_(STDOUT_FILENO), in_(STDIN_FILENO, [this] { out_.flush(); }) {}

std::string Script::argument(std::string_view token, std::string_view expected) {
    std::string next;
    if (!in_.next(next)) {
        throw BadToken{std::string(token), std::string(expected)};
    }
    return next;
}

std::string Script::textArgument(std::string_view token, std::string_view expected) {
    std::string next;
    if (!in_.next(next, true)) {
        throw BadToken{std::string(token), std::string(expected)};
    }
    return next;
}

int Run(std::string_view program, const std::function<void(Script&)>& body) {
    int status = 0;
    std::string message;
    std::optional<Script> script;
    bool writable = true;
    try {
        script.emplace();
        body(*script);
    } catch (const BadToken& bad) {
        status = 2;
        message = "bad token " + EchoOf(bad.token) + ": expected " + bad.expected;
    } catch (const ReadFailed& failed) {
        status = 1;
        message = std::string("cannot read standard input: ") + std::strerror(failed.error);
    } catch (const WriteFailed& failed) {
        status = 1;
        message = std::string("cannot write standard output: ") + std::strerror(failed.error);
        writable = false;
    } catch (const std::bad_alloc&) {
        status = 1;
        message = "out of memory"; // short enough to need no allocation
    }
    // The lines written before the end, whatever ended the run, go out before its message.
    if (script && writable) {
        try {
            script->out().flush();
        } catch (const WriteFailed& failed) {
            if (!message.empty()) {
                std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                             message.c_str());
            }
            status = 1;
            message = std::string("cannot write standard output: ") + std::strerror(failed.error);
        }
    }
    if (!message.empty()) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), message.c_str());
    }
    return status;
}

} // namespace keys
