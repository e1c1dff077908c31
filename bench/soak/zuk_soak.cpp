// The soak of ZUK's windows: random clicks, characters, menu commands, unit choices and
// field texts, checked against zuk-keys.
#include "zuk/resources.h"
#include "zuk/zuk.h"

#include "bench/soak/soak_support.h"
#include "tools/keys/json_writer.h"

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

namespace dist = zuk::res::distance;
namespace pu = zuk::res::pulse;
namespace spd = zuk::res::speed;
namespace wt = zuk::res::weight;

// Characters typed at the main window; the first ones have a button and flash it.
constexpr char kZukFlashChars[] = "0123456789+-*/^.=\r\b\x1b";
constexpr char kZukQuietChars[] = "aAxz q!,";

constexpr const char* kFieldTexts[] = {"20",  "35",  "45",  "60",    "72",  "90", "120", "0",  "-5",
                                       "1e3", "abc", "3.5", "1e400", "7e9", "+8", ".",   "e5", "65x"};

class ZukSoak {
  public:
    ZukSoak(Figures& fig, std::mt19937& rng) : fig_(fig), rng_(rng) {
        platform_ = MakePlatform(fig_.boxes, fig_.help, helpCalled_);
        zuk_ = std::make_unique<zuk::MainWindow>(*platform_);
        main_ = &zuk_->window();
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
    ~ZukSoak() {
        zuk_.reset();
        platform_.reset();
    }

    QWidget* MainWidget() const { return platform_->widget(*main_); }
    platform::Window* Dialog() const { return zuk_->state().hDlg; }
    platform::Window& Main() const { return *main_; }

    std::string State() {
        std::string s = main_->text(zuk::kDisplay) + "|";
        platform::Window* d = Dialog();
        if (d == nullptr)
            return s + "null|{}";
        s += std::string(d->dialogTemplate().name) + "|{";
        // The fields the runner reports: edit fields and result texts, in template order.
        bool first = true;
        for (const platform::ControlTemplate& c : d->dialogTemplate().controls) {
            const bool result = (c.kind == platform::ControlKind::StaticLeft ||
                                 c.kind == platform::ControlKind::StaticCenter) &&
                                c.text.empty();
            if (c.kind != platform::ControlKind::Edit && !result)
                continue;
            s += first ? "" : ",";
            s += "\"" + std::to_string(c.id) + "\":";
            keys::AppendJsonString(s, d->text(c.id));
            first = false;
        }
        return s + "}";
    }

    QWidget* Control(platform::Window& w, int id) const { return platform_->control(w, id); }

    // The control id of a button of `w` (the display and "Clr" share theirs).
    int IdOf(platform::Window& w, QAbstractButton* button) {
        for (const platform::ControlTemplate& c : w.dialogTemplate().controls)
            if (platform_->control(w, c.id) == button)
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
        for (QAbstractButton* b : platform_->widget(d)->findChildren<QAbstractButton*>())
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
        Type(platform_->widget(*Dialog()), c);
        After(c == '\x1b' ? "cmd 2" : c == '\r' ? "cmd 1" : std::string(), rec);
    }

    // Types a new text into an edit field of the pulse dialog, as a user does.
    void Field(int id, const char* text, Record& rec) {
        auto* e = qobject_cast<QLineEdit*>(platform_->control(*Dialog(), id));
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
                 auto* b = qobject_cast<QAbstractButton*>(platform_->control(*Dialog(), dist::kCancel));
                 QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                 After("cmd 111", rec);
             }                                                                                         },
            {"pulse dialog with field texts, cancelled", 300,
             [&] {
                 MenuCommand(zuk::kCmdPulse, rec);
                 Field(pu::kAge, "40", rec);
                 auto* b = qobject_cast<QAbstractButton*>(platform_->control(*Dialog(), pu::kCancel));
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
        } else if (r < 500 && Dialog()->hasControl(pu::kAge)) {
            Field(rng_() % 2 == 0 ? pu::kAge : pu::kRest, kFieldTexts[rng_() % std::size(kFieldTexts)], rec);
        } else {
            ClickDialog(rec);
        }
    }

  private:
    Figures& fig_;
    std::mt19937& rng_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<zuk::MainWindow> zuk_; // goes before the platform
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
      {'k', '\x1b'}}              },
    {"distance and weight",
     {{'c', 53},
      {'m', 2225},
      {'d', dist::kFromKilometers},
      {'d', dist::kToMiles},
      {'m', 2226},
      {'d', wt::kCancel},
      {'m', 2226},
      {'e', '\x1b'},
      {'d', wt::kFromPound},
      {'d', wt::kToGram}}         },
    {"speed, cancel, again",
     {{'c', 57},
      {'c', 46},
      {'c', 53},
      {'m', 2227},
      {'d', spd::kFromMinPerMile},
      {'d', spd::kCancel},
      {'m', 2227},
      {'d', spd::kToMinPerKm},
      {'d', spd::kFromSecPerMile}}},
    {"heart rate",
     {{'m', 2230},
      {'f', pu::kAge, "abc"},
      {'e', '\r'},
      {'f', pu::kAge, "40"},
      {'f', pu::kRest, "65"},
      {'d', pu::kOk},
      {'m', 2230},
      {'d', pu::kCancel},
      {'c', 27}}                  },
};

} // namespace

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
                soak.ClickMain(qobject_cast<QAbstractButton*>(soak.Control(soak.Main(), st.a)), rec);
                break;
            case 'k':
                soak.CharMain(static_cast<char>(st.a), false, rec);
                break;
            case 'm':
                soak.MenuCommand(st.a, rec);
                break;
            case 'd': {
                auto* b = qobject_cast<QAbstractButton*>(soak.Control(*soak.Dialog(), st.a));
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

} // namespace soak
