// The runners' output: JSON lines in UTF-8, written to a file descriptor through a buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keys {

// Appends `text` as a JSON string. Valid UTF-8 is kept as it is; each byte of a sequence that is
// not valid UTF-8 (a stray continuation byte, 0xC0, 0xC1 or 0xF5 to 0xFF, an overlong form, a
// surrogate, a value above U+10FFFF, a sequence cut short) is the Latin-1 character of that
// byte, escaped. Control characters and DEL are escaped too.
void AppendJsonString(std::string& out, std::string_view text);

// A double as the runners print it: C's "%.17g".
std::string DoubleText(double value);

// Builds JSON into a string, placing the commas. Calls must nest properly, at most 64 deep; a
// value inside an object follows its key().
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // `name` is written as it is: plain ASCII with nothing to escape.
    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::string_view text);
    JsonWriter& number(long long value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

  private:
    void beforeValue();
    void open();

    std::string& out_;
    std::uint64_t filled_ = 0; // bit d: the object or array at depth d + 1 has a value already
    int depth_ = 0;
    bool afterKey_ = false;
};

// Thrown when the output cannot be written; `error` is the errno of the failed write.
struct WriteFailed {
    int error;
};

// Lines collected in a buffer and written to `fd` when it fills and on flush().
class Output {
  public:
    explicit Output(int fd) : fd_(fd) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Where the next line is built; endLine() ends it.
    std::string& line() { return buffer_; }
    // Ends the line with a line feed and writes the buffer once it is full. Throws WriteFailed.
    void endLine();
    // Writes everything buffered. Throws WriteFailed.
    void flush();

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;

    int fd_;
    std::string buffer_;
};

} // namespace keys
