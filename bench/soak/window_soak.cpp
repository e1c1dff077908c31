// window-soak: drives the real windows of both programs on Qt's offscreen platform with long
// random streams of clicks, keys and scroll actions (ZORBEL) or clicks, characters, menu
// commands, unit choices and field texts (ZUK), and watches three things:
//   - the program keeps running and every flash ends;
//   - resident memory stays within the start-up figure plus 10 %;
//   - the headless runner, fed the same actions as its tokens, shows the same displays after
//     every event (a few fixed scripts first, then the whole random stream).
//
// Usage: window-soak zorbel|zuk [--actions N] [--seed S] [--warmup N] [--flash-keys PERMILLE]
// Exit status 0 when all holds, 1 otherwise, 2 on bad arguments.
#include "zorbel/window/calc_app.h"
#include "zorbel/window/calc_resources.h"
#include "zuk/resources.h"
#include "zuk/zuk.h"

#include "platform/qt/qt_platform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBrowser>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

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

long RssBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

double Mib(long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// One line per state: line feeds and backslashes escaped.
std::string OneLine(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// The value of `key` in one JSON line of a runner: a string decoded, anything else as written.
std::string JsonField(const std::string& line, std::string_view key) {
    const std::string pat = "\"" + std::string(key) + "\":";
    const auto at = line.find(pat);
    if (at == std::string::npos)
        return "<missing>";
    std::size_t i = at + pat.size();
    std::string out;
    if (i < line.size() && line[i] == '"') {
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] != '\\') {
                out += line[i];
                continue;
            }
            const char e = line[++i];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'u':
                out += static_cast<char>(std::strtol(line.substr(i + 1, 4).c_str(), nullptr, 16));
                i += 4;
                break;
            default:
                out += e;
            }
        }
        return out;
    }
    // An object or a plain value: up to the matching brace or the next comma.
    int depth = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '{')
            ++depth;
        if (depth == 0 && (c == ',' || c == '}'))
            break;
        out += c;
        if (c == '}' && --depth == 0)
            break;
    }
    return out;
}

// Waits until every flash is over and the input it held back has been handled. Windows the
// backend let go of are deleted as the program's own loop would: processEvents outside a
// running loop never delivers deferred deletes.
void Settle(QtPlatform& p) {
    while (p.flashPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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

bool Report(const char* program, const Figures& f) {
    const double growth = f.rssStart > 0 ? 100.0 * (f.rssPeak - f.rssStart) / f.rssStart : 0;
    std::printf("%s: actions %ld, runner events %ld, flashes %ld, message boxes %ld, help calls %ld, dialogs "
                "opened %ld\n",
                program, f.actions, f.tokens, f.flashes, f.boxes, f.help, f.dialogs);
    std::printf("%s: %.1f s, %.0f actions/s\n", program, f.seconds,
                f.actions / (f.seconds > 0 ? f.seconds : 1));
    std::printf("%s: RSS start %.2f MiB, end %.2f MiB, peak %.2f MiB (%+.1f %%, limit +10 %%)\n", program,
                Mib(f.rssStart), Mib(f.rssEnd), Mib(f.rssPeak), growth);
    std::printf("%s: mismatches: fixed scripts %ld, random stream %ld, untracked changes %ld\n", program,
                f.scriptMismatches, f.streamMismatches, f.untracked);
    const bool ok = f.rssPeak <= f.rssStart + f.rssStart / 10 && f.scriptMismatches == 0 &&
                    f.streamMismatches == 0 && f.untracked == 0;
    std::printf("%s: %s\n", program, ok ? "PASS" : "FAIL");
    return ok;
}

// ---- ZORBEL -------------------------------------------------------------------------------

namespace zres = zorbel::res;

constexpr platform::ControlId kEntry = 402;
constexpr platform::ControlId kStack = 401;

// A key the window's accelerator table or dialog keys take, and the runner's token for it.
struct CalcKey {
    Qt::Key key;
    char ch;      // 0 for a named key
    int code;     // the key code CalcKey receives; -1 none
    bool flashes; // a button with that code exists
};

// clang-format off
constexpr CalcKey kCalcFlashKeys[] = {
    {Qt::Key_N, 'n', 78, true}, {Qt::Key_H, 'h', 72, true}, {Qt::Key_E, 'E', 69, true},
    {Qt::Key_C, 'c', 67, true}, {Qt::Key_0, '0', 48, true}, {Qt::Key_1, '1', 49, true},
    {Qt::Key_2, '2', 50, true}, {Qt::Key_3, '3', 51, true}, {Qt::Key_4, '4', 52, true},
    {Qt::Key_5, '5', 53, true}, {Qt::Key_6, '6', 54, true}, {Qt::Key_7, '7', 55, true},
    {Qt::Key_8, '8', 56, true}, {Qt::Key_9, '9', 57, true}, {Qt::Key_Percent, '%', 37, true},
    {Qt::Key_Slash, '/', 47, true}, {Qt::Key_Asterisk, '*', 42, true}, {Qt::Key_Minus, '-', 45, true},
    {Qt::Key_Plus, '+', 43, true}, {Qt::Key_Period, '.', 46, true},
    {Qt::Key_Return, 0, 39, true}, {Qt::Key_Right, 0, 39, true}, {Qt::Key_Left, 0, 37, true},
    {Qt::Key_Backspace, 0, 8, true},
};
constexpr CalcKey kCalcQuietKeys[] = {
    {Qt::Key_Up, 0, 38, false}, {Qt::Key_Down, 0, 40, false}, {Qt::Key_Underscore, '_', 95, false},
    {Qt::Key_Equal, '=', 61, false}, {Qt::Key_Escape, 0, 2, false},
    // No accelerator and no dialog key: nothing happens.
    {Qt::Key_A, 'a', -1, false}, {Qt::Key_W, 'w', -1, false}, {Qt::Key_Z, 'Z', -1, false},
    {Qt::Key_Tab, 0, -1, false},
};
// clang-format on

class CalcSoak {
  public:
    CalcSoak(Figures& fig, std::mt19937& rng) : fig_(fig), rng_(rng) {
        platform_ = std::make_unique<QtPlatform>();
        platform_->setMessageBoxPresenter([this](const platform::BoxInfo&) { ++fig_.boxes; });
        platform_->setHelpObserver([this](const platform::HelpInfo&) {
            ++fig_.help;
            helpCalled_ = true;
        });
        app_.emplace("Calc", *platform_);
        app_->InitInstance();
        surface_ = QtPlatform::widget(win());
        surface_->activateWindow();
        if (!QTest::qWaitForWindowExposed(surface_))
            std::fprintf(stderr, "zorbel: the window was never exposed\n");
        while (app_->MainWindow()->f == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        for (const platform::ControlTemplate& c : zres::kCalcControls)
            if (c.kind == platform::ControlKind::PushButton ||
                c.kind == platform::ControlKind::AutoRadioButton)
                buttons_.push_back(c.id);
        bar_ = qobject_cast<QScrollBar*>(QtPlatform::control(win(), zres::kScroll));
        // Connected after the backend's own handlers: counts the actions that reached the program.
        QObject::connect(bar_, &QAbstractSlider::actionTriggered, bar_, [this](int a) {
            if (a != QAbstractSlider::SliderMove || !bar_->isSliderDown())
                ++scrollEnds_;
        });
        QObject::connect(bar_, &QAbstractSlider::sliderReleased, bar_, [this] { ++scrollEnds_; });
        last_ = State();
    }
    ~CalcSoak() {
        app_.reset();
        platform_.reset();
    }

    platform::Window& win() { return *app_->MainWindow()->Window(); }

    std::string State() {
        return win().text(kEntry) + "|" + win().text(kStack) + "|" +
               std::to_string(win().scrollPos(zres::kScroll));
    }

    void Click(platform::ControlId id, Record& rec) {
        auto* b = qobject_cast<QAbstractButton*>(QtPlatform::control(win(), id));
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        After(std::to_string(id), rec);
    }

    void Key(const CalcKey& k, Record& rec) {
        QWidget* target = surface_->focusWidget() != nullptr ? surface_->focusWidget() : surface_;
        if (k.key == Qt::Key_Space) {
            // Space clicks the focused button: its id is the key.
            int code = -1;
            for (platform::ControlId id : buttons_)
                if (QtPlatform::control(win(), id) == target)
                    code = id;
            QTest::keyClick(target, Qt::Key_Space);
            After(code >= 0 ? std::to_string(code) : std::string(), rec);
            return;
        }
        if (k.ch != 0)
            QTest::keyClick(target, k.ch);
        else
            QTest::keyClick(target, k.key);
        if (k.flashes)
            ++fig_.flashes;
        After(k.code >= 0 ? std::to_string(k.code) : std::string(), rec);
    }

    // A point inside a part of the scroll bar, in its own coordinates.
    QPoint BarPoint(QStyle::SubControl part) {
        QStyleOptionSlider opt;
        opt.initFrom(bar_);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar_->minimum();
        opt.maximum = bar_->maximum();
        opt.sliderPosition = bar_->sliderPosition();
        opt.sliderValue = bar_->value();
        opt.singleStep = bar_->singleStep();
        opt.pageStep = bar_->pageStep();
        opt.upsideDown = bar_->invertedAppearance();
        opt.subControls = QStyle::SC_All;
        return bar_->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar_).center();
    }

    // 0 to 3: a click on an arrow or beside the thumb; 4: a drag of the thumb to `to`.
    void Scroll(int kind, int to, Record& rec) {
        const int before = scrollEnds_;
        static constexpr QStyle::SubControl kParts[] = {
            QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubPage,
            QStyle::SC_ScrollBarAddPage};
        if (kind < 4) {
            QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, BarPoint(kParts[kind]));
        } else {
            bar_->setSliderDown(true);
            bar_->setSliderPosition(to);
            bar_->setSliderDown(false);
        }
        const bool ended = scrollEnds_ != before;
        After(ended ? "scroll " + std::to_string(win().scrollPos(zres::kScroll)) : std::string(), rec);
    }

    // Settles, closes a help viewer the action opened, and records the state.
    void After(const std::string& token, Record& rec) {
        Settle(*platform_);
        if (helpCalled_) {
            helpCalled_ = false;
            if (QTextBrowser* v = platform_->helpViewer("zorbel.hlp"); v != nullptr && v->isVisible())
                v->close();
            surface_->activateWindow();
            QCoreApplication::processEvents();
        }
        ++fig_.actions;
        std::string now = State();
        if (token.empty()) {
            if (now != last_ && ++fig_.untracked <= 5)
                std::fprintf(
                    stderr,
                    "zorbel: an action without a key changed the window\n  before: %s\n  after:  %s\n",
                    OneLine(last_).c_str(), OneLine(now).c_str());
        } else {
            rec.Add(token, now);
        }
        last_ = std::move(now);
    }

    void RandomAction(Record& rec, int flashPermille) {
        const int r = static_cast<int>(rng_() % 1000);
        if (r < flashPermille) {
            Key(kCalcFlashKeys[rng_() % std::size(kCalcFlashKeys)], rec);
        } else if (r < flashPermille + 60) {
            if (rng_() % 4 == 0)
                Key({Qt::Key_Space, 0, -1, false}, rec);
            else
                Key(kCalcQuietKeys[rng_() % std::size(kCalcQuietKeys)], rec);
        } else if (r < flashPermille + 160) {
            Scroll(static_cast<int>(rng_() % 5), static_cast<int>(rng_() % 101), rec);
        } else {
            // Mostly digits, the point and PUSH, so the stack fills and the view has room to move.
            const int pick = static_cast<int>(rng_() % 10);
            static constexpr platform::ControlId kNumberKeys[] = {48, 49, 50, 51, 52, 53, 54, 55,
                                                                  56, 57, 46, 39, 39, 39, 69, 78};
            if (pick < 4)
                Click(kNumberKeys[rng_() % std::size(kNumberKeys)], rec);
            else
                Click(buttons_[rng_() % buttons_.size()], rec);
        }
    }

  private:
    Figures& fig_;
    std::mt19937& rng_;
    std::unique_ptr<QtPlatform> platform_;
    std::optional<zorbel::window::TCalcApp> app_;
    QWidget* surface_ = nullptr;
    QScrollBar* bar_ = nullptr;
    std::vector<platform::ControlId> buttons_;
    std::string last_;
    int scrollEnds_ = 0;
    bool helpCalled_ = false;
};

std::string CalcRunnerState(const std::string& line) {
    return JsonField(line, "entry") + "|" + JsonField(line, "stack") + "|" + JsonField(line, "scroll");
}

// A fixed script: C click, K key (by index into the flash keys, or Q quiet keys), S scroll.
struct CalcStep {
    char what;
    int a;
    int b = 0;
};
struct CalcScript {
    const char* name;
    std::vector<CalcStep> steps;
};

const CalcScript kCalcScripts[] = {
    {"sum by clicks and keys",    {{'C', 50}, {'C', 39}, {'C', 51}, {'K', 20}, {'K', 18}}},
    {"stack filled, then viewed",
     {{'C', 49},
      {'C', 39},
      {'C', 39},
      {'C', 12},
      {'C', 12},
      {'C', 12},
      {'C', 24},
      {'S', 1},
      {'S', 1},
      {'S', 3},
      {'S', 4, 2},
      {'S', 0},
      {'S', 2},
      {'C', 37}}                                                                         },
    {"modes and functions",
     {{'C', 57},
      {'C', 39},
      {'C', 16},
      {'C', 76},
      {'C', 77},
      {'C', 75},
      {'C', 33},
      {'C', 78},
      {'C', 18},
      {'C', 11},
      {'C', 9},
      {'C', 26},
      {'C', 27}}                                                                         },
    {"entry editing",
     {{'K', 5},
      {'K', 19},
      {'K', 7},
      {'K', 2},
      {'K', 6},
      {'K', 23},
      {'K', 0},
      {'Q', 0},
      {'Q', 1},
      {'Q', 4},
      {'C', 67},
      {'C', 10}}                                                                         },
};

bool RunCalc(const Options& opt, const std::string& binDir) {
    Figures fig;
    std::mt19937 rng(opt.seed);
    const std::string runner = binDir + "/zorbel-keys";
    for (const CalcScript& s : kCalcScripts) {
        Figures scratch;
        CalcSoak soak(scratch, rng);
        Record rec("script");
        for (const CalcStep& st : s.steps) {
            if (st.what == 'C')
                soak.Click(st.a, rec);
            else if (st.what == 'K')
                soak.Key(kCalcFlashKeys[st.a], rec);
            else if (st.what == 'Q')
                soak.Key(kCalcQuietKeys[st.a], rec);
            else
                soak.Scroll(st.a, st.b, rec);
        }
        const long m = rec.Verify(runner, CalcRunnerState, s.name);
        std::printf("zorbel: fixed script \"%s\": %ld events, %ld mismatches\n", s.name, rec.Count(), m);
        fig.scriptMismatches += m + scratch.untracked;
    }

    CalcSoak soak(fig, rng);
    Record rec("zorbel");
    // The help viewer's first document costs memory once; it belongs to the start-up figure.
    soak.Click(72, rec);
    for (long i = 0; i < opt.warmup; ++i)
        soak.RandomAction(rec, opt.flashKeysPermille);
    fig.actions = 0;
    fig.rssStart = fig.rssPeak = RssBytes();
    const auto t0 = Clock::now();
    for (long i = 0; i < opt.actions; ++i) {
        soak.RandomAction(rec, opt.flashKeysPermille);
        if (i % 500 == 0)
            fig.rssPeak = std::max(fig.rssPeak, RssBytes());
    }
    fig.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    fig.rssEnd = RssBytes();
    fig.rssPeak = std::max(fig.rssPeak, fig.rssEnd);
    fig.tokens = rec.Count();
    fig.streamMismatches = rec.Verify(runner, CalcRunnerState, "zorbel random stream");
    return Report("zorbel", fig);
}

// ---- ZUK ----------------------------------------------------------------------------------

// Characters typed at the main window; the first ones have a button and flash it.
constexpr char kZukFlashChars[] = "0123456789+-*/^.=\r\b\x1b";
constexpr char kZukQuietChars[] = "aAxz q!,";

constexpr const char* kFieldTexts[] = {"20",  "35",  "45",  "60",    "72",  "90", "120", "0",  "-5",
                                       "1e3", "abc", "3.5", "1e400", "7e9", "+8", ".",   "e5", "65x"};

class ZukSoak {
  public:
    ZukSoak(Figures& fig, std::mt19937& rng) : fig_(fig), rng_(rng) {
        platform_ = std::make_unique<QtPlatform>();
        platform_->setMessageBoxPresenter([this](const platform::BoxInfo&) { ++fig_.boxes; });
        platform_->setHelpObserver([this](const platform::HelpInfo&) {
            ++fig_.help;
            helpCalled_ = true;
        });
        main_ = &zuk::StartUp(*platform_);
        if (!QTest::qWaitForWindowExposed(MainWidget()))
            std::fprintf(stderr, "zuk: the window was never exposed\n");
        QCoreApplication::processEvents();
        // The controls only: the menu bar's own tool buttons open pop-up menus.
        for (QAbstractButton* b : MainWidget()->findChildren<QAbstractButton*>())
            if (IdOf(*main_, b) >= 0)
                mainButtons_.push_back(b);
        auto* bar = MainWidget()->findChild<QMenuBar*>();
        for (QAction* a : bar->findChildren<QAction*>()) {
            if (a->menu() != nullptr || a->isSeparator())
                continue;
            for (std::span<const platform::MenuItem> table :
                 {std::span<const platform::MenuItem>(zuk::res::kZukMenu),
                  std::span<const platform::MenuItem>(zuk::res::kConversionsMenu)})
                for (const platform::MenuItem& item : table)
                    if (item.popup.empty() &&
                        a->text() == QString::fromUtf8(item.text.data(), item.text.size()))
                        menu_.push_back({a, item.command});
        }
        last_ = State();
    }
    ~ZukSoak() { platform_.reset(); }

    QWidget* MainWidget() const { return QtPlatform::widget(*main_); }
    platform::Window* Dialog() const { return zuk::State().hDlg; }

    std::string State() {
        std::string s = main_->text(zuk::kDisplay) + "|";
        platform::Window* d = Dialog();
        if (d == nullptr)
            return s + "null|{}";
        s += std::string(d->dialogTemplate().name) + "|";
        if (d->hasControl(923))
            return s + "{\"923\":\"" + d->text(923) + "\",\"924\":\"" + d->text(924) + "\"}";
        return s + "{}";
    }

    // The control id of a button of `w` (the display and "Clr" share theirs).
    static int IdOf(platform::Window& w, QAbstractButton* button) {
        for (const platform::ControlTemplate& c : w.dialogTemplate().controls)
            if (QtPlatform::control(w, c.id) == button)
                return c.id;
        return button->text() == QStringLiteral("Clr") ? zuk::kDisplay : -1;
    }

    void ClickMain(QAbstractButton* b, Record& rec) {
        const bool blocked = Dialog() != nullptr;
        const int id = IdOf(*main_, b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        After(blocked || id < 0 ? std::string() : "cmd " + std::to_string(id), rec);
    }

    void ClickDialog(Record& rec) {
        platform::Window& d = *Dialog();
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* b : QtPlatform::widget(d)->findChildren<QAbstractButton*>())
            if (IdOf(d, b) >= 0)
                buttons.push_back(b);
        QAbstractButton* b = buttons[rng_() % buttons.size()];
        const int id = IdOf(d, b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        After(id < 0 ? std::string() : "cmd " + std::to_string(id), rec);
    }

    void Menu(std::size_t i, Record& rec) {
        if (Dialog() != nullptr)
            return;
        menu_[i].first->trigger();
        if (Dialog() != nullptr)
            ++fig_.dialogs;
        After("cmd " + std::to_string(menu_[i].second), rec);
    }

    void MenuCommand(int command, Record& rec) {
        for (std::size_t i = 0; i < menu_.size(); ++i)
            if (menu_[i].second == command) {
                Menu(i, rec);
                return;
            }
    }

    static void Type(QWidget* target, char c) {
        switch (c) {
        case '\r':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case '\b':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case '\x1b':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        default:
            QTest::keyClick(target, c);
        }
    }

    // A character at the main window: the runner's "char C" unless a dialog holds the input.
    void CharMain(char c, bool flashes, Record& rec) {
        const bool blocked = Dialog() != nullptr;
        QWidget* target = MainWidget()->focusWidget() != nullptr ? MainWidget()->focusWidget() : MainWidget();
        Type(target, c);
        if (flashes && !blocked)
            ++fig_.flashes;
        After(blocked ? std::string() : "char " + std::to_string(static_cast<unsigned char>(c)), rec);
    }

    // A key at the dialog itself: Esc and Enter are its Cancel and OK, other characters nothing.
    void KeyDialog(char c, Record& rec) {
        Type(QtPlatform::widget(*Dialog()), c);
        After(c == '\x1b' ? "cmd 2" : c == '\r' ? "cmd 1" : std::string(), rec);
    }

    // Types a new text into an edit field of the pulse dialog, as a user does.
    void Field(int id, const char* text, Record& rec) {
        auto* e = qobject_cast<QLineEdit*>(QtPlatform::control(*Dialog(), id));
        QTest::keyClick(e, Qt::Key_End);
        for (int n = static_cast<int>(e->text().size()); n > 0; --n)
            QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, QString::fromLatin1(text));
        const std::string now = Dialog()->text(id);
        After(now.empty() ? std::string() : "text " + std::to_string(id) + " " + now, rec);
    }

    void After(const std::string& token, Record& rec) {
        Settle(*platform_);
        if (helpCalled_) {
            helpCalled_ = false;
            if (QTextBrowser* v = platform_->helpViewer(zuk::kHelpFile); v != nullptr && v->isVisible())
                v->close();
            MainWidget()->activateWindow();
            QCoreApplication::processEvents();
        }
        ++fig_.actions;
        std::string now = State();
        if (token.empty()) {
            if (now != last_ && ++fig_.untracked <= 5)
                std::fprintf(
                    stderr, "zuk: an action without a token changed the window\n  before: %s\n  after:  %s\n",
                    last_.c_str(), now.c_str());
        } else {
            rec.Add(token, now);
        }
        last_ = std::move(now);
    }

    // Each kind of action alone, many times, with the memory it leaves behind: tells which
    // one a growth comes from.
    void Probe(Record& rec) {
        struct Group {
            const char* name;
            int times;
            std::function<void()> run;
        };
        const Group groups[] = {
            {"clicks on the keypad",                     2000,
             [&] { ClickMain(mainButtons_[rng_() % mainButtons_.size()], rec); }                       },
            {"quiet characters",                         1000, [&] { CharMain('a', false, rec); }      },
            {"distance dialog opened and cancelled",     300,
             [&] {
                 MenuCommand(zuk::kCmdDistance, rec);
                 KeyDialog('\x1b', rec);
                 auto* b = qobject_cast<QAbstractButton*>(QtPlatform::control(*Dialog(), 111));
                 QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                 After("cmd 111", rec);
             }                                                                                         },
            {"pulse dialog with field texts, cancelled", 300,
             [&] {
                 MenuCommand(zuk::kCmdPulse, rec);
                 Field(923, "40", rec);
                 auto* b = qobject_cast<QAbstractButton*>(QtPlatform::control(*Dialog(), 915));
                 QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                 After("cmd 915", rec);
             }                                                                                         },
            {"help opened and closed",                   100,  [&] { MenuCommand(zuk::kCmdHelp, rec); }},
        };
        for (int pass = 1; pass <= 2; ++pass)
            for (const Group& g : groups) {
                const long before = RssBytes();
                for (int i = 0; i < g.times; ++i)
                    g.run();
                const long after = RssBytes();
                std::printf("zuk probe, pass %d: %d x %s: RSS %+.2f MiB (%.0f bytes each)\n", pass, g.times,
                            g.name, Mib(after - before), static_cast<double>(after - before) / g.times);
            }
    }

    void RandomAction(Record& rec, int flashPermille) {
        const int r = static_cast<int>(rng_() % 1000);
        if (Dialog() == nullptr) {
            if (r < flashPermille)
                CharMain(kZukFlashChars[rng_() % (std::size(kZukFlashChars) - 1)], true, rec);
            else if (r < flashPermille + 60)
                CharMain(kZukQuietChars[rng_() % (std::size(kZukQuietChars) - 1)], false, rec);
            else if (r < flashPermille + 90)
                Menu(rng_() % menu_.size(), rec);
            else
                ClickMain(mainButtons_[rng_() % mainButtons_.size()], rec);
            return;
        }
        if (r < 20) {
            ClickMain(mainButtons_[rng_() % mainButtons_.size()], rec);
        } else if (r < 30) {
            CharMain(kZukFlashChars[rng_() % (std::size(kZukFlashChars) - 1)], false, rec);
        } else if (r < 90) {
            static constexpr char kDialogKeys[] = "\x1b\r5a";
            KeyDialog(kDialogKeys[rng_() % 4], rec);
        } else if (r < 500 && Dialog()->hasControl(923)) {
            Field(rng_() % 2 == 0 ? 923 : 924, kFieldTexts[rng_() % std::size(kFieldTexts)], rec);
        } else {
            ClickDialog(rec);
        }
    }

  private:
    Figures& fig_;
    std::mt19937& rng_;
    std::unique_ptr<QtPlatform> platform_;
    platform::Window* main_ = nullptr;
    std::vector<QAbstractButton*> mainButtons_;
    std::vector<std::pair<QAction*, int>> menu_;
    std::string last_;
    bool helpCalled_ = false;
};

std::string ZukRunnerState(const std::string& line) {
    return JsonField(line, "display") + "|" + JsonField(line, "dialog") + "|" + JsonField(line, "fields");
}

// A fixed script: 'c' main click by id, 'k' character, 'm' menu command, 'd' dialog click by
// id, 'f' field text, 'e' key at the dialog.
struct ZukStep {
    char what;
    int a;
    const char* text = nullptr;
};
struct ZukScript {
    const char* name;
    std::vector<ZukStep> steps;
};

const ZukScript kZukScripts[] = {
    {"typed sum and power",
     {{'k', '2'},
      {'k', '+'},
      {'k', '3'},
      {'k', '\r'},
      {'k', '^'},
      {'k', '2'},
      {'k', '='},
      {'k', '\b'},
      {'k', 'q'},
      {'k', '\x1b'}}},
    {"distance and weight",
     {{'c', 53},
      {'m', 2225},
      {'d', 101},
      {'d', 123},
      {'m', 2226},
      {'d', 233},
      {'m', 2226},
      {'e', '\x1b'},
      {'d', 228},
      {'d', 201}}   },
    {"speed, cancel, again",
     {{'c', 57},
      {'c', 46},
      {'c', 53},
      {'m', 2227},
      {'d', 331},
      {'d', 333},
      {'m', 2227},
      {'d', 305},
      {'d', 332}}   },
    {"heart rate",
     {{'m', 2230},
      {'f', 923, "abc"},
      {'e', '\r'},
      {'f', 923, "40"},
      {'f', 924, "65"},
      {'d', 914},
      {'m', 2230},
      {'d', 915},
      {'c', 27}}    },
};

bool RunZuk(const Options& opt, const std::string& binDir) {
    Figures fig;
    std::mt19937 rng(opt.seed);
    const std::string runner = binDir + "/zuk-keys";
    for (const ZukScript& s : kZukScripts) {
        Figures scratch;
        ZukSoak soak(scratch, rng);
        Record rec("script");
        for (const ZukStep& st : s.steps) {
            switch (st.what) {
            case 'c':
                soak.ClickMain(
                    qobject_cast<QAbstractButton*>(QtPlatform::control(*zuk::State().hwndMain, st.a)), rec);
                break;
            case 'k':
                soak.CharMain(static_cast<char>(st.a), false, rec);
                break;
            case 'm':
                soak.MenuCommand(st.a, rec);
                break;
            case 'd': {
                auto* b = qobject_cast<QAbstractButton*>(QtPlatform::control(*soak.Dialog(), st.a));
                QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                soak.After("cmd " + std::to_string(st.a), rec);
                break;
            }
            case 'f':
                soak.Field(st.a, st.text, rec);
                break;
            case 'e':
                soak.KeyDialog(static_cast<char>(st.a), rec);
                break;
            }
        }
        const long m = rec.Verify(runner, ZukRunnerState, s.name);
        std::printf("zuk: fixed script \"%s\": %ld events, %ld mismatches\n", s.name, rec.Count(), m);
        fig.scriptMismatches += m + scratch.untracked;
    }

    ZukSoak soak(fig, rng);
    Record rec("zuk");
    if (opt.probe) {
        soak.Probe(rec);
        return true;
    }
    // Every dialog and the help viewer once: their first showing costs memory once.
    for (int command : {zuk::kCmdDistance, zuk::kCmdWeight, zuk::kCmdSpeed, zuk::kCmdPulse}) {
        soak.MenuCommand(command, rec);
        soak.KeyDialog('\r', rec);
        while (soak.Dialog() != nullptr)
            soak.RandomAction(rec, 0);
    }
    soak.MenuCommand(zuk::kCmdHelp, rec);
    for (long i = 0; i < opt.warmup; ++i)
        soak.RandomAction(rec, opt.flashKeysPermille);
    fig.actions = fig.dialogs = fig.boxes = fig.help = fig.flashes = 0;
    fig.rssStart = fig.rssPeak = RssBytes();
    const auto t0 = Clock::now();
    for (long i = 0; i < opt.actions; ++i) {
        soak.RandomAction(rec, opt.flashKeysPermille);
        if (i % 500 == 0)
            fig.rssPeak = std::max(fig.rssPeak, RssBytes());
    }
    fig.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    fig.rssEnd = RssBytes();
    fig.rssPeak = std::max(fig.rssPeak, fig.rssEnd);
    fig.tokens = rec.Count();
    fig.streamMismatches = rec.Verify(runner, ZukRunnerState, "zuk random stream");
    return Report("zuk", fig);
}

// The offscreen platform's notes on what it cannot do (raise a window, grab the keyboard) say
// nothing about the programs; everything else is passed on.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (msg.startsWith(QStringLiteral("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
}

bool ParseOptions(int argc, char** argv, Options& opt) {
    if (argc < 2)
        return false;
    opt.program = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const long v = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--actions")
            opt.actions = v;
        else if (name == "--seed")
            opt.seed = static_cast<unsigned>(v);
        else if (name == "--warmup")
            opt.warmup = v;
        else if (name == "--probe")
            opt.probe = v != 0;
        else if (name == "--flash-keys")
            opt.flashKeysPermille = static_cast<int>(v);
        else
            return false;
    }
    return (argc % 2 == 0) && (opt.program == "zorbel" || opt.program == "zuk");
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, opt)) {
        std::fprintf(stderr, "usage: window-soak zorbel|zuk [--actions N] [--seed S] [--warmup N] "
                             "[--flash-keys PERMILLE]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(QuietOffscreenNotes);
    QtPlatform::prepareProcess();
    QApplication app(argc, argv);
    const std::string binDir = QCoreApplication::applicationDirPath().toStdString();
    std::printf("%s: seed %u, %ld actions after %ld of warm-up, %d permille flashing keys\n",
                opt.program.c_str(), opt.seed, opt.actions, opt.warmup, opt.flashKeysPermille);
    const bool ok = opt.program == "zorbel" ? RunCalc(opt, binDir) : RunZuk(opt, binDir);
    return ok ? 0 : 1;
}
