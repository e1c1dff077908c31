// The static text control of a template (internal to the backend); what assistive technology
// reads from it is qt_accessible.h's.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace platform {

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

} // namespace platform
