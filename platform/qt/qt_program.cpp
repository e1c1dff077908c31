#include "platform/qt/qt_program.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

class FirstPaintReporter : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            qApp->removeEventFilter(this);
            // Queued: runs once the paint has been flushed to the screen.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    timespec ts{};
                    clock_gettime(CLOCK_MONOTONIC, &ts);
                    std::fprintf(stderr, "first-paint %lld.%09ld\n", static_cast<long long>(ts.tv_sec),
                                 ts.tv_nsec);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int runQtProgram(int& argc, char** argv, const QString& desktopId,
                 const std::function<int(QtPlatform&)>& start) {
    QtPlatform::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(desktopId);

    // Installed before the platform's filter, which therefore sees every event first.
    FirstPaintReporter reporter;
    if (std::getenv("ZORBEL_REPORT_FIRST_PAINT") != nullptr) {
        app.installEventFilter(&reporter);
    }

    QtPlatform platform;
    return start(platform);
}

} // namespace platform
