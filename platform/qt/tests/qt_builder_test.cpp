// The window builder: templates in dialog units become Qt widgets without Qt's own habits.
#include "platform/qt/tests/qt_backend_fixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace platform::qt_tests {
namespace {

TEST_F(QtBackend, WindowIsLaidOutInDialogUnitsOfItsFont) {
    for (const DialogTemplate* t : {&kMain, &kMenuWindow}) {
        SCOPED_TRACE(std::string(t->name));
        Window& w = open(*t);
        QWidget* top = platform.widget(w);
        QFont font = QtPlatform::dialogFont(t->font);
        QFontMetricsF fm(font);
        double ux = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52 / 4;
        double uy = QFontMetrics(font).height() / 8.0;
        auto px = [](double v) { return static_cast<int>(std::lround(v)); };
        for (const ControlTemplate& c : t->controls) {
            SCOPED_TRACE(c.id);
            QRect r = platform.control(w, c.id)->geometry();
            EXPECT_EQ(r.x(), px(c.x * ux));
            EXPECT_EQ(r.y(), px(c.y * uy));
            EXPECT_EQ(r.right() + 1, px((c.x + c.cx) * ux));
            EXPECT_EQ(r.bottom() + 1, px((c.y + c.cy) * uy));
        }
        QWidget* client = platform.control(w, 75)->parentWidget();
        // Rounded up, so no margin of the template is lost to rounding.
        auto up = [](double v) { return static_cast<int>(std::ceil(v)); };
        EXPECT_EQ(client->size(), QSize(up(t->cx * ux), up(t->cy * uy)));
        EXPECT_EQ(top->windowTitle().toStdString(), std::string(t->caption));
        EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "fixed size";
        EXPECT_FALSE(top->windowFlags() & Qt::WindowMaximizeButtonHint);
        if (!t->menu.empty()) {
            QMenuBar* bar = top->findChild<QMenuBar*>();
            ASSERT_NE(bar, nullptr);
            EXPECT_GE(client->y(), bar->geometry().bottom()) << "the client area lies below the menu bar";
        }
        w.destroy();
    }
}

TEST_F(QtBackend, WindowIconIsTheEmbeddedPicture) {
    struct Case {
        const char* name;
        const char* icon;
        QSize size; // empty: no icon
    };
    const Case kCases[] = {
        {"embedded picture", "test-icon", QSize(32,            32)},
        {"no such picture",                  "no-such-icon",             QSize()},
        {"no icon named",                  "",               QSize()              },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DialogTemplate t = kMain;
        t.icon = c.icon;
        Window& w = open(t);
        QIcon icon = platform.widget(w)->windowIcon();
        if (c.size.isEmpty()) {
            EXPECT_TRUE(icon.availableSizes().isEmpty()) << "the application's default";
        } else {
            ASSERT_EQ(icon.availableSizes().size(), 1);
            EXPECT_EQ(icon.availableSizes()[0], c.size);
            QImage picture = icon.pixmap(c.size).toImage();
            EXPECT_GT(qAlpha(picture.pixel(c.size.width() / 2, c.size.height() / 2)), 0)
                << "drawn, not blank";
        }
        w.destroy();
    }
}

TEST_F(QtBackend, SansSerif8ptIsTheDesktopsSansSerifFaceAt8Points) {
    QFont f = QtPlatform::dialogFont(DialogFont::SansSerif8pt);
    EXPECT_EQ(f.pointSizeF(), 8.0);
    EXPECT_EQ(QtPlatform::dialogFont(DialogFont::System), QApplication::font());
}

TEST_F(QtBackend, ControlsAreBuiltWithoutQtsOwnHabits) {
    Window& w = open();
    QWidget* top = platform.widget(w);
    EXPECT_TRUE(top->findChildren<QGroupBox*>().isEmpty());
    for (const ControlTemplate& c : kControls) {
        SCOPED_TRACE(c.id);
        QWidget* widget = platform.control(w, c.id);
        switch (c.kind) {
        case ControlKind::PushButton: {
            auto* b = qobject_cast<QPushButton*>(widget);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->autoDefault());
            EXPECT_FALSE(b->isDefault());
            break;
        }
        case ControlKind::AutoRadioButton:
        case ControlKind::RadioButton: {
            auto* b = qobject_cast<QRadioButton*>(widget);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->autoExclusive());
            break;
        }
        case ControlKind::StaticLeft:
        case ControlKind::StaticCenter: {
            auto* l = qobject_cast<QLabel*>(widget);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            EXPECT_TRUE(l->alignment() & Qt::AlignTop);
            EXPECT_EQ(l->frameWidth() > 0, (c.style & kBorder) != 0);
            break;
        }
        case ControlKind::VScrollBar: {
            auto* s = qobject_cast<QScrollBar*>(widget);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->singleStep(), 1);
            EXPECT_EQ(s->pageStep(), 10);
            break;
        }
        case ControlKind::Edit:
            EXPECT_NE(qobject_cast<QLineEdit*>(widget), nullptr);
            break;
        case ControlKind::GroupBox:
        case ControlKind::BlackFrame:
            EXPECT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents)) << "frames lie over buttons";
            break;
        }
    }
}

TEST_F(QtBackend, EveryButtonCaptionFitsItsRectangle) {
    Window& w = open();
    for (const ControlTemplate& c : kControls) {
        auto* b = qobject_cast<QAbstractButton*>(platform.control(w, c.id));
        if (!b || c.text.empty()) {
            continue;
        }
        SCOPED_TRACE(std::string(c.text));
        int room = b->width() - 2;
        if (qobject_cast<QRadioButton*>(b)) {
            room = b->width() - b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) -
                   b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        }
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), room);
        EXPECT_LE(QFontMetrics(b->font()).height(), b->height());
    }
}

TEST_F(QtBackend, StaticTextStartsNewLinesAtLineFeeds) {
    Window& w = open();
    w.setText(401, "1.\n2.\n3.");
    auto* l = qobject_cast<QLabel*>(platform.control(w, 401));
    EXPECT_EQ(l->text(), "1.\n2.\n3.");
    EXPECT_EQ(w.text(401), "1.\n2.\n3.");
    w.setText(401, "<b>x</b>");
    EXPECT_EQ(w.text(401), "<b>x</b>") << "shown as typed, not as markup";
}

TEST_F(QtBackend, MenuItemsSendTheirCommands) {
    Window& w = open(kMenuWindow);
    QMenuBar* bar = platform.widget(w)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "&Conversions");
    top[0]->menu()->actions()[1]->trigger();
    top[1]->trigger();
    top[2]->trigger();
    EXPECT_EQ(log, (Log{"main cmd 2226 menu", "main cmd 2250 menu"}));
}

TEST_F(QtBackend, EditMenuShowsTheStandardEntriesAndCallsOnEdit) {
    static constexpr EditCommand kCopyPaste[] = {EditCommand::Copy, EditCommand::Paste};
    static constexpr EditCommand kUndoRedo[] = {EditCommand::Undo, EditCommand::Redo};
    struct Case {
        const char* name;
        ControlId id;
        std::span<const EditCommand> entries;
        std::vector<QString> texts;
        std::vector<QString> keys;
        std::size_t choose;
        Log log;
    };
    const Case kCases[] = {
        {"copy and paste on a static",
         401, kCopyPaste,
         {"&Copy", "&Paste"},
         {"Ctrl+C", "Ctrl+V"},
         1, {"main edit paste"}},
        {"undo and redo on a button",
         9,   kUndoRedo,
         {"&Undo", "&Redo"},
         {"Ctrl+Z", "Ctrl+Shift+Z"},
         0, {"main edit undo"} },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = open();
        w.setEditMenu(c.id, c.entries);
        QWidget* control = platform.control(w, c.id);
        QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(3, 3), control->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(control, &ask);
        QMenu* menu = platform.openEditMenu(w);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QList<QAction*> actions = menu->actions();
        ASSERT_EQ(static_cast<std::size_t>(actions.size()), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(actions[qsizetype(i)]->text(), c.texts[i]);
            EXPECT_EQ(actions[qsizetype(i)]->shortcut().toString(QKeySequence::PortableText), c.keys[i]);
            EXPECT_TRUE(actions[qsizetype(i)]->isShortcutVisibleInContextMenu());
        }
        EXPECT_EQ(log, Log{}) << "opening the menu does nothing yet";
        actions[qsizetype(c.choose)]->trigger();
        EXPECT_EQ(log, c.log);
        menu->close();
        w.destroy();
        log.clear();
    }
}

// A screenshot of the controls for a person to look at, and what it shows: the lines set, the
// marks checked, the field's text, the menu bar.
TEST_F(QtBackend, Screenshot) {
    Window& w = open();
    auto drawn = [&](ControlId id) { return platform.control(w, id)->grab().toImage(); };
    auto inkLines = [&](ControlId id) {
        QWidget* c = platform.control(w, id);
        return testing::inkRows(c->grab().toImage(), testing::devicePixels(c, c->contentsRect())).size();
    };
    const QImage unchecked[] = {drawn(75), drawn(101)};
    w.setText(401, "5.\n4.\n3.\n2.\n1.");
    w.setChecked(75, true);
    w.setChecked(101, true);
    w.setText(923, "70");
    QCoreApplication::processEvents();
    EXPECT_EQ(inkLines(401), 5u) << "five lines on the display";
    EXPECT_NE(drawn(75), unchecked[0]) << "the radio mark shows";
    EXPECT_NE(drawn(101), unchecked[1]) << "the radio mark shows";
    EXPECT_EQ(inkLines(923), 1u) << "the field shows its text";
    QDir().mkpath(ZORBEL_SCREENSHOT_DIR);
    QImage shot = platform.widget(w)->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(ZORBEL_SCREENSHOT_DIR "/platform-controls.png")));
    Window& m = open(kMenuWindow);
    auto* bar = platform.widget(m)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(testing::inkRows(bar->grab().toImage(), testing::devicePixels(bar, bar->rect())).size(), 1u)
        << "the menu bar shows its one line of titles";
    EXPECT_TRUE(platform.widget(m)->grab().save(QStringLiteral(ZORBEL_SCREENSHOT_DIR "/platform-menu.png")));
}

} // namespace
} // namespace platform::qt_tests
