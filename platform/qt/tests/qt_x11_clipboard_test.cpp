// The clipboard between programs on a real X server (an Xvfb of the test's own): another
// client's clipboard is read, the program's own is read back, and an owner that never answers
// costs a paste about a second, not Qt's waits of five seconds per step.
#include "platform/qt/qt_platform.h"

#include <QApplication>

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::qt_tests {
namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// Another X client that takes the CLIPBOARD selection. With `text`, it answers requests for
// TARGETS and UTF8_STRING as a well-behaved owner does; without, it never answers at all.
class ClipboardOwner {
  public:
    explicit ClipboardOwner(std::optional<std::string> text) : text_(std::move(text)) {
        c_ = xcb_connect(nullptr, nullptr);
        EXPECT_EQ(xcb_connection_has_error(c_), 0);
        clipboard_ = atom(c_, "CLIPBOARD");
        targets_ = atom(c_, "TARGETS");
        utf8_ = atom(c_, "UTF8_STRING");
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr);
        EXPECT_TRUE(owner != nullptr && owner->owner == window_) << "the owner holds the clipboard";
        std::free(owner);
        if (text_) {
            answering_ = std::thread([this] { answer(); });
        }
    }
    ~ClipboardOwner() {
        stop_ = true;
        if (answering_.joinable()) {
            answering_.join();
        }
        xcb_disconnect(c_);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

  private:
    void answer() {
        const int fd = xcb_get_file_descriptor(c_);
        while (!stop_) {
            pollfd readable{fd, POLLIN, 0};
            poll(&readable, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                    reply(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                }
                std::free(event);
            }
        }
    }

    void reply(const xcb_selection_request_event_t& request) {
        xcb_atom_t property = request.property;
        if (request.target == targets_) {
            const std::vector<xcb_atom_t> offered{targets_, utf8_};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(offered.size()), offered.data());
        } else if (request.target == utf8_) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8_, 8,
                                static_cast<std::uint32_t>(text_->size()), text_->data());
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(c_);
    }

    std::optional<std::string> text_;
    xcb_connection_t* c_ = nullptr;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    std::atomic<bool> stop_{false};
    std::thread answering_;
};

double secondsFor(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Qt alone waits five seconds for each request to an owner that never answers.
constexpr double kBoundSeconds = 3;

TEST(X11Clipboard, AnotherProgramsTextIsPasted) {
    QtPlatform platform;
    ClipboardOwner owner(std::string("12.5"));
    std::string text;
    double seconds = secondsFor([&] { text = platform.clipboardText(); });
    EXPECT_EQ(text, "12.5");
    EXPECT_LT(seconds, kBoundSeconds);
}

TEST(X11Clipboard, AnOwnerThatNeverAnswersIsAnEmptyClipboard) {
    QtPlatform platform;
    ClipboardOwner owner(std::nullopt);
    std::string text = "unread";
    double seconds = secondsFor([&] { text = platform.clipboardText(); });
    EXPECT_EQ(text, "");
    EXPECT_LT(seconds, kBoundSeconds) << "the paste waited as long as Qt would";
}

TEST(X11Clipboard, TheProgramsOwnClipboardIsReadBack) {
    QtPlatform platform;
    platform.setClipboardText("-7.25e3");
    std::string text;
    double seconds = secondsFor([&] { text = platform.clipboardText(); });
    EXPECT_EQ(text, "-7.25e3");
    EXPECT_LT(seconds, kBoundSeconds);
}

// An Xvfb on a display it picks itself (-displayfd); killed when the tests end.
pid_t startXServer(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (pid < 0 || number.empty()) {
        return -1;
    }
    display = ":" + number;
    return pid;
}

} // namespace
} // namespace platform::qt_tests

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string display;
    pid_t server = platform::qt_tests::startXServer(display);
    if (server < 0) {
        std::fprintf(stderr, "cannot start Xvfb (package xvfb)\n");
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int status = 0;
    {
        platform::QtPlatform::prepareProcess();
        QApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return status;
}
