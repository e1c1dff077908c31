// The key scripts' tokens, read as the script arrives: white space separates tokens and "#"
// starts a comment to the end of the line. Only the current token is held, so memory does not
// grow with the script's length.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace keys {

// Thrown when the input cannot be read; `error` is the errno of the failed read.
struct ReadFailed {
    int error;
};

class TokenReader {
  public:
    // Reads file descriptor `fd`. `beforeRead` runs before every read that may have to wait for
    // more input, so a runner can hand out what it has written so far.
    explicit TokenReader(int fd, std::function<void()> beforeRead = {});
    TokenReader(const TokenReader&) = delete;
    TokenReader& operator=(const TokenReader&) = delete;

    // The next token into `token`; false at the end of the input. Throws ReadFailed. With
    // `quotes`, a token that begins with '"' goes on through white space and "#" up to the next
    // '"' that no backslash escapes, quotes included: "a b" is one token.
    bool next(std::string& token, bool quotes = false);

  private:
    // More input into the buffer; false at the end of the input.
    bool fill();
    // Scans the buffered bytes into `token`; true when the token ended there.
    bool scan(std::string& token, bool quotes);
    // One buffered byte of a comment (dropped) or of a quoted token (kept).
    void continueCommentOrQuote(std::string& token);

    static constexpr std::size_t kBufferSize = 1 << 16;

    int fd_;
    std::function<void()> beforeRead_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool comment_ = false;
    bool quoting_ = false; // inside a quoted token
    bool escaped_ = false; // the last character of a quoted token was an escaping backslash
};

} // namespace keys
