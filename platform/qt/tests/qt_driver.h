// The contract suite's driver for the Qt backend: real mouse and key events on the widgets,
// on Qt's offscreen platform, read back through the widgets and what assistive technology hears.
#pragma once

#include "platform/dialog_rules.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/testing/qt_test_support.h"
#include "platform/testing/backend_driver.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

class QtDriver {
  public:
    // The Qt backend takes or leaves Qt's events; whether one was taken is not told.
    static constexpr bool kReportsRefusal = false;

    QtDriver() {
        platform_.setMessageBoxPresenter([](const BoxInfo& box) {
            ADD_FAILURE() << "unexpected message box: " << box.caption << ": " << box.text;
        });
    }

    Platform& platform() { return platform_; }
    QtPlatform& qt() { return platform_; }

    Window& open(const DialogTemplate& t, WindowHandler& h, WindowOptions o = {}) {
        Window& w = platform_.createWindow(t, h, o);
        opened_.push_back(&w);
        w.show();
        QWidget* top = platform_.widget(w);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        QCoreApplication::processEvents();
        return w;
    }

    void waitShown(Window& w) {
        QWidget* top = platform_.widget(w);
        ASSERT_NE(top, nullptr);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
    }

    bool click(Window& w, ControlId id) {
        QWidget* c = platform_.control(w, id);
        if (!c) {
            return false;
        }
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
        return true;
    }

    bool key(Window& w, int vk, int ch, bool shift = false) {
        QWidget* target = keyTarget(w);
        if (!target) {
            return false;
        }
        const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
        if (std::optional<Qt::Key> k = qtKey(vk, shift)) {
            QTest::keyClick(target, *k, mods);
        } else if (ch > 0 && ch < 127) {
            QTest::keyClick(target, static_cast<char>(ch), mods);
        } else {
            QTest::keyClick(target, Qt::Key_F5, mods); // a key that types nothing
        }
        return true;
    }

    bool typeText(Window& w, std::string_view text) {
        for (char c : text) {
            key(w, virtualKeyForChar(static_cast<unsigned char>(c)), static_cast<unsigned char>(c));
        }
        return true;
    }

    bool shortcut(Window& w, char letter, bool shift = false) {
        QWidget* target = keyTarget(w);
        if (!target) {
            return false;
        }
        Qt::Key k = Qt::Key_unknown;
        if (letter >= 'a' && letter <= 'z') {
            k = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
        } else if (letter >= 'A' && letter <= 'Z') {
            k = static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
        } else if (letter >= '0' && letter <= '9') {
            k = static_cast<Qt::Key>(Qt::Key_0 + (letter - '0'));
        }
        QTest::keyClick(target, k, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        return true;
    }

    // Line steps are clicks on the bar's arrows, as a user makes them; the other actions are
    // triggered on the bar as its page areas, its context menu and the wheel trigger them.
    bool scroll(Window& w, ControlId id, ScrollAction a, int thumb = 0) {
        auto* bar = qobject_cast<QScrollBar*>(platform_.control(w, id));
        if (!bar) {
            return false;
        }
        switch (a) {
        case ScrollAction::LineUp:
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                              scrollBarPoint(bar, QStyle::SC_ScrollBarSubLine));
            break;
        case ScrollAction::LineDown:
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                              scrollBarPoint(bar, QStyle::SC_ScrollBarAddLine));
            break;
        case ScrollAction::PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case ScrollAction::PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case ScrollAction::Top:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case ScrollAction::Bottom:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case ScrollAction::ThumbTrack:
            bar->setSliderDown(true);
            bar->setSliderPosition(thumb);
            break;
        case ScrollAction::ThumbPosition:
            bar->setSliderPosition(thumb);
            break;
        case ScrollAction::EndScroll:
            return false;
        }
        QCoreApplication::processEvents();
        return true;
    }

    bool dragThumb(Window& w, ControlId id, std::span<const int> positions) {
        auto* bar = qobject_cast<QScrollBar*>(platform_.control(w, id));
        if (!bar || positions.empty()) {
            return false;
        }
        bar->setSliderDown(true);
        for (int p : positions) {
            bar->setSliderPosition(p);
        }
        bar->setSliderDown(false);
        return true;
    }

    bool menu(Window& w, int command) {
        QWidget* top = platform_.widget(w);
        QMenuBar* bar = top ? top->findChild<QMenuBar*>() : nullptr;
        if (!bar) {
            return false;
        }
        // The bar's actions stand in the template's order, each popup's likewise.
        const QList<QAction*> items = bar->actions();
        std::span<const MenuItem> tmpl = w.dialogTemplate().menu;
        for (std::size_t i = 0; i < tmpl.size() && i < static_cast<std::size_t>(items.size()); ++i) {
            QAction* item = items[qsizetype(i)];
            if (tmpl[i].popup.empty()) {
                if (tmpl[i].command == command) {
                    return trigger(item);
                }
                continue;
            }
            const QList<QAction*> subs = item->menu()->actions();
            for (std::size_t k = 0; k < tmpl[i].popup.size() && k < static_cast<std::size_t>(subs.size());
                 ++k) {
                if (tmpl[i].popup[k].command == command) {
                    return trigger(subs[qsizetype(k)]);
                }
            }
        }
        return false;
    }

    bool chooseEditMenu(Window& w, ControlId id, EditCommand command) {
        QMenu* menu = openEditMenu(platform_, w, id);
        if (!menu) {
            return false;
        }
        static const char* const kTexts[] = {"&Copy", "&Paste", "&Undo", "&Redo"};
        QAction* entry = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == QLatin1String(kTexts[static_cast<int>(command)])) {
                entry = a;
            }
        }
        if (entry) {
            entry->trigger();
        }
        menu->close();
        turnEventLoop();
        return entry != nullptr;
    }

    bool close(Window& w) {
        QWidget* top = platform_.widget(w);
        if (!top) {
            return false;
        }
        top->close();
        QCoreApplication::processEvents();
        return true;
    }

    std::optional<ControlId> focus(Window& w) {
        QWidget* top = platform_.widget(w);
        QWidget* f = top ? top->focusWidget() : nullptr;
        for (const ControlTemplate& c : w.dialogTemplate().controls) {
            if (f && platform_.control(w, c.id) == f) {
                return c.id;
            }
        }
        return std::nullopt;
    }

    std::string accessibleName(Window& w, ControlId id) {
        QWidget* c = platform_.control(w, id);
        QAccessibleInterface* a = c ? QAccessible::queryAccessibleInterface(c) : nullptr;
        return a ? a->text(QAccessible::Name).toStdString() : std::string();
    }
    std::string toolTip(Window& w, ControlId id) {
        QWidget* c = platform_.control(w, id);
        return c ? c->toolTip().toStdString() : std::string();
    }
    // The control that assistive technology reads as the field's label, by the relations both
    // ends report.
    std::optional<ControlId> labelledBy(Window& w, ControlId id) {
        QWidget* c = platform_.control(w, id);
        QAccessibleInterface* a = c ? QAccessible::queryAccessibleInterface(c) : nullptr;
        if (a == nullptr) {
            return std::nullopt;
        }
        for (const auto& [other, relation] : a->relations(QAccessible::Label)) {
            for (const ControlTemplate& t : w.dialogTemplate().controls) {
                if (platform_.control(w, t.id) != other->object()) {
                    continue;
                }
                bool labels = false;
                for (const auto& [back, r] : other->relations(QAccessible::Labelled)) {
                    labels = labels || back->object() == c;
                }
                if (labels) {
                    return t.id;
                }
            }
        }
        return std::nullopt;
    }
    std::string description(Window& w, ControlId id) {
        QWidget* c = platform_.control(w, id);
        QAccessibleInterface* a = c ? QAccessible::queryAccessibleInterface(c) : nullptr;
        return a ? a->text(QAccessible::Description).toStdString() : std::string();
    }

    // Qt's flashes always last their span.
    void holdFlashes() {}
    bool flashPending() { return platform_.flashPending(); }
    void finishFlashes() { EXPECT_TRUE(settle(platform_)) << "a flash never ended"; }

    void onBox(std::function<void(const BoxSeen&)> hook) {
        platform_.setMessageBoxPresenter([hook = std::move(hook)](const BoxInfo& b) {
            hook(BoxSeen{b.caption, b.text, b.owner});
        });
    }

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
    bool startHearing() {
        recorder_ = std::make_unique<AccessibilityRecorder>();
        return recorder_->active();
    }
    // Text changes are the text updates about statics and display buttons (an edit field's
    // own typing is not the program's news); alerts are the message boxes'.
    std::vector<Heard> heard() {
        std::vector<Heard> out;
        for (const AccessibilityRecorder::Event& e : recorder_->events()) {
            if (e.type == QAccessible::Alert) {
                out.push_back(Heard{Heard::Kind::Alert, 0, e.value.toStdString(), e.name.toStdString()});
            } else if (e.type == QAccessible::TextUpdated) {
                if (std::optional<ControlId> id = announcer(e.object)) {
                    out.push_back(Heard{Heard::Kind::TextChange, *id, e.text.toStdString(), {}});
                }
            }
        }
        return out;
    }
#else
    bool startHearing() {
        return false;
    }
    std::vector<Heard> heard() {
        return {};
    }
#endif

  private:
    QWidget* keyTarget(Window& w) {
        QWidget* top = platform_.widget(w);
        if (!top) {
            return nullptr;
        }
        return top->focusWidget() ? top->focusWidget() : top;
    }

    static std::optional<Qt::Key> qtKey(int vk, bool shift) {
        switch (vk) {
        case kVkBack:
            return Qt::Key_Backspace;
        case kVkTab:
            return shift ? Qt::Key_Backtab : Qt::Key_Tab;
        case kVkReturn:
            return Qt::Key_Return;
        case kVkEscape:
            return Qt::Key_Escape;
        case kVkSpace:
            return Qt::Key_Space;
        case kVkLeft:
            return Qt::Key_Left;
        case kVkUp:
            return Qt::Key_Up;
        case kVkRight:
            return Qt::Key_Right;
        case kVkDown:
            return Qt::Key_Down;
        case kVkDelete:
            return Qt::Key_Delete;
        default:
            return std::nullopt;
        }
    }

    static bool trigger(QAction* action) {
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // The id of the static or push button the object is, among the open windows' controls.
    std::optional<ControlId> announcer(QObject* object) {
        for (Window* w : opened_) {
            if (!object || !platform_.widget(*w)) {
                continue; // gone: only its address is compared
            }
            for (const ControlTemplate& c : w->dialogTemplate().controls) {
                if ((isStaticKind(c.kind) || c.kind == ControlKind::PushButton) &&
                    platform_.control(*w, c.id) == object) {
                    return c.id;
                }
            }
        }
        return std::nullopt;
    }

    QtPlatform platform_;
    std::vector<Window*> opened_;
#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
    std::unique_ptr<AccessibilityRecorder> recorder_;
#endif
};

} // namespace platform::testing
