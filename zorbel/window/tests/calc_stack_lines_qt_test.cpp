// Where the stack display's 18 lines stand, measured from its pixels at the scale factor of the
// run (QT_SCALE_FACTOR): with the display full of one value, every line draws the same ink, so
// the first line (whose place no pitch moves) shows where the ink sits in a line's box, and the
// last line's box must end at the display's inner bottom.
#include "zorbel/window/tests/qt_fixture.h"

#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zorbel::window::testing {
namespace {

// The rows of `image` (device pixels) from `top` to `bottom` that hold anything but the
// background, as runs [first, end).
std::vector<std::pair<int, int>> InkRuns(const QImage& image, QRect columns, int top, int bottom) {
    std::map<QRgb, int> count;
    for (int y = top; y < bottom; ++y)
        for (int x = columns.left(); x <= columns.right(); ++x)
            ++count[image.pixel(x, y)];
    const QRgb background = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    auto ink = [&](int y) {
        for (int x = columns.left(); x <= columns.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qGray(p) - qGray(background)) > 48)
                return true;
        }
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    for (int y = top; y < bottom; ++y) {
        if (!ink(y))
            continue;
        if (!runs.empty() && runs.back().second == y)
            runs.back().second = y + 1;
        else
            runs.emplace_back(y, y + 1);
    }
    return runs;
}

using QtStackLines = QtCalcTest;

TEST_F(QtStackLines, TheLastLineEndsAtTheDisplaysInnerBottom) {
    for (int i = 0; i < 20; ++i)
        Input("8 Enter");
    auto* stack = qobject_cast<QLabel*>(control(kBigStat));
    ASSERT_NE(stack, nullptr);
    const QImage image = stack->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QRect inner =
        stack->contentsRect().adjusted(stack->margin(), stack->margin(), -stack->margin(), -stack->margin());
    // The inner edges in device pixels; at a fractional scale the border shares a pixel row
    // with them, which is left out of the scan.
    const qreal innerTop = inner.top() * dpr;
    const qreal innerBottom = (inner.bottom() + 1) * dpr;
    const QRect columns(QPoint(static_cast<int>(std::ceil(inner.left() * dpr)), 0),
                        QPoint(static_cast<int>(std::floor((inner.right() + 1) * dpr)) - 1, 0));
    const std::vector<std::pair<int, int>> lines = InkRuns(
        image, columns, static_cast<int>(std::ceil(innerTop)), static_cast<int>(std::floor(innerBottom)));

    ASSERT_EQ(lines.size(), 18u) << "18 whole lines, none cut off";
    const qreal box = stack->fontMetrics().height() * dpr;
    // Below the ink of the first line, down to the end of its box.
    const qreal underInk = innerTop + box - lines.front().second;
    EXPECT_NEAR(lines.back().second + underInk, innerBottom, 1.5)
        << "the last line's box ends " << innerBottom - (lines.back().second + underInk)
        << " device pixels above the inner bottom";
    // Even steps between the lines (each line rounds to its own pixel).
    const qreal pitch = static_cast<qreal>(lines.back().first - lines.front().first) / 17;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lines[i].first - lines[i - 1].first, pitch, 1.5);
    }
}

} // namespace
} // namespace zorbel::window::testing
