// Both runners run as processes: a failed read or write ends them with status 1 and a message,
// bad numeric tokens with status 2 and a message naming them, memory stays flat in the script's
// length and running out of it is reported, and output comes out before the input ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KEYS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEYS_ASAN 1
#endif
#endif

namespace {

enum class Stdin { Pipe, Directory };
enum class Stdout { Pipe, DevNull, DevFull, Closed, ClosedPipe };

struct Options {
    Stdin in = Stdin::Pipe;
    Stdout out = Stdout::Pipe;
    bool ignoreSigpipe = false;
    bool nonBlocking = false; // the runner's standard input and output
    long limitMb = 0;         // address space, 0: none
};

struct Result {
    int status = -1; // exit status, or 128 + signal
    std::string out;
    std::string err;
};

// What the input side does next: hand over `chunk`, wait for more output, or end the input.
enum class Feed { Chunk, Wait, End };
// Called whenever the runner can take input; sees the output so far.
using Input = std::function<Feed(std::string& chunk, const std::string& out)>;

Input Text(std::string text, int times = 1) {
    return [text = std::move(text), times](std::string& chunk, const std::string&) mutable {
        if (times-- <= 0)
            return Feed::End;
        chunk = text;
        return Feed::Chunk;
    };
}

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

Result RunRunner(const char* runner, Input input, Options options = {}) {
    std::signal(SIGPIPE, SIG_IGN); // a runner that quits early must not end the test
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (options.in == Stdin::Directory)
            dup2(open("/", O_RDONLY), 0);
        else
            dup2(in[0], 0);
        switch (options.out) {
        case Stdout::Pipe:
        case Stdout::ClosedPipe:
            dup2(out[1], 1);
            break;
        case Stdout::DevNull:
            dup2(open("/dev/null", O_WRONLY), 1);
            break;
        case Stdout::DevFull:
            dup2(open("/dev/full", O_WRONLY), 1);
            break;
        case Stdout::Closed:
            close(1);
            break;
        }
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            if (fd > 2)
                close(fd);
        if (options.nonBlocking) {
            SetNonBlocking(0);
            SetNonBlocking(1);
        }
        std::signal(SIGPIPE, options.ignoreSigpipe ? SIG_IGN : SIG_DFL);
        if (options.limitMb > 0) {
            const rlim_t bytes = static_cast<rlim_t>(options.limitMb) << 20;
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        }
        execl(runner, runner, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (options.out == Stdout::ClosedPipe) {
        close(out[0]);
        out[0] = -1;
    }
    if (options.in == Stdin::Directory) {
        close(in[1]);
        in[1] = -1;
    }
    for (int fd : {in[1], out[0], err[0]})
        if (fd >= 0)
            SetNonBlocking(fd);

    Result result;
    std::string chunk;
    std::size_t sent = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (out[0] >= 0 || err[0] >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "runner still running after 60 s";
            kill(pid, SIGKILL);
            break;
        }
        bool waiting = false;
        if (in[1] >= 0 && sent == chunk.size()) {
            chunk.clear();
            sent = 0;
            const Feed feed = input(chunk, result.out);
            if (feed == Feed::End) {
                close(in[1]);
                in[1] = -1;
            }
            waiting = feed == Feed::Wait;
        }
        pollfd fds[3];
        int n = 0;
        const bool writing = in[1] >= 0 && sent < chunk.size();
        if (writing)
            fds[n++] = {in[1], POLLOUT, 0};
        const int outIndex = out[0] >= 0 ? n : -1;
        if (out[0] >= 0)
            fds[n++] = {out[0], POLLIN, 0};
        const int errIndex = err[0] >= 0 ? n : -1;
        if (err[0] >= 0)
            fds[n++] = {err[0], POLLIN, 0};
        poll(fds, n, waiting ? 50 : 1000);
        if (writing && fds[0].revents) {
            const ssize_t w = write(in[1], chunk.data() + sent, chunk.size() - sent);
            if (w > 0) {
                sent += static_cast<std::size_t>(w);
            } else if (w < 0 && errno != EAGAIN) { // the runner stopped reading
                close(in[1]);
                in[1] = -1;
            }
        }
        const auto drain = [](int& fd, std::string& to, short revents) {
            if (!revents)
                return;
            char buf[1 << 16];
            const ssize_t r = read(fd, buf, sizeof buf);
            if (r > 0) {
                to.append(buf, static_cast<std::size_t>(r));
            } else if (r == 0 || errno != EAGAIN) {
                close(fd);
                fd = -1;
            }
        };
        if (outIndex >= 0)
            drain(out[0], result.out, fds[outIndex].revents);
        if (errIndex >= 0)
            drain(err[0], result.err, fds[errIndex].revents);
    }
    if (in[1] >= 0)
        close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct RunnerCase {
    const char* name;
    const char* path;
    const char* event; // one token that gives one line
};

void PrintTo(const RunnerCase& c, std::ostream* os) {
    *os << c.name;
}

class RunnerProcess : public ::testing::TestWithParam<RunnerCase> {
  protected:
    const char* path() const { return GetParam().path; }
    std::string event() const { return std::string(GetParam().event) + "\n"; }
};

TEST_P(RunnerProcess, EndsWithStatusOneAndAMessageWhenTheOutputCannotBeWritten) {
    struct Case {
        const char* what;
        Stdout out;
        bool ignoreSigpipe;
    };
    const Case cases[] = {
        {"> /dev/full",                  Stdout::DevFull,    false},
        {"closed stdout",                Stdout::Closed,     false},
        {"closed pipe, SIGPIPE ignored", Stdout::ClosedPipe, true },
    };
    for (const Case& c : cases) {
        // One line (written at the end) and many (written while the script runs).
        for (int events : {1, 5000}) {
            SCOPED_TRACE(std::string(c.what) + ", lines: " + std::to_string(events));
            const Result r =
                RunRunner(path(), Text(event(), events), {.out = c.out, .ignoreSigpipe = c.ignoreSigpipe});
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find("cannot write standard output"), std::string::npos) << r.err;
        }
    }
}

TEST_P(RunnerProcess, ClosedPipeWithSigpipeEndsByTheSignal) {
    const Result r = RunRunner(path(), Text(event(), 5000), {.out = Stdout::ClosedPipe});
    EXPECT_EQ(r.status, 128 + SIGPIPE);
}

TEST_P(RunnerProcess, EndsWithStatusOneAndAMessageWhenTheInputCannotBeRead) {
    const Result r = RunRunner(path(), Text(""), {.in = Stdin::Directory});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read standard input"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_P(RunnerProcess, WritesEachLineBeforeTheNextInputArrives) {
    int step = 0;
    bool seen = false;
    const std::string first = event();
    const Result r = RunRunner(path(), [&](std::string& chunk, const std::string& out) {
        if (step++ == 0) {
            chunk = first;
            return Feed::Chunk;
        }
        if (out.find('\n') == std::string::npos && step < 200) // 10 s at most
            return Feed::Wait;
        seen = out.find('\n') != std::string::npos;
        return Feed::End;
    });
    EXPECT_TRUE(seen) << "no output while the input was still open";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Lines(r.out), 1);
}

TEST_P(RunnerProcess, WaitsForANonBlockingInputAndOutput) {
    // Input in pieces with pauses, and more output than a pipe holds while the test reads it.
    int step = 0;
    const std::string many = [&] {
        std::string b;
        for (int i = 0; i < 20000; ++i)
            b += event();
        return b;
    }();
    // Step 0: one line; step 1: wait for its output, then many lines; step 2: the end.
    const auto feed = [&](std::string& chunk, const std::string& out) {
        if (step == 0 || (step == 1 && !out.empty())) {
            chunk = step++ == 0 ? event() : many;
            return Feed::Chunk;
        }
        return step == 1 ? Feed::Wait : Feed::End;
    };
    const Result r = RunRunner(path(), feed, {.nonBlocking = true});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 20001);
}

#ifndef KEYS_ASAN // the sanitizer reserves far more address space than any limit here

constexpr long kLimitMb = 64;

TEST_P(RunnerProcess, RunsAScriptOfManyTimesItsMemoryLimit) {
    // 2 million events, 6 to 16 MB of script: reading it whole took 20 to 28 bytes per byte.
    const std::string block = [&] {
        std::string b;
        for (int i = 0; i < 1000; ++i)
            b += event();
        return b;
    }();
    const Result r = RunRunner(path(), Text(block, 2000), {.out = Stdout::DevNull, .limitMb = kLimitMb});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_P(RunnerProcess, EndsWithStatusOneAndAMessageWhenMemoryRunsOut) {
    // One token longer than the memory limit: the events before it are written, then the message.
    int chunks = 0;
    const Result r = RunRunner(path(),
                               [&](std::string& chunk, const std::string&) {
                                   if (chunks == 0)
                                       chunk = event() + "paste 1";
                                   else if (chunks <= 200)
                                       chunk.assign(1 << 20, '1');
                                   else
                                       return Feed::End;
                                   ++chunks;
                                   return Feed::Chunk;
                               },
                               {.limitMb = kLimitMb});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("out of memory"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.out), 1);
}

#endif

INSTANTIATE_TEST_SUITE_P(Runners, RunnerProcess,
                         ::testing::Values(RunnerCase{"zorbel", ZORBEL_KEYS, "50"},
                                           RunnerCase{"zuk", ZUK_KEYS, "char 50"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Numeric tokens in both runners: any number of leading zeros, and a value outside the token's
// range refused with status 2 and a message naming the token.
TEST(RunnerNumbers, LeadingZerosTakenAndValuesOutOfRangeRefusedByName) {
    struct Case {
        const char* runner;
        const char* script;
        int status;
        const char* named; // in the message when refused
    };
    const Case cases[] = {
        {ZORBEL_KEYS, "000000000000050",   0, nullptr                },
        {ZORBEL_KEYS, "255",               0, nullptr                },
        {ZORBEL_KEYS, "scroll 0000000100", 0, nullptr                },
        {ZORBEL_KEYS, "scroll 0",          0, nullptr                },
        {ZORBEL_KEYS, "256",               2, "\"256\""              },
        {ZORBEL_KEYS, "00000000000256",    2, "\"00000000000256\""   },
        {ZORBEL_KEYS, "scroll 101",        2, "\"scroll 101\""       },
        {ZORBEL_KEYS, "scroll 999999999",  2, "\"scroll 999999999\"" },
        {ZORBEL_KEYS, "scroll 9999999999", 2, "\"scroll 9999999999\""},
        {ZORBEL_KEYS, "scroll -1",         2, "\"scroll -1\""        },
        {ZORBEL_KEYS, "scroll",            2, "\"scroll\""           },
        {ZUK_KEYS,    "cmd 00000",         0, nullptr                },
        {ZUK_KEYS,    "cmd 000001",        0, nullptr                },
        {ZUK_KEYS,    "cmd 0000000065535", 0, nullptr                },
        {ZUK_KEYS,    "char 000000000255", 0, nullptr                },
        {ZUK_KEYS,    "text 0000923 5",    0, nullptr                },
        {ZUK_KEYS,    "cmd 65536",         2, "\"cmd 65536\""        },
        {ZUK_KEYS,    "cmd 99999999999",   2, "\"cmd 99999999999\""  },
        {ZUK_KEYS,    "char 256",          2, "\"char 256\""         },
        {ZUK_KEYS,    "char -1",           2, "\"char -1\""          },
        {ZUK_KEYS,    "text 65536 5",      2, "\"text 65536\""       },
        {ZUK_KEYS,    "cmd",               2, "\"cmd\""              },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.runner) + ": " + c.script);
        const Result r = RunRunner(c.runner, Text(std::string(c.script) + "\n"));
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.named != nullptr) {
            EXPECT_NE(r.err.find(std::string("bad token ") + c.named), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(Lines(r.out), 1);
        }
    }
}

// A bad token of any length is named in a message of a readable length, by both runners.
TEST(RunnerMessages, ALongBadTokenIsCutInTheMessage) {
    for (const char* runner : {ZORBEL_KEYS, ZUK_KEYS}) {
        SCOPED_TRACE(runner);
        const Result r = RunRunner(runner, Text(std::string(1 << 20, 'z') + "\n"));
        EXPECT_EQ(r.status, 2);
        EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find("bad token \"" + std::string(64, 'z') + "...\" (1048576 bytes)"),
                  std::string::npos)
            << r.err.substr(0, 300);
    }
}

} // namespace
