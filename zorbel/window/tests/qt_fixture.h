// The main dialog started in real Qt widgets (offscreen), for the window tests of each feature.
#pragma once

#include "zorbel/window/calc_app.h"
#include "zorbel/window/tests/calc_cases.h"

#include "platform/qt/qt_platform.h"
#include "platform/qt/testing/qt_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zorbel::window::testing {

using platform::BoxInfo;
using platform::HelpInfo;
using platform::QtPlatform;

// Waits for a condition the event loop brings about; fails after a generous bound instead of
// hanging. No assertion is made about how long it took.
template <class F> bool WaitFor(F&& done) {
    return platform::testing::waitFor(std::forward<F>(done));
}

// One started program in real widgets, shown and painted once. Message boxes go to the
// presenter: each must have been announced with ExpectBox, in order; any other box fails the
// test at once and returns, so a forgotten box can never hang the run. An announced box that
// never came fails the test in TearDown.
class QtCalcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_ = std::make_unique<QtPlatform>();
        platform_->setHelpDirectory(QStringLiteral(ZORBEL_HELP_DIR));
        boxes_.emplace(*platform_, platform::testing::ExpectedBoxes::Unexpected::Fail);
        boxes_->onBox([this](const BoxInfo& box) { OnBox(box); });
        platform_->setHelpObserver([this](const HelpInfo& h) { help_.push_back(h); });
        app_.emplace("Calc", *platform_);
        app_->InitInstance();
        ASSERT_NE(app_->MainWindow()->Window(), nullptr);
        surface_ = platform_->widget(*app_->MainWindow()->Window());
        ASSERT_NE(surface_, nullptr);
        checkedBeforePaint_ = CheckedModes();
        surface_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(surface_));
        ASSERT_TRUE(WaitFor([&] { return app_->MainWindow()->f != 0; })) << "no first paint";
    }

    void TearDown() override {
        if (boxes_)
            boxes_->verify();
        boxes_.reset();
        app_.reset();
        platform_.reset();
    }

    void OnBox(const BoxInfo& box) {
        if (!box.owner.empty())
            ADD_FAILURE() << "message box with an owner: " << box.owner;
        if (onBox_)
            onBox_(box);
    }
    void ExpectBox(const std::string& captionAndText) { boxes_->expect(captionAndText); }

    platform::Window& win() { return *app_->MainWindow()->Window(); }
    QWidget* control(int id) { return platform_->control(win(), id); }
    QAbstractButton* button(int id) { return qobject_cast<QAbstractButton*>(control(id)); }
    QScrollBar* bar() { return qobject_cast<QScrollBar*>(control(kScroll)); }
    std::string Entry() { return win().text(kLilStat); }
    std::string Stack() { return win().text(kBigStat); }
    QWidget* KeyTarget() {
        QWidget* f = QApplication::focusWidget();
        return f != nullptr && f->window() == surface_ ? f : surface_;
    }

    std::vector<int> CheckedModes() {
        std::vector<int> out;
        for (int id : {kDec, kSci, kHex})
            if (auto* b = qobject_cast<QRadioButton*>(control(id)); b != nullptr && b->isChecked())
                out.push_back(id);
        return out;
    }

    void WaitFlashes() {
        ASSERT_TRUE(WaitFor([&] { return !platform_->flashPending(); })) << "flash never ended";
    }

    void Press(const zorbel::window::testing::Press& p) {
        struct Vk {
            int vk;
            Qt::Key key;
        };
        static constexpr Vk kKeys[] = {
            {platform::kVkReturn, Qt::Key_Return   },
            {platform::kVkRight,  Qt::Key_Right    },
            {platform::kVkLeft,   Qt::Key_Left     },
            {platform::kVkUp,     Qt::Key_Up       },
            {platform::kVkDown,   Qt::Key_Down     },
            {platform::kVkBack,   Qt::Key_Backspace},
            {platform::kVkEscape, Qt::Key_Escape   },
            {platform::kVkSpace,  Qt::Key_Space    },
        };
        for (const Vk& k : kKeys)
            if (k.vk == p.vk) {
                QTest::keyClick(KeyTarget(), k.key);
                return;
            }
        QTest::keyClick(KeyTarget(), static_cast<char>(p.ch));
    }

    // A setup script (calc_cases.h); each step's flash is waited for.
    void Input(std::string_view script) {
        std::istringstream in{std::string(script)};
        std::string tok;
        while (in >> tok) {
            SCOPED_TRACE(tok);
            if (const std::size_t star = tok.find('*');
                star != std::string::npos && star + 1 < tok.size() &&
                std::isdigit(static_cast<unsigned char>(tok[star + 1]))) {
                const int times = std::stoi(tok.substr(star + 1));
                tok.resize(star);
                for (int i = 0; i < times; ++i)
                    Input(tok);
                continue;
            }
            if (tok == "Tab" || tok == "BackTab") {
                QTest::keyClick(KeyTarget(), tok == "Tab" ? Qt::Key_Tab : Qt::Key_Backtab,
                                tok == "Tab" ? Qt::NoModifier : Qt::ShiftModifier);
                continue;
            }
            struct Named {
                const char* name;
                int vk;
            };
            static constexpr Named kNamed[] = {
                {"Enter", platform::kVkReturn},
                {"Right", platform::kVkRight },
                {"Left",  platform::kVkLeft  },
                {"Up",    platform::kVkUp    },
                {"Down",  platform::kVkDown  },
                {"Back",  platform::kVkBack  },
                {"Esc",   platform::kVkEscape},
                {"Space", platform::kVkSpace },
            };
            bool named = false;
            for (const Named& n : kNamed)
                if (tok == n.name) {
                    Press({n.vk, 0});
                    named = true;
                }
            if (named) {
            } else if (tok.size() > 1 && tok[0] == '#') {
                ASSERT_NE(button(std::stoi(tok.substr(1))), nullptr);
                QTest::mouseClick(button(std::stoi(tok.substr(1))), Qt::LeftButton);
            } else if (const std::optional<EditStep> e = ParseEditStep(tok)) {
                if (e->menu) {
                    QAction* entry = EditMenuEntry(e->control, e->command);
                    ASSERT_NE(entry, nullptr);
                    entry->trigger();
                    CloseEditMenu();
                } else {
                    const auto key = static_cast<Qt::Key>(Qt::Key_A + (e->letter - 'a'));
                    QTest::keyClick(KeyTarget(), key,
                                    e->shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
                }
            } else if (tok.starts_with("clip=")) {
                platform_->setClipboardText(tok.substr(5));
            } else if (tok.starts_with("track")) {
                // The thumb held at a place: the bar shows it, the view has not followed.
                bar()->setValue(std::stoi(tok.substr(5)));
            } else {
                ASSERT_EQ(tok.size(), 1u);
                Press({platform::kVkOther, static_cast<unsigned char>(tok[0])});
            }
            WaitFlashes();
        }
    }

    // Opens the context menu of control `id` as a right click does; the menu, or none.
    QMenu* OpenEditMenu(int id) { return platform::testing::openEditMenu(*platform_, win(), id); }

    // Closes the open context menu and waits until it is gone.
    void CloseEditMenu() {
        if (QMenu* menu = platform_->openEditMenu(win()))
            menu->close();
        if (!WaitFor([&] { return platform_->openEditMenu(win()) == nullptr; }))
            ADD_FAILURE() << "the edit menu stayed";
    }

    // The entry of control `id`'s open context menu that gives `command`.
    QAction* EditMenuEntry(int id, platform::EditCommand command) {
        QMenu* menu = OpenEditMenu(id);
        if (menu == nullptr)
            return nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')).toStdString() == EditCommandName(command))
                return a;
        return nullptr;
    }

    // A point inside a part of the scroll bar, in its own coordinates.
    QPoint BarPoint(QStyle::SubControl part) { return platform::testing::scrollBarPoint(bar(), part); }

    std::unique_ptr<QtPlatform> platform_;
    std::optional<platform::testing::ExpectedBoxes> boxes_;
    std::optional<TCalcApp> app_;
    QWidget* surface_ = nullptr;
    std::vector<int> checkedBeforePaint_;
    std::vector<HelpInfo> help_;
    std::function<void(const BoxInfo&)> onBox_;
};

} // namespace zorbel::window::testing
