// The help viewer of the Qt backend and the platform's help calls.
#include "platform/qt/qt_help.h"

#include "platform/qt/qt_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

bool sameFile(const std::string& a, std::string_view b) {
    return QString::fromStdString(a).compare(QString::fromUtf8(b.data(), qsizetype(b.size())),
                                             Qt::CaseInsensitive) == 0;
}

} // namespace

HelpViewers::HelpViewers() = default;
HelpViewers::~HelpViewers() = default;

bool HelpViewers::validName(const std::string& file) {
    if (file.size() <= 4 || file.find_first_of("/\\") != std::string::npos ||
        file.find("..") != std::string::npos) {
        return false;
    }
    return QString::fromStdString(file).endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive);
}

QTextBrowser* HelpViewers::viewer(std::string_view file) const {
    for (const Doc& d : docs_) {
        if (sameFile(d.file, file)) {
            return d.viewer.get();
        }
    }
    return nullptr;
}

void HelpViewers::clear() {
    docs_.clear();
}

void HelpViewers::open(std::uint64_t owner, const std::string& file) {
    Doc* doc = nullptr;
    for (Doc& d : docs_) {
        if (sameFile(d.file, file)) {
            doc = &d;
        }
    }
    if (!doc) {
        QString stem = QString::fromStdString(file.substr(0, file.size() - 4));
        QString path = folder_ + QLatin1Char('/') + stem + QStringLiteral(".html");
        auto viewer = std::make_unique<QTextBrowser>();
        viewer->setOpenExternalLinks(true);
        if (QFile::exists(path)) {
            viewer->setSource(QUrl::fromLocalFile(path));
        } else {
            viewer->setPlainText(QStringLiteral("The help document %1 is not installed.").arg(path));
        }
        QString title = viewer->documentTitle();
        viewer->setWindowTitle(title.isEmpty() ? stem : title);
        viewer->resize(560, 600);
        docs_.push_back(Doc{file, std::move(viewer), {}});
        doc = &docs_.back();
    } else {
        doc->viewer->home();
    }
    if (std::find(doc->owners.begin(), doc->owners.end(), owner) == doc->owners.end()) {
        doc->owners.push_back(owner);
    }
    doc->viewer->verticalScrollBar()->setValue(0);
    doc->viewer->show();
    doc->viewer->raise();
}

void HelpViewers::quit(std::uint64_t owner, const std::string& file) {
    for (auto it = docs_.begin(); it != docs_.end(); ++it) {
        if (!sameFile(it->file, file)) {
            continue;
        }
        std::erase(it->owners, owner);
        if (it->owners.empty()) {
            docs_.erase(it);
        }
        return;
    }
}

// ---- the platform's help calls ----

void QtPlatform::setHelpObserver(std::function<void(const HelpInfo&)> observer) {
    helpObserver_ = std::move(observer);
}

void QtPlatform::setHelpDirectory(const QString& dir) {
    help_.setFolder(QDir::isRelativePath(dir)
                        ? QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + dir)
                        : dir);
}

QTextBrowser* QtPlatform::helpViewer(std::string_view file) const {
    return help_.viewer(file);
}

void QtPlatform::help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) {
    std::string name(file);
    // Owners are kept by serial, never by address: a window let go of leaves nothing that a
    // later window at the same address could be taken for. An owner not held counts as none.
    QtWindow* o = find(owner);
    if (helpObserver_) {
        helpObserver_(
            HelpInfo{name, command, data, o ? std::string(o->dialogTemplate().name) : std::string()});
    }
    if (!HelpViewers::validName(name)) {
        return;
    }
    std::uint64_t serial = o ? o->serial() : 0;
    if (command == HelpCommand::Index) {
        help_.open(serial, name);
    } else if (command == HelpCommand::Quit) {
        help_.quit(serial, name);
    }
}

} // namespace platform
