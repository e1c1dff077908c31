// Copy, paste, undo and redo in real widgets: Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y
// on the desktop's clipboard, and the context menu of both displays.
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/tests/qt_fixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <clocale>
#include <string>

namespace {

using namespace zorbel::window::testing;

class QtEditTest : public QtCalcTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(QtEditTest, ShortcutsAndMenuEntries) {
    const EditCase& c = GetParam();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    const int beeps = platform_->beeps();
    if (*c.box != '\0')
        ExpectBox(c.box);
    Input(c.script);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.copied);
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(CheckedModes(), std::vector<int>{c.mode});
    EXPECT_EQ(platform_->beeps() - beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Edits, QtEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The desktop's clipboard may hold a NUL byte inside its text: no number, a beep.
TEST_F(QtCalcTest, PasteOfTextWithNulBeeps) {
    Input("1");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("5\0"
                                                            "9",
                                                            3));
    const int beeps = platform_->beeps();
    Input("^V");
    EXPECT_EQ(platform_->beeps() - beeps, 1);
    EXPECT_EQ(Entry(), "1");
}

// Ctrl+C with the focus on a button copies; it neither clears the entry through the "c" key
// nor flashes "C", and it does not press the focused button.
TEST_F(QtCalcTest, CtrlCCopiesWhateverHasTheFocus) {
    Input("4 2");
    button(K::KeyClearEntry)->setFocus();
    QTest::keyClick(button(K::KeyClearEntry), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(platform_->flashPending());
    EXPECT_FALSE(button(K::KeyClearEntry)->isDown());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "42");
    EXPECT_EQ(Entry(), "42");
}

// Both displays offer the same four entries, in order, with their shortcuts shown.
TEST_F(QtCalcTest, DisplaysHaveTheEditMenu) {
    for (int id : {kLilStat, kBigStat}) {
        SCOPED_TRACE(id);
        QMenu* menu = OpenEditMenu(id);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> entries;
        for (QAction* a : menu->actions())
            entries.push_back(a->text().remove(QLatin1Char('&')).toStdString() + " " +
                              a->shortcut().toString(QKeySequence::PortableText).toStdString());
        EXPECT_EQ(entries, (std::vector<std::string>{"Copy Ctrl+C", "Paste Ctrl+V", "Undo Ctrl+Z",
                                                     "Redo Ctrl+Shift+Z"}));
        CloseEditMenu();
    }
    EXPECT_EQ(OpenEditMenu(K::KeySwap), nullptr) << "buttons have no edit menu";
}

// The first thing a user tries after a slip: the sum taken back, both operands on the stack.
TEST_F(QtCalcTest, UndoBringsBackTheOperandsOfASum) {
    Input("2 Enter 3 Enter +");
    ASSERT_EQ(Stack(), "5.\n");
    Input("^Z");
    EXPECT_EQ(Stack(), "3.\n2.\n");
    EXPECT_EQ(Entry(), "");
    EXPECT_EQ(bar()->value(), 0);
}

// A thumb drag ends in one step; Ctrl+Z puts the view and the bar back.
TEST_F(QtCalcTest, ScrollEndIsUndone) {
    Input("1 Enter 2 Enter 3 Enter");
    const QPoint at = BarPoint(QStyle::SC_ScrollBarAddLine);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, at);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, at);
    ASSERT_EQ(Stack(), "1.\n");
    Input("^Z");
    EXPECT_EQ(Stack(), "2.\n1.\n");
    EXPECT_EQ(bar()->value(), 1);
    Input("^Z");
    EXPECT_EQ(Stack(), "3.\n2.\n1.\n");
    EXPECT_EQ(bar()->value(), 0);
}

// The context menu open over the stack display, for a person to look at.
TEST_F(QtCalcTest, ScreenshotOfTheEditMenu) {
    Input("1 Enter 2 Enter 3 Enter 4");
    QWidget* stack = control(kBigStat);
    const QPoint at(stack->width() / 3, stack->height() / 4);
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, stack->mapToGlobal(at));
    QApplication::sendEvent(stack, &ask);
    QMenu* menu = platform_->openEditMenu(win());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(20);
    // Offscreen, the popup is a window of its own: draw it where it stands over the dialog.
    QPixmap shot = surface_->grab();
    {
        QPainter p(&shot);
        const QPoint where = menu->mapToGlobal(QPoint(0, 0)) - surface_->mapToGlobal(QPoint(0, 0));
        p.drawPixmap(where, menu->grab());
    }
    QDir().mkpath(QStringLiteral(ZORBEL_SCREENSHOT_DIR));
    const QString path = QStringLiteral(ZORBEL_SCREENSHOT_DIR "/edit-menu.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    CloseEditMenu();
}

} // namespace

// A lone "," or "." before three digits means what it means in the user's number format, read
// from LC_NUMERIC as the running program has it; other pastes read alike in both.
TEST_F(QtCalcTest, PasteReadsALoneSeparatorByLcNumeric) {
    struct Case {
        const char* locale;
        const char* clipboard;
        const char* entry;
    } kCases[] = {
        {"en_US.UTF-8", "1,500",    "1500"   },
        {"en_US.UTF-8", "1.500",    "1.500"  },
        {"de_DE.UTF-8", "1,500",    "1.500"  },
        {"de_DE.UTF-8", "1.500",    "1500"   },
        {"de_DE.UTF-8", "1.234,50", "1234.50"},
        {"en_US.UTF-8", "1.234,50", "1234.50"},
    };
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.clipboard);
        ASSERT_NE(std::setlocale(LC_NUMERIC, c.locale), nullptr) << "locale not installed";
        Input("C");
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        Input("^V");
        EXPECT_EQ(Entry(), c.entry);
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}
