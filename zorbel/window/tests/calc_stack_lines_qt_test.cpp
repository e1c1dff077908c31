// Where the stack display's 18 lines stand, measured from its pixels at the scale factor of the
// run (QT_SCALE_FACTOR): with the display full of one value, every line draws the same ink, so
// the first line (whose place no pitch moves) shows where the ink sits in a line's box, and the
// last line's box must end at the display's inner bottom.
#include "zorbel/window/tests/qt_fixture.h"

#include <QImage>
#include <QLabel>

#include <utility>
#include <vector>

namespace zorbel::window::testing {
namespace {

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
    const std::vector<std::pair<int, int>> lines =
        platform::testing::inkRows(image, platform::testing::devicePixels(stack, inner));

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
