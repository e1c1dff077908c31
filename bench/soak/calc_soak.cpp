// The soak of ZORBEL's window: random clicks, keys and scroll actions, checked against
// zorbel-keys.
#include "zorbel/window/calc_app.h"
#include "zorbel/window/calc_resources.h"

#include "bench/soak/soak_support.h"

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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace soak {

namespace {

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
        platform_ = MakePlatform(fig_.boxes, fig_.help, helpCalled_);
        app_.emplace("Calc", *platform_);
        app_->InitInstance();
        surface_ = platform_->widget(win());
        surface_->activateWindow();
        if (!QTest::qWaitForWindowExposed(surface_))
            std::fprintf(stderr, "zorbel: the window was never exposed\n");
        while (app_->MainWindow()->f == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        for (const platform::ControlTemplate& c : zres::kCalcControls)
            if (c.kind == platform::ControlKind::PushButton ||
                c.kind == platform::ControlKind::AutoRadioButton)
                buttons_.push_back(c.id);
        bar_ = qobject_cast<QScrollBar*>(platform_->control(win(), zres::kScroll));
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
        auto* b = qobject_cast<QAbstractButton*>(platform_->control(win(), id));
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        After(std::to_string(id), rec);
    }

    void Key(const CalcKey& k, Record& rec) {
        QWidget* target = surface_->focusWidget() != nullptr ? surface_->focusWidget() : surface_;
        if (k.key == Qt::Key_Space) {
            // Space clicks the focused button: its id is the key.
            int code = -1;
            for (platform::ControlId id : buttons_)
                if (platform_->control(win(), id) == target)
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

} // namespace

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

} // namespace soak
