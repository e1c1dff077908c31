#include "platform/qt/startup/qt_font_cache.h"

#include <fontconfig/fontconfig.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The private folder while it exists, for removePrivateFontFolder.
char privateFolder[512] = {};
volatile sig_atomic_t havePrivateFolder = 0;

// Removes the files of `dir` (a folder's descriptor) and of its folders, without allocating.
void removeContents(int dir) {
    alignas(8) char buffer[4096];
    for (;;) {
        const long got = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (got <= 0) {
            return;
        }
        for (long at = 0; at < got;) {
            struct Entry {
                ino64_t inode;
                off64_t offset;
                unsigned short length;
                unsigned char type;
                char name[1];
            };
            const auto* entry = reinterpret_cast<const Entry*>(buffer + at);
            at += entry->length;
            if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) {
                continue;
            }
            // A file system that does not tell the entry's type: a folder is what unlink refuses.
            if (entry->type == DT_DIR || (unlinkat(dir, entry->name, 0) != 0 && errno == EISDIR)) {
                const int inner = openat(dir, entry->name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (inner >= 0) {
                    removeContents(inner);
                    close(inner);
                }
                unlinkat(dir, entry->name, AT_REMOVEDIR);
            }
        }
    }
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "we");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

void removeFolder(const char* path) {
    const int dir = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        removeContents(dir);
        close(dir);
    }
    rmdir(path);
}

// What fontconfig says on standard error while it loads, kept apart: under a limit its errors
// are those of an allocation that failed, which the caller reports in one line of its own.
class StderrCapture {
  public:
    explicit StderrCapture(const std::string& file) : file_(file) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (saved_ >= 0 && fd >= 0) {
            dup2(fd, STDERR_FILENO);
        }
        if (fd >= 0) {
            close(fd);
        }
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Standard error as it was; what was written meanwhile.
    std::string restore() {
        if (saved_ < 0) {
            return {};
        }
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        std::string text;
        if (std::FILE* f = std::fopen(file_.c_str(), "re")) {
            char buffer[512];
            std::size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < 4096) {
                text.append(buffer, got);
            }
            std::fclose(f);
        }
        unlink(file_.c_str());
        return text;
    }

  private:
    std::string file_;
    int saved_ = -1;
};

// Fontconfig's errors, unlike its warnings, are of allocations that failed under the limit
// (a configuration file it "cannot get parse buffer" for, say).
bool failed(const std::string& said) {
    return said.find("Fontconfig error") != std::string::npos;
}

void replay(const std::string& said) {
    if (!said.empty()) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, said.data(), said.size());
    }
}

// True when fontconfig writes to `cache`: the first of its cache folders. Not so for a
// configuration that fontconfig could not read whole, nor for its fallback, whose cache folders
// are the shared ones.
bool writesTo(FcConfig* config, const std::string& cache) {
    // Fontconfig names its folders by their real paths.
    std::string real = cache;
    if (char* path = realpath(cache.c_str(), nullptr)) {
        real = path;
        std::free(path);
    }
    bool ours = false;
    if (FcStrList* dirs = FcConfigGetCacheDirs(config)) {
        if (const FcChar8* first = FcStrListNext(dirs)) {
            const std::string name = reinterpret_cast<const char*>(first);
            ours = name == cache || name == real;
        }
        FcStrListDone(dirs);
    }
    return ours;
}

// Loads the configuration FONTCONFIG_FILE names and scans the font folders with it, unless it
// would write anywhere but `cache`; makes it the current one.
FontLoad loadConfigAndFonts(const std::string& folder, const std::string& cache, std::string& why) {
    StderrCapture loading(folder + "/stderr");
    FcConfig* config = FcInitLoadConfig();
    const bool ours = config != nullptr && writesTo(config, cache);
    std::string said = loading.restore();
    if (!ours || failed(said)) {
        why = said.empty() ? "fontconfig's configuration" : said.substr(0, said.find('\n'));
        if (config != nullptr) {
            FcConfigDestroy(config);
        }
        return FontLoad::OutOfMemory;
    }
    replay(said);
    StderrCapture scanning(folder + "/stderr");
    const bool built = FcConfigBuildFonts(config) == FcTrue;
    said = scanning.restore();
    if (!built || failed(said)) {
        why = said.empty() ? "fontconfig's fonts" : said.substr(0, said.find('\n'));
        FcConfigDestroy(config);
        return FontLoad::OutOfMemory;
    }
    replay(said);
    // Qt's FcInit() takes the configuration that is current, which keeps a reference of its own.
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return FontLoad::Loaded;
}

} // namespace

FontLoad loadFontsWithPrivateCache(std::string& why) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zorbel-fonts-XXXXXX";
    if (folder.size() >= sizeof privateFolder || mkdtemp(folder.data()) == nullptr) {
        why = std::string("cannot make a folder for the font cache (") + std::strerror(errno) + ")";
        return FontLoad::NoFolder;
    }
    std::memcpy(privateFolder, folder.c_str(), folder.size() + 1);
    havePrivateFolder = 1;
    const std::string cache = folder + "/cache";
    const std::string conf = folder + "/fonts.conf";
    // The user's configuration as fontconfig would find it, behind a cache folder of our own:
    // the first one fontconfig may write to is the one it writes to.
    const char* userFile = std::getenv("FONTCONFIG_FILE");
    const std::string original = userFile != nullptr ? userFile : "";
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig><cachedir>" +
        xmlEscaped(cache) + "</cachedir><include>" +
        xmlEscaped(original.empty() ? std::string("fonts.conf") : original) + "</include></fontconfig>\n";
    if (mkdir(cache.c_str(), 0700) != 0 || !writeFile(conf, text)) {
        why = std::string("cannot write the font configuration (") + std::strerror(errno) + ")";
        removePrivateFontFolder();
        return FontLoad::NoFolder;
    }
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    const FontLoad result = loadConfigAndFonts(folder, cache, why);
    // Whatever the scan wrote stays private and goes now; a later look-up reads no file of it.
    if (original.empty()) {
        unsetenv("FONTCONFIG_FILE");
    } else {
        setenv("FONTCONFIG_FILE", original.c_str(), 1);
    }
    removePrivateFontFolder();
    return result;
}

void removePrivateFontFolder() {
    if (havePrivateFolder != 0) {
        havePrivateFolder = 0;
        removeFolder(privateFolder);
    }
}

} // namespace platform
