#include "tools/keys/json_writer.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace keys {

namespace {

// Length of the valid UTF-8 sequence at text[i] (a lead byte 0xC2 to 0xF4), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    std::size_t n = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF; // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) {
            low = 0xA0; // overlong below
        } else if (lead == 0xED) {
            high = 0x9F; // surrogates above
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) {
            low = 0x90; // overlong below
        } else if (lead == 0xF4) {
            high = 0x8F; // above U+10FFFF beyond
        }
    } else {
        return 0;
    }
    if (i + n > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return n;
}

void AppendEscape(std::string& out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", c);
    out += buf;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plain = 0; // start of the bytes not yet appended, which need no escape
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t n = Utf8Length(text, i); n > 0) {
                i += n;
                continue;
            }
        }
        out.append(text, plain, i - plain);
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
            AppendEscape(out, c);
        }
        plain = ++i;
    }
    out.append(text, plain, i - plain);
    out += '"';
}

std::string DoubleText(double value) {
    // The same text as "%.17g", several times faster.
    char buf[64];
    const std::to_chars_result end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    return std::string(buf, end.ptr);
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ > 0) {
        const std::uint64_t bit = std::uint64_t{1} << (depth_ - 1);
        if (filled_ & bit) {
            out_ += ',';
        }
        filled_ |= bit;
    }
}

void JsonWriter::open() {
    ++depth_;
    filled_ &= ~(std::uint64_t{1} << (depth_ - 1));
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    open();
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    --depth_;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    open();
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    --depth_;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_.append("\"", 1).append(name).append("\":", 2);
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    beforeValue();
    AppendJsonString(out_, text);
    return *this;
}

JsonWriter& JsonWriter::number(long long value) {
    beforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

void Output::endLine() {
    buffer_ += '\n';
    if (buffer_.size() >= kFlushSize) {
        flush();
    }
}

void Output::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A non-blocking output handed down by the parent: wait until it takes more.
                pollfd ready{fd_, POLLOUT, 0};
                if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) {
                    continue;
                }
            }
            const int error = errno;
            buffer_.clear();
            throw WriteFailed{error};
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    // A line with a huge token leaves a huge buffer behind; the next lines need little.
    if (buffer_.capacity() > 16 * kFlushSize) {
        buffer_.shrink_to_fit();
    }
}

} // namespace keys
