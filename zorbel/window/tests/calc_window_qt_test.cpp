// The main dialog in real Qt widgets (offscreen): the keys, clicks and scroll actions a user
// makes, against Qt's own habits (default buttons, focus moves), and screenshots of the window.
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/tests/qt_fixture.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace zorbel::window::testing;
using platform::HelpCommand;

TEST_F(QtCalcTest, WindowLooksLikeTheTemplate) {
    EXPECT_EQ(surface_->windowTitle().toStdString(), "The Quorvel  v.1.0");
    EXPECT_EQ(surface_->minimumSize(), surface_->maximumSize()) << "the window must not be sizable";
    EXPECT_FALSE(surface_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(surface_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(surface_->windowIcon().isNull()) << "the window class gives the program's icon";
    for (const auto& c : zorbel::res::kCalcControls) {
        if (c.id < 0)
            continue;
        SCOPED_TRACE(c.id);
        QWidget* w = control(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(b->text().toStdString(), c.text);
        }
    }
    // The stack display has room for 18 lines of its font; the bar stands at its right.
    QWidget* stack = control(kBigStat);
    // The border takes a pixel at each edge, as a bordered static's did: the 18th line's
    // descenders may touch it.
    const int lines = stack->fontMetrics().lineSpacing();
    EXPECT_GE(stack->contentsRect().height(), 18 * lines - 2);
    EXPECT_LT(stack->contentsRect().height(), 19 * lines);
    EXPECT_GE(bar()->geometry().left(), stack->geometry().right());
    EXPECT_EQ(bar()->geometry().top(), stack->geometry().top());
    EXPECT_EQ(bar()->geometry().height(), stack->geometry().height());
}

// Every caption fits the room its button's style leaves for text.
TEST_F(QtCalcTest, CaptionsFitTheirButtons) {
    for (const auto& c : zorbel::res::kCalcControls) {
        auto* b = qobject_cast<QAbstractButton*>(control(c.id));
        if (b == nullptr)
            continue;
        SCOPED_TRACE(c.text);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
        const QRect room = b->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &opt, b);
        const QFontMetrics fm = b->fontMetrics();
        EXPECT_LE(fm.horizontalAdvance(b->text()), room.width());
        EXPECT_LE(fm.ascent() + fm.descent(), room.height());
    }
}

class QtAcceleratorTest : public QtCalcTest, public ::testing::WithParamInterface<AccelCase> {};

// The key flashes its button (shown down, nothing done yet), and works once the flash is over.
TEST_P(QtAcceleratorTest, FlashesItsButtonThenWorks) {
    const AccelCase& c = GetParam();
    Input(c.setup);
    const std::string entry = Entry(), stack = Stack();
    const std::size_t helps = help_.size();
    Press(c.press);
    if (c.button != 0) {
        ASSERT_TRUE(platform_->flashPending());
        ASSERT_NE(button(c.button), nullptr);
        EXPECT_EQ(button(c.button)->text().toStdString(), c.caption);
        EXPECT_TRUE(button(c.button)->isDown());
        EXPECT_EQ(Entry(), entry);
        EXPECT_EQ(Stack(), stack);
        EXPECT_EQ(help_.size(), helps);
        WaitFlashes();
        EXPECT_FALSE(button(c.button)->isDown());
    } else {
        EXPECT_FALSE(platform_->flashPending());
    }
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(bar()->value(), c.scroll);
    EXPECT_EQ(help_.size(), helps + (c.button == K::KeyHelp ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, QtAcceleratorTest, ::testing::ValuesIn(kAccelCases),
                         [](const auto& info) { return std::string(info.param.name); });

class QtCtrlKeyTest : public QtCalcTest, public ::testing::WithParamInterface<CtrlKeyCase> {};

// Ctrl plus a letter that is no edit shortcut flashes its statistic's button, then works.
TEST_P(QtCtrlKeyTest, FlashesItsButtonThenWorks) {
    const CtrlKeyCase& c = GetParam();
    Input(c.setup);
    const std::string stack = Stack();
    QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(Qt::Key_A + (c.letter - 'A')), Qt::ControlModifier);
    ASSERT_TRUE(platform_->flashPending());
    EXPECT_EQ(button(c.button)->text().toStdString(), c.caption);
    EXPECT_TRUE(button(c.button)->isDown());
    EXPECT_EQ(Stack(), stack);
    WaitFlashes();
    EXPECT_FALSE(button(c.button)->isDown());
    EXPECT_EQ(Stack(), c.stack);
}

INSTANTIATE_TEST_SUITE_P(Statistics, QtCtrlKeyTest, ::testing::ValuesIn(kCtrlKeyCases),
                         [](const auto& info) { return std::string(1, info.param.letter); });

class QtTabTest : public QtCalcTest, public ::testing::WithParamInterface<TabCase> {};

// Tab and Shift+Tab move the focus in screen order; on a focused button Space presses it and
// every key of the table keeps its meaning.
TEST_P(QtTabTest, MovesTheFocusInScreenOrder) {
    const TabCase& c = GetParam();
    Input(c.script);
    EXPECT_EQ(QApplication::focusWidget(), control(c.focus));
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_TRUE(help_.empty());
}

INSTANTIATE_TEST_SUITE_P(Ring, QtTabTest, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A mode key checks its radio button as a click does.
TEST_F(QtCalcTest, ModeKeysCheckTheirButton) {
    Input("2 5 5 Enter");
    for (auto [key, id, stack] : {
             std::tuple{'#', kHex, "ff\n"            },
             std::tuple{'i', kSci, "2.55000000e+02\n"},
             std::tuple{'D', kDec, "255.\n"          }
    }) {
        SCOPED_TRACE(key);
        Input(std::string(1, key));
        EXPECT_EQ(CheckedModes(), std::vector<int>{id});
        EXPECT_EQ(Stack(), stack);
    }
}

class QtClickTest : public QtCalcTest, public ::testing::WithParamInterface<ClickCase> {};

// A mouse click works at once and never flashes.
TEST_P(QtClickTest, WorksWithoutFlash) {
    const ClickCase& c = GetParam();
    Input(c.setup);
    if (*c.box != '\0')
        ExpectBox(c.box);
    QTest::mouseClick(button(c.control), Qt::LeftButton);
    EXPECT_FALSE(platform_->flashPending());
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QtClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt would let Enter press the focused (auto-default) button; here it pushes the entry, and
// Swap, which would refuse with a box on a short stack, is not pressed.
TEST_F(QtCalcTest, EnterPushesEvenWithAFocusedButton) {
    Input("7");
    button(K::KeySwap)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button(K::KeySwap));
    Input("Enter");
    EXPECT_EQ(Stack(), "7.\n");
    EXPECT_EQ(Entry(), "");
}

// Qt would move the focus between buttons with the arrows; here they move the stack view.
TEST_F(QtCalcTest, ArrowsMoveTheViewNotTheFocus) {
    Input("1 Enter 2 Enter 3 Enter");
    button(K::KeyAdd)->setFocus();
    Input("Down Down");
    EXPECT_EQ(QApplication::focusWidget(), button(K::KeyAdd));
    EXPECT_EQ(Stack(), "1.\n");
    EXPECT_EQ(bar()->value(), 2);
    Input("Up Left Right");
    EXPECT_EQ(QApplication::focusWidget(), button(K::KeyAdd));
    EXPECT_EQ(Stack(), "2.\n1.\n");
}

// The first thing a user tries: 2, Enter, 3, Enter, + leaves 5. on top of the stack. A typed
// number takes part only once pushed: + right after the 3 would find one entry.
TEST_F(QtCalcTest, TypedSumShowsOnTheStack) {
    Input("2 Enter 3 Enter +");
    EXPECT_EQ(Stack(), "5.\n");
    EXPECT_EQ(Entry(), "");
}

// A negative exponent typed as it is written: "-" right after "e" gives the exponent its sign,
// whether it comes from the main keyboard, the keypad or the button; the stack stays as it was.
TEST_F(QtCalcTest, MinusAfterExponentTypesANegativeExponent) {
    struct Case {
        const char* name;
        const char* script; // ends with the "-"
        bool keypad;        // then the keypad's "-" ends it
    } kCases[] = {
        {"main keyboard", "2 Enter 3 Enter 1 . 5 e -",     false},
        {"keypad",        "2 Enter 3 Enter 1 . 5 e",       true },
        {"button",        "2 Enter 3 Enter 1 . 5 #69 #45", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Input("C #10");
        Input(c.script);
        if (c.keypad) {
            QTest::keyClick(KeyTarget(), Qt::Key_Minus, Qt::KeypadModifier);
            WaitFlashes();
        }
        Input("5");
        EXPECT_EQ(Entry(), "1.5e-5");
        EXPECT_EQ(Stack(), "3.\n2.\n");
        Input("Enter");
        EXPECT_EQ(Stack(), "0.000015\n3.\n2.\n");
        Input("+");
        EXPECT_EQ(Stack(), "3.000015\n2.\n") << "after a push \"+\" adds again";
    }
}

// The keypad's decimal key and the main keyboard's comma type the point in every layout: the
// German layout (and es, it, pt, pl, ru, ...) sends a comma, with the keypad modifier from the
// keypad and without it from the main keyboard.
TEST_F(QtCalcTest, TheDecimalKeysAreThePointInEveryLayout) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* entry;
    } kCases[] = {
        {"German keypad",       Qt::Key_Comma,  Qt::KeypadModifier, ",", "1.5"},
        {"US keypad",           Qt::Key_Period, Qt::KeypadModifier, ".", "1.5"},
        {"main keyboard comma", Qt::Key_Comma,  Qt::NoModifier,     ",", "1.5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Input("C");
        platform::testing::typeKeypadNumber(KeyTarget(), c.key, c.text, c.mods, [this] { WaitFlashes(); });
        EXPECT_EQ(Entry(), c.entry);
    }
}

// Esc reaches the program as a command without a button: it neither closes the window nor
// changes anything.
TEST_F(QtCalcTest, EscapeKeepsTheWindowOpen) {
    Input("4 Enter 5 Esc");
    EXPECT_TRUE(surface_->isVisible());
    EXPECT_NE(app_->MainWindow()->Window(), nullptr);
    EXPECT_EQ(Stack(), "4.\n");
    EXPECT_EQ(Entry(), "5");
}

// Every button is on the Tab ring, so Tab goes on from the one a click focused.
TEST_F(QtCalcTest, TabGoesOnFromAClickedButton) {
    QTest::mouseClick(button('7'), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), button('7'));
    QTest::keyClick(button('7'), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button('8'));
    QTest::keyClick(button('8'), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), button('7'));
    EXPECT_EQ(Entry(), "7");
}

// Space is no accelerator: the dialog handling clicks the focused button (no flash).
TEST_F(QtCalcTest, SpaceClicksTheFocusedButton) {
    button('9')->setFocus();
    QTest::keyClick(button('9'), Qt::Key_Space);
    EXPECT_FALSE(platform_->flashPending());
    EXPECT_EQ(Entry(), "9");
}

// Keys typed during a flash are handled after it, in their order.
TEST_F(QtCalcTest, KeysDuringAFlashWaitTheirTurn) {
    for (char ch : std::string("12"))
        QTest::keyClick(KeyTarget(), ch);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QTest::keyClick(KeyTarget(), '3');
    EXPECT_EQ(Entry(), "");
    WaitFlashes();
    EXPECT_EQ(Stack(), "12.\n");
    EXPECT_EQ(Entry(), "3");
}

struct BarCase {
    const char* name;
    QStyle::SubControl part;
    int pos;
    const char* stack;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

// Five values on the stack, the view moved down by two first.
const BarCase kBarCases[] = {
    {"lineDown", QStyle::SC_ScrollBarAddLine, 3,  "2.\n1.\n"            },
    {"lineUp",   QStyle::SC_ScrollBarSubLine, 1,  "4.\n3.\n2.\n1.\n"    },
    {"pageDown", QStyle::SC_ScrollBarAddPage, 12, ""                    },
    {"pageUp",   QStyle::SC_ScrollBarSubPage, 0,  "5.\n4.\n3.\n2.\n1.\n"},
};

class QtBarTest : public QtCalcTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(QtBarTest, ClickMovesTheView) {
    const BarCase& c = GetParam();
    Input("1 Enter 2 Enter 3 Enter 4 Enter 5 Enter Down Down");
    const QPoint at = BarPoint(c.part);
    QTest::mousePress(bar(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, at);
    EXPECT_EQ(bar()->value(), c.pos);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(app_->MainWindow()->sp, c.pos);
}

INSTANTIATE_TEST_SUITE_P(Parts, QtBarTest, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Dragging the thumb moves the bar only; the stack display follows at the release.
TEST_F(QtCalcTest, ThumbDragUpdatesTheStackOnRelease) {
    Input("1 Enter 2 Enter 3 Enter 4 Enter 5 Enter");
    const std::string before = Stack();
    const QPoint grab = BarPoint(QStyle::SC_ScrollBarSlider);
    const QPoint bottom(grab.x(), bar()->height() - 1);
    QTest::mousePress(bar(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(bar(), QPoint(grab.x(), grab.y() + 4));
    QTest::mouseMove(bar(), bottom);
    EXPECT_TRUE(bar()->isSliderDown());
    EXPECT_GT(bar()->sliderPosition(), 0);
    EXPECT_EQ(Stack(), before);
    EXPECT_EQ(app_->MainWindow()->sp, 0);
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, bottom);
    EXPECT_EQ(bar()->value(), 100);
    EXPECT_EQ(app_->MainWindow()->sp, 100);
    EXPECT_EQ(Stack(), "");
}

// Nothing is checked before the first paint; it checks "DEC"; later paints change nothing.
TEST_F(QtCalcTest, FirstPaintChecksDec) {
    EXPECT_EQ(checkedBeforePaint_, std::vector<int>{});
    EXPECT_EQ(CheckedModes(), std::vector<int>{kDec});
    QTest::mouseClick(button(kSci), Qt::LeftButton);
    EXPECT_EQ(CheckedModes(), std::vector<int>{kSci});
    surface_->repaint();
    QTest::qWait(20);
    EXPECT_EQ(CheckedModes(), std::vector<int>{kSci});
}

class QtModeTest : public QtCalcTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(QtModeTest, RadioButtonSwitchesTheMode) {
    const ModeCase& c = GetParam();
    Input(". 5 n Enter 2 5 5 Enter");
    QTest::mouseClick(button(c.button), Qt::LeftButton);
    EXPECT_EQ(CheckedModes(), std::vector<int>{c.button});
    EXPECT_EQ(Stack(), c.stack);
}

INSTANTIATE_TEST_SUITE_P(Modes, QtModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The automatic switch: its box while "DEC" is still checked, then "SCI" checked alone.
TEST_F(QtCalcTest, AutomaticSwitchToSci) {
    std::vector<int> atBox;
    onBox_ = [&](const BoxInfo&) { atBox = CheckedModes(); };
    Input("1 e 1 6");
    ExpectBox("Quorvel Error|Going to SCI mode.\nToo many digits.");
    QTest::mouseClick(button(kDec), Qt::LeftButton);
    EXPECT_EQ(atBox, std::vector<int>{kDec});
    EXPECT_EQ(CheckedModes(), std::vector<int>{kSci});
    EXPECT_EQ(Entry(), "1.00000000e+16");
}

// A box nobody announced fails the test (and returns at once instead of waiting for a user).
TEST_F(QtCalcTest, UnexpectedBoxFailsInsteadOfHanging) {
    EXPECT_NONFATAL_FAILURE(QTest::mouseClick(button(K::KeySwap), Qt::LeftButton),
                            "unexpected message box Quorvel Error|Stack too short to swap");
}

// Help opens the index of "zorbel.hlp" in the viewer; closing the window lets go of it.
TEST_F(QtCalcTest, HelpOpenAndClose) {
    Input("H");
    ASSERT_EQ(help_.size(), 1u);
    EXPECT_EQ(help_[0].file, "zorbel.hlp");
    EXPECT_EQ(help_[0].command, HelpCommand::Index);
    EXPECT_EQ(help_[0].data, 3u);
    EXPECT_EQ(help_[0].owner, "Calc");
    QTextBrowser* viewer = platform_->helpViewer("zorbel.hlp");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->toPlainText().isEmpty());

    surface_->close();
    ASSERT_TRUE(WaitFor([&] { return app_->MainWindow()->Window() == nullptr; }));
    ASSERT_EQ(help_.size(), 2u);
    EXPECT_EQ(help_[1].command, HelpCommand::Quit);
    EXPECT_EQ(help_[1].data, 0u);
    EXPECT_TRUE(platform_->helpViewer("zorbel.hlp") == nullptr ||
                !platform_->helpViewer("zorbel.hlp")->isVisible());
    app_.reset();
    ASSERT_EQ(help_.size(), 3u);
    EXPECT_EQ(help_[2].command, HelpCommand::Quit);
}

// Screenshots for a person to look at, and what they show: the empty window, a stack in each
// mode, a message box.
class Screenshots : public QtCalcTest {
  protected:
    void Save(const QPixmap& pixmap, const char* name) {
        QDir().mkpath(QStringLiteral(ZORBEL_SCREENSHOT_DIR));
        const QString path = QStringLiteral(ZORBEL_SCREENSHOT_DIR "/") + QString::fromLatin1(name) + ".png";
        EXPECT_TRUE(pixmap.save(path)) << path.toStdString();
    }
};

TEST_F(Screenshots, WindowInEachMode) {
    Save(surface_->grab(), "empty");
    // Twenty values, so the display's 18 lines are full and two lie below them.
    for (const char* value : {"1 7",     "2",         "3 . 2 5",   "1 n e 1 0",
                              "2 5 5",   "6 5 5 3 5", ". 7 5 n",   "1 2 3 4 5 6 7 8 9 0 1 2 3 4",
                              "1 e 2 0", ". 0 0 1",   "4 2",       "7 . 5",
                              "3 n",     "1 0 0 0",   "9 9 . 9 9", "6",
                              "8",       "1 e 5 n",   "3 1",       "1 0 0"})
        Input(std::string(value) + " Enter");
    Input("2 . 5");
    struct Mode {
        int button;
        const char* name;
        const char* top; // the first lines of the stack display
    };
    QWidget* stack = control(kBigStat);
    QWidget* entry = control(kLilStat);
    QImage before = stack->grab().toImage();
    for (const Mode& m : {
             Mode{kDec, "stack-dec", "100.\n31.\n-100000.\n"                            },
             Mode{kSci, "stack-sci", "1.00000000e+02\n3.10000000e+01\n-1.00000000e+05\n"},
             Mode{kHex, "stack-hex", "64\n1f\nnegative number\n"                        },
    }) {
        SCOPED_TRACE(m.name);
        QTest::mouseClick(button(m.button), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_EQ(CheckedModes(), std::vector<int>{m.button});
        EXPECT_TRUE(Stack().starts_with(m.top)) << Stack().substr(0, 60);
        const QImage shown = stack->grab().toImage();
        if (m.button != kDec) {
            EXPECT_NE(shown, before) << "the stack is drawn in the new mode";
        }
        before = shown;
        // Drawn down to the display's last line.
        const QRect inner = platform::testing::devicePixels(stack, stack->contentsRect());
        const auto ink = platform::testing::inkRows(shown, inner);
        ASSERT_FALSE(ink.empty());
        EXPECT_GT(ink.back().second,
                  inner.bottom() - stack->fontMetrics().height() * shown.devicePixelRatio());
        EXPECT_EQ(platform::testing::inkRows(entry->grab().toImage(),
                                             platform::testing::devicePixels(entry, entry->contentsRect()))
                      .size(),
                  1u)
            << "the entry shows its one line";
        Save(surface_->grab(), m.name);
    }
}

TEST_F(Screenshots, WindowWithMessageBox) {
    Input("1 Enter");
    onBox_ = [&](const BoxInfo& box) {
        QMessageBox mb(QMessageBox::NoIcon, QString::fromStdString(box.caption),
                       QString::fromStdString(box.text), QMessageBox::Ok);
        mb.show();
        QTest::qWait(20);
        const QPixmap back = surface_->grab();
        // Offscreen windows have no frame: draw the box's title bar with its caption.
        const QPixmap client = mb.grab();
        const int bar = mb.fontMetrics().height() + 6;
        QPixmap front(client.width(), client.height() + bar);
        front.fill(QColor(0, 0, 128));
        {
            QPainter t(&front);
            t.drawPixmap(0, bar, client);
            t.setPen(Qt::white);
            t.drawText(QRect(6, 0, front.width() - 12, bar), Qt::AlignVCenter | Qt::AlignLeft,
                       mb.windowTitle());
        }
        QPixmap shot(std::max(back.width(), front.width()), std::max(back.height(), front.height()));
        shot.fill(Qt::darkGray);
        QPainter p(&shot);
        p.drawPixmap(0, 0, back);
        p.drawPixmap((shot.width() - front.width()) / 2, (shot.height() - front.height()) / 2, front);
        p.setPen(Qt::black);
        p.drawRect(QRect((shot.width() - front.width()) / 2, (shot.height() - front.height()) / 2,
                         front.width() - 1, front.height() - 1));
        p.end();
        Save(shot, "message-box");
        mb.close();
    };
    ExpectBox("Quorvel Error|Stack too short to swap");
    QTest::mouseClick(button(K::KeySwap), Qt::LeftButton);
}

} // namespace
