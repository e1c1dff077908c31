// The help viewer of the Qt backend: one viewer window per document, shown from the help folder
// the program names, let go of when its last owner quits it (internal to the backend).
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPalette;
class QScreen;
class QTextBrowser;

namespace platform {

// The size a help window opens at on a screen with `available` room (logical pixels): its
// usual 560 x 600, smaller where the screen leaves less room than that and its frame need.
QSize helpWindowSize(QSize available);

// The colours of a help page's table headers under `palette`, and the style sheet that gives
// them: text and background taken from the palette, at a contrast of 4.5:1 or more.
struct HeaderColours {
    QColor text;
    QColor background;
};
HeaderColours helpHeaderColours(const QPalette& palette);
QString helpStyleSheet(const QPalette& palette);
// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

class HelpViewers {
  public:
    HelpViewers();
    ~HelpViewers();
    HelpViewers(const HelpViewers&) = delete;
    HelpViewers& operator=(const HelpViewers&) = delete;

    // Where "name.hlp" is read from, as "name.html".
    void setFolder(const QString& dir) { folder_ = dir; }
    QString folder() const { return folder_; }

    // A help file name: "name.hlp", no path.
    static bool validName(const std::string& file);
    // Shows the document's index (opening it first); `owner` is a window serial, 0 for none.
    // A window that is not shown opens on `screen` (none: the primary one), at a size that
    // fits it.
    void open(std::uint64_t owner, const std::string& file, QScreen* screen = nullptr);
    // The owner lets go of the document; the viewer closes when no owner is left.
    void quit(std::uint64_t owner, const std::string& file);
    QTextBrowser* viewer(std::string_view file) const;
    void clear();

  private:
    struct Doc {
        std::string file;
        std::unique_ptr<QTextBrowser> viewer;
        std::vector<std::uint64_t> owners; // serials; 0 for none
    };

    std::vector<Doc> docs_;
    QString folder_;
};

} // namespace platform
