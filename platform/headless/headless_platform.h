// An in-memory backend: windows without pixels, driven by calls that stand for what a user does.
//
// Everything the program shows or asks of the desktop is recorded (texts, check marks, message
// boxes, beeps, help calls, button flashes), so a test or a key-script runner reads what a user
// would have seen. Input goes through the same rules as in a real window: edit shortcuts first,
// then accelerators, then the dialog keyboard handling or onChar; refused while a modal dialog
// blocks the window.
//
// Input that arrives while a handler runs (for example from a message-box callback) waits in a
// queue and is delivered, in order, when the handler has returned. So is input that arrives
// while a deferred flash is pending (see setFlashDeferred).
#pragma once

#include "platform/dialog_rules.h"
#include "platform/platform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CallGate;
class HeadlessPlatform;

// A message box as the program asked for it. `owner` is the owner's template name, or empty.
struct BoxRecord {
    std::string caption;
    std::string text;
    std::string owner;
    std::uint64_t seq = 0; // order among all records of the platform
};

struct HelpRecord {
    std::string file;
    HelpCommand command;
    unsigned long data = 0;
    std::string owner;
    std::uint64_t seq = 0;
};

// One flash of a button that exists (flashes of ids without a control are not recorded).
struct FlashRecord {
    std::string window; // template name
    ControlId id = 0;
    int times = 0;
    std::uint64_t seq = 0;
};

struct BeepRecord {
    std::uint64_t seq = 0;
};

// What assistive technology was told: a static control's or a display button's new text, a
// message box raised as an alert (`id` 0, `caption` the box's caption), or a text the program
// has a screen reader say (Window::announce; `id` 0).
struct AnnouncementRecord {
    enum class Kind : std::uint8_t { TextChange, Alert, Spoken };
    Kind kind = Kind::TextChange;
    std::string window; // template name of the window (for a box: of its owner, or empty)
    ControlId id = 0;
    std::string text;
    std::string caption;
    std::uint64_t seq = 0;
};

// A window or dialog of the headless backend. Besides the Window operations it offers read
// access to what a user would see.
class HeadlessWindow final : public Window {
  public:
    // Window
    const DialogTemplate& dialogTemplate() const override { return tmpl_; }
    bool hasControl(ControlId) const override;
    std::string text(ControlId) const override;
    // Every call on a static control is announced (recorded), whether the text changed or not;
    // so is a change of a display's text (a push button that its template gives no caption).
    void setText(ControlId, std::string_view) override;
    bool isChecked(ControlId) const override;
    void setChecked(ControlId, bool checked) override;
    void checkRadioButton(ControlId first, ControlId last, ControlId check) override;
    void setPushed(ControlId, bool pushed) override;
    bool isPushed(ControlId) const override;
    void flash(ControlId, int times, std::function<void()> then) override;
    void setScrollRange(ControlId, int low, int high) override;
    void setScrollPos(ControlId, int pos) override;
    int scrollPos(ControlId) const override;
    void focusWindow() override;
    void focusControl(ControlId) override;
    void selectText(ControlId id) override;
    void setAccelerators(std::span<const Accelerator>) override;
    void setAccessibleName(ControlId, std::string_view name) override;
    void setToolTip(ControlId, std::string_view tip) override;
    void setAccessibleNameAt(std::size_t index, std::string_view name) override;
    void setAccessibleGroup(std::size_t first, std::size_t last, std::string_view name) override;
    void announce(std::string_view text) override;
    void setEditMenu(ControlId, std::span<const EditCommand> entries) override;
    void show() override;
    void destroy() override;

    // Read access.
    std::string_view name() const { return tmpl_.name; }
    std::string_view caption() const { return tmpl_.caption; }
    bool isVisible() const { return visible_; }
    // False while a modal dialog owned by this window (or by one it owns) is open.
    bool isEnabled() const;
    bool isModal() const { return modal_; }
    HeadlessWindow* owner() const { return owner_; }
    const WindowOptions& options() const { return options_; }
    // The control that has the keyboard focus; nothing when the window itself has it.
    std::optional<ControlId> focus() const;
    // The same by template index (-1: the window itself), for controls that share an id.
    int focusIndex() const { return focus_; }
    // Moves the focus to the control at `index` (-1: the window itself).
    void setFocusIndex(int index);
    // The edit field whose whole text is selected (selectText, or Tab into it); 0 for none.
    ControlId selectedText() const { return selected_; }
    std::pair<int, int> scrollRange(ControlId) const;
    std::span<const Accelerator> accelerators() const { return accel_; }
    // Ids of the checked radio buttons, in template order.
    std::vector<ControlId> checkedIds() const;
    // Times onPaint has been called.
    int paintCount() const { return paints_; }
    // The name set with setAccessibleName, else the control's text without its '&' marks.
    std::string accessibleName(ControlId) const;
    // The same for the control at `index` in template order.
    std::string accessibleNameAt(std::size_t index) const;
    // The groups named with setAccessibleGroup, in the order they were named.
    struct Group {
        std::size_t first, last;
        std::string name;
    };
    const std::vector<Group>& accessibleGroups() const { return groups_; }
    std::string toolTip(ControlId) const;
    // An edit field's label (fieldTextsOf), and its description: its hints' texts, else its
    // tooltip.
    std::optional<ControlId> labelledBy(ControlId) const;
    std::string accessibleDescription(ControlId) const;
    // The entries of the control's edit menu; empty when it has none.
    std::span<const EditCommand> editMenu(ControlId) const;

  private:
    friend class HeadlessPlatform;

    struct Control {
        const ControlTemplate* tmpl = nullptr;
        std::string text;
        bool checked = false;
        bool pushed = false;
        int low = kScrollInitialLow, high = kScrollInitialHigh, pos = kScrollInitialLow;
        std::optional<std::string> accessibleName;
        std::string toolTip;
        std::span<const EditCommand> editMenu;
    };

    HeadlessWindow(HeadlessPlatform& platform, std::uint64_t serial, const DialogTemplate& tmpl,
                   WindowHandler& handler, WindowOptions options, HeadlessWindow* owner, bool modal);

    Control* find(ControlId);
    const Control* find(ControlId) const;
    int indexOf(ControlId) const;

    HeadlessPlatform& platform_;
    std::uint64_t serial_;
    const DialogTemplate& tmpl_;
    WindowHandler& handler_;
    WindowOptions options_;
    HeadlessWindow* owner_;
    bool modal_;
    std::vector<Control> controls_;
    std::vector<Group> groups_;
    std::span<const Accelerator> accel_;
    int focus_ = -1; // index into controls_, -1: the window itself
    ControlId selected_ = 0;
    bool visible_ = false;
    bool alive_ = true;
    bool paintPending_ = false;
    int paints_ = 0;
    std::function<void(int)> ended_;
};

class HeadlessPlatform final : public Platform {
  public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // Platform
    Window& createWindow(const DialogTemplate&, WindowHandler& handler, WindowOptions options = {}) override;
    Window& openModal(const DialogTemplate&, Window& owner, WindowHandler& handler,
                      std::function<void(int result)> ended) override;
    // Inside a handler the dialog closes (onDestroy, then `ended`) once the handler has returned.
    void endDialog(Window& dialog, int result) override;
    // Recorded; the box callback runs, then the call returns.
    void messageBox(Window* owner, std::string_view text, std::string_view caption) override;
    void beep() override;
    void help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) override;
    // The clipboard is a string of this platform; tests set and read it through these as well.
    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(std::string_view text) override { clipboard_ = text; }
    // '.' unless a test sets another.
    char decimalSeparator() const override { return decimalSeparator_; }
    void setDecimalSeparator(char separator) { decimalSeparator_ = separator; }
    // Delivers pending paints and returns the code given to quit() (0 when not called).
    int run() override;
    void quit(int code) override;

    // Records, in the order they happened (each carries a sequence number shared by all kinds).
    const std::vector<BoxRecord>& boxes() const { return boxes_; }
    const std::vector<HelpRecord>& helpCalls() const { return help_; }
    const std::vector<FlashRecord>& flashes() const { return flashes_; }
    const std::vector<BeepRecord>& beepRecords() const { return beeps_; }
    int beeps() const { return static_cast<int>(beeps_.size()); }
    const std::vector<AnnouncementRecord>& announcements() const { return announcements_; }
    // Clears every record above (not the clipboard).
    void clearRecords();

    // Runs inside messageBox(), after the box is recorded: a test can look at the screen as it
    // is while the box is up. Input sent from here is delivered after the current handler.
    void setBoxCallback(std::function<void(const BoxRecord&)> callback);
    // Runs inside flash() while the button shows its pushed look, before `then`.
    void setFlashObserver(std::function<void(const FlashRecord&, HeadlessWindow&)> observer);

    // Off (the default): a flash completes at once. On: the button stays pushed and `then` waits
    // until completeFlashes(); input meanwhile is queued and delivered afterwards, in order.
    void setFlashDeferred(bool deferred);
    bool flashPending() const { return !pendingFlashes_.empty(); }
    void completeFlashes();

    // Open windows and dialogs, in creation order.
    std::vector<HeadlessWindow*> windows() const;
    HeadlessWindow* find(std::string_view templateName) const;
    // The most recently opened modal dialog that is still open, or none.
    HeadlessWindow* activeModal() const;
    static HeadlessWindow& of(Window& window);
    bool quitCalled() const { return quitCalled_; }
    int quitCode() const { return quitCode_; }

    // User input. Each returns false when refused: the window is gone or blocked by a modal
    // dialog, the control does not exist or does not take that input. Input queued because a
    // handler is running or a flash is pending returns true and is checked when delivered.

    // A click on a control: push button: onCommand(id, Control); automatic radio button: the
    // check moves within its group, then onCommand; plain radio button: onCommand only; edit
    // field: focus only. Buttons take the focus as in a real dialog.
    bool click(Window&, ControlId);
    // A key press. `virtualKey` is a VirtualKey (kVkOther for keys known by their character),
    // `ch` the character it types (0 for none). Order: virtual-key accelerators, character
    // accelerators, then with dialogKeys the dialog keys of routeKey (Esc, Enter, Tab into a
    // group at its checked button and into a field with its text selected, Space), other
    // characters go to a focused edit field (replacing a selected text); without dialogKeys:
    // onChar(ch).
    bool key(Window&, int virtualKey, int ch, bool shift = false);
    // A letter key pressed with Ctrl (and Shift when `shift`). An edit shortcut (Ctrl+C, Ctrl+V,
    // Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) goes to onEdit before accelerators and any other handling,
    // except while an edit field has the focus: the field takes it (copies its whole text, pastes
    // at its end). Any other letter is a key() typing its control code (Ctrl+A types 1).
    bool shortcut(Window&, char letter, bool shift = false);
    // An edit command as if chosen anywhere (onEdit).
    bool edit(Window&, EditCommand);
    // The user picks an entry of a control's edit menu: refused when the control has no such entry.
    bool chooseEditMenu(Window&, ControlId, EditCommand);
    // A character typed on its key: key() with the virtual key that types it (Backspace, Tab,
    // Enter, Esc, Space) or kVkOther.
    bool typeChar(Window&, int ch);
    // Types each character of `text` in turn.
    bool typeText(Window&, std::string_view text);
    // A scroll action on a scroll bar: the position changes (line 1, page 10, thumb to
    // `thumbPos`, top/bottom), clamped, then onScroll(action). Every action but ThumbTrack
    // is followed by onScroll(EndScroll); EndScroll itself is delivered alone.
    bool scroll(Window&, ControlId, ScrollAction, int thumbPos = 0);
    // A thumb drag: ThumbTrack through `positions`, then ThumbPosition at the last, then EndScroll.
    bool dragThumb(Window&, ControlId, std::span<const int> positions);
    // A menu item with this command (refused when the window's menu has none).
    bool menu(Window&, int command);
    // A command as if sent to the window (no control needed).
    bool command(Window&, ControlId, CommandSource source = CommandSource::Control);
    // The window is painted: onPaint.
    bool paint(Window&);
    // Delivers the paints that showing windows has asked for.
    void pump();
    // The user closes the window: a top-level window with kSysMenu is destroyed; a modal
    // dialog with kSysMenu gets kIdCancel (DialogKey); without kSysMenu nothing happens.
    bool close(Window&);
    // The user replaces an edit field's text (onEditChange when it differs).
    bool setEditText(Window&, ControlId, std::string_view text);

  private:
    friend class HeadlessWindow;

    struct PendingFlash {
        std::uint64_t window;
        int index;
        std::function<void()> then;
    };

    std::uint64_t nextSeq() { return ++seq_; }
    HeadlessWindow* byId(std::uint64_t serial) const;
    // The window for input from the user: open and not blocked by a modal dialog.
    HeadlessWindow* target(std::uint64_t serial) const;
    // Runs `input` now, or holds it while a handler runs or a flash is pending.
    bool deliver(Window& window, std::function<bool(HeadlessWindow&)> input);
    void destroyWindow(HeadlessWindow& w);
    void finishDialog(std::uint64_t serial, int result);
    void flashButton(HeadlessWindow& w, ControlId id, int times, std::function<void()> then);
    bool clickNow(HeadlessWindow& w, int index, bool takesFocus = true);
    bool keyNow(HeadlessWindow& w, int virtualKey, int ch, bool shift);
    bool scrollNow(HeadlessWindow& w, ControlId id, ScrollAction action, int thumbPos, bool end);
    void paintNow(HeadlessWindow& w);
    bool editNow(HeadlessWindow& w, EditCommand command);
    bool editFieldShortcut(HeadlessWindow& w, int index, EditCommand command);
    // Tells the handler that the user changed the text of edit field `id`.
    void editChanged(HeadlessWindow& w, ControlId id);

    std::vector<std::unique_ptr<HeadlessWindow>> windows_;
    // Destroyed windows stay allocated, so input aimed at one is refused instead of crashing.
    std::vector<std::unique_ptr<HeadlessWindow>> graveyard_;
    std::deque<PendingFlash> pendingFlashes_;
    std::vector<BoxRecord> boxes_;
    std::vector<HelpRecord> help_;
    std::vector<FlashRecord> flashes_;
    std::vector<BeepRecord> beeps_;
    std::vector<AnnouncementRecord> announcements_;
    std::string clipboard_;
    char decimalSeparator_ = '.';
    std::function<void(const BoxRecord&)> boxCallback_;
    std::function<void(const FlashRecord&, HeadlessWindow&)> flashObserver_;
    std::uint64_t seq_ = 0;
    std::uint64_t serials_ = 0;
    bool flashDeferred_ = false;
    bool quitCalled_ = false;
    int quitCode_ = 0;
    // Last: its hooks use the members above. Owned through a pointer, so that the files that
    // include this header do not depend on the gate's.
    std::unique_ptr<CallGate> gateOwner_;
    CallGate& gate_;
};

} // namespace platform
