// The heart-rate dialog: typed age and resting rate, its result box or a beep with the
// offending field selected.
#include "zuk/tests/qt_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace pu = zuk::res::pulse;

using zuk::testing::ZukWindow;

struct PulseCase {
    const char* name;
    const char* age;
    const char* rest;
    const char* text; // nullptr: a beep and no box
};

const PulseCase kPulseCases[] = {
    {"30 and 60",        "30", "60", "138 to 151 beats per minute (23 to 25 per 10 seconds)."},
    {"33 and 61",        "33", "61", "136 to 149 beats per minute (22 to 24 per 10 seconds)."},
    {"empty age",        "",   "60", nullptr                                                 },
    {"bad resting rate", "30", "x6", nullptr                                                 },
};

TEST_F(ZukWindow, PulseShowsItsResultBox) {
    for (const PulseCase& c : kPulseCases) {
        SCOPED_TRACE(c.name);
        platform::Window& dlg = openDialog(QStringLiteral("&Pulse"));
        auto* age = qobject_cast<QLineEdit*>(platform_->control(dlg, pu::kAge));
        auto* rest = qobject_cast<QLineEdit*>(platform_->control(dlg, pu::kRest));
        ASSERT_NE(age, nullptr);
        ASSERT_NE(rest, nullptr);
        QTest::mouseClick(age, Qt::LeftButton);
        QTest::keyClicks(age, QString::fromLatin1(c.age));
        QTest::keyClick(age, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.rest));
        EXPECT_EQ(rest->text(), QString::fromLatin1(c.rest)) << "Tab moves to the resting rate";
        if (std::string(c.name) == "30 and 60") {
            screenshot(platform_->widget(dlg), "zuk-pulse");
        }
        EXPECT_TRUE(takeBoxes().empty()); // Enter and Esc: dialog_keyboard_qt_test
        const int beeps = platform_->beeps();
        click(dlg, pu::kOk);
        const std::vector<platform::BoxInfo> boxes = takeBoxes();
        if (c.text) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Target Heart Rate:");
            EXPECT_EQ(boxes[0].text, c.text);
            EXPECT_EQ(boxes[0].owner, "PULSE");
            EXPECT_EQ(state().hDlg, nullptr);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(platform_->beeps() - beeps, 1);
            ASSERT_EQ(state().hDlg, &dlg);
            QLineEdit* bad = *c.age == '\0' ? age : rest;
            EXPECT_EQ(QApplication::focusWidget(), bad) << "the offending field takes the focus";
            EXPECT_EQ(bad->selectedText(), bad->text()) << "with its whole text selected";
            click(dlg, pu::kCancel);
            EXPECT_EQ(state().hDlg, nullptr);
        }
    }
}

} // namespace
