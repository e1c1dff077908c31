#include "platform/qt/accessibility/qt_range_extents.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

constexpr char kObjectPath[] = "/org/a11y/atspi/accessible";
constexpr char kConnection[] = "a11y";
constexpr char kTextInterface[] = "org.a11y.atspi.Text";
constexpr uint kWindowCoordinates = 1;

// The interface a path of the bridge stands for: the last part is its id.
QAccessibleInterface* interfaceAt(const QString& path) {
    const QString prefix = QLatin1String(kObjectPath) + QLatin1Char('/');
    if (!path.startsWith(prefix)) {
        return nullptr;
    }
    bool ok = false;
    const QAccessible::Id id = path.mid(prefix.size()).toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

// Window coordinates are counted from the window or dialog that holds the object, as the
// bridge counts them.
QRect inWindow(QAccessibleInterface* a, const QRect& r) {
    for (QAccessibleInterface* p = a; p != nullptr; p = p->parent()) {
        if (p->role() == QAccessible::Window || p->role() == QAccessible::Dialog) {
            return r.translated(-p->rect().topLeft());
        }
        if (p->role() == QAccessible::Application) {
            break;
        }
    }
    return r;
}

class RangeExtentsFront final : public QDBusVirtualObject {
  public:
    explicit RangeExtentsFront(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

    QString introspect(const QString& path) const override {
        return bridge_ != nullptr ? bridge_->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() == QDBusMessage::MethodCallMessage &&
            message.interface() == QLatin1String(kTextInterface) &&
            message.member() == QLatin1String("GetRangeExtents") && message.arguments().size() == 3) {
            QAccessibleInterface* a = interfaceAt(message.path());
            if (a != nullptr && a->isValid() && a->textInterface() != nullptr) {
                const QVariantList args = message.arguments();
                QRect r = rangeExtents(a->textInterface(), args[0].toInt(), args[1].toInt());
                if (args[2].toUInt() == kWindowCoordinates) {
                    r = inWindow(a, r);
                }
                // Four integers, as the bridge answers (not one structure).
                connection.send(message.createReply(QVariantList{r.x(), r.y(), r.width(), r.height()}));
                return true;
            }
        }
        return bridge_ != nullptr && bridge_->handleMessage(message, connection);
    }

  private:
    QPointer<QDBusVirtualObject> bridge_;
};

// Stands in front of the bridge's objects once they are served; true when it does.
bool putInFront() {
    QDBusConnection bus{QString::fromLatin1(kConnection)};
    if (!bus.isConnected()) {
        return false;
    }
    auto* served = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(QLatin1String(kObjectPath)));
    if (served == nullptr) {
        return false;
    }
    if (dynamic_cast<RangeExtentsFront*>(served) != nullptr) {
        return true;
    }
    bus.unregisterObject(QLatin1String(kObjectPath), QDBusConnection::UnregisterNode);
    auto* front = new RangeExtentsFront(served);
    if (!bus.registerVirtualObject(QLatin1String(kObjectPath), front, QDBusConnection::SubPath)) {
        delete front;
        bus.registerVirtualObject(QLatin1String(kObjectPath), served, QDBusConnection::SubPath);
        return false;
    }
    return true;
}

// The bridge serves its objects a moment after accessibility turns active: look again for a
// few seconds.
void putInFrontSoon(int triesLeft) {
    if (putInFront() || triesLeft <= 0) {
        return;
    }
    QTimer::singleShot(100, qApp, [triesLeft] { putInFrontSoon(triesLeft - 1); });
}

class Activation final : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            QTimer::singleShot(0, qApp, [] { putInFrontSoon(50); });
        }
    }
};

} // namespace

QRect rangeExtents(QAccessibleTextInterface* text, int start, int end) {
    const int count = text->characterCount();
    if (end < 0 || end > count) {
        end = count;
    }
    start = std::max(start, 0);
    QRect r;
    for (int i = start; i < end; ++i) {
        r |= text->characterRect(i);
    }
    return r;
}

void answerRangeExtents() {
    static Activation activation;
    static bool observing = false;
    if (!observing) {
        observing = true;
        QAccessible::installActivationObserver(&activation);
    }
    if (QAccessible::isActive()) {
        putInFrontSoon(50);
    }
}

} // namespace platform
