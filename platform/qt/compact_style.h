// A tight variant of Fusion for the template's controls: thin frames, small margins and a small
// radio indicator, so captions fit the small rectangles the templates give them. Set on the
// controls only; the application's style and palette stay the user's.
#pragma once

#include <QProxyStyle>

namespace platform {

class CompactStyle final : public QProxyStyle {
  public:
    CompactStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace platform
