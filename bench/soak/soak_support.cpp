#include "bench/soak/soak_support.h"

#include <QCoreApplication>

#include <cstdlib>

namespace soak {

long RssBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

double Mib(long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::string OneLine(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string JsonField(const std::string& line, std::string_view key) {
    const std::string pat = "\"" + std::string(key) + "\":";
    const auto at = line.find(pat);
    if (at == std::string::npos)
        return "<missing>";
    std::size_t i = at + pat.size();
    std::string out;
    if (i < line.size() && line[i] == '"') {
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] != '\\') {
                out += line[i];
                continue;
            }
            const char e = line[++i];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'u':
                out += static_cast<char>(std::strtol(line.substr(i + 1, 4).c_str(), nullptr, 16));
                i += 4;
                break;
            default:
                out += e;
            }
        }
        return out;
    }
    // An object or a plain value: up to the matching brace or the next comma.
    int depth = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '{')
            ++depth;
        if (depth == 0 && (c == ',' || c == '}'))
            break;
        out += c;
        if (c == '}' && --depth == 0)
            break;
    }
    return out;
}

void Settle(QtPlatform& p) {
    while (p.flashPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<QtPlatform> MakePlatform(long& boxes, long& help, bool& helpCalled) {
    auto p = std::make_unique<QtPlatform>();
    p->setHelpDirectory(QStringLiteral("../share/zorbel/help"));
    p->setMessageBoxPresenter([&boxes](const platform::BoxInfo&) { ++boxes; });
    p->setHelpObserver([&help, &helpCalled](const platform::HelpInfo&) {
        ++help;
        helpCalled = true;
    });
    return p;
}

bool Report(const char* program, const Figures& f) {
    const double growth = f.rssStart > 0 ? 100.0 * (f.rssPeak - f.rssStart) / f.rssStart : 0;
    std::printf("%s: actions %ld, runner events %ld, flashes %ld, message boxes %ld, help calls %ld, dialogs "
                "opened %ld\n",
                program, f.actions, f.tokens, f.flashes, f.boxes, f.help, f.dialogs);
    std::printf("%s: %.1f s, %.0f actions/s\n", program, f.seconds,
                f.actions / (f.seconds > 0 ? f.seconds : 1));
    std::printf("%s: RSS start %.2f MiB, end %.2f MiB, peak %.2f MiB (%+.1f %%, limit +10 %%)\n", program,
                Mib(f.rssStart), Mib(f.rssEnd), Mib(f.rssPeak), growth);
    std::printf("%s: mismatches: fixed scripts %ld, random stream %ld, untracked changes %ld\n", program,
                f.scriptMismatches, f.streamMismatches, f.untracked);
    const bool ok = f.rssPeak <= f.rssStart + f.rssStart / 10 && f.scriptMismatches == 0 &&
                    f.streamMismatches == 0 && f.untracked == 0;
    std::printf("%s: %s\n", program, ok ? "PASS" : "FAIL");
    return ok;
}

} // namespace soak
