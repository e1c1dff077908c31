// Widgets of the Qt backend that Qt has no exact match for (internal to the backend); what
// assistive technology reads from them is qt_accessible.h's.
#pragma once

#include <QLabel>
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

// A static text control. Its accessible text is its text, also when it has a name of its own
// (a display named "Stack" still reads out its lines), with each character where it is drawn.
//
// A rectangle made for n lines of its font (n font heights tall) shows n whole lines, although
// its border takes a pixel at the top and the bottom: the lines then move closer together by
// the few pixels the border takes, so the last one keeps its descenders.
//
// A framed rectangle made for one line (a display) never wraps: a text longer than it shows
// its end (what was typed last) with an ellipsis in front, and its tooltip is the whole text.
class StaticText final : public QLabel {
  public:
    using QLabel::QLabel;
    // Sets the text and tells assistive technology, even when the text is the same as before
    // (but for a key that left it so). `typed` is the character of the key being handled (0
    // for none).
    void announceText(const QString& text, int typed = 0);
    // The lines the rectangle is made for, and the distance from one line's top to the next.
    int rows() const;
    qreal linePitch() const;
    // True when the lines stand at that pitch, else where QLabel lays them out.
    bool pitchedLines() const;
    // True for a framed one-line rectangle: its text stays on one line.
    bool oneLine() const;
    // What a one-line rectangle draws: its text, or its end after an ellipsis when the whole
    // does not fit; the rectangle it is drawn in.
    QString drawnText() const;
    QRect textBox() const;
    // The edit field this text is a hint of ("h:mm:ss"), which reads it as its description.
    void setHintOf(QWidget* field) { hintOf_ = field; }
    QWidget* hintOf() const { return hintOf_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

  private:
    void drawPitchedLines();
    void drawOneLine();
    void silenceTextControl();
    QPointer<QWidget> hintOf_;
};

// Sets a push button's text. A display's text is its value: each change of it is told to
// assistive technology as a change of its text and value; the name stays. Other buttons only
// change their caption (and so their name, unless they have one of their own).
void setButtonText(QPushButton* button, const QString& text, int typed = 0);

} // namespace platform
