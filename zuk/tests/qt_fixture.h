// ZUK started in real Qt widgets (offscreen), for the window tests of each feature. Message
// boxes go to a presenter that records them; a box no test claimed with takeBoxes() fails the
// test. Screenshots go to <build>/screenshots/, with @2x in the run at scale 2.
#pragma once

#include "zuk/zuk.h"

#include "platform/qt/qt_platform.h"
#include "platform/qt/testing/qt_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuk::testing {

using platform::QtPlatform;

class ZukWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_ = std::make_unique<QtPlatform>();
        boxes_.emplace(*platform_, platform::testing::ExpectedBoxes::Unexpected::Keep);
        platform_->setHelpObserver([this](const platform::HelpInfo& h) { help_.push_back(h); });
        platform_->setHelpDirectory(QStringLiteral(ZUK_HELP_DIR));
        zuk_ = std::make_unique<zuk::MainWindow>(*platform_);
        main_ = &zuk_->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWidget()));
    }

    void TearDown() override {
        if (boxes_) {
            boxes_->verify();
        }
        boxes_.reset();
        zuk_.reset();
        platform_.reset();
    }

    zuk::ZukState& state() const { return zuk_->state(); }
    QWidget* mainWidget() const { return platform_->widget(*main_); }
    QWidget* dialogWidget() const { return state().hDlg ? platform_->widget(*state().hDlg) : nullptr; }

    // Waits until every flash is over and the events it held back are handled.
    void settle() { ASSERT_TRUE(platform::testing::settle(*platform_)) << "a flash never ended"; }

    // Keys pressed on whatever has the keyboard in the active window.
    void press(std::string_view s) {
        for (char c : s) {
            QWidget* target = QApplication::focusWidget();
            if (target == nullptr) {
                target = dialogWidget() ? dialogWidget() : mainWidget();
            }
            switch (c) {
            case '\r':
                QTest::keyClick(target, Qt::Key_Return);
                break;
            case '\x1b':
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            case '\b':
                QTest::keyClick(target, Qt::Key_Backspace);
                break;
            default:
                QTest::keyClick(target, c);
            }
        }
        settle();
    }

    void click(platform::Window& w, int id) {
        QWidget* c = platform_->control(w, id);
        ASSERT_NE(c, nullptr) << "no control " << id;
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
        settle();
    }
    void click(int id) { click(*main_, id); }

    std::string display() const { return main_->text(zuk::kDisplay); }
    std::string shownDisplay() const {
        auto* b = qobject_cast<QAbstractButton*>(platform_->control(*main_, zuk::kDisplay));
        return b ? b->text().toStdString() : "<no button>";
    }

    // A menu item of the main window, chosen as a user does.
    void chooseMenu(const QString& text) {
        auto* bar = mainWidget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* a : bar->findChildren<QAction*>()) {
            if (a->text() == text) {
                a->trigger();
                settle();
                return;
            }
        }
        FAIL() << "no menu item " << text.toStdString();
    }

    platform::Window& openDialog(const QString& item) {
        chooseMenu(item);
        platform::Window* d = state().hDlg;
        EXPECT_NE(d, nullptr) << item.toStdString() << " opened no dialog";
        if (d) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(platform_->widget(*d)));
        }
        return d ? *d : *main_;
    }

    // The boxes shown since the last call; each must be claimed so, or the test fails.
    std::vector<platform::BoxInfo> takeBoxes() { return boxes_->take(); }

    void screenshot(QWidget* w, const char* name) {
        ASSERT_NE(w, nullptr);
        const QString shot = platform::testing::screenshotName(QLatin1String(name));
        EXPECT_TRUE(platform::testing::saveScreenshot(w, shot)) << shot.toStdString();
    }

    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<zuk::MainWindow> zuk_; // goes before the platform
    platform::Window* main_ = nullptr;
    std::optional<platform::testing::ExpectedBoxes> boxes_;
    std::vector<platform::HelpInfo> help_;
};

// The dialogs with edit fields (pace and time, zones), driven as a user does: clicks into the
// fields, typed text, Tab, Enter or the buttons.
class ZukPaceTime : public ZukWindow {
  protected:
    QLineEdit* field(platform::Window& dlg, int id) {
        auto* e = qobject_cast<QLineEdit*>(platform_->control(dlg, id));
        EXPECT_NE(e, nullptr) << "no edit field " << id;
        return e;
    }
    void typeInto(platform::Window& dlg, int id, const char* text) {
        if (*text == '\0') {
            return;
        }
        QLineEdit* e = field(dlg, id);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, QString::fromLatin1(text));
        settle();
    }
    std::string shown(platform::Window& dlg, int id) { return field(dlg, id)->text().toStdString(); }
};

inline QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace zuk::testing
