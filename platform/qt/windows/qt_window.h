// A window or dialog of the Qt backend, built from its template (internal to the backend).
#pragma once

#include "platform/platform.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QCloseEvent;
class QString;
class QFont;
class QPaintEvent;
class QStyle;

namespace platform {

class QtWindow;
struct ScreenRoom; // qt_window_builder.cpp

// The font a template's dialog units are measured in.
QFont dialogFont(DialogFont);

// What a window's widgets report to the backend, and what a window asks of it.
class QtWindowHost {
  public:
    virtual void paintReported(QtWindow&) = 0;
    virtual void closeRequested(QtWindow&) = 0;
    virtual void menuChosen(QtWindow&, int command) = 0;
    virtual void controlClicked(QtWindow&, int index) = 0;
    virtual void editChanged(QtWindow&, int index) = 0;
    virtual void scrolled(QtWindow&, ControlId, ScrollAction, bool ends) = 0;
    virtual void editChosen(std::uint64_t serial, EditCommand) = 0;
    virtual void flashRequested(QtWindow&, ControlId, int times, std::function<void()> then) = 0;
    virtual void destroyRequested(QtWindow&) = 0;
    // True while a modal dialog owned by the window is open.
    virtual bool isBlocked(const QtWindow&) const = 0;
    // The style every control is drawn in.
    virtual QStyle* controlStyle() const = 0;
    // A text for a screen reader once the current handling is over, or (`display` given) a
    // display's change, with `text` what it showed before.
    virtual void announcementQueued(QtWindow&, QWidget* display, const QString& text) = 0;
    // The character of the key being handled, 0 when none (a click, a menu command).
    virtual int typedCharacter() const = 0;

  protected:
    ~QtWindowHost() = default;
};

// The top-level widget: reports its paints and turns the user's close into the window's rule.
class Surface final : public QWidget {
  public:
    Surface(QtWindow& window, QWidget* parent, Qt::WindowFlags flags);

  protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;

  private:
    QtWindow& window_;
};

class QtWindow final : public Window {
  public:
    QtWindow(QtWindowHost& host, std::uint64_t serial, const DialogTemplate& tmpl, WindowHandler& handler,
             WindowOptions options, QtWindow* owner, bool modal);
    ~QtWindow() override;

    // Window
    const DialogTemplate& dialogTemplate() const override { return tmpl_; }
    bool hasControl(ControlId) const override;
    std::string text(ControlId) const override;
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
    void selectText(ControlId) override;
    void setAccelerators(std::span<const Accelerator>) override;
    void setAccessibleName(ControlId, std::string_view name) override;
    void setToolTip(ControlId, std::string_view tip) override;
    void setAccessibleNameAt(std::size_t index, std::string_view name) override;
    void setAccessibleGroup(std::size_t first, std::size_t last, std::string_view name) override;
    void announce(std::string_view text) override;
    void setEditMenu(ControlId, std::span<const EditCommand> entries) override;
    void show() override;
    void destroy() override;

    // What the backend keeps of the window.
    std::uint64_t serial() const { return serial_; }
    WindowHandler& handler() const { return handler_; }
    const WindowOptions& options() const { return options_; }
    std::span<const Accelerator> accelerators() const { return accel_; }
    bool isModal() const { return modal_; }
    QtWindow* owner() const { return owner_; }
    void forgetOwner() { owner_ = nullptr; } // the owner is let go of
    bool isAlive() const { return alive_; }
    // Destroyed: no handler is called and no widget is handed out any more.
    void markDead() { alive_ = false; }
    void setEnded(std::function<void(int)> ended) { ended_ = std::move(ended); }
    std::function<void(int)> takeEnded() { return std::exchange(ended_, nullptr); }
    // A paint waits to be reported to the program.
    bool paintPending() const { return paintPending_; }
    void setPaintPending(bool pending) { paintPending_ = pending; }
    // Hides the surface and deletes it later; the program closes it, not the user.
    void closeSurface();

    QWidget* surface() const { return surface_; }
    QWidget* client() const { return client_; }
    QWidget* controlWidget(ControlId) const;
    int indexOf(ControlId) const;
    int indexOfWidget(const QWidget*) const; // the control that is or contains the widget
    const ControlTemplate& controlAt(int index) const {
        return tmpl_.controls[static_cast<std::size_t>(index)];
    }
    QWidget* widgetAt(int index) const { return controls_[static_cast<std::size_t>(index)].widget; }
    // Tab or Shift+Tab to control `index`: the focus there, and an edit field's text selected.
    void tabTo(int index, bool back) const;
    int focusIndex() const;
    // Checks control `index` and unchecks the rest of its automatic radio group.
    void checkInGroup(int index);
    // The edit menu on screen, or none.
    QMenu* openMenu() const { return menu_.data(); }
    // The user closed the surface (false while the program closes it).
    bool closingByProgram() const { return closing_; }
    QtWindowHost& host() const { return host_; }

  private:
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        QPointer<QWidget> widget;
        std::span<const EditCommand> editMenu;
        bool menuConnected = false;
    };

    // qt_window_builder.cpp
    void build();
    void measureUnits(const QFont& font);
    double fitToScreen(const QFont& font, const ScreenRoom& room);
    QWidget* makeControl(const ControlTemplate& c, int index);
    QRect toPixels(int x, int y, int cx, int cy) const;
    static void fitCaption(QWidget* w, const ControlTemplate& c);
    // Ties each edit field to its label (a buddy) and gives it its hints as its description.
    void tieFieldTexts();
    void describeField(int field);
    void scrollAction(int index, int action);
    void scrollReleased(int index);
    // qt_edit_menu.cpp
    void showEditMenu(int index, const QPoint& pos);

    QtWindowHost& host_;
    std::uint64_t serial_;
    const DialogTemplate& tmpl_;
    WindowHandler& handler_;
    WindowOptions options_;
    QtWindow* owner_; // cleared when the owner is let go of
    bool modal_;
    QPointer<Surface> surface_;
    QPointer<QWidget> client_;
    QPointer<QMenu> menu_;
    std::vector<Control> controls_;
    std::span<const Accelerator> accel_;
    std::function<void(int)> ended_;
    double unitX_ = 1, unitY_ = 1;
    bool alive_ = true;
    bool paintPending_ = false;
    bool closing_ = false; // the program closes it, not the user
};

} // namespace platform
