// WINMAIN of the calculator: the Qt application, the Qt platform and the application object
// "Calc"; the status of its run is the exit code. The command line is not looked at.
#include "zorbel/window/calc_app.h"

#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QEvent>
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

int main(int argc, char** argv) {
    platform::QtPlatform::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.zorbel.Quorvel"));

    FirstPaintReporter reporter;
    if (std::getenv("ZORBEL_REPORT_FIRST_PAINT") != nullptr)
        app.installEventFilter(&reporter);

    platform::QtPlatform platform;
    zorbel::window::TCalcApp CalcApp("Calc", platform);
    return CalcApp.Run();
}
