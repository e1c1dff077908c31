// A window or dialog of the Qt backend, built from its template (internal to the backend).
#pragma once

#include "platform/qt/qt_platform.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QCloseEvent;
class QPaintEvent;

namespace platform {

class QtWindow;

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
    QtWindow(QtPlatform& platform, std::uint64_t serial, const DialogTemplate& tmpl, WindowHandler& handler,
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
    void setEditMenu(ControlId, std::span<const EditCommand> entries) override;
    void show() override;
    void destroy() override;

    QWidget* surface() const { return surface_; }
    QWidget* client() const { return client_; }
    QWidget* controlWidget(ControlId) const;
    int indexOf(ControlId) const;
    int indexOfWidget(const QWidget*) const; // the control that is or contains the widget
    const ControlTemplate& controlAt(int index) const {
        return *controls_[static_cast<std::size_t>(index)].tmpl;
    }
    QWidget* widgetAt(int index) const { return controls_[static_cast<std::size_t>(index)].widget; }
    int controlCount() const { return static_cast<int>(controls_.size()); }
    int focusIndex() const;
    // The edit menu on screen, or none.
    QMenu* openMenu() const { return menu_.data(); }

  private:
    friend class QtPlatform;
    friend class Surface;

    struct Control {
        const ControlTemplate* tmpl = nullptr;
        QPointer<QWidget> widget;
        std::span<const EditCommand> editMenu;
        bool menuConnected = false;
    };

    void build();
    QWidget* makeControl(const ControlTemplate& c, int index);
    QRect toPixels(int x, int y, int cx, int cy) const;
    void fitCaption(QWidget* w, const ControlTemplate& c) const;
    void setTextOf(QWidget* w, const ControlTemplate& c, const QString& text);
    void userClick(int index);
    void scrollAction(int index, int action);
    void scrollReleased(int index);
    void showEditMenu(int index, const QPoint& pos);

    QtPlatform& platform_;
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
