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
// answers them.
#pragma once

#include "platform/platform.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QFont;
class QMenu;
class QStyle;
class QTextBrowser;
class QWidget;

namespace platform {

class QtWindow;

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

class QtPlatform final : public Platform {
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
    // The desktop's clipboard (QClipboard), as UTF-8.
    std::string clipboardText() override;
    void setClipboardText(std::string_view text) override;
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
    // Where the help documents are; by default <application dir>/../share/zorbel/help.
    void setHelpDirectory(const QString& dir);
    QString helpDirectory() const { return helpDir_; }
    // The viewer window showing `file` ("name.hlp"), or none.
    QTextBrowser* helpViewer(std::string_view file) const;

    // For tests: the window's top-level widget and a control's widget (the first with that id).
    // A window that is destroyed, or already let go of, has none.
    static QWidget* widget(Window&);
    static QWidget* control(Window&, ControlId);
    // The edit menu the window shows (from setEditMenu), or none.
    static QMenu* openEditMenu(Window&);
    // The font the template's dialog units are measured in.
    static QFont dialogFont(DialogFont);
    // True while a flash holds input back.
    bool flashPending() const { return !flashes_.empty(); }
    // For tests: the windows the backend holds, destroyed ones not yet let go of included.
    std::size_t windowCount() const { return windows_.size(); }

  private:
    friend class QtWindow;
    friend class Surface;
    class InputFilter;

    struct Flash {
        QPointer<QWidget> button;
        std::uint64_t window;
        int times;
        std::function<void()> then;
    };
    struct HelpDoc {
        std::string file;
        std::unique_ptr<QTextBrowser> viewer;
        std::vector<std::uint64_t> owners; // serials; 0 for none
    };

    QtWindow& addWindow(const DialogTemplate&, WindowHandler&, WindowOptions, QtWindow* owner, bool modal);
    // The window at that address among those held, dead or alive; the address is only compared,
    // so a window already let go of is simply not found.
    QtWindow* find(const Window* window) const;
    static QtWindow* findAnywhere(const Window& window);
    QtWindow* byId(std::uint64_t serial) const;
    QtWindow* windowOf(QObject* object) const;
    bool blocked(const QtWindow& w) const;

    // Calls into program code. Input that arrives meanwhile is held back; after the outermost
    // call, ended dialogs close, paints are reported and held input is replayed.
    void dispatch(const std::function<void()>& call);
    void settle();
    void finishDialog(std::uint64_t serial, int result);
    void destroyWindow(QtWindow& w);
    // Lets go of destroyed windows once their widgets are gone and no call is under way.
    void queueReap();
    void reap();

    // From the windows' widgets.
    void reportPaint(QtWindow& w);
    void userClose(QtWindow& w);
    void menuCommand(QtWindow& w, int command);
    void scrollNotify(QtWindow& w, ControlId id, ScrollAction action, bool ends);
    void editCommand(std::uint64_t serial, EditCommand command);

    // Input from the event filter; true when the event is taken.
    bool filter(QObject* receiver, QEvent* event);
    bool keyPress(QtWindow& w, int virtualKey, int ch, bool shift);
    void swallowRelease(int qtKey);
    void moveFocus(QtWindow& w, bool back);
    bool holding() const { return !flashes_.empty() || depth_ > 0; }
    void replayHeldInput();

    void flash(QtWindow& w, ControlId id, int times, std::function<void()> then);
    void flashStep(int phase);

    void openHelp(std::uint64_t owner, const std::string& file);
    void quitHelp(std::uint64_t owner, const std::string& file);

    std::unique_ptr<InputFilter> inputFilter_;
    std::unique_ptr<QStyle> style_;
    // Destroyed ones stay, marked dead, until their surface is deleted and a reap lets them go.
    std::vector<std::unique_ptr<QtWindow>> windows_;
    std::deque<std::pair<std::uint64_t, int>> endings_;
    std::deque<Flash> flashes_;
    std::deque<std::function<void()>> held_;
    std::vector<int> swallowedKeys_; // presses taken by us, whose releases are taken as well
    std::vector<HelpDoc> help_;
    std::function<void(const BoxInfo&)> presenter_;
    std::function<void()> beepObserver_;
    std::function<void(const HelpInfo&)> helpObserver_;
    QString helpDir_;
    std::uint64_t serials_ = 0;
    int depth_ = 0;
    int beeps_ = 0;
    int quitCode_ = 0;
    bool quitRequested_ = false;
    bool flashRunning_ = false;
    bool paintFlushQueued_ = false;
    bool replaying_ = false;
    bool reapQueued_ = false;
    bool reapWanted_ = false; // a reap found a call under way; settle asks again
};

} // namespace platform
