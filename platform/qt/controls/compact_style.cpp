#include "platform/qt/controls/compact_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QColor mix(const QColor& a, const QColor& b, double weightOfA) {
    auto part = [weightOfA](int x, int y) {
        return static_cast<int>(std::lround(x * weightOfA + y * (1.0 - weightOfA)));
    };
    return QColor(part(a.red(), b.red()), part(a.green(), b.green()), part(a.blue(), b.blue()));
}

// A dotted rectangle in the text colour of the control it sits on (a button's, or the window's
// for a radio button or a display).
void drawFocusMark(const QStyleOption& option, QPainter* painter, const QWidget* widget) {
    QColor ink = option.palette.color(QPalette::ButtonText);
    if (widget && (widget->inherits("QRadioButton") || widget->inherits("QLabel"))) {
        ink = option.palette.color(QPalette::WindowText);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ink, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// A ring between the palette's base and text colours around a base-coloured disc, and a dot in
// the text colour: both contrast with the window in light and dark palettes alike.
void drawRadioIndicator(const QStyleOption& option, QPainter* painter) {
    const QPalette& pal = option.palette;
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const QColor text = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const QColor base = pal.color(QPalette::Base);
    QColor fill = (option.state & QStyle::State_Sunken) ? mix(text, base, 0.2) : base;
    QColor ring = mix(text, base, enabled ? 0.75 : 0.45);
    if (enabled && option.state.testFlag(QStyle::State_MouseOver)) {
        ring = mix(pal.color(QPalette::Highlight), text, 0.6);
    }

    QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const double side = std::min(box.width(), box.height());
    box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(ring, side >= 12 ? 1.5 : 1.0);
    painter->setPen(pen);
    painter->setBrush(fill);
    painter->drawEllipse(box);
    if (option.state.testFlag(QStyle::State_On)) {
        const double dot = std::max(2.0, side * 0.45);
        painter->setPen(Qt::NoPen);
        painter->setBrush(text);
        painter->drawEllipse(QRectF(box.center().x() - dot / 2, box.center().y() - dot / 2, dot, dot));
    }
    painter->restore();
}

} // namespace

CompactStyle::CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ButtonMargin:
        return 2;
    case PM_DefaultFrameWidth:
        return 1;
    case PM_ButtonDefaultIndicator:
        return 0;
    case PM_RadioButtonLabelSpacing:
        return 3;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (!widget) {
            return base;
        }
        // About the height of a capital letter: the indicator sits beside the caption.
        int fit = QFontMetrics(widget->font()).ascent() * 3 / 4 + 2;
        return std::clamp(fit, 8, base);
    }
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void CompactStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        // Asked for only while the control has the focus, which it has only in the active window.
        if (option->state.testFlag(State_HasFocus)) {
            drawFocusMark(*option, painter, widget);
        }
        return;
    case PE_IndicatorRadioButton:
        drawRadioIndicator(*option, painter);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CompactStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion frames a focused push button only after its own Tab key; the mark is ours.
    if (element == CE_PushButton && option->state.testFlag(State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
        drawFocusMark(focus, painter, widget);
    }
}

void drawWholeFrame(QPainter& painter, const QRectF& rect, const QColor& ink) {
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(rect);
    // A hair's breadth of tolerance, so an edge that lies on a pixel boundary stays there.
    constexpr double kSlack = 1e-6;
    const double left = std::ceil(device.left() - kSlack);
    const double top = std::ceil(device.top() - kSlack);
    const double right = std::floor(device.right() + kSlack);
    const double bottom = std::floor(device.bottom() + kSlack);
    const double thickness = std::max(1.0, std::round(std::abs(toDevice.m11())));
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    const QTransform toLogical = toDevice.inverted();
    auto fill = [&](double x0, double y0, double x1, double y1) {
        painter.fillRect(toLogical.mapRect(QRectF(QPointF(x0, y0), QPointF(x1, y1))), ink);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    fill(left, top, right, std::min(bottom, top + thickness));
    fill(left, std::max(top, bottom - thickness), right, bottom);
    fill(left, top, std::min(right, left + thickness), bottom);
    fill(std::max(left, right - thickness), top, right, bottom);
    painter.restore();
}

} // namespace platform
