// What the Qt backend's controls look like, read from their pixels on Qt's offscreen platform:
// the focus mark, the radio indicator under light and dark palettes, and the lines of a framed
// display. Run at each scale factor the build registers (QT_SCALE_FACTOR); the screenshots are
// named after the scale.
#include "platform/qt/qt_platform.h"
#include "platform/qt/testing/qt_test_support.h"
#include "platform/testing/handler_recorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// clang-format off
//  kind                           id    text      x    y   cx   cy  style
constexpr ControlTemplate kControls[] = {
    {ControlKind::AutoRadioButton,  75, "DEC",      4, 112,  25,  12, kTabStop | kGroup},
    {ControlKind::AutoRadioButton,  77, "SCI",      4, 126,  22,  12, kNoStyle},
    {ControlKind::PushButton,       10, "Clear",   97, 104,  28,  11, kTabStop | kGroup},
    {ControlKind::PushButton,       55, "7",       16,  45,  14,  12, kTabStop},
    {ControlKind::RadioButton,     101, "Kilometers", 130, 154,  64,  12, kGroup},
    {ControlKind::StaticLeft,      401, "",       130,   8,  80, 144, kBorder | kGroup},
    {ControlKind::GroupBox,         74, "",         2, 105,  31,  52, kGroup},
};
// clang-format on

constexpr DialogTemplate kMain{
    "LOOK",   "The Look", 8, 25, 290, 170, kCaption | kSysMenu | kMinimizeBox | kVisible, DialogFont::System,
    kControls};

// The three kinds of frame at places whose edges fall on whole, half and other fractions of a
// device pixel at the scales a desktop uses.
// clang-format off
//  kind                        id   text  x    y   cx  cy  style
constexpr ControlTemplate kFrameControls[] = {
    {ControlKind::BlackFrame,   501, "",   3,   3,  30, 20, kNoStyle},
    {ControlKind::BlackFrame,   502, "",  36,   4,  31, 21, kNoStyle},
    {ControlKind::BlackFrame,   503, "",  70,   5,  29, 19, kNoStyle},
    {ControlKind::GroupBox,     511, "",   3,  30,  30, 20, kNoStyle},
    {ControlKind::GroupBox,     512, "",  37,  31,  31, 21, kNoStyle},
    {ControlKind::GroupBox,     513, "",  71,  33,  29, 19, kNoStyle},
    {ControlKind::StaticLeft,   521, "",   4,  60,  30, 20, kBorder},
    {ControlKind::StaticLeft,   522, "",  38,  61,  31, 21, kBorder},
    {ControlKind::StaticLeft,   523, "",  73,  62,  29, 19, kBorder},
};
// clang-format on

constexpr DialogTemplate kFrames{
    "FRAMES", "Frames", 8, 25, 110, 90, kCaption | kSysMenu | kVisible, DialogFont::System, kFrameControls};

void save(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(ZORBEL_SCREENSHOT_DIR));
    const QString path = QStringLiteral(ZORBEL_SCREENSHOT_DIR "/") + name + QLatin1Char('-') +
                         testing::scaleName() + QStringLiteral(".png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// WCAG's relative luminance and contrast ratio.
double luminance(QColor c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(QColor a, QColor b) {
    double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

class QtLook : public ::testing::Test {
  protected:
    void TearDown() override {
        if (window_) {
            window_->destroy();
        }
        QApplication::setPalette(QPalette());
    }

    Window& open(const QPalette& palette = QPalette()) {
        QApplication::setPalette(palette);
        Window& w = platform_.createWindow(kMain, handler_);
        window_ = &w;
        QWidget* top = platform_.widget(w);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        return w;
    }

    QWidget* control(ControlId id) { return platform_.control(*window_, id); }
    static QImage shot(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QtPlatform platform_;
    testing::Log log_;
    testing::Recorder handler_{log_, "look"};
    Window* window_ = nullptr;
};

// ---- the focus mark ----

TEST_F(QtLook, TheFocusedButtonShowsAMarkAfterAClickAsAfterTab) {
    Window& w = open();
    for (ControlId id : {10, 55, 75}) {
        SCOPED_TRACE(id);
        QWidget* b = control(id);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), b) << "a click leaves the focus on the button";
        const QImage clicked = shot(b);
        // The mouse still rests on the button; only the focus differs.
        w.focusWindow();
        EXPECT_NE(clicked, shot(b)) << "no focus mark after a click";
    }
    // Tab from the window to the first tab stop, then on to the next.
    w.focusWindow();
    QWidget* first = control(75);
    const QImage plain = shot(first);
    QTest::keyClick(platform_.widget(w), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_NE(shot(first), plain) << "no focus mark after Tab";
    if (HasFailure()) {
        return;
    }
    save(platform_.widget(w)->grab().toImage(), QStringLiteral("look-focus"));
}

TEST_F(QtLook, TheFocusMarkIsDrawnInTheTextColourOfEachPalette) {
    for (const QPalette& palette : {QPalette(), testing::darkPalette()}) {
        SCOPED_TRACE(palette.color(QPalette::Window).name().toStdString());
        Window& w = open(palette);
        QWidget* b = control(10);
        w.focusControl(10);
        ASSERT_EQ(QApplication::focusWidget(), b);
        const QImage focused = shot(b);
        w.focusWindow();
        const QImage plain = shot(b);
        ASSERT_EQ(focused.size(), plain.size());
        // The pixels the mark adds stand out against the button's face.
        const QColor face = plain.pixelColor(plain.width() / 2, plain.height() / 2 - plain.height() / 4 + 1);
        double best = 1;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) != plain.pixel(x, y)) {
                    best = std::max(best, contrast(focused.pixelColor(x, y), face));
                }
            }
        }
        EXPECT_GE(best, 3.0) << "the focus mark hardly shows";
        w.destroy();
        window_ = nullptr;
    }
}

// ---- radio buttons under light and dark palettes ----

struct Indicator {
    double ring = 1; // the best contrast of the indicator's outline against the window
    double dot = 1;  // the contrast between the checked and the unchecked centre
};

Indicator measure(QRadioButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QRect box = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b);
    const QColor window = b->palette().color(QPalette::Window);
    Indicator m;
    b->setChecked(false);
    const QImage off = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    b->setChecked(true);
    const QImage on = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = off.devicePixelRatio();
    const QRect px(QPoint(int(box.left() * dpr), int(box.top() * dpr)),
                   QPoint(int((box.right() + 1) * dpr) - 1, int((box.bottom() + 1) * dpr) - 1));
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            m.ring = std::max(m.ring, contrast(off.pixelColor(x, y), window));
        }
    }
    const QPoint c = px.center();
    m.dot = contrast(on.pixelColor(c), off.pixelColor(c));
    return m;
}

TEST_F(QtLook, RadioButtonsStandOutUnderLightAndDarkPalettes) {
    struct Case {
        const char* name;
        QPalette palette;
    };
    const Case cases[] = {
        {"light", QPalette()            },
        {"dark",  testing::darkPalette()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window& w = open(c.palette);
        for (ControlId id : {75, 101}) {
            SCOPED_TRACE(id);
            auto* b = qobject_cast<QRadioButton*>(control(id));
            ASSERT_NE(b, nullptr);
            const Indicator m = measure(b);
            EXPECT_GE(m.ring, 3.0) << "the circle hardly shows against the window";
            EXPECT_GE(m.dot, 3.0) << "the checked dot hardly shows";
        }
        w.checkRadioButton(75, 77, 75);
        w.checkRadioButton(101, 101, 101);
        w.focusControl(10);
        save(platform_.widget(w)->grab().toImage(), QStringLiteral("look-") + QLatin1String(c.name));
        w.destroy();
        window_ = nullptr;
    }
}

// ---- the lines of a framed display ----

// Rows of `image` (device pixels) in the columns [x0, x1) that hold ink darker than the
// background by a clear step, from y0 to y1 (exclusive).
int inkRows(const QImage& image, int x0, int x1, int y0, int y1) {
    const QColor back = image.pixelColor(x1 - 1, y0);
    int rows = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (std::abs(qGray(image.pixel(x, y)) - qGray(back.rgb())) > 60) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(QtLook, AFramedDisplayShowsEveryLineItIsMadeForWhole) {
    Window& w = open();
    auto* label = qobject_cast<QLabel*>(control(401));
    ASSERT_NE(label, nullptr);
    const QFontMetrics fm(label->font());
    ASSERT_EQ(label->height(), 18 * fm.height()) << "the template makes it 18 font heights tall";

    // The reference: the same text drawn with room to spare.
    const QString sample = QStringLiteral("g|(j");
    const double dpr = label->devicePixelRatioF();
    QImage free(QSize(int(label->width() * dpr), int(fm.height() * 3 * dpr)), QImage::Format_RGB32);
    free.setDevicePixelRatio(dpr);
    free.fill(Qt::white);
    {
        QPainter p(&free);
        p.setFont(label->font());
        p.setPen(Qt::black);
        p.drawText(QRect(2, fm.height(), label->width() - 4, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                   sample);
    }
    const int xEnd = int((fm.horizontalAdvance(sample) + 4) * dpr);
    const int whole = inkRows(free, 0, xEnd, 0, free.height());
    ASSERT_GT(whole, 0);

    QString text;
    for (int i = 0; i < 17; ++i) {
        text += QStringLiteral("\n");
    }
    w.setText(401, (text + sample + QStringLiteral("\n")).toStdString());
    const QImage last = shot(label);
    // Inside the border only; the border's own rows are no ink of the text.
    const int inner0 = int(std::ceil(1 * dpr)), inner1 = int(std::floor((label->height() - 1) * dpr));
    EXPECT_GE(inkRows(last, inner0, std::min(xEnd + inner0, last.width() - inner0), inner0, inner1),
              whole - 1)
        << "the 18th line is cut by the frame";

    // Eighteen full lines, for the screenshot.
    QString full;
    for (int i = 1; i <= 18; ++i) {
        full += QStringLiteral("%1 g|(j\n").arg(i);
    }
    w.setText(401, full.toStdString());
    save(shot(label), QStringLiteral("look-18-lines"));
}

// A rectangle a few pixels short of its whole lines (dialog units rounded down at some scale)
// still shows every line it is made for, the last one whole. Digits, whose ink does not reach
// into the next line's.
TEST_F(QtLook, AFramedDisplayALittleShortStillShowsEveryLine) {
    Window& w = open();
    auto* label = qobject_cast<QLabel*>(control(401));
    ASSERT_NE(label, nullptr);
    const int h = label->fontMetrics().height();
    QString full;
    for (int i = 0; i < 18; ++i) {
        full += QStringLiteral("8\n");
    }
    w.setText(401, full.toStdString());
    for (const int shortBy : {0, 1, 2, 3, h / 5}) {
        SCOPED_TRACE(shortBy);
        label->resize(label->width(), 18 * h - shortBy);
        const QImage image = shot(label);
        const QRect inner = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                           -label->margin());
        const auto lines = testing::inkRows(image, testing::devicePixels(label, inner));
        ASSERT_EQ(lines.size(), 18u) << "every line shown, none run into another";
        // Each line rounds to its own pixel.
        EXPECT_NEAR(lines.back().second - lines.back().first, lines.front().second - lines.front().first, 1)
            << "the last line is cut";
    }
}

// ---- frames ----

TEST_F(QtLook, EveryFrameShowsItsFourSidesWhereverItStands) {
    const struct {
        const char* shot;
        QPalette palette;
    } cases[] = {
        {"look-frames",      QPalette()            },
        {"look-frames-dark", testing::darkPalette()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        QApplication::setPalette(c.palette);
        Window& w = platform_.createWindow(kFrames, handler_);
        window_ = &w;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(platform_.widget(w)));
        for (const ControlTemplate& t : kFrameControls) {
            SCOPED_TRACE(t.id);
            QWidget* frame = control(t.id);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(testing::missingFrameSides(frame), std::vector<std::string>{})
                << "at " << frame->x() << ", " << frame->y();
        }
        save(platform_.widget(w)->grab().toImage(), QString::fromLatin1(c.shot));
        w.destroy();
        window_ = nullptr;
    }
}

// ---- message boxes ----

// Shows each box for real (no presenter) and measures it while it is up.
TEST_F(QtLook, AMessageBoxIsWideEnoughForItsWholeCaption) {
    Window& w = open();
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    title.setPointSizeF(std::max(title.pointSizeF(), QApplication::font().pointSizeF()));
    const QFontMetrics fm(title);
    struct Box {
        const char* caption;
        const char* text;
    };
    const Box boxes[] = {
        {"Quorvel Error",              "Stack full.\nLeaving as is."                           },
        {"Calculator Math Error Trap", "sqrt: DOMAIN error"                                    },
        {"Target Heart Rate:",         "138 to 151 beats per minute (23 to 25 per 10 seconds)."},
    };
    int widths[3] = {};
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        const Box& b = boxes[i];
        SCOPED_TRACE(b.caption);
        QImage picture;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no box up";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
            widths[i] = box->width();
            picture = box->grab().toImage();
            box->accept();
        });
        platform_.messageBox(i == 2 ? &w : nullptr, b.text, b.caption);
        // The caption with a character's space on either side, and the title bar's window menu
        // and three buttons, each a square as tall as the bar: a line and a half of the title
        // font and the padding above and below it.
        const int bar = fm.height() * 3 / 2 + 4;
        const int needed =
            fm.horizontalAdvance(QString::fromLatin1(b.caption)) + 2 * fm.averageCharWidth() + 4 * bar;
        EXPECT_GE(widths[i], needed) << "the window manager would cut the caption";
        if (!picture.isNull()) {
            save(picture, QStringLiteral("look-box-%1").arg(i));
        }
    }
    EXPECT_NE(widths[0], widths[1]) << "the two kinds of box differ at a glance";
}

// A box lies wholly on the screen at any scale, over its owner or alone.
TEST_F(QtLook, AMessageBoxFitsTheScreen) {
    Window& w = open();
    const char* const texts[][2] = {
        {"Calculator Math Error Trap", "Would cause digit loss.\nLeaving number unchanged."    },
        {"Target Heart Rate:",         "138 to 151 beats per minute (23 to 25 per 10 seconds)."},
    };
    for (Window* owner : {&w, static_cast<Window*>(nullptr)}) {
        for (const auto& [caption, text] : texts) {
            SCOPED_TRACE(caption);
            std::vector<std::string> outside = {"no box up"};
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
                    outside = testing::outsideScreen(box);
                    box->accept();
                }
            });
            platform_.messageBox(owner, text, caption);
            EXPECT_EQ(outside, std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace platform
