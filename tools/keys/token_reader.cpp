#include "tools/keys/token_reader.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace keys {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

TokenReader::TokenReader(int fd, std::function<void()> beforeRead)
    : fd_(fd), beforeRead_(std::move(beforeRead)), buffer_(kBufferSize, '\0') {}

bool TokenReader::fill() {
    if (eof_) {
        return false;
    }
    if (beforeRead_) {
        beforeRead_();
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A non-blocking input handed down by the parent: wait for it instead.
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR) {
                throw ReadFailed{errno};
            }
        } else if (errno != EINTR) {
            throw ReadFailed{errno};
        }
    }
}

void TokenReader::continueCommentOrQuote(std::string& token) {
    const char c = buffer_[pos_++];
    if (comment_) {
        comment_ = c != '\n';
        return;
    }
    token += c;
    quoting_ = escaped_ || c != '"';
    escaped_ = !escaped_ && c == '\\';
}

bool TokenReader::scan(std::string& token, bool quotes) {
    while (pos_ < end_) {
        const char c = buffer_[pos_];
        if (comment_ || quoting_) {
            continueCommentOrQuote(token);
            continue;
        }
        if (c == '#' || IsSpace(c)) {
            comment_ = c == '#';
            ++pos_;
            if (!token.empty()) {
                return true;
            }
            continue;
        }
        if (quotes && token.empty() && c == '"') {
            ++pos_;
            token += c;
            quoting_ = true;
            continue;
        }
        const std::size_t start = pos_;
        while (pos_ < end_ && buffer_[pos_] != '#' && !IsSpace(buffer_[pos_])) {
            ++pos_;
        }
        token.append(buffer_, start, pos_ - start);
    }
    return false;
}

bool TokenReader::next(std::string& token, bool quotes) {
    token.clear();
    quoting_ = false;
    escaped_ = false;
    for (;;) {
        if (pos_ == end_ && !fill()) {
            return !token.empty();
        }
        // A token that goes on past the buffered bytes is continued after the refill.
        if (scan(token, quotes)) {
            return true;
        }
    }
}

} // namespace keys
