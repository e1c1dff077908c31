// What assistive technology reads and hears from the Qt backend's widgets.
#include "platform/qt/tests/qt_backend_fixture.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <vector>

namespace platform::qt_tests {
namespace {

TEST_F(QtBackend, AccessibleNamesTextsAndToolTips) {
    Window& w = open();
    w.setAccessibleName(401, "Stack");
    w.setText(401, "1.\n2.");
    w.setAccessibleName(405, "Stack view");
    w.setToolTip(9, "Swap (keyboard key s)");
    w.setText(74, "Mode");
    struct Case {
        const char* name;
        ControlId id;
        QAccessible::Role role;
        QString accessibleName;
        QString value;
        QString description;
    };
    const Case kCases[] = {
        {"button: its caption",          9,   QAccessible::Button,      "Swap",       "",       "Swap (keyboard key s)"},
        {"radio button: its caption",    75,  QAccessible::RadioButton, "DEC",        "",       ""                     },
        {"named static reads its text",  401, QAccessible::StaticText,  "Stack",      "1.\n2.", ""                     },
        {"static: its text is its name", 403, QAccessible::StaticText,  "Age",        "Age",    ""                     },
        {"named scroll bar",             405, QAccessible::ScrollBar,   "Stack view", "",       ""                     },
        {"group frame: its caption",     74,  QAccessible::Grouping,    "Mode",       "",       ""                     },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(platform.control(w, c.id));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.accessibleName);
        if (!c.value.isEmpty()) {
            EXPECT_EQ(a->text(QAccessible::Value), c.value);
            ASSERT_NE(a->textInterface(), nullptr);
            EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), c.value);
        }
        EXPECT_EQ(a->text(QAccessible::Description), c.description);
    }
    EXPECT_EQ(platform.control(w, 9)->toolTip(), "Swap (keyboard key s)");

    QAccessibleInterface* sci = QAccessible::queryAccessibleInterface(platform.control(w, 77));
    EXPECT_TRUE(sci->state().checkable);
    EXPECT_FALSE(sci->state().checked);
    ASSERT_NE(sci->actionInterface(), nullptr);
    sci->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, (Log{"main cmd 77 control"})) << "pressing it is a click";
    EXPECT_TRUE(sci->state().checked);
}

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using platform::testing::AccessibilityRecorder;

TEST_F(QtBackend, EverySetTextOfAStaticIsAnnounced) {
    Window& w = open();
    w.setAccessibleName(401, "Stack");
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    QObject* stack = platform.control(w, 401);
    QObject* age = platform.control(w, 403);
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        QObject* object;
        std::size_t textUpdates; // about that control
        std::size_t nameChanges; // Qt's own when the text changed, ours when it did not
    };
    const Case kCases[] = {
        {"named display: its new text",    401, "5.\n3.", stack,   1, 0},
        {"the same text is said again",    401, "5.\n3.", stack,   1, 0},
        {"unnamed static: text and name",  403, "Pulse",  age,     1, 1},
        {"unnamed, same text: still said", 403, "Pulse",  age,     1, 1},
        {"a button's caption: a new name", 9,   "Swop",   nullptr, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        w.setText(c.id, c.text);
        QObject* about = c.object ? c.object : platform.control(w, c.id);
        auto updates = heard.events(QAccessible::TextUpdated, about);
        ASSERT_EQ(updates.size(), c.textUpdates);
        if (!updates.empty()) {
            EXPECT_EQ(updates[0].text, QString::fromUtf8(c.text)) << "the text inserted is the new text";
            EXPECT_EQ(updates[0].value, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(heard.events(QAccessible::NameChanged, about).size(), c.nameChanges);
    }
}

// clang-format off
constexpr ControlTemplate kDisplayControls[] = {
    {ControlKind::PushButton, 27,  "",   4, 4, 60, 14, kNoStyle},
    {ControlKind::PushButton, '5', "5",  4, 22, 14, 14, kNoStyle},
    {ControlKind::PushButton, 1,   "OK", 22, 22, 24, 14, kTabStop},
};
// clang-format on
constexpr DialogTemplate kDisplayWindow{
    "SHOW", "Display", 0, 0, 70, 40, kCaption | kVisible, DialogFont::SansSerif8pt, kDisplayControls};

// A push button that its template gives no caption shows a value: its text is read as its value
// (through a text interface from the start) and each change of it is said; buttons with a
// caption stay plain buttons, also when named otherwise.
TEST_F(QtBackend, DisplayButtonReadsOutItsTextAndItsChanges) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    Window& w = open(kDisplayWindow);
    w.setAccessibleName(27, "Display");
    w.setAccessibleName('5', "Five");
    // A screen reader may have asked for the display before its first value.
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(platform.control(w, 27));
    ASSERT_NE(early, nullptr);
    ASSERT_NE(early->textInterface(), nullptr);
    EXPECT_EQ(early->textInterface()->characterCount(), 0);
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        std::size_t changes; // text updates, and as many value changes
        QString accessibleName;
        QString value;
    };
    const Case kCases[] = {
        {"display: the new value",      27,  "5.000000", 1, "Display", "5.000000"},
        {"display: same value, silent", 27,  "5.000000", 0, "Display", "5.000000"},
        {"display: back to zero",       27,  "0",        1, "Display", "0"       },
        {"key named otherwise",         '5', "5",        0, "Five",    ""        },
        {"unnamed button: a caption",   1,   "Done",     0, "Done",    ""        },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        w.setText(c.id, c.text);
        QObject* about = platform.control(w, c.id);
        const auto updates = heard.events(QAccessible::TextUpdated, about);
        const auto values = heard.events(QAccessible::ValueChanged, about);
        ASSERT_EQ(updates.size(), c.changes);
        ASSERT_EQ(values.size(), c.changes);
        if (c.changes > 0) {
            EXPECT_EQ(updates[0].text, QString::fromUtf8(c.text)) << "the text inserted is the new text";
            EXPECT_EQ(updates[0].name, c.accessibleName);
            EXPECT_EQ(values[0].value, QString::fromUtf8(c.text));
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(about);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), c.accessibleName);
        EXPECT_EQ(a->text(QAccessible::Value), c.value);
        EXPECT_EQ(w.text(c.id), c.text);
    }

    w.setToolTip(27, "Key: Esc");
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(platform.control(w, 27));
    EXPECT_EQ(display->text(QAccessible::Description), "Key: Esc") << "the tooltip is still the description";
    ASSERT_NE(display->textInterface(), nullptr);
    EXPECT_EQ(display->textInterface()->text(0, display->textInterface()->characterCount()), "0");
    ASSERT_NE(display->actionInterface(), nullptr);
    log.clear();
    display->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, (Log{"main cmd 27 control"})) << "pressing it is still a click";
}

// The tree a screen reader walks: a window is a frame, a dialog a dialog, the client under a
// menu bar is named as its window, a group box holds the controls inside it and a named group
// its members, the blank menu item is not offered, and a control named by its place keeps the
// name. What the program announces is a notification of a status bar, shown to no one.
TEST_F(QtBackend, AccessibleTreeGroupsAndAnnouncements) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    Window& w = open(kMenuWindow);
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(platform.widget(w));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    QWidget* dec = platform.control(w, 75);
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(dec->parentWidget());
    EXPECT_EQ(client->text(QAccessible::Name), "Menus");
    EXPECT_EQ(client->parent(), top);
    QAccessibleInterface* mode = QAccessible::queryAccessibleInterface(platform.control(w, 74));
    ASSERT_EQ(mode->childCount(), 3);
    EXPECT_EQ(mode->child(0)->object(), dec);
    EXPECT_EQ(mode->child(1)->object(), platform.control(w, 77));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dec)->parent(), mode);

    w.setAccessibleGroup(9, 10, "To");
    QAccessibleInterface* miles = QAccessible::queryAccessibleInterface(platform.control(w, 101));
    ASSERT_NE(miles->parent(), nullptr);
    EXPECT_EQ(miles->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(miles->parent()->text(QAccessible::Name), "To");
    EXPECT_EQ(miles->parent()->childCount(), 2);
    EXPECT_EQ(miles->parent()->parent(), client);
    w.setAccessibleNameAt(16, "Dismiss");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(platform.control(w, 2))->text(QAccessible::Name),
              "Dismiss");

    QAccessibleInterface* bar = nullptr;
    for (int i = 0; i < top->childCount(); ++i) {
        if (top->child(i)->role() == QAccessible::MenuBar) {
            bar = top->child(i);
        }
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 2) << "no blank item";
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Help");
    EXPECT_EQ(bar->child(0)->childCount(), 1) << "its menu";

    heard.clear();
    w.announce("5.000000");
    EXPECT_EQ(heard.spoken(), (std::vector<std::string>{"5.000000"}));

    Window& d = platform.openModal(kDialog, w, dialog, [](int) {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(platform.widget(d))->role(), QAccessible::Dialog);
    platform.endDialog(d, 1);
}

TEST_F(QtBackend, MessageBoxIsAnnouncedAsAnAlert) {
    Window& w = open();
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    struct Case {
        const char* name;
        bool presenter;
    };
    const Case kCases[] = {
        {"answered by the presenter", true },
        {"a real box on screen",      false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        std::vector<AccessibilityRecorder::Event> alertsWhileUp;
        QTimer answer;
        if (c.presenter) {
            platform.setMessageBoxPresenter(
                [&](const BoxInfo&) { alertsWhileUp = heard.events(QAccessible::Alert); });
        } else {
            platform.setMessageBoxPresenter({});
            // Answers the box once it is up; a box that never comes ends nothing but this test.
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    alertsWhileUp = heard.events(QAccessible::Alert);
                    box->accept();
                }
            });
            answer.start(10);
        }
        platform.messageBox(&w, "Stack full.", "Quorvel Error");
        answer.stop();
        ASSERT_EQ(alertsWhileUp.size(), 1u) << "one alert, raised before the box is answered";
        EXPECT_EQ(alertsWhileUp[0].className, "QMessageBox");
        EXPECT_EQ(alertsWhileUp[0].name, "Quorvel Error");
        EXPECT_EQ(alertsWhileUp[0].value, "Stack full.");
        EXPECT_EQ(heard.events(QAccessible::Alert).size(), 1u);
    }
}

#else

TEST_F(QtBackend, AccessibilityEventsNeedQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

} // namespace
} // namespace platform::qt_tests
