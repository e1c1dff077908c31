// range-extents-bench: what the range queries of assistive technology cost on a full stack
// display (18 lines), on Qt's offscreen platform. Prints, in milliseconds:
//   - the answer we give over AT-SPI: GetRangeExtents(0, 2147483647), one line's, the whole text's;
//   - what Qt 6.4's bridge would spend on GetRangeExtents(0, 2147483647) by itself: characterRect
//     of every offset up to 2147483647 (only the first ones lie in the text);
//   - characterRect of every offset of the text, the layout kept, and laid out afresh each time
//     (the text changed between the calls).
// Usage: range-extents-bench [ROUNDS]   (rounds of the short measures, default 1000)
#include "platform/qt/accessibility/qt_range_extents.h"
#include "platform/qt/qt_platform.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using namespace platform;

constexpr ControlTemplate kControls[] = {
    {ControlKind::StaticLeft, 401, "", 130, 8, 80, 144, kBorder | kGroup},
};
constexpr DialogTemplate kWindow{"RANGE",  "Range", 8, 25, 290, 167, kCaption | kVisible, DialogFont::System,
                                 kControls};

class Quiet final : public WindowHandler {};

double millis(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    QtPlatform platform;
    Quiet handler;
    Window& w = platform.createWindow(kWindow, handler, {});
    std::string stack;
    for (int i = 0; i < 18; ++i) {
        stack += "-1.00000000e+003\n";
    }
    w.setText(401, stack);
    QCoreApplication::processEvents();
    QAccessibleTextInterface* t =
        QAccessible::queryAccessibleInterface(platform.control(w, 401))->textInterface();
    const int n = t->characterCount();
    QElapsedTimer clock;

    clock.start();
    QRect all;
    for (int r = 0; r < rounds; ++r) {
        all = rangeExtents(t, 0, std::numeric_limits<int>::max());
    }
    std::printf("our GetRangeExtents(0, 2147483647): %.4f ms (%d x %d at %d,%d)\n", millis(clock) / rounds,
                all.width(), all.height(), all.x(), all.y());
    clock.start();
    for (int r = 0; r < rounds; ++r) {
        all = rangeExtents(t, 17, 34);
    }
    std::printf("our GetRangeExtents of one line: %.4f ms (height %d)\n", millis(clock) / rounds,
                all.height());

    clock.start();
    QRect qt = t->characterRect(0);
    for (int i = 1; i < std::numeric_limits<int>::max(); ++i) {
        qt |= t->characterRect(i);
    }
    std::printf("Qt's own loop for GetRangeExtents(0, 2147483647): %.0f ms\n", millis(clock));

    clock.start();
    for (int r = 0; r < rounds / 10 + 1; ++r) {
        for (int i = 0; i < n; ++i) {
            t->characterRect(i);
        }
    }
    std::printf("characterRect of all %d offsets, layout kept: %.3f ms\n", n,
                millis(clock) / (rounds / 10 + 1));
    clock.start();
    const int fresh = 20;
    for (int r = 0; r < fresh; ++r) {
        for (int i = 0; i < n; ++i) {
            w.setText(401, i % 2 == 0 ? stack : stack + "1.\n");
            t->characterRect(i);
        }
    }
    std::printf("characterRect of all %d offsets, laid out afresh each time: %.1f ms\n", n,
                millis(clock) / fresh);
    return 0;
}
