// What a screen reader hears of a handling (internal to the backend): the program's texts and
// the displays' changes, gathered while the handling runs and said once it is over, as one
// notification of each window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class AnnouncementQueue {
  public:
    // `surfaceOf` gives a live window's top-level widget by its serial, else none; `context`
    // owns the timers of texts said later.
    AnnouncementQueue(QObject* context, std::function<QWidget*(std::uint64_t window)> surfaceOf);

    // A text of the program's (`display` none), or a display whose text may change: its text
    // now is kept, and its text at the end is said if it differs. `typed` is the character
    // typed for the handling (0 for none), whose echo a screen reader has said already.
    void queue(std::uint64_t window, QWidget* display, const QString& text, int typed);
    // A dialog closed during the handling: the screen reader says the window it returns to
    // first.
    void dialogClosed() { later_ = true; }
    // Says what was queued, each window's texts as one notification.
    void say();

  private:
    struct Spoken {
        std::uint64_t window;
        QPointer<QWidget> display; // none for a text of the program's
        QString text;              // the program's text, or the display's text before
        int typed;                 // the character typed for the handling, 0 for none
    };

    QObject* context_;
    std::function<QWidget*(std::uint64_t)> surfaceOf_;
    std::vector<Spoken> spoken_;
    bool later_ = false;
};

} // namespace platform
