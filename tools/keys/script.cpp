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

Script::Script() : out_(STDOUT_FILENO), in_(STDIN_FILENO, [this] { out_.flush(); }) {}

std::string Script::argument(std::string_view token, std::string_view expected) {
    std::string next;
    if (!in_.next(next)) {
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
        message = "bad token \"" + bad.token + "\": expected " + bad.expected;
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
