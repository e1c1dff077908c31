// What both soaks share: options, memory figures, the record of a session and its check
// against a headless runner, and the report.
#pragma once

#include "platform/qt/qt_platform.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace soak {

using platform::QtPlatform;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string program;
    long actions = 100000;
    unsigned seed = 20261220;
    long warmup = 2000;
    int flashKeysPermille = 20; // share of keys that flash a button (60 ms each)
    bool probe = false;         // each kind of action alone, with its memory
};

// Resident memory of this process.
long RssBytes();
double Mib(long bytes);
// One line per state: line feeds and backslashes escaped.
std::string OneLine(std::string_view s);
// The value of `key` in one JSON line of a runner: a string decoded, anything else as written.
std::string JsonField(const std::string& line, std::string_view key);
// Waits until every flash is over and the input it held back has been handled; deletes the
// windows the backend let go of.
void Settle(QtPlatform& p);
// A platform for a soak: message boxes and help calls counted, the help folder of the build
// tree (as installed, beside bin/).
std::unique_ptr<QtPlatform> MakePlatform(long& boxes, long& help, bool& helpCalled);

// What one run of a session saw: the runner's tokens and the window's state after each, on
// disk so the figures of memory are the program's own.
class Record {
  public:
    explicit Record(const std::string& tag) {
        char tmpl[] = "/tmp/window-soak-XXXXXX";
        dir_ = mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
        tokensPath_ = dir_ + "/" + tag + ".keys";
        statesPath_ = dir_ + "/" + tag + ".states";
        tokens_ = std::fopen(tokensPath_.c_str(), "w");
        states_ = std::fopen(statesPath_.c_str(), "w");
    }
    ~Record() {
        Close();
        std::remove(tokensPath_.c_str());
        std::remove(statesPath_.c_str());
        rmdir(dir_.c_str());
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    void Add(const std::string& token, const std::string& state) {
        std::fprintf(tokens_, "%s\n", token.c_str());
        std::fprintf(states_, "%s\n", OneLine(state).c_str());
        ++count_;
    }
    void Close() {
        if (tokens_ != nullptr)
            std::fclose(tokens_);
        if (states_ != nullptr)
            std::fclose(states_);
        tokens_ = states_ = nullptr;
    }
    long Count() const { return count_; }

    // Runs the runner on the tokens; compares its state after each event with the window's.
    // `state` turns one output line into the same one-line form. Returns the mismatches.
    template <class F> long Verify(const std::string& runner, F&& state, const char* what) {
        Close();
        const std::string cmd = "'" + runner + "' < '" + tokensPath_ + "'";
        FILE* out = popen(cmd.c_str(), "r");
        FILE* states = std::fopen(statesPath_.c_str(), "r");
        if (out == nullptr || states == nullptr) {
            std::fprintf(stderr, "%s: cannot run %s\n", what, runner.c_str());
            return count_ > 0 ? count_ : 1;
        }
        long mismatches = 0, lines = 0;
        std::string line, mine;
        while (ReadLine(out, line)) {
            if (!ReadLine(states, mine)) {
                ++mismatches;
                break;
            }
            const std::string theirs = OneLine(state(line));
            if (theirs != mine) {
                if (++mismatches <= 5)
                    std::fprintf(stderr, "%s: event %ld (%s)\n  window: %s\n  runner: %s\n", what, lines + 1,
                                 JsonField(line, "event").c_str(), mine.c_str(), theirs.c_str());
            }
            ++lines;
        }
        const int status = pclose(out);
        std::fclose(states);
        if (status != 0 || lines != count_) {
            std::fprintf(stderr, "%s: runner status %d, %ld lines for %ld events\n", what, status, lines,
                         count_);
            ++mismatches;
        }
        return mismatches;
    }

  private:
    static bool ReadLine(FILE* f, std::string& line) {
        line.clear();
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n')
            line += static_cast<char>(c);
        return c != EOF || !line.empty();
    }

    std::string dir_, tokensPath_, statesPath_;
    FILE* tokens_ = nullptr;
    FILE* states_ = nullptr;
    long count_ = 0;
};

// Figures of one soak, printed at its end.
struct Figures {
    long actions = 0;
    long tokens = 0;
    long flashes = 0;
    long boxes = 0;
    long help = 0;
    long dialogs = 0;
    long rssStart = 0, rssEnd = 0, rssPeak = 0;
    double seconds = 0;
    long scriptMismatches = 0;
    long streamMismatches = 0;
    long untracked = 0; // actions without a token that changed what the window shows
};

bool Report(const char* program, const Figures& f);

// The two soaks; `binDir` holds the runners they compare with.
bool RunCalc(const Options& opt, const std::string& binDir);
bool RunZuk(const Options& opt, const std::string& binDir);

} // namespace soak
