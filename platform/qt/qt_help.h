// The help viewer of the Qt backend: one viewer window per document, shown from the help folder
// the program names, let go of when its last owner quits it (internal to the backend).
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTextBrowser;

namespace platform {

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
    void open(std::uint64_t owner, const std::string& file);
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
