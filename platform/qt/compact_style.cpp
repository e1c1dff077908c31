#include "platform/qt/compact_style.h"

#include <QFontMetrics>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace platform {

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

} // namespace platform
