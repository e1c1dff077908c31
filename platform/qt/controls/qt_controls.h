// Widgets of the Qt backend that Qt has no exact match for (internal to the backend); what
// assistive technology reads from them is qt_accessible.h's.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace platform {

// A radio button whose check mark only the window sets: a click neither checks nor unchecks
// it by itself (Qt's toggling and exclusivity would break the group rule). Read out as a radio
// button, which Qt would call a check box once it is not auto-exclusive.
class RadioControl final : public QRadioButton {
  public:
    RadioControl(const QString& text, QWidget* parent);

  protected:
    void nextCheckState() override {}
    // The whole rectangle takes the click, not only the indicator and caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A push button of a template. One that the template gives no caption is a display: the
// program writes values into it, assistive technology reads its text as its value through a
// text interface (from the start, before any value), and hears each change of it.
class PushControl final : public QPushButton {
  public:
    PushControl(const QString& text, QWidget* parent, bool display);
    bool isDisplay() const { return display_; }

  private:
    bool display_;
};

// An edit field of a template.
class EditControl final : public QLineEdit {
  public:
    EditControl(const QString& text, QWidget* parent);
};

// A rectangle with an optional caption on its top edge; drawn here instead of QGroupBox, whose
// frame image pulls in every image plugin at start-up. Read out as a grouping named by its
// caption, holding the controls that lie inside it. A group of given members draws nothing:
// it only gathers them for assistive technology (a column of radio buttons without a box).
class GroupFrame final : public QWidget {
  public:
    using QWidget::QWidget;
    void setCaption(const QString& text);
    QString caption() const { return caption_; }
    void setMembers(const QList<QWidget*>& members);
    bool hasMembers() const { return !members_.isEmpty(); }
    bool isMember(const QWidget* w) const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString caption_;
    QList<QPointer<QWidget>> members_;
};

// Sets a push button's text. A display's text is its value: each change of it is told to
// assistive technology as a change of its text and value; the name stays. Other buttons only
// change their caption (and so their name, unless they have one of their own).
void setButtonText(QPushButton* button, const QString& text, int typed = 0);

} // namespace platform
