// ZORBEL's window as a user sees and handles it on Qt's offscreen platform, at the scale
// factor of the run (QT_SCALE_FACTOR) and under a dark palette: the focus mark after a click,
// the full stack display, and the mouse wheel over the stack display. Screenshots are named
// after the scale.
#include "zorbel/window/tests/qt_fixture.h"

#include "platform/qt/controls/qt_controls.h"
#include "platform/qt/controls/qt_static_text.h"
#include "platform/qt/windows/qt_help.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zorbel::window::testing {
namespace {

class QtCalcLook : public QtCalcTest {
  protected:
    void TearDown() override {
        QtCalcTest::TearDown();
        QApplication::setPalette(QPalette());
    }

    void Save(const QString& name) {
        QDir().mkpath(QStringLiteral(ZORBEL_SCREENSHOT_DIR));
        const QString path = QStringLiteral(ZORBEL_SCREENSHOT_DIR "/") + name + QLatin1Char('-') +
                             platform::testing::scaleName() + QStringLiteral(".png");
        EXPECT_TRUE(surface_->grab().save(path)) << path.toStdString();
    }

    // Twenty values: the display's 18 lines are full and two lie below them.
    void FillStack() {
        for (const char* value :
             {"1 7",       "2",       "3 . 2 5", "1 n e 1 0", "2 5 5", "6 5 5 3 5", ". 7 5 n",
              "1 2 3",     "1 e 2 0", ". 0 0 1", "4 2",       "7 . 5", "3 n",       "1 0 0 0",
              "9 9 . 9 9", "6",       "8",       "1 e 5 n",   "3 1",   "1 0 0"})
            Input(std::string(value) + " Enter");
    }

    // A click on Clear leaves the focus there: its mark shows, and goes when the focus goes.
    void ExpectFocusMarkOnClear() {
        QTest::mouseClick(button(K::KeyClearStack), Qt::LeftButton);
        WaitFlashes();
        ASSERT_EQ(QApplication::focusWidget(), button(K::KeyClearStack));
        const QImage marked = button(K::KeyClearStack)->grab().toImage();
        win().focusWindow();
        EXPECT_NE(marked, button(K::KeyClearStack)->grab().toImage()) << "the focused button shows no mark";
        QTest::mouseClick(button(K::KeyClearStack), Qt::LeftButton);
        WaitFlashes();
    }

    // One notch of the wheel over `w`, down (negative) or up.
    void Wheel(QWidget* w, int notches) {
        const QPointF at = QPointF(w->rect().center());
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        WaitFlashes();
    }
};

TEST_F(QtCalcLook, TheFullStackAndTheFocusMark) {
    FillStack();
    ExpectFocusMarkOnClear(); // Clear empties the stack...
    FillStack();              // ...so fill it again for the picture
    QTest::mouseClick(button(kSci), Qt::LeftButton);
    QTest::mouseClick(button(kDec), Qt::LeftButton);
    QTest::mouseClick(button(K::KeyDupe), Qt::LeftButton); // the focus rests on it
    Input("Left");
    const std::string stack = Stack();
    ASSERT_GE(std::count(stack.begin(), stack.end(), '\n'), 18) << "the display is full";
    Save(QStringLiteral("zorbel-stack-focus"));
}

TEST_F(QtCalcLook, UnderADarkPalette) {
    QApplication::setPalette(platform::testing::darkPalette());
    QtCalcTest::TearDown(); // start again under the new palette
    SetUp();
    FillStack();
    QTest::mouseClick(button(kSci), Qt::LeftButton);
    WaitFlashes();
    Save(QStringLiteral("zorbel-dark"));
    ExpectFocusMarkOnClear();
}

// Every frame shows its four sides, and the lowest buttons keep below them the margin the
// template gives them (2 of its 167 units of height), at the scale of the run.
TEST_F(QtCalcLook, EveryFrameIsWholeAndTheLowestButtonsKeepTheirMargin) {
    std::vector<QWidget*> frames = {control(kLilStat), control(kBigStat), control(res::kBaseGroup)};
    for (QFrame* f : surface_->findChildren<QFrame*>())
        if (f->metaObject() == &QFrame::staticMetaObject)
            frames.push_back(f); // the black frame round the keypad
    ASSERT_EQ(frames.size(), 4u);
    for (QWidget* frame : frames) {
        ASSERT_NE(frame, nullptr);
        SCOPED_TRACE(frame->metaObject()->className());
        EXPECT_EQ(platform::testing::missingFrameSides(frame), std::vector<std::string>{})
            << "at " << frame->x() << ", " << frame->y();
    }

    const QImage picture = surface_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = picture.devicePixelRatio();
    const double unitY = QFontMetrics(surface_->font()).height() / 8.0;
    // The template's 2 units, rounded to whole pixels as any length of the layout is.
    const int margin = static_cast<int>(std::floor(static_cast<double>(std::lround(2 * unitY)) * dpr));
    const int background = qGray(surface_->palette().color(QPalette::Window).rgb());
    for (int id : {32, 33}) { // "^" and "1/x"
        SCOPED_TRACE(id);
        QWidget* b = control(id);
        ASSERT_NE(b, nullptr);
        // Rows of plain window from the window's bottom up to the button's lowest ink.
        const int x0 = static_cast<int>(std::ceil(b->x() * dpr)) + 2;
        const int x1 = static_cast<int>(std::floor((b->x() + b->width()) * dpr)) - 2;
        int plain = 0;
        for (int y = picture.height() - 1; y >= 0; --y, ++plain) {
            bool ink = false;
            for (int x = x0; x < x1 && !ink; ++x)
                ink = std::abs(qGray(picture.pixel(x, y)) - background) > 24;
            if (ink)
                break;
        }
        EXPECT_GE(plain, margin) << "the button almost touches the window's bottom edge";
    }
    Save(QStringLiteral("zorbel-window"));
}

// Both displays are on the Tab ring and show the focus mark while they have the focus, under a
// light and a dark palette; the entry display has the focus at start.
TEST_F(QtCalcLook, TheDisplaysShowTheFocusMark) {
    struct Case {
        const char* name;
        bool dark;
    };
    for (const Case& c : {
             Case{"light", false},
             Case{"dark",  true }
    }) {
        SCOPED_TRACE(c.name);
        QApplication::setPalette(c.dark ? platform::testing::darkPalette() : QPalette());
        QtCalcTest::TearDown(); // start again under the palette
        SetUp();
        Input("4 2 Enter 7 Enter 1 . 5");
        ASSERT_EQ(QApplication::focusWidget(), control(kLilStat)) << "the entry display starts";
        const QImage entryMarked = control(kLilStat)->grab().toImage();
        Save(QStringLiteral("zorbel-entry-focus-") + QLatin1String(c.name));
        Input("BackTab");
        ASSERT_EQ(QApplication::focusWidget(), control(kBigStat));
        const QImage stackMarked = control(kBigStat)->grab().toImage();
        Save(QStringLiteral("zorbel-stack-display-focus-") + QLatin1String(c.name));
        EXPECT_NE(control(kLilStat)->grab().toImage(), entryMarked) << "the entry's mark stayed";
        Input("Tab");
        EXPECT_NE(control(kBigStat)->grab().toImage(), stackMarked) << "the stack's mark stayed";
        EXPECT_EQ(control(kLilStat)->grab().toImage(), entryMarked) << "the entry's mark is back";
    }
}

// A pasted number longer than the entry display stays on its one line and shows its end, what
// was typed last, after an ellipsis; the whole text is its accessible value and its tooltip.
TEST_F(QtCalcLook, ALongPastedNumberShowsItsEndOnOneLine) {
    const std::string eighty = "1" + std::string(79, '0');
    const char* const texts[] = {"0.33333333333333331", "1234567890123456789", eighty.c_str()};
    auto* entry = dynamic_cast<platform::StaticText*>(control(kLilStat));
    ASSERT_NE(entry, nullptr);
    const QFontMetrics fm(entry->font());
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Input("C");
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
        WaitFlashes();
        ASSERT_EQ(Entry(), text);

        // What it draws: the end of the text after an ellipsis, on one line that fits.
        const QString drawn = entry->drawnText();
        ASSERT_TRUE(drawn.startsWith(QChar(0x2026))) << drawn.toStdString();
        EXPECT_TRUE(QString::fromLatin1(text).endsWith(drawn.mid(1))) << drawn.toStdString();
        EXPECT_GE(drawn.size(), 8) << "hardly any digits show";
        EXPECT_LE(fm.horizontalAdvance(drawn), entry->textBox().width());
        // The picture: ink only in the rows of one line, none in the second line's place (the
        // focus mark aside).
        win().focusWindow();
        const QImage shot = entry->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double dpr = shot.devicePixelRatio();
        const QRect box = entry->textBox();
        const int background = qGray(shot.pixel(static_cast<int>(box.right() * dpr) - 1,
                                                static_cast<int>((box.top() + fm.height()) * dpr)));
        int inkBelow = 0, inkInLine = 0;
        for (int y = static_cast<int>(box.top() * dpr); y < static_cast<int>((box.bottom() + 1) * dpr) - 1;
             ++y)
            for (int x = static_cast<int>(std::ceil(box.left() * dpr));
                 x < static_cast<int>(box.right() * dpr); ++x)
                if (std::abs(qGray(shot.pixel(x, y)) - background) > 80)
                    ++(y < (box.top() + fm.height()) * dpr ? inkInLine : inkBelow);
        EXPECT_GT(inkInLine, 0);
        EXPECT_EQ(inkBelow, 0) << "a second line shows";

        // The whole text to assistive technology, and as the tooltip.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(entry);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), text);
        // Its characters where they are drawn: the cut-off ones nowhere, the last at the end.
        QAccessibleTextInterface* chars = iface->textInterface();
        ASSERT_NE(chars, nullptr);
        const int n = static_cast<int>(std::strlen(text));
        EXPECT_TRUE(chars->characterRect(0).isEmpty());
        const QRect last = chars->characterRect(n - 1);
        EXPECT_FALSE(last.isEmpty());
        EXPECT_TRUE(QRect(entry->mapToGlobal(box.topLeft()), box.size()).contains(last.center()));
        QHelpEvent tip(QEvent::ToolTip, entry->rect().center(), entry->mapToGlobal(entry->rect().center()));
        QApplication::sendEvent(entry, &tip);
        EXPECT_EQ(QToolTip::text().toStdString(), text);
        QToolTip::hideText();
        ASSERT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
        Save(QStringLiteral("zorbel-long-entry-%1").arg(static_cast<int>(std::strlen(text))));
    }
    // A number that fits shows whole and has no tooltip of its own.
    Input("C 1 2 . 5");
    EXPECT_EQ(entry->drawnText(), QStringLiteral("12.5"));
    QHelpEvent tip(QEvent::ToolTip, entry->rect().center(), entry->mapToGlobal(entry->rect().center()));
    QApplication::sendEvent(entry, &tip);
    EXPECT_FALSE(QToolTip::isVisible());
}

// The whole window lies on the screen at any scale: too large for it, it is drawn smaller.
TEST_F(QtCalcLook, TheWindowFitsTheScreen) {
    EXPECT_EQ(platform::testing::outsideScreen(surface_), std::vector<std::string>{});
    Save(QStringLiteral("zorbel-fit"));
}

// The help window opens on the calculator's screen at a size that fits it, and its table
// headers are readable under a light and a dark palette (4.5:1 at least).
TEST_F(QtCalcLook, TheHelpWindowFitsAndItsHeadersAreReadable) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? platform::testing::darkPalette() : QPalette());
        QtCalcTest::TearDown();
        SetUp();
        Input("h");
        QTextBrowser* viewer = platform_->helpViewer("zorbel.hlp");
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        const QRect room = surface_->screen()->availableGeometry();
        EXPECT_TRUE(room.contains(viewer->frameGeometry()))
            << "help window " << viewer->frameGeometry().height() << " high on " << room.height();
        EXPECT_LE(viewer->height(), 600);
        int headers = 0;
        for (QTextFrame* frame : viewer->document()->rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (table == nullptr)
                continue;
            const QTextTableCell cell = table->cellAt(0, 0);
            const QBrush bg = cell.format().background();
            QColor text = cell.firstCursorPosition().charFormat().foreground().color();
            if (cell.firstCursorPosition().charFormat().foreground().style() == Qt::NoBrush)
                text = viewer->palette().color(QPalette::Text);
            ASSERT_NE(bg.style(), Qt::NoBrush) << "a header shows as a band";
            EXPECT_GE(platform::contrastRatio(text, bg.color()), 4.5)
                << text.name().toStdString() << " on " << bg.color().name().toStdString();
            ++headers;
        }
        EXPECT_GE(headers, 5) << "the page's tables";
        QDir().mkpath(QStringLiteral(ZORBEL_SCREENSHOT_DIR));
        EXPECT_TRUE(viewer->grab().save(QStringLiteral(ZORBEL_SCREENSHOT_DIR "/zorbel-help-") +
                                        QLatin1String(dark ? "dark-" : "light-") +
                                        platform::testing::scaleName() + QStringLiteral(".png")));
        viewer->close();
    }
}

struct Seen {
    int bar;
    int sp;
    std::string stack;
    bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "bar " << s.bar << ", sp " << s.sp << ", stack \"" << s.stack.substr(0, 24) << "...\"";
}

TEST_F(QtCalcLook, TheWheelOverTheStackDisplayMovesTheViewAsOverTheBar) {
    for (const char* value : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1 0", "1 1", "1 2"})
        Input(std::string(value) + " Enter");
    QWidget* display = control(kBigStat);
    ASSERT_NE(display, nullptr);
    // Down three times, then up past the top: the bar's end is handled as the bar does it.
    const int notches[] = {-1, -1, -2, 1, 1, 1, 1, -40, -1};
    std::vector<Seen> overBar, overDisplay;
    for (QWidget* target : {static_cast<QWidget*>(bar()), display}) {
        std::vector<Seen>& seen = target == display ? overDisplay : overBar;
        bar()->setValue(0);
        Input("Up"); // the view follows the bar at 0
        for (int n : notches) {
            Wheel(target, n);
            seen.push_back({bar()->value(), app_->MainWindow()->sp, Stack()});
        }
    }
    ASSERT_EQ(overBar.size(), overDisplay.size());
    EXPECT_EQ(overBar[0].bar, 3) << "three lines a notch";
    EXPECT_EQ(overBar[0].sp, 3);
    for (std::size_t i = 0; i < overBar.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(overDisplay[i], overBar[i]);
    }
}

} // namespace
} // namespace zorbel::window::testing
