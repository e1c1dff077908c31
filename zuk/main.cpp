// WINMAIN of the training calculator on Qt: the application, the Qt platform, then the
// program's own start-up and message loop. The command line is not looked at.
#include "zuk/zuk.h"

#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QEvent>
#include <QThreadPool>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// With ZORBEL_REPORT_FIRST_PAINT=1 the program prints "first-paint <seconds>" (CLOCK_MONOTONIC)
// to standard error once its window's first paint has been flushed; the start-up bench reads it.
class FirstPaintReporter : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            qApp->removeEventFilter(this);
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

int main(int argc, char** argv) {
    platform::QtPlatform::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.zorbel.Strideon"));
    // The raster engine's helper threads have nothing to share out in a window this small.
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    FirstPaintReporter reporter;
    if (std::getenv("ZORBEL_REPORT_FIRST_PAINT") != nullptr) {
        app.installEventFilter(&reporter);
    }

    platform::QtPlatform platform;
    return zuk::WINMAIN(platform);
}
