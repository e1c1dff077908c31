#include "platform/qt/accessibility/qt_announcement_queue.h"

#include "platform/qt/accessibility/qt_announcer.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// How long a screen reader takes to say the window that a closed dialog returns to.
constexpr int kSpeakAfterDialogMs = 400;

} // namespace

AnnouncementQueue::AnnouncementQueue(QObject* context, std::function<QWidget*(std::uint64_t)> surfaceOf)
    : context_(context), surfaceOf_(std::move(surfaceOf)) {}

void AnnouncementQueue::queue(std::uint64_t window, QWidget* display, const QString& text, int typed) {
    if (display) {
        for (const Spoken& s : spoken_) {
            if (s.display == display) {
                return; // its text before the handling counts
            }
        }
    }
    spoken_.push_back(Spoken{window, display, text, typed});
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one pass that drops echoes and groups by window
void AnnouncementQueue::say() {
    std::vector<Spoken> spoken = std::exchange(spoken_, {});
    const bool later = std::exchange(later_, false);
    std::vector<std::pair<std::uint64_t, QStringList>> byWindow;
    for (const Spoken& s : spoken) {
        QString text = s.text;
        if (s.display) {
            const QString typed = s.typed > 0 ? QString(QChar(s.typed)) : QString();
            const QString now = static_cast<QPushButton*>(s.display.data())->text();
            // Back from a dialog, a display that has its window's focus is read out with the
            // focus, text and all.
            if (later && s.display->window()->focusWidget() == s.display) {
                continue;
            }
            // The key echo has said a typed character that only joined the display or began it;
            // back from a dialog, the display is said even when it shows what it showed.
            const bool same = now == s.text && !later;
            if (same || (!typed.isEmpty() && (now == s.text + typed || now == typed))) {
                continue;
            }
            text = now;
        }
        if (text.isEmpty()) {
            continue;
        }
        auto at = std::find_if(byWindow.begin(), byWindow.end(),
                               [&](const auto& p) { return p.first == s.window; });
        if (at == byWindow.end()) {
            byWindow.emplace_back(s.window, QStringList{text});
        } else {
            at->second.append(text);
        }
    }
    for (const auto& [serial, texts] : byWindow) {
        const QString text = texts.join(QStringLiteral(", "));
        if (!later) {
            if (QWidget* surface = surfaceOf_(serial)) {
                announce(surface, text);
            }
            continue;
        }
        // A dialog has just closed: the screen reader first says the window it returns to,
        // which would cut short a text said before.
        QTimer::singleShot(kSpeakAfterDialogMs, context_, [this, serial = serial, text] {
            if (QWidget* surface = surfaceOf_(serial)) {
                announce(surface, text);
            }
        });
    }
}

} // namespace platform
