// What both key-script runners share around their own tokens: the script read as it arrives,
// the output lines, numeric tokens, and the exit status.
//
// Exit status: 0 when the script ran to its end and everything was written; 1 with a message
// when standard input could not be read, the output could not be written or memory ran out;
// 2 with a message naming the token when a token is not one the runner knows. The lines of the
// events before a bad token are written first.
#pragma once

#include "tools/keys/json_writer.h"
#include "tools/keys/token_reader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace keys {

// A token the runner does not take: `token` as the script has it, `expected` what would do.
struct BadToken {
    std::string token;
    std::string expected;
};

// A numeric token: decimal digits only, any number of leading zeros, value from 0 to `max`;
// nothing when the token is anything else or its value is above `max`.
std::optional<int> Number(std::string_view token, int max);

// The text of a quoted token: between its two quotes, with the escapes \" (a quote), \\ (a
// backslash), \n, \t, \r and \xHH (the byte of two hex digits); "" is the empty text. Nothing
// when the token is not one quoted text or holds another escape.
std::optional<std::string> Unquote(std::string_view token);

// A token as a message shows it, in quotes: whole up to 64 bytes, else its first bytes (not
// cutting a UTF-8 character) and "...", then its length: "\"aaa...\" (52428800 bytes)".
std::string EchoOf(std::string_view token);

class Script {
  public:
    // Standard input and standard output. Whatever is written is handed out before the runner
    // waits for more input.
    Script();

    // The next token; false at the end of the script.
    bool next(std::string& token) { return in_.next(token); }
    // The token after `token`, which needs one; throws BadToken when the script ends first.
    std::string argument(std::string_view token, std::string_view expected);
    // The same, where a quoted text may stand: a token that begins with '"' is read up to its
    // closing quote (see TokenReader::next), quotes included.
    std::string textArgument(std::string_view token, std::string_view expected);

    Output& out() { return out_; }

  private:
    Output out_;
    TokenReader in_;
};

// Runs `body` on a fresh Script and returns the exit status, after writing the message of a
// failure to standard error as "PROGRAM: ...".
int Run(std::string_view program, const std::function<void(Script&)>& body);

} // namespace keys
