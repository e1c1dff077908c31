// The Qt 6 Widgets backend: real windows built from the templates.
//
// Needs a QApplication made by the caller (main or a test) before the platform is created.
// The platform filters the application's input events: accelerators come before any widget's
// own key handling, the dialog keys are ours (Esc and Enter are commands, never a close or a
// default button), the edit shortcuts (Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) come
// before both, and while a button flash is pending, input for the program's windows is held
// back and replayed in its order afterwards.
//
// Accessibility: static texts read out their text (also under a name of their own) and
// announce every setText as a text change; message boxes raise an alert, also when a presenter
// answers them. What a screen reader is to speak (Window::announce, a display's changes) is
// said as a notification once the handling is over. While a menu bar or a menu is active it
// takes its own keys.
//
// What this relies on of Qt, as Qt 6.4 (Debian 12's 6.4.2) does it (accessibility:
// accessibility/qt_accessible.h): an event filter on the application sees every event before
// its receiver and any shortcut does, so taking an event there is final; a QTimer fires on the
// thread of its context object only once control is back in the event loop, so a flash never
// runs inside program code; a modal QMessageBox::exec runs a nested loop whose input for other
// windows the filter still sees; QApplication::setQuitOnLastWindowClosed(false) leaves the end
// of the loop to the program.
#pragma once

#include "platform/platform.h"
#include "platform/qt/accessibility/qt_announcement_queue.h"
#include "platform/qt/windows/qt_flash.h"
#include "platform/qt/windows/qt_help.h"
#include "platform/qt/windows/qt_window.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QFont;
class QKeyEvent;
class QWheelEvent;
class QMenu;
class QStyle;
class QTextBrowser;
class QWidget;

namespace platform {

class CallGate;

// A message box as the program asked for it; `owner` is the owner's template name or empty.
struct BoxInfo {
    std::string caption;
    std::string text;
    std::string owner;
};

struct HelpInfo {
    std::string file;
    HelpCommand command;
    unsigned long data = 0;
    std::string owner;
};

class QtPlatform final : public Platform, private QtWindowHost {
  public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Start-up settings that must be made before the QApplication exists: keeps the
    // accessibility bridge from trying to start a session bus when the machine has none.
    static void prepareProcess();

    // Platform
    Window& createWindow(const DialogTemplate&, WindowHandler& handler, WindowOptions options = {}) override;
    Window& openModal(const DialogTemplate&, Window& owner, WindowHandler& handler,
                      std::function<void(int result)> ended) override;
    void endDialog(Window& dialog, int result) override;
    void messageBox(Window* owner, std::string_view text, std::string_view caption) override;
    // The desktop's clipboard (QClipboard), as UTF-8. Another program's clipboard that does not
    // answer within about a second reads as empty.
    std::string clipboardText() override;
    void setClipboardText(std::string_view text) override;
    // LC_NUMERIC's, as the C library has it now: QCoreApplication set it from the environment.
    char decimalSeparator() const override;
    void beep() override;
    void help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) override;
    int run() override;
    void quit(int code) override;

    // Replaces the real message box: the presenter is called instead and the box counts as
    // answered when it returns. Window tests use it to answer boxes without a modal loop.
    void setMessageBoxPresenter(std::function<void(const BoxInfo&)> presenter);
    // Called on every beep (the sound is made as well).
    void setBeepObserver(std::function<void()> observer);
    int beeps() const { return beeps_; }
    // Called on every help call, before the viewer acts on it.
    void setHelpObserver(std::function<void(const HelpInfo&)> observer);
    // Where the help documents are; the program names it. A relative folder is taken from the
    // executable's folder ("../share/zorbel/help" in the install layout). None: no document
    // is found.
    void setHelpDirectory(const QString& dir);
    QString helpDirectory() const { return help_.folder(); }
    // The viewer window showing `file` ("name.hlp"), or none.
    QTextBrowser* helpViewer(std::string_view file) const;

    // For tests: the window's top-level widget and a control's widget (the first with that id).
    // A window that is destroyed, or already let go of, has none.
    QWidget* widget(const Window&) const;
    QWidget* control(const Window&, ControlId) const;
    // The edit menu the window shows (from setEditMenu), or none.
    QMenu* openEditMenu(const Window&) const;
    // The font the template's dialog units are measured in.
    static QFont dialogFont(DialogFont);
    // True while a flash holds input back.
    bool flashPending() const { return flashes_.pending(); }
    // For tests: the milliseconds flashes are timed by, instead of the real clock; none for it.
    void setFlashClock(std::function<std::int64_t()> now) { flashes_.setClock(std::move(now)); }
    // For tests: how often the flash timer has woken the thread.
    int flashWakeups() const { return flashes_.wakeups(); }
    // For tests: the windows the backend holds, destroyed ones not yet let go of included.
    std::size_t windowCount() const { return windows_.size(); }

  private:
    class InputFilter;

    // QtWindowHost: from the windows' widgets (qt_input.cpp, qt_platform.cpp).
    void paintReported(QtWindow& w) override;
    void closeRequested(QtWindow& w) override;
    void menuChosen(QtWindow& w, int command) override;
    void controlClicked(QtWindow& w, int index) override;
    void editChanged(QtWindow& w, int index) override;
    void scrolled(QtWindow& w, ControlId id, ScrollAction action, bool ends) override;
    void editChosen(std::uint64_t serial, EditCommand command) override;
    void flashRequested(QtWindow& w, ControlId id, int times, std::function<void()> then) override;
    void destroyRequested(QtWindow& w) override { destroyWindow(w); }
    bool isBlocked(const QtWindow& w) const override;
    QStyle* controlStyle() const override { return style_.get(); }
    void announcementQueued(QtWindow& w, QWidget* display, const QString& text) override;
    int typedCharacter() const override { return typed_; }

    // qt_platform.cpp: the windows' lives.
    QtWindow& addWindow(const DialogTemplate&, WindowHandler&, WindowOptions, QtWindow* owner, bool modal);
    // The window at that address among those held, dead or alive; the address is only compared,
    // so a window already let go of is simply not found.
    QtWindow* find(const Window* window) const;
    QtWindow* byId(std::uint64_t serial) const;
    QtWindow* windowOf(QObject* object) const;
    void finishDialog(std::uint64_t serial, int result);
    void destroyWindow(QtWindow& w);
    // Lets go of destroyed windows once their widgets are gone and no call is under way.
    void queueReap();
    void reap();

    // qt_input.cpp: input from the event filter; true when the event is taken.
    bool filter(QObject* receiver, QEvent* event);
    bool keyEvent(QtWindow& w, QKeyEvent& event);
    static bool wheelEvent(QtWindow& w, QObject* receiver, QWheelEvent& event);
    bool keyPress(QtWindow& w, int virtualKey, int ch, bool shift);
    void swallowRelease(int qtKey);
    // A dead key, or the key after one, on a window's control other than an edit field.
    bool composeKey(QtWindow& w, QKeyEvent& event);
    // Text an input method or a dead key composed: each character as if typed on its key.
    void typeComposed(std::uint64_t serial, const QString& text);

    // The object the backend's timers and queued calls belong to.
    QObject* context() const;

    std::unique_ptr<InputFilter> inputFilter_;
    std::unique_ptr<QStyle> style_;
    // Destroyed ones stay, marked dead, until their surface is deleted and a reap lets them go.
    std::vector<std::unique_ptr<QtWindow>> windows_;
    std::vector<int> swallowedKeys_; // presses taken by us, whose releases are taken as well
    HelpViewers help_;
    FlashQueue flashes_;
    std::function<void(const BoxInfo&)> presenter_;
    std::function<void()> beepObserver_;
    std::function<void(const HelpInfo&)> helpObserver_;
    AnnouncementQueue spoken_;
    int typed_ = 0;          // the character of the key being handled, 0 after a click
    int pendingDeadKey_ = 0; // the Qt key of a dead key waiting for the key it composes with
    std::uint64_t serials_ = 0;
    int beeps_ = 0;
    int quitCode_ = 0;
    bool quitRequested_ = false;
    bool paintFlushQueued_ = false;
    bool reapQueued_ = false;
    bool reapWanted_ = false; // a reap found a call under way; settle asks again
    // Last: its hooks use the members above. Owned through a pointer, so that the files that
    // include this header do not depend on the gate's.
    std::unique_ptr<CallGate> gateOwner_;
    CallGate& gate_;
};

} // namespace platform
