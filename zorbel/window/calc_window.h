// The main dialog of the calculator: the window half of TCalc.
//
// One object is both the dialog and the calculator: it derives from the engine's TCalc, shows
// the engine's displays on the dialog's controls (through CalcView) and turns clicks,
// accelerator keys and the end of a scroll action into CalcKey calls, made through the engine's
// History so that each can be undone.
#pragma once

#include "zorbel/engine/calc.h"
#include "zorbel/engine/calc_view.h"
#include "zorbel/engine/history.h"
#include "zorbel/window/announcements.h"
#include "zorbel/window/controls.h"

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zorbel::window {

// What the window class gives every window made from it.
struct WindowClass {
    std::string_view icon; // a name; the program embeds ":/icons/NAME.png"
};

// The engine's view of the controls, bound before the engine part is built because the engine
// is handed it at construction. Every call lands on the child-control objects.
class DialogView : public CalcView {
  public:
    explicit DialogView(platform::Platform& platform);

    void setEntryText(const char* text) override;
    void setStackText(const char* text) override;
    int scrollPos() const override;
    void setScrollPos(int pos) override;
    void setRadioChecked(int id, bool checked) override;
    void messageBox(const char* caption, const char* text) override;
    void help(const char* file, int command, unsigned long data) override;

  protected:
    platform::Platform& platform_;
    platform::Window* HWindow = nullptr; // the dialog's window while it exists

    // Binds every child object to the window, or unbinds them all (nullptr).
    void BindChildren(platform::Window* w);

    // The displays' texts as last set, and the boxes shown so far: what a screen reader is
    // told after a key is read from them.
    std::string shownEntry_, shownStack_;
    unsigned stackSets_ = 0;
    unsigned boxes_ = 0;

    // The child objects, owned by the dialog.
    std::unique_ptr<TStatic> pLilStat;      // entry display, res::kEntry
    std::unique_ptr<TStatic> pBigStat;      // stack display, res::kStack
    std::unique_ptr<TScrollBar> toScroll;   // res::kScroll
    std::unique_ptr<TGroupBox> toBaseGroup; // res::kBaseGroup, around the mode buttons
    std::unique_ptr<TRadioButton> decB;     // "DEC", KeyDec
    std::unique_ptr<TRadioButton> hexB;     // "HEX", KeyHex
    std::unique_ptr<TRadioButton> sciB;     // "SCI", KeySci
};

// The window side of TCalc, around the engine side zorbel::TCalc (zorbel/engine/calc.h).
// The calculator's main dialog. It lives from the application's InitMainWindow until the
// application object goes; its window from Create until the user closes it (WMDestroy ends the
// message loop). Clicks work at once; accelerator keys flash their button first. Ctrl+C, Ctrl+V,
// Ctrl+Z and Ctrl+Y (and the displays' edit menu) copy, paste, undo and redo.
class TCalc : public DialogView, public platform::WindowHandler, public zorbel::TCalc {
  public:
    explicit TCalc(platform::Platform& platform);
    ~TCalc() override;

    TCalc(const TCalc&) = delete;
    TCalc& operator=(const TCalc&) = delete;

    static void GetWindowClass(WindowClass& wc);

    // Creates the dialog window from the template "Calc"; SetupWindow runs before it returns.
    platform::Window& Create(platform::WindowOptions options);
    platform::Window* Window() const { return HWindow; }

    // While the dialog is initialised, its child objects already bound: the scroll range.
    virtual void SetupWindow();

    void WMPaint();
    void WMDestroy();

    // A child notification (control id, code; 0 is a click).
    virtual void DefChildProc(platform::ControlId id, int code);
    // A command that came from no control: accelerator, dialog key.
    virtual void DefCommandProc(platform::ControlId id);
    // A notification of the stack scroll bar.
    void SbarProc(platform::ScrollAction action);

    // Shows the button with the identifier `Key` pushed for a moment, then runs `then`; with no
    // such button `then` runs at once.
    void FlashButton(char Key, std::function<void()> then);

    // Each push button's and mode button's tooltip names the keys of `table` that work it (none
    // without a table).
    void ShowKeyTips(std::span<const platform::Accelerator> table);

    // The first-paint flag: 0 until the first paint has checked "DEC".
    std::int16_t f = 0;

  private:
    // Accessible names for every control, and the edit menu of both displays.
    void NameControls();
    // Runs `work` (a key, `typed` or clicked, a scroll end or an edit) and tells a screen
    // reader what it changed; a refusal's box says enough.
    void Announced(int key, bool typed, const std::function<void()>& work);
    Shown Showing() const;
    void Edit(platform::EditCommand command);

    void onInit(platform::Window& w) override;
    void onCommand(platform::Window& w, platform::ControlId id, platform::CommandSource source) override;
    void onScroll(platform::Window& w, platform::ControlId id, platform::ScrollAction action) override;
    void onPaint(platform::Window& w) override;
    void onDestroy(platform::Window& w) override;
    void onEdit(platform::Window& w, platform::EditCommand command) override;

    platform::DialogTemplate dialog_; // the template "Calc" with the class's icon
    // Every key and scroll end goes through it, so each can be undone.
    zorbel::History history_{*this};
    bool destructing_ = false;
};

} // namespace zorbel::window
