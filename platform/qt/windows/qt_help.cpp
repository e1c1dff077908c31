// The help viewer of the Qt backend and the platform's help calls.
#include "platform/qt/windows/qt_help.h"

#include "platform/qt/accessibility/qt_announcer.h"
#include "platform/qt/accessibility/qt_text_segments.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_text.h"
#include "platform/translation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool sameFile(const std::string& a, std::string_view b) {
    return QString::fromStdString(a).compare(QString::fromUtf8(b.data(), qsizetype(b.size())),
                                             Qt::CaseInsensitive) == 0;
}

constexpr char kHelpDocument[] = "zorbelHelpDocument";
constexpr QSize kUsualSize(560, 600);
// What a window manager's frame takes around the window: borders and the title bar.
constexpr QSize kFrameRoom(16, 48);

QColor mixed(const QColor& a, const QColor& b, double weightOfA) {
    auto part = [weightOfA](int x, int y) {
        return static_cast<int>(std::lround(x * weightOfA + y * (1.0 - weightOfA)));
    };
    return QColor(part(a.red(), b.red()), part(a.green(), b.green()), part(a.blue(), b.blue()));
}

// The help window: the page as a document a screen reader reads line by line as the caret
// moves (the arrow keys move it), closed by Esc; its table headers follow the palette.
class HelpBrowser final : public QTextBrowser {
  public:
    HelpBrowser() {
        setProperty(kHelpDocument, true);
        setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        setOpenExternalLinks(true);
        document()->setDefaultStyleSheet(helpStyleSheet(palette()));
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           event->modifiers() == Qt::NoModifier;
        const QString href = enter ? focusedLink() : QString();
        QTextBrowser::keyPressEvent(event);
        if (href.startsWith(QLatin1Char('#'))) {
            goToAnchor(href.mid(1));
        }
    }

    // Tab moves to a link and selects it: the link is said, which a screen reader does not do
    // for a selection in a document it does not edit.
    bool focusNextPrevChild(bool next) override {
        const bool moved = QTextBrowser::focusNextPrevChild(next);
        if (moved && hasFocus() && !focusedLink().isEmpty()) {
            announce(this, textCursor().selectedText() + QStringLiteral(", link"));
        }
        return moved;
    }

    void changeEvent(QEvent* event) override {
        QTextBrowser::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) {
            const QString sheet = helpStyleSheet(palette());
            if (sheet != document()->defaultStyleSheet()) {
                document()->setDefaultStyleSheet(sheet);
                if (!source().isEmpty()) {
                    reload();
                }
            }
        }
    }

  private:
    // The target of the link Tab selected, or empty.
    QString focusedLink() const {
        const QTextCursor selected = textCursor();
        if (!selected.hasSelection()) {
            return {};
        }
        QTextCursor at(document());
        at.setPosition(selected.selectionStart() + 1);
        return at.charFormat().isAnchor() ? at.charFormat().anchorHref() : QString();
    }

    // Enter followed a link within the page: the caret goes where the page moved to, and that
    // line is said.
    void goToAnchor(const QString& name) {
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            bool here = b.charFormat().anchorNames().contains(name);
            for (auto it = b.begin(); !here && !it.atEnd(); ++it) {
                here = it.fragment().charFormat().anchorNames().contains(name);
            }
            if (here) {
                QTextCursor c(b);
                setTextCursor(c);
                announce(this, qs(translateFilled("Moved to %1", {b.text().toStdString()})));
                return;
            }
        }
    }
};

// The help window's page for assistive technology: a document, read through a text interface
// whose lines are the lines on screen and whose caret is the browser's.
class HelpDocumentAccessible final : public QAccessibleWidget, public SegmentedTextInterface {
  public:
    explicit HelpDocumentAccessible(QTextBrowser* view) : QAccessibleWidget(view, QAccessible::Document) {}
    ~HelpDocumentAccessible() override { QObject::disconnect(watching_); }
    HelpDocumentAccessible(const HelpDocumentAccessible&) = delete;
    HelpDocumentAccessible& operator=(const HelpDocumentAccessible&) = delete;

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = view()->accessibleName();
            return name.isEmpty() ? view()->documentTitle() : name;
        }
        return QAccessibleWidget::text(t);
    }

    // The viewport takes the mouse and paints; the document is the one object to read.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor c = view()->textCursor();
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && c.hasSelection()) {
            *startOffset = c.selectionStart();
            *endOffset = c.selectionEnd();
        }
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            QTextCursor c = view()->textCursor();
            c.clearSelection();
            view()->setTextCursor(c);
        }
    }
    void setSelection(int, int startOffset, int endOffset) override {
        QTextCursor c = view()->textCursor();
        c.setPosition(clamped(startOffset));
        c.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        view()->setTextCursor(c);
    }
    int cursorPosition() const override { return view()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = view()->textCursor();
        c.setPosition(clamped(position));
        view()->setTextCursor(c);
    }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset < 0 || endOffset < startOffset) {
            return {};
        }
        return plain().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(plain().size()); }

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        QTextCursor c(view()->document());
        c.setPosition(offset);
        QRect r = view()->cursorRect(c);
        const QChar ch = plain().at(offset);
        r.setWidth(std::max(1, QFontMetrics(c.charFormat().font()).horizontalAdvance(ch)));
        return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(local)) {
            return -1;
        }
        return view()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int) override {
        QTextCursor c = view()->textCursor();
        c.setPosition(clamped(startIndex));
        view()->setTextCursor(c);
        view()->ensureCursorVisible();
    }

  private:
    QTextBrowser* view() const { return static_cast<QTextBrowser*>(widget()); }
    // The page's text and where its lines wrap, kept while the page and its width stay: a
    // screen reader asks piece after piece of a long page. (A browser's document keeps no
    // revisions: its changes are counted here.)
    QString plain() const {
        watch();
        if (plainAt_ != changes_) {
            plain_ = view()->document()->toPlainText();
            plainAt_ = changes_;
        }
        return plain_;
    }
    void watch() const {
        QTextDocument* doc = view()->document();
        if (watched_ != doc) {
            QObject::disconnect(watching_);
            watching_ = QObject::connect(doc, &QTextDocument::contentsChanged, [this] { ++changes_; });
            watched_ = doc;
            ++changes_;
        }
    }
    // The offsets where a laid-out line after the first of its paragraph begins.
    QList<int> wrapStarts() const {
        watch();
        const QTextDocument* doc = view()->document();
        const QString key = QStringLiteral("%1 %2").arg(changes_).arg(doc->textWidth());
        if (key != wrapKey_) {
            wraps_.clear();
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                if (const QTextLayout* layout = b.layout()) {
                    for (int i = 1; i < layout->lineCount(); ++i) {
                        wraps_.append(b.position() + layout->lineAt(i).textStart());
                    }
                }
            }
            wrapKey_ = key;
        }
        return wraps_;
    }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    mutable QString plain_;
    mutable quint64 changes_ = 0;
    mutable quint64 plainAt_ = ~quint64{0};
    mutable QPointer<QTextDocument> watched_;
    mutable QMetaObject::Connection watching_;
    mutable QString wrapKey_;
    mutable QList<int> wraps_;

    QString segmentText(int offset, QAccessible::TextBoundaryType type, SegmentPlace place, int* startOffset,
                        int* endOffset) const override {
        const QString shown = plain();
        if (offset == -2) {
            offset = cursorPosition();
        }
        return segmentOf(shown, type, offset, place, startOffset, endOffset,
                         type == QAccessible::LineBoundary ? wrapStarts() : QList<int>());
    }
};

QAccessibleInterface* helpAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QTextBrowser") && object != nullptr &&
        object->property(kHelpDocument).toBool()) {
        return new HelpDocumentAccessible(static_cast<QTextBrowser*>(object));
    }
    return nullptr;
}

// WCAG's relative luminance of a colour.
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QSize helpWindowSize(QSize available) {
    const QSize room = available - kFrameRoom;
    return kUsualSize.boundedTo(room).expandedTo(QSize(200, 150));
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

HeaderColours helpHeaderColours(const QPalette& palette) {
    // The page's own text on a tint of its background towards the text, so a header stands
    // out as a band under any palette; the plain background where a tint would read worse.
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor tint = mixed(text, base, 0.15);
    if (contrastRatio(text, tint) >= 4.5) {
        return {text, tint};
    }
    return {text, base};
}

QString helpStyleSheet(const QPalette& palette) {
    const HeaderColours c = helpHeaderColours(palette);
    // Links in the palette's link colour, moved towards the text where a palette leaves it
    // unreadable on the page (a dark palette that keeps the light one's blue).
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    QColor link = palette.color(QPalette::Active, QPalette::Link);
    for (double towardsText = 0.25; contrastRatio(link, base) < 4.5 && towardsText <= 1.0;
         towardsText += 0.25) {
        link = mixed(c.text, palette.color(QPalette::Active, QPalette::Link), towardsText);
    }
    return QStringLiteral("th { color: %1; background-color: %2; } a { color: %3; }")
        .arg(c.text.name(QColor::HexRgb), c.background.name(QColor::HexRgb), link.name(QColor::HexRgb));
}

HelpViewers::HelpViewers() {
    QAccessible::installFactory(helpAccessible);
}

HelpViewers::~HelpViewers() {
    docs_.clear();
    QAccessible::removeFactory(helpAccessible);
}

bool HelpViewers::validName(const std::string& file) {
    if (file.size() <= 4 || file.find_first_of("/\\") != std::string::npos ||
        file.find("..") != std::string::npos) {
        return false;
    }
    return QString::fromStdString(file).endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive);
}

QTextBrowser* HelpViewers::viewer(std::string_view file) const {
    for (const Doc& d : docs_) {
        if (sameFile(d.file, file)) {
            return d.viewer.get();
        }
    }
    return nullptr;
}

void HelpViewers::clear() {
    docs_.clear();
}

void HelpViewers::open(std::uint64_t owner, const std::string& file, QScreen* screen) {
    Doc* doc = nullptr;
    for (Doc& d : docs_) {
        if (sameFile(d.file, file)) {
            doc = &d;
        }
    }
    if (!doc) {
        QString stem = QString::fromStdString(file.substr(0, file.size() - 4));
        // The page in the user's language where there is one (NAME.LANG.html), else the English one.
        QString path;
        for (const std::string& name : translatedFileNames(stem.toStdString() + ".html", userLanguages())) {
            path = folder_ + QLatin1Char('/') + QString::fromStdString(name);
            if (QFile::exists(path)) {
                break;
            }
        }
        std::unique_ptr<QTextBrowser> viewer = std::make_unique<HelpBrowser>();
        if (QFile::exists(path)) {
            viewer->setSource(QUrl::fromLocalFile(path));
        } else {
            viewer->setPlainText(
                qs(translateFilled("The help document %1 is not installed.", {path.toStdString()})));
        }
        QString title = viewer->documentTitle();
        viewer->setWindowTitle(title.isEmpty() ? stem : title);
        docs_.push_back(Doc{file, std::move(viewer), {}});
        doc = &docs_.back();
    } else {
        doc->viewer->home();
    }
    if (std::find(doc->owners.begin(), doc->owners.end(), owner) == doc->owners.end()) {
        doc->owners.push_back(owner);
    }
    QTextBrowser* viewer = doc->viewer.get();
    if (!viewer->isVisible()) {
        // Sized afresh for the screen it opens on each time; nothing is kept.
        if (!screen) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen) {
            const QRect room = screen->availableGeometry();
            viewer->resize(helpWindowSize(room.size()));
            // A window's position is its frame's: the frame in the middle of the room.
            const QSize frame = viewer->size() + kFrameRoom;
            viewer->move(room.x() + std::max(0, (room.width() - frame.width()) / 2),
                         room.y() + std::max(0, (room.height() - frame.height()) / 2));
        }
    }
    QTextCursor top = viewer->textCursor();
    top.movePosition(QTextCursor::Start);
    viewer->setTextCursor(top);
    viewer->verticalScrollBar()->setValue(0);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    viewer->setFocus();
}

void HelpViewers::quit(std::uint64_t owner, const std::string& file) {
    for (auto it = docs_.begin(); it != docs_.end(); ++it) {
        if (!sameFile(it->file, file)) {
            continue;
        }
        std::erase(it->owners, owner);
        if (it->owners.empty()) {
            docs_.erase(it);
        }
        return;
    }
}

// ---- the platform's help calls ----

void QtPlatform::setHelpObserver(std::function<void(const HelpInfo&)> observer) {
    helpObserver_ = std::move(observer);
}

void QtPlatform::setHelpDirectory(const QString& dir) {
    help_.setFolder(QDir::isRelativePath(dir)
                        ? QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + dir)
                        : dir);
}

QTextBrowser* QtPlatform::helpViewer(std::string_view file) const {
    return help_.viewer(file);
}

void QtPlatform::help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) {
    std::string name(file);
    // Owners are kept by serial, never by address: a window let go of leaves nothing that a
    // later window at the same address could be taken for. An owner not held counts as none.
    QtWindow* o = find(owner);
    if (helpObserver_) {
        helpObserver_(
            HelpInfo{name, command, data, o ? std::string(o->dialogTemplate().name) : std::string()});
    }
    if (!HelpViewers::validName(name)) {
        return;
    }
    std::uint64_t serial = o ? o->serial() : 0;
    if (command == HelpCommand::Index) {
        help_.open(serial, name, o && o->surface() ? o->surface()->screen() : nullptr);
    } else if (command == HelpCommand::Quit) {
        help_.quit(serial, name);
    }
}

} // namespace platform
