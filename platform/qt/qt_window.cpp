#include "platform/qt/qt_window.h"

#include "platform/qt/qt_controls.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isButtonKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::AutoRadioButton ||
           kind == ControlKind::RadioButton;
}

bool isRadioKind(ControlKind kind) {
    return kind == ControlKind::AutoRadioButton || kind == ControlKind::RadioButton;
}

QString labelText(std::string_view text) {
    QString s = qs(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

} // namespace

// ---- Surface ----

Surface::Surface(QtWindow& window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window_(window) {}

void Surface::paintEvent(QPaintEvent*) {
    window_.platform_.reportPaint(window_);
}

void Surface::closeEvent(QCloseEvent* event) {
    if (window_.closing_) {
        event->accept();
        return;
    }
    event->ignore();
    window_.platform_.userClose(window_);
}

// ---- QtWindow ----

QtWindow::QtWindow(QtPlatform& platform, std::uint64_t serial, const DialogTemplate& tmpl,
                   WindowHandler& handler, WindowOptions options, QtWindow* owner, bool modal)
    : platform_(platform), serial_(serial), tmpl_(tmpl), handler_(handler), options_(options), owner_(owner),
      modal_(modal) {
    build();
}

QtWindow::~QtWindow() {
    if (surface_) {
        closing_ = true;
        delete surface_.data();
    }
}

QRect QtWindow::toPixels(int x, int y, int cx, int cy) const {
    // Edges are converted one by one, as the desktop maps dialog rectangles.
    auto px = [](double units, double scale) { return static_cast<int>(std::lround(units * scale)); };
    int left = px(x, unitX_), top = px(y, unitY_);
    int right = px(x + cx, unitX_), bottom = px(y + cy, unitY_);
    return QRect(left, top, right - left, bottom - top);
}

void QtWindow::build() {
    QFont font = QtPlatform::dialogFont(tmpl_.font);
    QFontMetricsF fm(font);
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    unitX_ = fm.horizontalAdvance(kAlphabet) / kAlphabet.size() / 4.0;
    unitY_ = QFontMetrics(font).height() / 8.0;

    Qt::WindowFlags flags =
        (modal_ ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl_.style & kSysMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (tmpl_.style & kMinimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    surface_ = new Surface(*this, owner_ ? owner_->surface() : nullptr, flags);
    surface_->setWindowTitle(qs(tmpl_.caption));
    surface_->setFont(font);
    if (!tmpl_.icon.empty()) {
        QString path = QStringLiteral(":/icons/") + qs(tmpl_.icon) + QStringLiteral(".png");
        // Read as PNG only: a QIcon made from the path would load every image format plugin
        // (and the SVG module) to find out what the file is.
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull()) {
            surface_->setWindowIcon(QIcon(QPixmap::fromImage(std::move(image))));
        }
    }
    if (modal_) {
        surface_->setWindowModality(Qt::WindowModal);
    }

    QSize clientSize = toPixels(0, 0, tmpl_.cx, tmpl_.cy).size();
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
        bar->setFont(QApplication::font(bar));
        for (const MenuItem& item : tmpl_.menu) {
            if (!item.popup.empty()) {
                QMenu* popup = bar->addMenu(qs(item.text));
                for (const MenuItem& sub : item.popup) {
                    QAction* a = popup->addAction(qs(sub.text));
                    int command = sub.command;
                    QObject::connect(a, &QAction::triggered, surface_,
                                     [this, command] { platform_.menuCommand(*this, command); });
                }
            } else {
                QAction* a = bar->addAction(qs(item.text));
                int command = item.command;
                QObject::connect(a, &QAction::triggered, surface_,
                                 [this, command] { platform_.menuCommand(*this, command); });
            }
        }
        layout->setMenuBar(bar);
        client_ = new QWidget(surface_);
        client_->setFixedSize(clientSize);
        layout->addWidget(client_);
    }
    client_->setFocusPolicy(Qt::ClickFocus);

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

    // The dialog manager's start: the first tab stop has the focus, else the window.
    client_->setFocus();
    for (const Control& c : controls_) {
        if (c.tmpl->style & kTabStop) {
            c.widget->setFocus();
            break;
        }
    }
    if (owner_) {
        QPoint origin = owner_->client()->mapToGlobal(QPoint(0, 0));
        surface_->move(origin + toPixels(tmpl_.x, tmpl_.y, 0, 0).topLeft());
    }
}

void QtWindow::fitCaption(QWidget* w, const ControlTemplate& c) const {
    // A caption wider than its button is drawn in a smaller size of the same face, so it
    // fits the rectangle the template gives it.
    QString text = qs(c.text);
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
    QString text = qs(c.text);
    switch (c.kind) {
    case ControlKind::PushButton: {
        auto* b = new QPushButton(text, parent);
        // Enter is the window's key, never a default button's.
        b->setAutoDefault(false);
        b->setDefault(false);
        QObject::connect(b, &QAbstractButton::clicked, b, [this, index] { userClick(index); });
        w = b;
        break;
    }
    case ControlKind::AutoRadioButton:
    case ControlKind::RadioButton: {
        auto* b = new RadioControl(text, parent);
        b->setAutoExclusive(false);
        QObject::connect(b, &QAbstractButton::clicked, b, [this, index] { userClick(index); });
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
        s->setRange(0, 100);
        s->setSingleStep(1);
        s->setPageStep(10);
        s->setFocusPolicy(Qt::NoFocus);
        QObject::connect(s, &QAbstractSlider::actionTriggered, s,
                         [this, index](int action) { scrollAction(index, action); });
        QObject::connect(s, &QAbstractSlider::sliderReleased, s, [this, index] { scrollReleased(index); });
        w = s;
        break;
    }
    case ControlKind::Edit: {
        auto* e = new QLineEdit(text, parent);
        e->setFrame(true);
        e->setTextMargins(1, 0, 1, 0);
        w = e;
        break;
    }
    }
    if (w->focusPolicy() != Qt::NoFocus) {
        // Focus by Tab only for the template's tab stops; a click still focuses a button.
        w->setFocusPolicy((c.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    w->setStyle(platform_.style_.get());
    w->setGeometry(toPixels(c.x, c.y, c.cx, c.cy));
    if (isButtonKind(c.kind)) {
        fitCaption(w, c);
    }
    return w;
}

int QtWindow::indexOf(ControlId id) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].tmpl->id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int QtWindow::indexOfWidget(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (controls_[i].widget == widget) {
                return static_cast<int>(i);
            }
        }
        if (widget == client_) {
            break;
        }
    }
    return -1;
}

QWidget* QtWindow::controlWidget(ControlId id) const {
    int i = indexOf(id);
    return i < 0 || !alive_ ? nullptr : controls_[static_cast<std::size_t>(i)].widget.data();
}

int QtWindow::focusIndex() const {
    if (!surface_) {
        return -1;
    }
    return indexOfWidget(surface_->focusWidget());
}

bool QtWindow::hasControl(ControlId id) const {
    return indexOf(id) >= 0;
}

std::string QtWindow::text(ControlId id) const {
    QWidget* w = controlWidget(id);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        return b->text().toStdString();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        return l->text().toStdString();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->text().toStdString();
    }
    if (auto* g = dynamic_cast<GroupFrame*>(w)) {
        return g->caption().toStdString();
    }
    return {};
}

void QtWindow::setText(ControlId id, std::string_view text) {
    QWidget* w = controlWidget(id);
    if (auto* p = qobject_cast<QPushButton*>(w)) {
        setButtonText(p, qs(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(qs(text));
    } else if (auto* l = dynamic_cast<StaticText*>(w)) {
        l->announceText(labelText(text));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(qs(text));
    } else if (auto* g = dynamic_cast<GroupFrame*>(w)) {
        g->setCaption(qs(text));
    }
}

bool QtWindow::isChecked(ControlId id) const {
    auto* b = qobject_cast<QRadioButton*>(controlWidget(id));
    return b && b->isChecked();
}

void QtWindow::setChecked(ControlId id, bool checked) {
    if (auto* b = qobject_cast<QRadioButton*>(controlWidget(id))) {
        b->setChecked(checked);
    }
}

void QtWindow::checkRadioButton(ControlId first, ControlId last, ControlId check) {
    if (!alive_) {
        return;
    }
    for (const Control& c : controls_) {
        if (isRadioKind(c.tmpl->kind) && c.tmpl->id >= first && c.tmpl->id <= last) {
            static_cast<QRadioButton*>(c.widget.data())->setChecked(false);
        }
    }
    setChecked(check, true);
}

void QtWindow::setPushed(ControlId id, bool pushed) {
    if (auto* b = qobject_cast<QAbstractButton*>(controlWidget(id))) {
        b->setDown(pushed);
        b->repaint();
    }
}

bool QtWindow::isPushed(ControlId id) const {
    auto* b = qobject_cast<QAbstractButton*>(controlWidget(id));
    return b && b->isDown();
}

void QtWindow::flash(ControlId id, int times, std::function<void()> then) {
    platform_.flash(*this, id, times, std::move(then));
}

void QtWindow::setScrollRange(ControlId id, int low, int high) {
    if (auto* s = qobject_cast<QScrollBar*>(controlWidget(id))) {
        s->setRange(std::min(low, high), std::max(low, high));
    }
}

void QtWindow::setScrollPos(ControlId id, int pos) {
    if (auto* s = qobject_cast<QScrollBar*>(controlWidget(id))) {
        s->setValue(pos); // clamps into the range
    }
}

int QtWindow::scrollPos(ControlId id) const {
    auto* s = qobject_cast<QScrollBar*>(controlWidget(id));
    return s ? s->value() : 0;
}

void QtWindow::focusWindow() {
    if (alive_ && client_) {
        client_->setFocus();
    }
}

void QtWindow::focusControl(ControlId id) {
    if (QWidget* w = controlWidget(id)) {
        w->setFocus();
    }
}

void QtWindow::selectText(ControlId id) {
    if (auto* e = qobject_cast<QLineEdit*>(controlWidget(id))) {
        e->selectAll();
    }
}

void QtWindow::setAccelerators(std::span<const Accelerator> table) {
    accel_ = table;
}

void QtWindow::setAccessibleName(ControlId id, std::string_view name) {
    if (QWidget* w = controlWidget(id)) {
        w->setAccessibleName(qs(name));
    }
}

void QtWindow::setToolTip(ControlId id, std::string_view tip) {
    if (QWidget* w = controlWidget(id)) {
        w->setToolTip(qs(tip));
    }
}

void QtWindow::setEditMenu(ControlId id, std::span<const EditCommand> entries) {
    int index = indexOf(id);
    QWidget* w = controlWidget(id);
    if (!w) {
        return;
    }
    Control& c = controls_[static_cast<std::size_t>(index)];
    c.editMenu = entries;
    if (entries.empty()) {
        w->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    if (!c.menuConnected) {
        c.menuConnected = true;
        QObject::connect(w, &QWidget::customContextMenuRequested, w,
                         [this, index](const QPoint& pos) { showEditMenu(index, pos); });
    }
}

void QtWindow::showEditMenu(int index, const QPoint& pos) {
    const Control& c = controls_[static_cast<std::size_t>(index)];
    if (!alive_ || c.editMenu.empty() || !c.widget || platform_.blocked(*this)) {
        return;
    }
    struct Entry {
        EditCommand command;
        const char* text;
        QList<QKeySequence> keys;
    };
    static const Entry kEntries[] = {
        {EditCommand::Copy,  "&Copy",  {QKeySequence(Qt::CTRL | Qt::Key_C)}                                                },
        {EditCommand::Paste, "&Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)}                                                },
        {EditCommand::Undo,  "&Undo",  {QKeySequence(Qt::CTRL | Qt::Key_Z)}                                                },
        {EditCommand::Redo,
         "&Redo",                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
    };
    if (menu_) {
        menu_->close();
    }
    auto* menu = new QMenu(c.widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    std::uint64_t serial = serial_;
    for (EditCommand command : c.editMenu) {
        for (const Entry& e : kEntries) {
            if (e.command != command) {
                continue;
            }
            QAction* a = menu->addAction(QString::fromLatin1(e.text));
            a->setShortcuts(e.keys);
            a->setShortcutContext(Qt::WidgetShortcut);
            a->setShortcutVisibleInContextMenu(true);
            QObject::connect(a, &QAction::triggered, menu,
                             [this, serial, command] { platform_.editCommand(serial, command); });
        }
    }
    menu_ = menu;
    menu->popup(c.widget->mapToGlobal(pos));
}

void QtWindow::show() {
    if (alive_ && surface_) {
        surface_->show();
    }
}

void QtWindow::destroy() {
    platform_.destroyWindow(*this);
}

void QtWindow::userClick(int index) {
    if (!alive_) {
        return;
    }
    const ControlTemplate& c = controlAt(index);
    if (c.kind == ControlKind::AutoRadioButton) {
        // A group runs from a control with kGroup (or the first control) to the next one;
        // only its radio buttons lose their marks.
        std::size_t first = static_cast<std::size_t>(index);
        while (first > 0 && !(controls_[first].tmpl->style & kGroup)) {
            --first;
        }
        for (std::size_t i = first; i < controls_.size(); ++i) {
            if (i > first && (controls_[i].tmpl->style & kGroup)) {
                break;
            }
            if (isRadioKind(controls_[i].tmpl->kind)) {
                static_cast<QRadioButton*>(controls_[i].widget.data())->setChecked(false);
            }
        }
        static_cast<QRadioButton*>(widgetAt(index))->setChecked(true);
    }
    ControlId id = c.id;
    platform_.dispatch([&] { handler_.onCommand(*this, id, CommandSource::Control); });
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
    platform_.scrollNotify(*this, controlAt(index).id, what, ends);
}

void QtWindow::scrollReleased(int index) {
    auto* s = static_cast<QScrollBar*>(widgetAt(index));
    s->setValue(s->sliderPosition());
    platform_.scrollNotify(*this, controlAt(index).id, ScrollAction::ThumbPosition, true);
}

} // namespace platform
