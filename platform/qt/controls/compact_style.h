// A tight variant of Fusion for the template's controls: thin frames, small margins and a small
// radio indicator, so captions fit the small rectangles the templates give them. Set on the
// controls only; the application's style and palette stay the user's.
//
// Two marks are drawn here rather than by Fusion: the focus mark, shown on the focused button
// whenever its window is active (Fusion shows it only after a Tab key of its own, never after
// a click), and the radio indicator, drawn in the palette's text colours so that it stands out
// under a dark palette as under a light one.
#pragma once

#include <QProxyStyle>

class QPainter;

namespace platform {

class CompactStyle final : public QProxyStyle {
  public:
    CompactStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Outlines `rect` (the painter's logical coordinates) on whole device pixels just inside it,
// one logical pixel thick rounded to whole device pixels. A line drawn on the rectangle's
// edge would fall between two device pixels wherever a fractional scale puts the widget at a
// half pixel, and the half outside the widget is lost: the frame misses that side.
void drawWholeFrame(QPainter& painter, const QRectF& rect, const QColor& ink);

} // namespace platform
