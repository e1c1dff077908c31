#include "platform/qt/testing/qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace platform::testing {

void turnEventLoop() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool settle(QtPlatform& platform) {
    const bool ended = waitFor([&] { return !platform.flashPending(); });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ended;
}

ExpectedBoxes::ExpectedBoxes(QtPlatform& platform, Unexpected unexpected)
    : platform_(platform), unexpected_(unexpected) {
    platform_.setMessageBoxPresenter([this](const BoxInfo& box) { present(box); });
}

ExpectedBoxes::~ExpectedBoxes() {
    platform_.setMessageBoxPresenter({});
}

void ExpectedBoxes::present(const BoxInfo& box) {
    all_.push_back(box);
    if (hook_) {
        hook_(box);
    }
    if (expected_.empty()) {
        if (unexpected_ == Unexpected::Fail) {
            ADD_FAILURE() << "unexpected message box " << box.caption << "|" << box.text;
        } else {
            unclaimed_.push_back(box);
        }
        return;
    }
    EXPECT_EQ(box.caption + "|" + box.text, expected_.front());
    expected_.pop_front();
}

std::vector<BoxInfo> ExpectedBoxes::take() {
    return std::exchange(unclaimed_, {});
}

void ExpectedBoxes::verify() {
    for (const std::string& b : expected_) {
        ADD_FAILURE() << "expected message box never shown: " << b;
    }
    for (const BoxInfo& b : unclaimed_) {
        ADD_FAILURE() << "message box nobody expected: \"" << b.caption << "\": " << b.text;
    }
    expected_.clear();
    unclaimed_.clear();
}

void clickLayoutKey(QWidget* target, Qt::Key key, const char* text, Qt::KeyboardModifiers mods) {
    QTest::sendKeyEvent(QTest::Click, target, key, QString::fromLatin1(text), mods);
}

void typeKeypadNumber(QWidget* target, Qt::Key key, const char* text, Qt::KeyboardModifiers mods,
                      const std::function<void()>& afterEach) {
    clickLayoutKey(target, Qt::Key_1, "1", Qt::KeypadModifier);
    afterEach();
    clickLayoutKey(target, key, text, mods);
    afterEach();
    clickLayoutKey(target, Qt::Key_5, "5", Qt::KeypadModifier);
    afterEach();
}

QPoint scrollBarPoint(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar).center();
}

QMenu* openEditMenu(QtPlatform& platform, Window& window, ControlId id) {
    QWidget* control = platform.control(window, id);
    if (!control) {
        return nullptr;
    }
    const QPoint at = control->rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &ask);
    QMenu* menu = platform.openEditMenu(window);
    // A menu closed earlier lingers until its deferred deletion.
    if (!menu || !menu->isVisible()) {
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(menu)) {
        ADD_FAILURE() << "the edit menu never showed";
    }
    return menu;
}

QString screenshotDir() {
    return QStringLiteral(ZORBEL_SCREENSHOT_DIR);
}

QString screenshotName(const QString& name) {
    return qApp->devicePixelRatio() > 1.5 ? name + QStringLiteral("@2x") : name;
}

QString scaleName() {
    QString s = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    s.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("x") + s;
}

std::vector<std::string> missingFrameSides(QWidget* frame) {
    QWidget* top = frame->window();
    const QImage picture = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = picture.devicePixelRatio();
    const QPoint at = frame->mapTo(top, QPoint(0, 0));
    // The device pixels that lie wholly inside the frame's rectangle.
    const int left = static_cast<int>(std::ceil(at.x() * dpr));
    const int top0 = static_cast<int>(std::ceil(at.y() * dpr));
    const int right = static_cast<int>(std::floor((at.x() + frame->width()) * dpr)) - 1;
    const int bottom = static_cast<int>(std::floor((at.y() + frame->height()) * dpr)) - 1;
    const int background = qGray(top->palette().color(QPalette::Window).rgb());
    const int band = std::max(2, static_cast<int>(std::ceil(dpr)));
    auto inked = [&](int x, int y) {
        return picture.rect().contains(x, y) && std::abs(qGray(picture.pixel(x, y)) - background) > 60;
    };
    // Whether one of the `band` lines from the edge inwards is ink over 90% of its length.
    auto shows = [&](bool vertical, int edge, int inward) {
        const int from = (vertical ? top0 : left) + band, to = (vertical ? bottom : right) - band;
        for (int k = 0; k < band; ++k) {
            const int line = edge + k * inward;
            int ink = 0;
            for (int i = from; i <= to; ++i) {
                ink += vertical ? inked(line, i) : inked(i, line);
            }
            if (to >= from && ink * 10 >= (to - from + 1) * 9) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> missing;
    if (!shows(true, left, 1)) {
        missing.emplace_back("left");
    }
    if (!shows(false, top0, 1)) {
        missing.emplace_back("top");
    }
    if (!shows(true, right, -1)) {
        missing.emplace_back("right");
    }
    if (!shows(false, bottom, -1)) {
        missing.emplace_back("bottom");
    }
    return missing;
}

std::vector<std::string> outsideScreen(QWidget* window) {
    std::vector<std::string> outside;
    const QRect screen = window->screen()->availableGeometry();
    if (!screen.contains(window->frameGeometry())) {
        const QRect f = window->frameGeometry();
        outside.push_back("frame " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " " +
                          std::to_string(f.width()) + "x" + std::to_string(f.height()) + " on " +
                          std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) {
            continue;
        }
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!screen.contains(r)) {
            outside.push_back(std::string(w->metaObject()->className()) + " at " + std::to_string(r.x()) +
                              "," + std::to_string(r.y()));
        }
    }
    return outside;
}

std::vector<std::string> clippedTexts(QWidget* window) {
    std::vector<std::string> clipped;
    auto report = [&](const QWidget* w, const QString& text, QSize need, QSize room) {
        clipped.push_back(std::string(w->metaObject()->className()) + " \"" + text.toStdString() +
                          "\" needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) +
                          ", has " + std::to_string(room.width()) + "x" + std::to_string(room.height()));
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) {
            continue;
        }
        const QFontMetrics metrics(w->font());
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
            const QRect room = b->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &opt, b);
            const QString shown = QString(b->text()).remove(QLatin1Char('&'));
            const QSize need(metrics.horizontalAdvance(shown), metrics.height());
            if (need.width() > room.width()) {
                report(b, shown, need, room.size());
            }
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            const QRect room = l->contentsRect();
            const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | static_cast<int>(l->alignment());
            const QSize need =
                metrics.boundingRect(QRect(0, 0, room.width(), 1 << 16), flags, l->text()).size();
            if (need.width() > room.width() || need.height() > room.height()) {
                report(l, l->text(), need, room.size());
            }
        }
    }
    return clipped;
}

QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(120));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    const QColor disabled(0x80, 0x80, 0x80);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabled);
    }
    return p;
}

bool saveScreenshot(QWidget* widget, const QString& name) {
    if (!widget) {
        return false;
    }
    QDir().mkpath(screenshotDir());
    return widget->grab().save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

std::vector<std::pair<int, int>> inkRows(const QImage& image, const QRect& rect) {
    const QRect area = rect & image.rect();
    std::map<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++count[image.pixel(x, y)];
        }
    }
    if (count.empty()) {
        return {};
    }
    const QRgb background = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    auto inked = [&](int y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 48) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (!inked(y)) {
            continue;
        }
        if (!runs.empty() && runs.back().second == y) {
            runs.back().second = y + 1;
        } else {
            runs.emplace_back(y, y + 1);
        }
    }
    return runs;
}

QRect devicePixels(const QWidget* widget, const QRect& rect) {
    const qreal dpr = widget->devicePixelRatioF();
    return QRect(
        QPoint(static_cast<int>(std::ceil(rect.left() * dpr)), static_cast<int>(std::ceil(rect.top() * dpr))),
        QPoint(static_cast<int>(std::floor((rect.right() + 1) * dpr)) - 1,
               static_cast<int>(std::floor((rect.bottom() + 1) * dpr)) - 1));
}

} // namespace platform::testing
