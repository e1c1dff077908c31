#include "platform/qt/startup/qt_program.h"

#include "platform/qt/startup/qt_font_cache.h"
#include "platform/translation.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#ifndef ZORBEL_VERSION
#error "ZORBEL_VERSION names the release (top CMakeLists.txt)"
#endif

namespace platform {
namespace {

// The command's name for the one-line reports, in a buffer of its own: it is set before the
// libraries' initializers run and read when allocating fails.
char commandBuffer[64] = "program";

void setCommandName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    std::strncpy(commandBuffer, slash != nullptr ? slash + 1 : path, sizeof commandBuffer - 1);
}

// Best effort: a failed write to stderr has nowhere left to be reported. Async-signal-safe.
// The real standard error while a start under a limit holds what the libraries write there
// (holdStderr), else standard error itself.
volatile int reportFd = STDERR_FILENO;

void writeStderr(const void* data, std::size_t size) {
    [[maybe_unused]] const ssize_t written = write(reportFd, data, size);
}

// "<command>: <reason>" on standard error, without allocating, in one write so that another
// thread's message cannot cut into it. Async-signal-safe.
void reportLine(const char* reason, std::size_t size) {
    char line[512];
    std::size_t length = 0;
    auto append = [&](const char* text, std::size_t count) {
        count = std::min(count, sizeof line - 1 - length);
        std::memcpy(line + length, text, count);
        length += count;
    };
    append(commandBuffer, std::strlen(commandBuffer));
    append(": ", 2);
    append(reason, size);
    line[length++] = '\n';
    writeStderr(line, length);
}

// Ends the program with "<command>: <reason>" and status 1. Safe from any thread and from
// Qt's message handler: no Qt object, no stdio buffer, no exit handlers that might wait.
[[noreturn]] void fail(const std::string& reason) {
    reportLine(reason.data(), reason.size());
    removePrivateFontFolder();
    _exit(1);
}

// ---- resource limits ----

bool addressSpaceLimited() {
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// Address space left under ulimit -v, in bytes; the largest value when there is no limit. Reads
// /proc without allocating: it is asked when memory has run out.
std::uint64_t addressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return UINT64_MAX;
    }
    std::uint64_t usedPages = 0;
    int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char text[64] = {};
        ssize_t got = read(fd, text, sizeof text - 1);
        close(fd);
        for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) {
            usedPages = usedPages * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
    }
    std::uint64_t used = usedPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// Less room than a platform plugin and its libraries take: a platform that failed to load then
// failed for want of memory.
constexpr std::uint64_t kRoomForAPlatform = 32ULL << 20;

// Under ulimit -v, the reservations that threads make are what fail first, long before memory
// runs out: each thread's own malloc arena reserves 64 MB (its allocations then fail although
// the main arena has room, and GLib recurses in its error report until the thread's stack
// overflows), and each stack is reserved at the size of ulimit -s, 8 MB by default. Qt's few
// threads (the X connection's reader, the bus, the painter's helpers) need neither: they share
// the one arena and get stacks of kLimitedThreadStack.
constexpr std::size_t kLimitedThreadStack = 2U << 20;

void spareAddressSpaceUnderLimit() {
    if (!addressSpaceLimited()) {
        return;
    }
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) == 0) {
        std::size_t stack = 0;
        if (pthread_attr_getstacksize(&attributes, &stack) == 0 && stack > kLimitedThreadStack) {
            pthread_attr_setstacksize(&attributes, kLimitedThreadStack);
            pthread_setattr_default_np(&attributes);
        }
        pthread_attr_destroy(&attributes);
    }
}

// The descriptors a window needs: the display's and the session bus's sockets, a wake-up
// descriptor per event loop, the font files being read, the help page; with room for the
// descriptors a launcher or a terminal leaves open (ten are tried). Below that GLib aborts
// (SIGTRAP) or Qt waits for ever.
constexpr rlim_t kFilesNeeded = 32;

void ensureFileDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kFilesNeeded) {
        return;
    }
    const rlim_t current = limit.rlim_cur;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= kFilesNeeded) {
        limit.rlim_cur = kFilesNeeded;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            return;
        }
    }
    fail("too few file descriptors (ulimit -n " + std::to_string(current) + "; at least " +
         std::to_string(kFilesNeeded) + " are needed)");
}

// ---- Qt's messages while the application starts ----

// Qt explains a failed start in several warnings and then aborts with advice to reinstall.
// Until the QApplication exists its messages are held back: on a failed start one line that
// says why replaces them all; on a good start they are passed on as they came.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

struct StartWatch {
    std::mutex mutex;
    bool starting = true;
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
};

StartWatch& startWatch() {
    static StartWatch watch;
    return watch;
}

QString textBetween(const QString& text, const QString& open, const QString& close) {
    qsizetype from = text.indexOf(open);
    if (from < 0) {
        return {};
    }
    from += open.size();
    qsizetype to = text.indexOf(close, from);
    return text.mid(from, to < 0 ? -1 : to - from);
}

// Qt's fatal text ends "Available platform plugins are: a, b, c."; sorted for reading.
QString availablePlatforms(const QString& fatal) {
    QString list =
        textBetween(fatal, QStringLiteral("Available platform plugins are: "), QStringLiteral("\n"));
    list = list.trimmed();
    if (list.endsWith(u'.')) {
        list.chop(1);
    }
    QStringList names = list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    names.sort();
    return names.isEmpty() ? QString()
                           : QStringLiteral(" (available: %1)").arg(names.join(QStringLiteral(", ")));
}

std::string startFailure(const std::vector<HeldMessage>& held, const QString& fatal) {
    const QString noDisplay = QStringLiteral("could not connect to display");
    const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"");
    const QString notLoaded = QStringLiteral("Could not load the Qt platform plugin \"");
    QString missing;
    QString broken;
    for (const HeldMessage& m : held) {
        if (m.text.startsWith(noDisplay)) {
            QString display = m.text.mid(noDisplay.size()).trimmed();
            if (display.isEmpty()) {
                return "cannot open a display: DISPLAY is not set (start it on a desktop, under xvfb-run "
                       "or with -platform offscreen)";
            }
            return "cannot open the display \"" + display.toStdString() + "\"";
        }
        if (m.text.startsWith(notFound) && missing.isEmpty()) {
            missing = textBetween(m.text, notFound, QStringLiteral("\""));
        } else if (m.text.startsWith(notLoaded) && broken.isEmpty()) {
            broken = textBetween(m.text, notLoaded, QStringLiteral("\""));
        }
    }
    if ((!broken.isEmpty() || !missing.isEmpty()) && addressSpaceLeft() < kRoomForAPlatform) {
        return "out of memory (ulimit -v)";
    }
    if (!broken.isEmpty()) {
        return "the Qt platform \"" + broken.toStdString() + "\" cannot start" +
               availablePlatforms(fatal).toStdString();
    }
    if (!missing.isEmpty()) {
        return "no such Qt platform \"" + missing.toStdString() + "\"" +
               availablePlatforms(fatal).toStdString();
    }
    return fatal.section(u'\n', 0, 0).toStdString();
}

void forward(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (QtMessageHandler previous = startWatch().previous) {
        previous(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt's raster painter hands parts of a large fill to pool threads and waits for them: a
    // thread that never starts would leave the window hung for good.
    if (text.startsWith(QStringLiteral("QThread::start: Thread creation error"))) {
        if (addressSpaceLimited()) {
            // A thread's stack is reserved whole: under ulimit -v that is what fails.
            fail("out of memory: cannot start a thread (ulimit -v)");
        }
        QString why = textBetween(text, QStringLiteral("("), QStringLiteral(")"));
        fail("cannot start a thread" + (why.isEmpty() ? std::string() : " (" + why.toStdString() + ")") +
             ": too little memory or too many processes");
    }
    StartWatch& watch = startWatch();
    {
        std::lock_guard lock(watch.mutex);
        if (watch.starting) {
            if (type == QtFatalMsg) {
                fail(startFailure(watch.held, text));
            }
            watch.held.push_back({type, QString::fromUtf8(context.category), text});
            return;
        }
    }
    forward(type, context, text);
}

// Under an address-space limit (ulimit -v) the libraries below Qt do not all check what malloc
// gives them: a start that runs out of memory may end in SIGSEGV or SIGABRT inside fontconfig or
// Qt, or in SIGTRAP, GLib's way to report a failed allocation. Until the first paint has been
// flushed such a signal is reported as what it almost surely is; later, when the limit has been
// all but reached. The same libraries may also wait for ever for an answer that a failed
// allocation lost (the X connection's threads): under the limit, a start that has not painted
// within kStartSeconds is ended the same way.
volatile sig_atomic_t startingUp = 1;
constexpr unsigned kStartSeconds = 6;

[[noreturn]] void failStartUnderLimit() {
    static const char text[] = "out of memory while starting (ulimit -v)";
    reportLine(text, sizeof text - 1);
    removePrivateFontFolder();
    _exit(1);
}

void onStartSignal(int signal) {
    if (startingUp != 0 && addressSpaceLimited()) {
        failStartUnderLimit();
    }
    if (addressSpaceLeft() < kRoomForAPlatform) {
        static const char text[] = "out of memory (ulimit -v)";
        reportLine(text, sizeof text - 1);
        removePrivateFontFolder();
        _exit(1);
    }
    // Anything else is a crash as usual, with its core dump.
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void onStartTimeout(int /*signal*/) {
    if (startingUp != 0) {
        failStartUnderLimit();
    }
}

// Under a limit the libraries below Qt (fontconfig, libpng, FreeType through Qt) write their
// complaints about failed allocations straight to standard error, dozens of lines before the
// start ends in its one line. Until the first paint their output is held in memory: dropped
// when the start fails, passed on when it succeeds.
int heldStderr = -1;

void holdStderr() {
    const int held = memfd_create("held-stderr", MFD_CLOEXEC);
    const int real = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (held < 0 || real < 0 || dup2(held, STDERR_FILENO) < 0) {
        if (held >= 0) {
            close(held);
        }
        if (real >= 0) {
            close(real);
        }
        return;
    }
    heldStderr = held;
    reportFd = real;
}

void releaseStderr() {
    if (heldStderr < 0) {
        return;
    }
    std::fflush(stderr);
    const int real = reportFd;
    char buffer[4096];
    ssize_t got = 0;
    lseek(heldStderr, 0, SEEK_SET);
    while ((got = read(heldStderr, buffer, sizeof buffer)) > 0) {
        writeStderr(buffer, static_cast<std::size_t>(got));
    }
    dup2(real, STDERR_FILENO);
    reportFd = STDERR_FILENO;
    close(real);
    close(heldStderr);
    heldStderr = -1;
}

void startDone();

void startPainted() {
    startingUp = 0;
    alarm(0);
    releaseStderr();
    startDone();
}

// Signals and uncaught exceptions while starting.
void watchFailures() {
    for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGTRAP}) {
        ::signal(s, onStartSignal);
    }
    // An exception nobody catches ends in std::terminate; running out of memory is no crash.
    std::set_terminate([] {
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::bad_alloc&) {
                static const char text[] = "out of memory";
                reportLine(text, sizeof text - 1);
                removePrivateFontFolder();
                _exit(1);
            } catch (...) {
            }
        }
        std::abort();
    });
}

// Under ulimit -v the libraries' own initializers, which run before main, may already fail;
// an executable's pre-initializers run before all of them.
void watchBeforeLibraries(int argc, char** argv, char** /*environment*/) {
    if (argc > 0 && argv[0] != nullptr) {
        setCommandName(argv[0]);
    }
    if (addressSpaceLimited()) {
        watchFailures();
    }
}

[[gnu::used, gnu::section(".preinit_array")]] void (*const preinitWatch)(int, char**,
                                                                         char**) = watchBeforeLibraries;

void watchStart() {
    ensureFileDescriptors();
    spareAddressSpaceUnderLimit();
    watchFailures();
    if (addressSpaceLimited()) {
        ::signal(SIGALRM, onStartTimeout);
        alarm(kStartSeconds);
    }
    StartWatch& watch = startWatch();
    watch.previous = qInstallMessageHandler(onQtMessage);
}

void startDone() {
    StartWatch& watch = startWatch();
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(watch.mutex);
        if (!watch.starting) {
            return;
        }
        watch.starting = false;
        held.swap(watch.held);
    }
    for (const HeldMessage& m : held) {
        QByteArray category = m.category.toUtf8();
        QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        forward(m.type, context, m.text);
    }
}

// ---- the first paint ----

void reportFirstPaint() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "first-paint %lld.%09ld\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
}

void typeAndQuit(QWidget* window, const QString& text) {
    int typed = 0;
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (target == nullptr) {
            break;
        }
        bool enter = c == u'\n' || c == u'\r';
        int key = enter ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        QString keyText = enter ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText);
        QCoreApplication::sendEvent(target, &release);
        ++typed;
    }
    if (window != nullptr) {
        window->repaint();
    }
    std::fprintf(stderr, "typed %d\n", typed);
    QCoreApplication::exit(0);
}

class FirstPaintWatch : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !o->isWidgetType() || !static_cast<QWidget*>(o)->isWindow()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(o);
        qApp->removeEventFilter(this);
        // Without memory for the window's image Qt paints nowhere and the window stays blank.
        QBackingStore* store = window->backingStore();
        QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
        if (device != nullptr && device->devType() == QInternal::Image &&
            static_cast<QImage*>(device)->isNull()) {
            fail("out of memory: no image for the window");
        }
        bool report = std::getenv("ZORBEL_REPORT_FIRST_PAINT") != nullptr;
        const char* type = std::getenv("ZORBEL_TYPE_AFTER_FIRST_PAINT");
        QPointer<QWidget> painted(window);
        QString text = type != nullptr ? QString::fromLocal8Bit(type) : QString();
        // Queued: runs once the paint has been flushed to the screen.
        QMetaObject::invokeMethod(
            qApp,
            [report, typing = type != nullptr, painted, text] {
                startPainted();
                if (report) {
                    reportFirstPaint();
                }
                if (typing) {
                    typeAndQuit(painted, text);
                }
            },
            Qt::QueuedConnection);
        return false;
    }
};

bool writeOut(const std::string& text) {
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

} // namespace

std::optional<int> answerInfoOption(int argc, char** argv, const ProgramInfo& about) {
    std::string command = argc > 0 && argv[0] != nullptr ? argv[0] : "program";
    command = command.substr(command.find_last_of('/') + 1);
    for (int i = 1; i < argc; ++i) {
        std::string text;
        if (std::strcmp(argv[i], "--version") == 0) {
            text = command + " " ZORBEL_VERSION "\n";
        } else if (std::strcmp(argv[i], "--help") == 0) {
            text = translateFilled(
                "Usage: %1 [--help | --version] [QT-OPTION]...\n"
                "%2: %3.\n\n"
                "  --help      print this text and exit\n"
                "  --version   print the version and exit\n\n"
                "Qt's own options work as in any Qt program, for example -platform offscreen;\n"
                "any other argument is ignored. The keys and the help page: man %1\n",
                {command, translate(about.title), translate(about.summary)});
        } else {
            continue;
        }
        if (writeOut(text)) {
            return 0;
        }
        std::fprintf(stderr, "%s: cannot write to standard output\n", command.c_str());
        return 1;
    }
    return std::nullopt;
}

int runQtProgram(int& argc, char** argv, const QString& desktopId,
                 const std::function<int(QtPlatform&)>& start) {
    if (argc > 0 && argv[0] != nullptr) {
        setCommandName(argv[0]);
    }
    watchStart();
    QtPlatform::prepareProcess();
    const bool limited = addressSpaceLimited();
    if (limited) {
        holdStderr();
        std::string why;
        switch (loadFontsWithPrivateCache(why)) {
        case FontLoad::Loaded:
            break;
        case FontLoad::OutOfMemory:
            fail("out of memory while loading the fonts (ulimit -v)");
        case FontLoad::NoFolder:
            fail("no private font cache under ulimit -v: " + why);
        }
    }
    QApplication app(argc, argv);
    // Under a limit, what Qt says until the first paint is held as well: a start that runs out
    // of memory while painting (glyphs that cannot be loaded) then ends in its one line.
    if (!limited) {
        startDone();
    }
    QApplication::setDesktopFileName(desktopId);
    // The window's class (WM_CLASS) is the application name, which Qt takes from argv[0]; the
    // program file's own name keeps it the desktop entry's StartupWMClass when a link starts it.
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).fileName());

    // Installed before the platform's filter, which therefore sees every event first.
    FirstPaintWatch watch;
    app.installEventFilter(&watch);

    translateQtTexts();
    QtPlatform platform;
    return start(platform);
}

bool translateQtTexts() {
    static QPointer<QTranslator> qt; // the application's child: gone with it
    if (qt != nullptr) {
        QCoreApplication::removeTranslator(qt);
    } else {
        qt = new QTranslator(QCoreApplication::instance());
    }
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const std::string& language : userLanguages()) {
        if (qt->load(QStringLiteral("qtbase_") + QString::fromStdString(language), folder)) {
            return QCoreApplication::installTranslator(qt);
        }
    }
    return false;
}

int startProgram(int argc, char** argv, const ProgramInfo& info, const std::function<int(Platform&)>& start) {
    // The catalogue is named after the package, the desktop id's last part ("org.example.name").
    const std::string desktopId = info.desktopId;
    startTranslation(desktopId.substr(desktopId.rfind('.') + 1).c_str());
    if (std::optional<int> status = answerInfoOption(argc, argv, info)) {
        return *status;
    }
    return runQtProgram(argc, argv, QString::fromUtf8(info.desktopId), [&start](QtPlatform& platform) {
        platform.setHelpDirectory(QStringLiteral("../share/zorbel/help")); // beside bin/, as installed
        return start(platform);
    });
}

} // namespace platform
