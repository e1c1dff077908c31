// Widgets of the Qt backend that Qt has no exact match for, and what assistive technology
// reads from them (internal to the backend).
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QWidget>

class QMessageBox;
class QObject;
class QPushButton;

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

// A rectangle with an optional caption on its top edge; drawn here instead of QGroupBox, whose
// frame image pulls in every image plugin at start-up. Read out as a grouping named by its
// caption.
class GroupFrame final : public QWidget {
  public:
    using QWidget::QWidget;
    void setCaption(const QString& text);
    QString caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString caption_;
};

// A static text control. Its accessible text is its text, also when it has a name of its own
// (a display named "Stack" still reads out its lines).
//
// A rectangle made for n lines of its font (n font heights tall) shows n whole lines, although
// its border takes a pixel at the top and the bottom: the lines then move closer together by
// the few pixels the border takes, so the last one keeps its descenders.
class StaticText final : public QLabel {
  public:
    using QLabel::QLabel;
    // Sets the text and tells assistive technology, even when the text is the same as before.
    void announceText(const QString& text);
    // The lines the rectangle is made for, and the distance from one line's top to the next.
    int rows() const;
    qreal linePitch() const;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// Sets a push button's text. A button whose accessible name differs from the text shows a
// value (a display): from then on assistive technology reads its text as its value and hears
// each change of it; the name stays. Other buttons only change their caption.
void setButtonText(QPushButton* button, const QString& text);

// The width a window needs for the window manager to show `caption` whole: the caption in the
// desktop's title font, bold as most window managers draw it, plus room for the window menu
// and the title bar's buttons.
int captionRoom(const QString& caption);
// Makes a message box at least that wide for its caption.
void widenForCaption(QMessageBox& box);

// Makes the interfaces above; installed while a QtPlatform exists.
QAccessibleInterface* controlAccessible(const QString& className, QObject* object);

} // namespace platform
