// What every window test on the Qt backend needs: waiting for the event loop, letting flashes
// end, answering message boxes without a modal loop, a point on a scroll bar's part, and
// screenshots for a person to look at. The tests' main (qt_test_main.cpp) prepares the process
// and starts the application on Qt's offscreen platform unless another is asked for.
#pragma once

#include "platform/qt/qt_platform.h"

#include <QPalette>
#include <QPoint>
#include <QStyle>
#include <QTest>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QImage;
class QMenu;
class QRect;
class QScrollBar;
class QWidget;

namespace platform::testing {

// Waits for a condition the event loop brings about; false after a generous bound instead of
// hanging. No claim is made about how long it took.
template <class F> bool waitFor(F&& done, int boundMs = 10000) {
    for (int waited = 0; waited < boundMs && !done(); waited += 10) {
        QTest::qWait(10);
    }
    return done();
}

// What the event loop does between two user actions: runs what was queued and deletes what
// was deleted later (processEvents outside a running loop never does the latter).
void turnEventLoop();

// Waits until every flash is over and the input it held back has been handled; false when a
// flash never ended.
bool settle(QtPlatform& platform);

// The message boxes a test expects, answered at once: installed as the platform's presenter.
// Boxes announced with expect() ("caption|text") must come in that order. A box that comes
// while none is announced fails the test at once (Unexpected::Fail), or waits to be claimed
// with take() (Unexpected::Keep). verify() (at the end of a test) fails for announced boxes
// that never came and for boxes nobody claimed.
class ExpectedBoxes {
  public:
    enum class Unexpected : std::uint8_t { Keep, Fail };
    explicit ExpectedBoxes(QtPlatform& platform, Unexpected unexpected = Unexpected::Keep);
    ~ExpectedBoxes();
    ExpectedBoxes(const ExpectedBoxes&) = delete;
    ExpectedBoxes& operator=(const ExpectedBoxes&) = delete;

    void expect(std::string captionAndText) { expected_.push_back(std::move(captionAndText)); }
    // Runs for every box while it is up, before it is matched.
    void onBox(std::function<void(const BoxInfo&)> hook) { hook_ = std::move(hook); }
    // The boxes that came unannounced since the last take().
    std::vector<BoxInfo> take();
    // Every box so far, in order.
    const std::vector<BoxInfo>& all() const { return all_; }
    void verify();

  private:
    void present(const BoxInfo& box);

    QtPlatform& platform_;
    Unexpected unexpected_;
    std::deque<std::string> expected_;
    std::vector<BoxInfo> all_;
    std::vector<BoxInfo> unclaimed_;
    std::function<void(const BoxInfo&)> hook_;
};

// Clicks a key at `target` as a keyboard layout sends it: Qt's key, the text it types and its
// modifiers. The German layout's keypad decimal key is Key_Comma, ",", with the keypad modifier.
void clickLayoutKey(QWidget* target, Qt::Key key, const char* text, Qt::KeyboardModifiers mods);
// Types keypad 1, then `key`, then keypad 5 at `target`, running `afterEach` after every key: a
// number with `key` as its decimal key.
void typeKeypadNumber(QWidget* target, Qt::Key key, const char* text, Qt::KeyboardModifiers mods,
                      const std::function<void()>& afterEach);

// A point inside a part of a scroll bar, in the bar's own coordinates.
QPoint scrollBarPoint(QScrollBar* bar, QStyle::SubControl part);

// Opens the edit menu of a control as a right click does; the menu on screen, or none.
QMenu* openEditMenu(QtPlatform& platform, Window& window, ControlId id);

// Saves the widget as it is drawn to <build>/screenshots/NAME.png; false when it cannot.
bool saveScreenshot(QWidget* widget, const QString& name);
// The folder the screenshots go to.
QString screenshotDir();
// NAME as this run's screenshot of it is called: NAME@2x in a run at scale 2
// (QT_SCALE_FACTOR=2), so the runs at each scale keep their own files.
QString screenshotName(const QString& name);
// The run's scale factor as a file-name suffix: "x1", "x1_5", "x2" (QT_SCALE_FACTOR).
QString scaleName();

// The sides of `frame`'s outline ("left", "top", "right", "bottom") that its window's picture
// does not show whole: a side shows when one line of device pixels just inside the frame's
// rectangle stands out from the window's background along nearly all of its length.
std::vector<std::string> missingFrameSides(QWidget* frame);

// What of the top-level `window` lies outside the available area of its screen: "frame" when
// its frame does, and each visible control that does, by class and place; empty when all of it
// is in reach.
std::vector<std::string> outsideScreen(QWidget* window);

// The captions and static texts of the top-level `window` that its controls cut off: a button's
// caption wider than the room its style gives the caption, a static text whose wrapped lines
// take more room than the control has. Each by class and text, with the room needed and had.
std::vector<std::string> clippedTexts(QWidget* window);

// A dark palette, as a dark desktop theme gives, for the looks that must hold under one.
QPalette darkPalette();

// What a picture shows, for tests that look at one: the rows of `rect` (in the image's pixels)
// that hold ink, anything clearly apart from the rectangle's commonest colour, as runs of rows
// [first, end). Lines of text with room between them are one run each.
std::vector<std::pair<int, int>> inkRows(const QImage& image, const QRect& rect);
// `rect` of the widget in the pixels of its grab() (device pixels), the part each pixel of
// which lies wholly inside it.
QRect devicePixels(const QWidget* widget, const QRect& rect);

} // namespace platform::testing
