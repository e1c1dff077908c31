// Builds a Qt window from its template: the surface, the menu bar, and one widget per control
// placed in dialog units; the widgets' signals go to the backend.
#include "platform/qt/windows/qt_window.h"

#include "platform/dialog_rules.h"
#include "platform/qt/accessibility/qt_accessible.h"
#include "platform/qt/controls/qt_controls.h"
#include "platform/qt/controls/qt_static_text.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {

// The desktop font size at which a template's 8 points are 8 points: Qt's own default when the
// desktop sets none. A larger desktop font makes them larger alike, as it does the dialogs in
// the desktop font.
constexpr double kDesktopPointsAt8pt = 9.0;

QFont dialogFont(DialogFont font) {
    if (font == DialogFont::SansSerif8pt) {
        QFont f(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        f.setStyleHint(QFont::SansSerif);
        const QFont desktop = QApplication::font();
        const double factor = 8.0 / kDesktopPointsAt8pt;
        if (desktop.pointSizeF() > 0) {
            f.setPointSizeF(desktop.pointSizeF() * factor);
        } else if (desktop.pixelSize() > 0) {
            f.setPixelSize(std::max(1, static_cast<int>(std::lround(desktop.pixelSize() * factor))));
        } else {
            f.setPointSizeF(8);
        }
        return f;
    }
    return QApplication::font();
}

QRect QtWindow::toPixels(int x, int y, int cx, int cy) const {
    // Edges are converted one by one, as the desktop maps dialog rectangles.
    auto px = [](double units, double scale) { return static_cast<int>(std::lround(units * scale)); };
    int left = px(x, unitX_);
    int top = px(y, unitY_);
    int right = px(x + cx, unitX_);
    int bottom = px(y + cy, unitY_);
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// A font like `font` whose size is `factor` times its own.
QFont scaledFont(QFont font, double factor) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    }
    return font;
}

// The picture embedded as ":/icons/NAME.png", or none. Read as PNG only: a QIcon made from the
// path would load every image format plugin (and the SVG module) to find out what the file is.
QImage embeddedIcon(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    QImageReader reader(QStringLiteral(":/icons/") + qs(name) + QStringLiteral(".png"), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Room the window manager's frame takes around a window, in device pixels: a title bar above,
// a thin border on the other sides.
constexpr int kFrameTitle = 32;
constexpr int kFrameBorder = 4;

} // namespace

void QtWindow::measureUnits(const QFont& font) {
    QFontMetricsF fm(font);
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    unitX_ = fm.horizontalAdvance(kAlphabet) / static_cast<double>(kAlphabet.size()) / 4.0;
    unitY_ = QFontMetrics(font).height() / 8.0;
}

// The screen a window opens on, and the room a window manager's frame takes on it (in the
// screen's logical pixels): a title bar above, a thin border on the other sides.
struct ScreenRoom {
    QRect available;
    int title = 0;
    int border = 0;

    explicit ScreenRoom(const QScreen* screen) {
        if (screen == nullptr) {
            return;
        }
        available = screen->availableGeometry();
        title = static_cast<int>(std::ceil(kFrameTitle / screen->devicePixelRatio()));
        border = static_cast<int>(std::ceil(kFrameBorder / screen->devicePixelRatio()));
    }
    // `at` moved as little as needed for a window of client `size` to lie wholly on the screen.
    QPoint place(QPoint at, QSize size) const {
        if (!available.isValid()) {
            return at;
        }
        size += QSize(2 * border, title + border);
        at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
        at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
        return at;
    }
};

double QtWindow::fitToScreen(const QFont& font, const ScreenRoom& room) {
    // A window taller or wider than the screen it opens on (a very large scale factor on a
    // small screen) is drawn smaller, as at a smaller scale, so every control stays in reach.
    const QFont menuFont = QApplication::font("QMenuBar");
    double factor = 1.0;
    auto fits = [&] {
        const int menu = tmpl_.menu.empty() ? 0 : QFontMetrics(scaledFont(menuFont, factor)).height() + 8;
        return std::ceil(tmpl_.cx * unitX_) + 2 * room.border <= room.available.width() &&
               std::ceil(tmpl_.cy * unitY_) + menu + room.title + room.border <= room.available.height();
    };
    measureUnits(font);
    while (room.available.isValid() && factor > 0.2 && !fits()) {
        factor *= 0.9;
        measureUnits(scaledFont(font, factor));
    }
    return factor;
}

void QtWindow::build() {
    const ScreenRoom room(owner_ ? owner_->surface()->screen() : QGuiApplication::primaryScreen());
    const double factor = fitToScreen(dialogFont(tmpl_.font), room);
    const QFont font = scaledFont(dialogFont(tmpl_.font), factor);

    Qt::WindowFlags flags =
        (modal_ ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl_.style & kSysMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (tmpl_.style & kMinimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    surface_ = new Surface(*this, owner_ ? owner_->surface() : nullptr, flags);
    markWindowPart(surface_, modal_ ? WindowPart::Dialog : WindowPart::Frame);
    surface_->setWindowTitle(qtr(tmpl_.caption));
    surface_->setFont(font);
    if (QImage icon = embeddedIcon(tmpl_.icon); !icon.isNull()) {
        surface_->setWindowIcon(QIcon(QPixmap::fromImage(std::move(icon))));
    }
    if (modal_) {
        surface_->setWindowModality(Qt::WindowModal);
    }

    // Rounded up: the margins the template leaves right of and below its last controls are
    // never lost to the rounding of their edges.
    const QSize clientSize(static_cast<int>(std::ceil(tmpl_.cx * unitX_)),
                           static_cast<int>(std::ceil(tmpl_.cy * unitY_)));
    if (tmpl_.menu.empty()) {
        client_ = surface_;
        surface_->setFixedSize(clientSize);
    } else {
        // The bar sits above the client area, which keeps the template's size.
        auto* layout = new QVBoxLayout(surface_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* bar = new QMenuBar(surface_);
        bar->setFont(scaledFont(QApplication::font(bar), factor));
        for (const MenuItem& item : tmpl_.menu) {
            if (!item.popup.empty()) {
                QMenu* popup = bar->addMenu(qtr(item.text));
                for (const MenuItem& sub : item.popup) {
                    QAction* a = popup->addAction(qtr(sub.text));
                    int command = sub.command;
                    QObject::connect(a, &QAction::triggered, surface_,
                                     [this, command] { host_.menuChosen(*this, command); });
                }
            } else {
                QAction* a = bar->addAction(qtr(item.text));
                int command = item.command;
                QObject::connect(a, &QAction::triggered, surface_,
                                 [this, command] { host_.menuChosen(*this, command); });
            }
        }
        layout->setMenuBar(bar);
        client_ = new QWidget(surface_);
        markWindowPart(client_, WindowPart::Client);
        client_->setFixedSize(clientSize);
        layout->addWidget(client_);
    }
    client_->setFocusPolicy(Qt::ClickFocus);
    client_->setAttribute(Qt::WA_InputMethodEnabled); // as on the controls (makeControl)

    controls_.reserve(tmpl_.controls.size());
    for (const ControlTemplate& c : tmpl_.controls) {
        controls_.emplace_back().tmpl = &c;
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        QWidget* w = makeControl(*controls_[i].tmpl, static_cast<int>(i));
        controls_[i].widget = w;
        // The first control of the template lies on top, as the desktop stacks dialog controls.
        w->lower();
    }

    tieFieldTexts();

    // The dialog manager's start: the first tab stop has the focus, else the window.
    client_->setFocus();
    if (int first = firstTabStop(tmpl_.controls, tmpl_.tabOrder); first >= 0) {
        controls_[static_cast<std::size_t>(first)].widget->setFocus();
    }
    if (owner_) {
        // Wholly on the screen, frame included, even when the owner stands near its edge.
        const QPoint at =
            owner_->client()->mapToGlobal(QPoint(0, 0)) + toPixels(tmpl_.x, tmpl_.y, 0, 0).topLeft();
        surface_->move(room.place(at, surface_->sizeHint().expandedTo(clientSize)));
    }
}

void QtWindow::tieFieldTexts() {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const FieldTexts texts = fieldTextsOf(tmpl_.controls, static_cast<int>(i));
        if (texts.label < 0) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(controls_[static_cast<std::size_t>(texts.label)].widget)) {
            label->setBuddy(controls_[i].widget);
        }
        describeField(static_cast<int>(i));
    }
}

void QtWindow::describeField(int field) {
    QStringList hints;
    for (int hint : fieldTextsOf(tmpl_.controls, field).hints) {
        if (auto* label =
                dynamic_cast<StaticText*>(controls_[static_cast<std::size_t>(hint)].widget.data())) {
            hints.append(label->text());
            label->setHintOf(controls_[static_cast<std::size_t>(field)].widget);
        }
    }
    if (!hints.isEmpty()) {
        controls_[static_cast<std::size_t>(field)].widget->setAccessibleDescription(
            hints.join(QStringLiteral(", ")));
    }
}

void QtWindow::fitCaption(QWidget* w, const ControlTemplate& c) {
    // A caption wider than its button is drawn in a smaller size of the same face, so it
    // fits the rectangle the template gives it.
    QString text = qtr(c.text);
    if (text.isEmpty()) {
        return;
    }
    int room = w->width() - 4;
    if (isRadioKind(c.kind)) {
        room = w->width() - w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
               w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) - 2;
    }
    QFont f = w->font();
    double size = f.pointSizeF();
    while (QFontMetrics(f).horizontalAdvance(text) > room && size > 6.0) {
        size -= 0.5;
        f.setPointSizeF(size);
    }
    if (size != w->font().pointSizeF()) {
        w->setFont(f);
    }
}

QWidget* QtWindow::makeControl(const ControlTemplate& c, int index) {
    QWidget* parent = client_;
    QWidget* w = nullptr;
    QString text = qtr(c.text);
    switch (c.kind) {
    case ControlKind::PushButton: {
        auto* b = new PushControl(text, parent, c.text.empty());
        // Enter is the window's key (routeKey), never Qt's; the default button is only drawn
        // and reported as such.
        b->setAutoDefault(false);
        b->setDefault((c.style & kDefault) != 0);
        QObject::connect(b, &QAbstractButton::clicked, b,
                         [this, index] { host_.controlClicked(*this, index); });
        w = b;
        break;
    }
    case ControlKind::AutoRadioButton:
    case ControlKind::RadioButton: {
        auto* b = new RadioControl(text, parent);
        b->setAutoExclusive(false);
        QObject::connect(b, &QAbstractButton::clicked, b,
                         [this, index] { host_.controlClicked(*this, index); });
        w = b;
        break;
    }
    case ControlKind::GroupBox: {
        auto* g = new GroupFrame(parent);
        g->setCaption(text);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = g;
        break;
    }
    case ControlKind::StaticLeft:
    case ControlKind::StaticCenter: {
        auto* l = new StaticText(parent);
        l->setTextFormat(Qt::PlainText);
        l->setText(labelText(c.text));
        l->setWordWrap(true);
        l->setAlignment((c.kind == ControlKind::StaticCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
        l->setMargin(0);
        if (c.style & kBorder) {
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setLineWidth(1);
            l->setIndent(1);
        } else {
            l->setIndent(0);
        }
        w = l;
        break;
    }
    case ControlKind::BlackFrame: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        f->setLineWidth(1);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = f;
        break;
    }
    case ControlKind::VScrollBar: {
        auto* s = new QScrollBar(Qt::Vertical, parent);
        s->setRange(kScrollInitialLow, kScrollInitialHigh);
        s->setSingleStep(kScrollLineStep);
        s->setPageStep(kScrollPageStep);
        s->setFocusPolicy(Qt::NoFocus);
        QObject::connect(s, &QAbstractSlider::actionTriggered, s,
                         [this, index](int action) { scrollAction(index, action); });
        QObject::connect(s, &QAbstractSlider::sliderReleased, s, [this, index] { scrollReleased(index); });
        w = s;
        break;
    }
    case ControlKind::Edit: {
        auto* e = new EditControl(text, parent);
        e->setFrame(true);
        e->setTextMargins(1, 0, 1, 0);
        // textEdited: the user's changes only, never the program's setText.
        QObject::connect(e, &QLineEdit::textEdited, e, [this, index] { host_.editChanged(*this, index); });
        w = e;
        break;
    }
    }
    const bool tabStop = isTabStop(tmpl_.controls, index, tmpl_.tabOrder);
    if (w->focusPolicy() != Qt::NoFocus) {
        // Focus by Tab only for the template's tab stops; a click still focuses a button.
        w->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    } else if (tabStop && isStaticKind(c.kind)) {
        // A static text on the ring is a display to review: Tab reaches it, a click does not
        // move the focus there (the click is the program's).
        w->setFocusPolicy(Qt::TabFocus);
    }
    if (w->focusPolicy() != Qt::NoFocus) {
        // The desktop's input method takes the typing on every control, not only in edit
        // fields: a dead key composes on a button too, and the key that completes it
        // (Space) reaches the program as the composed character, never as a press.
        w->setAttribute(Qt::WA_InputMethodEnabled);
    }
    w->setStyle(host_.controlStyle());
    w->setGeometry(toPixels(c.x, c.y, c.cx, c.cy));
    if (isButtonKind(c.kind)) {
        fitCaption(w, c);
    }
    return w;
}

void QtWindow::scrollAction(int index, int action) {
    auto* s = static_cast<QScrollBar*>(widgetAt(index));
    ScrollAction what;
    bool ends = true;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        what = ScrollAction::LineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        what = ScrollAction::LineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        what = ScrollAction::PageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        what = ScrollAction::PageDown;
        break;
    case QAbstractSlider::SliderToMinimum:
        what = ScrollAction::Top;
        break;
    case QAbstractSlider::SliderToMaximum:
        what = ScrollAction::Bottom;
        break;
    case QAbstractSlider::SliderMove:
        // A drag reports its end at release; a wheel step is over at once.
        what = s->isSliderDown() ? ScrollAction::ThumbTrack : ScrollAction::ThumbPosition;
        ends = !s->isSliderDown();
        break;
    default:
        return;
    }
    // The bar has moved its slider but not yet its value; the program reads the new value.
    s->setValue(s->sliderPosition());
    host_.scrolled(*this, controlAt(index).id, what, ends);
}

void QtWindow::scrollReleased(int index) {
    auto* s = static_cast<QScrollBar*>(widgetAt(index));
    s->setValue(s->sliderPosition());
    host_.scrolled(*this, controlAt(index).id, ScrollAction::ThumbPosition, true);
}

} // namespace platform
