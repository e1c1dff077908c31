// Child-control objects of the main dialog: each one is bound to a control identifier and
// reaches its control through the dialog's platform window once the window exists. Before
// that (and after the window is gone) every operation does nothing and reads give 0.
#pragma once

#include "platform/platform.h"

#include <string_view>

namespace zorbel {

class TControl {
  public:
    explicit TControl(platform::ControlId id) : id_(id) {}

    // Called by the dialog when its window is created and when it is destroyed (nullptr).
    void Bind(platform::Window* window) { window_ = window; }
    platform::ControlId Id() const { return id_; }

  protected:
    platform::Window* window_ = nullptr;
    platform::ControlId id_;
};

// A static text, shown exactly as set; line feeds start new lines.
class TStatic : public TControl {
  public:
    using TControl::TControl;

    void SetText(std::string_view text) {
        if (window_ != nullptr) {
            window_->setText(id_, text);
        }
    }
};

class TScrollBar : public TControl {
  public:
    using TControl::TControl;

    void SetRange(int low, int high) {
        if (window_ != nullptr) {
            window_->setScrollRange(id_, low, high);
        }
    }
    void SetPosition(int pos) {
        if (window_ != nullptr) {
            window_->setScrollPos(id_, pos);
        }
    }
    int GetPosition() const { return window_ != nullptr ? window_->scrollPos(id_) : 0; }
};

class TGroupBox : public TControl {
  public:
    using TControl::TControl;
};

// Check and SetCheck set the mark only; no click reaches the program.
class TRadioButton : public TControl {
  public:
    TRadioButton(platform::ControlId id, TGroupBox& group) : TControl(id), group_(&group) {}

    void Check() { SetCheck(true); }
    void SetCheck(bool checked) {
        if (window_ != nullptr) {
            window_->setChecked(id_, checked);
        }
    }
    const TGroupBox& Group() const { return *group_; }

  private:
    TGroupBox* group_;
};

} // namespace zorbel
