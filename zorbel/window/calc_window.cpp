#include "zorbel/window/calc_window.h"

#include "zorbel/window/calc_resources.h"
#include "zorbel/window/control_names.h"

#include <cstdint>
#include <initializer_list>

namespace zorbel::window {

namespace {

constexpr std::string_view kHelpFile = "zorbel.hlp";
constexpr int kEntryCapacity = 80;
using Engine = zorbel::TCalc;

// Identifiers travel as 16-bit words, so -1 (the black frame) is 65535, not a key.
bool IsKeyCode(platform::ControlId id) {
    return static_cast<std::uint16_t>(id) < 256;
}

} // namespace

DialogView::DialogView(platform::Platform& platform)
    : platform_(platform), pLilStat(std::make_unique<TStatic>(res::kEntry)),
      pBigStat(std::make_unique<TStatic>(res::kStack)), toScroll(std::make_unique<TScrollBar>(res::kScroll)),
      toBaseGroup(std::make_unique<TGroupBox>(res::kBaseGroup)),
      decB(std::make_unique<TRadioButton>(Engine::KeyDec, *toBaseGroup)),
      hexB(std::make_unique<TRadioButton>(Engine::KeyHex, *toBaseGroup)),
      sciB(std::make_unique<TRadioButton>(Engine::KeySci, *toBaseGroup)) {}

void DialogView::BindChildren(platform::Window* w) {
    HWindow = w;
    const std::initializer_list<TControl*> children{pLilStat.get(),    pBigStat.get(), toScroll.get(),
                                                    toBaseGroup.get(), decB.get(),     hexB.get(),
                                                    sciB.get()};
    for (TControl* c : children) {
        c->Bind(w);
    }
}

void DialogView::setEntryText(const char* text) {
    shownEntry_ = text;
    pLilStat->SetText(text);
}

void DialogView::setStackText(const char* text) {
    shownStack_ = text;
    ++stackSets_;
    pBigStat->SetText(text);
}

int DialogView::scrollPos() const {
    return toScroll->GetPosition();
}

void DialogView::setScrollPos(int pos) {
    toScroll->SetPosition(pos);
}

void DialogView::setRadioChecked(int id, bool checked) {
    for (TRadioButton* b : {decB.get(), hexB.get(), sciB.get()}) {
        if (b->Id() == id) {
            b->SetCheck(checked);
        }
    }
}

// Error and the math-error hook have no owner window: the box is modal to the task.
void DialogView::messageBox(const char* caption, const char* text) {
    ++boxes_;
    platform_.messageBox(nullptr, text, caption);
}

void DialogView::help(const char* file, int command, unsigned long data) {
    platform_.help(HWindow, file, static_cast<platform::HelpCommand>(command), data);
}

TCalc::TCalc(platform::Platform& platform)
    : DialogView(platform), zorbel::TCalc(static_cast<CalcView&>(*this)) {
    // The bar does not exist yet; it starts at 0 anyway.
    toScroll->SetPosition(sp);
    WindowClass wc;
    GetWindowClass(wc);
    dialog_ = res::kCalcDialog;
    dialog_.icon = wc.icon;
}

TCalc::~TCalc() {
    platform_.help(nullptr, kHelpFile, platform::HelpCommand::Quit, 0);
    if (HWindow != nullptr) {
        // The window outlived the program's own shutdown: let it go without the destroy
        // handling, which belongs to a user closing a live dialog.
        destructing_ = true;
        HWindow->destroy();
    }
}

void TCalc::GetWindowClass(WindowClass& wc) {
    wc.icon = res::kCalcIcon;
}

platform::Window& TCalc::Create(platform::WindowOptions options) {
    return platform_.createWindow(dialog_, *this, options);
}

void TCalc::SetupWindow() {
    toScroll->SetRange(0, MaxStack);
}

void TCalc::WMPaint() {
    if (f == 0) {
        decB->Check();
        f = 1;
    }
}

void TCalc::WMDestroy() {
    // The main window's end ends the message loop.
    platform_.quit(0);
    platform_.help(HWindow, kHelpFile, platform::HelpCommand::Quit, 0);
}

void TCalc::DefChildProc(platform::ControlId id, int code) {
    // A click's own pressed look is its feedback: no flash.
    if (IsKeyCode(id) && code == 0) {
        const auto key = static_cast<unsigned char>(id);
        Announced(key, false, [this, key] { history_.Key(key); });
    }
}

void TCalc::DefCommandProc(platform::ControlId id) {
    if (!IsKeyCode(id)) {
        return;
    }
    const auto key = static_cast<unsigned char>(id);
    FlashButton(static_cast<char>(key), [this, key] {
        Announced(key, true, [this, key] {
            // A mode key stands for its radio button: checked as a click checks it, then the key.
            if (HWindow != nullptr && key >= KeyDec && key <= KeySci) {
                HWindow->checkRadioButton(KeyDec, KeySci, key);
            }
            history_.Key(key);
        });
    });
}

void TCalc::SbarProc(platform::ScrollAction action) {
    // Only the end of an action moves the view; the bar alone follows a drag.
    if (action != platform::ScrollAction::EndScroll) {
        return;
    }
    Announced(kScrollEnded, false, [this] { history_.ScrollEnded(); });
}

void TCalc::Announced(int key, bool typed, const std::function<void()>& work) {
    const Shown before = Showing();
    const unsigned boxes = boxes_;
    work();
    if (HWindow == nullptr || boxes_ != boxes) {
        return;
    }
    if (const std::string text = Announcement(key, typed, before, Showing()); !text.empty()) {
        HWindow->announce(text);
    }
}

Shown TCalc::Showing() const {
    return Shown{shownEntry_, shownStack_, sp, ndx, base, stackSets_};
}

void TCalc::FlashButton(char Key, std::function<void()> then) {
    const platform::ControlId button = FlashedButton(static_cast<unsigned char>(Key));
    if (HWindow == nullptr || !HWindow->hasControl(button)) {
        then();
        return;
    }
    HWindow->flash(button, 1, std::move(then));
}

void TCalc::NameControls() {
    for (const platform::ControlTemplate& c : dialog_.controls) {
        if (const std::string_view name = AccessibleName(c); !name.empty()) {
            HWindow->setAccessibleName(c.id, name);
        }
    }
    for (platform::ControlId display : {res::kEntry, res::kStack}) {
        HWindow->setEditMenu(display, res::kCalcEditMenu);
    }
}

void TCalc::ShowKeyTips(std::span<const platform::Accelerator> table) {
    if (HWindow == nullptr) {
        return;
    }
    for (const platform::ControlTemplate& c : dialog_.controls) {
        if (c.kind == platform::ControlKind::PushButton || c.kind == platform::ControlKind::AutoRadioButton) {
            HWindow->setToolTip(c.id, KeyTip(table, c.id));
        }
    }
}

void TCalc::onInit(platform::Window& w) {
    BindChildren(&w);
    SetupWindow();
    NameControls();
}

void TCalc::onCommand(platform::Window&, platform::ControlId id, platform::CommandSource source) {
    if (source == platform::CommandSource::Control) {
        DefChildProc(id, 0);
    } else {
        DefCommandProc(id);
    }
}

void TCalc::onScroll(platform::Window&, platform::ControlId id, platform::ScrollAction action) {
    if (id == res::kScroll) {
        SbarProc(action);
    }
}

void TCalc::onPaint(platform::Window&) {
    WMPaint();
}

void TCalc::onDestroy(platform::Window&) {
    if (!destructing_) {
        WMDestroy();
    }
    BindChildren(nullptr);
}

// Whatever cannot be done (nothing to copy, a clipboard that holds no number, nothing left to
// undo or redo) beeps, changes nothing and tells a screen reader why; the clipboard keeps what it had.
void TCalc::onEdit(platform::Window&, platform::EditCommand command) {
    int key = kEdited;
    switch (command) {
    case platform::EditCommand::Undo:
        key = kUndone;
        break;
    case platform::EditCommand::Redo:
        key = kRedone;
        break;
    case platform::EditCommand::Paste:
        key = kPasted;
        break;
    case platform::EditCommand::Copy:
        break;
    }
    Announced(key, false, [this, command] { Edit(command); });
}

void TCalc::Edit(platform::EditCommand command) {
    bool done = false;
    std::string clipboard;
    switch (command) {
    case platform::EditCommand::Copy: {
        char text[kEntryCapacity + 1];
        done = history_.Copy(text, sizeof text);
        if (done) {
            platform_.setClipboardText(text);
            if (HWindow != nullptr) {
                HWindow->announce(CopiedText(text));
            }
        }
        break;
    }
    case platform::EditCommand::Paste:
        clipboard = platform_.clipboardText();
        done = history_.Paste(clipboard, platform_.decimalSeparator());
        break;
    case platform::EditCommand::Undo:
        done = history_.Undo();
        break;
    case platform::EditCommand::Redo:
        done = history_.Redo();
        break;
    }
    if (!done) {
        platform_.beep();
        // The beep alone does not say why.
        if (HWindow != nullptr) {
            HWindow->announce(EditRefusedText(command, clipboard));
        }
    }
}

} // namespace zorbel::window
