// A test hook for what a screen reader hears: turns the application's accessibility on, as an
// assistive technology connecting would, and records every accessibility event while it lives.
//
// For window tests on any platform plugin (also offscreen). One recorder at a time, made after
// the QApplication; events before it are not recorded.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

class AccessibilityRecorder {
  public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString className; // of the object, as its meta-object names it
        QString name;      // the object's accessible name when the event was sent
        QString value;     // its accessible value then
        QString text;      // TextUpdated, TextInserted: the text inserted; else its whole text
        QAccessible::Role role = QAccessible::NoRole;
    };

    AccessibilityRecorder();
    ~AccessibilityRecorder();
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    // False when the platform plugin has no accessibility at all (nothing will be recorded).
    bool active() const;

    const std::vector<Event>& events() const { return events_; }
    // The events of one type, optionally only those about `object`.
    std::vector<Event> events(QAccessible::Event type, const QObject* object = nullptr) const;
    // The latest of those, or none.
    std::optional<Event> last(QAccessible::Event type, const QObject* object = nullptr) const;
    // The alerts heard, each as "name|value" (for a message box: "caption|text").
    std::vector<std::string> alerts() const;
    // The notifications shown, each as its text: what a screen reader speaks of the program's
    // announcements.
    std::vector<std::string> spoken() const;
    void clear() { events_.clear(); }

  private:
    static void record(QAccessibleEvent* event);

    std::vector<Event> events_;
    bool wasActive_ = false;
};

} // namespace platform::testing
