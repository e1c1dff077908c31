// An empty Qt Widgets window of a given size, for comparing start-up costs:
//   bare-qt-window WIDTH HEIGHT [TITLE]
// With ZORBEL_REPORT_FIRST_PAINT=1 it prints "first-paint <seconds>" (CLOCK_MONOTONIC) to
// standard error once its first paint has been flushed, as the calculators do.
#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        if (reported_ || std::getenv("ZORBEL_REPORT_FIRST_PAINT") == nullptr)
            return;
        reported_ = true;
        // Queued, so it runs after the backing store has been flushed to the screen.
        QMetaObject::invokeMethod(
            this,
            [] {
                timespec ts{};
                clock_gettime(CLOCK_MONOTONIC, &ts);
                std::fprintf(stderr, "first-paint %lld.%09ld\n", static_cast<long long>(ts.tv_sec),
                             ts.tv_nsec);
            },
            Qt::QueuedConnection);
    }

  private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int width = argc > 1 ? std::atoi(argv[1]) : 435;
    const int height = argc > 2 ? std::atoi(argv[2]) : 271;
    Window w;
    w.setWindowTitle(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("bare"));
    w.setFixedSize(width, height);
    w.show();
    return app.exec();
}
