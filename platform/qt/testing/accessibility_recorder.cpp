#include "platform/qt/testing/accessibility_recorder.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace platform::testing {

namespace {

AccessibilityRecorder* current = nullptr;

QPlatformAccessibility* platformAccessibility() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

} // namespace

AccessibilityRecorder::AccessibilityRecorder() {
    Q_ASSERT(!current);
    current = this;
    QAccessible::installUpdateHandler(&AccessibilityRecorder::record);
    // A screen reader turns this on through the desktop's accessibility bus; a test has none.
    if (QPlatformAccessibility* a = platformAccessibility()) {
        wasActive_ = a->isActive();
        a->setActive(true);
    }
}

AccessibilityRecorder::~AccessibilityRecorder() {
    if (QPlatformAccessibility* a = platformAccessibility()) {
        a->setActive(wasActive_);
    }
    QAccessible::installUpdateHandler(nullptr);
    current = nullptr;
}

bool AccessibilityRecorder::active() const {
    return QAccessible::isActive();
}

std::vector<AccessibilityRecorder::Event> AccessibilityRecorder::events(QAccessible::Event type,
                                                                        const QObject* object) const {
    std::vector<Event> list;
    for (const Event& e : events_) {
        if (e.type == type && (!object || e.object == object)) {
            list.push_back(e);
        }
    }
    return list;
}

std::optional<AccessibilityRecorder::Event> AccessibilityRecorder::last(QAccessible::Event type,
                                                                        const QObject* object) const {
    for (auto e = events_.rbegin(); e != events_.rend(); ++e) {
        if (e->type == type && (!object || e->object == object)) {
            return *e;
        }
    }
    return std::nullopt;
}

std::vector<std::string> AccessibilityRecorder::alerts() const {
    std::vector<std::string> list;
    for (const Event& e : events(QAccessible::Alert)) {
        list.push_back((e.name + QLatin1Char('|') + e.value).toStdString());
    }
    return list;
}

std::vector<std::string> AccessibilityRecorder::spoken() const {
    std::vector<std::string> list;
    for (const Event& e : events(QAccessible::ObjectShow)) {
        if (e.role == QAccessible::Notification) {
            list.push_back(e.name.toStdString());
        }
    }
    return list;
}

void AccessibilityRecorder::record(QAccessibleEvent* event) {
    if (!current) {
        return;
    }
    Event e{event->type(), event->object(), {}, {}, {}, {}, QAccessible::NoRole};
    if (QObject* o = event->object()) {
        e.className = QString::fromLatin1(o->metaObject()->className());
    }
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        e.name = iface->text(QAccessible::Name);
        e.role = iface->role();
        e.value = iface->text(QAccessible::Value);
        if (QAccessibleTextInterface* text = iface->textInterface()) {
            e.text = text->text(0, text->characterCount());
        }
    }
    if (event->type() == QAccessible::TextUpdated) {
        e.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    } else if (event->type() == QAccessible::TextInserted) {
        e.text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    }
    current->events_.push_back(std::move(e));
}

} // namespace platform::testing
