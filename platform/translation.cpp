#include "platform/translation.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

const char* gDomain = nullptr; // set once translation has started

std::string catalogueFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return (program.parent_path().parent_path() / "share" / "locale").string();
}

// "C", "C.UTF-8", "POSIX": the program's own texts, whatever LANGUAGE says.
bool isCLocale(std::string_view locale) {
    return locale == "POSIX" || locale.substr(0, locale.find('.')) == "C";
}

} // namespace

void startTranslation(const char* domain, const std::string& folder) {
    // Numbers keep the C locale's point: only the messages follow the environment here, and the
    // character type so that the catalogue's UTF-8 reaches the program as it is.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    gDomain = nullptr;
    // glibc follows LANGUAGE under C.UTF-8; in every C locale the texts stay the source.
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    if (locale == nullptr || isCLocale(locale)) {
        return;
    }
    const std::string where = folder.empty() ? catalogueFolder() : folder;
    if (where.empty() || bindtextdomain(domain, where.c_str()) == nullptr ||
        bind_textdomain_codeset(domain, "UTF-8") == nullptr) {
        return;
    }
    gDomain = domain;
}

std::vector<std::string> userLanguages() {
    std::vector<std::string> languages;
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    if (gDomain == nullptr || locale == nullptr) {
        return languages;
    }
    auto add = [&](std::string_view entry) {
        entry = entry.substr(0, entry.find_first_of(".@"));
        for (std::string_view name : {entry, entry.substr(0, entry.find('_'))}) {
            if (!name.empty() && std::find(languages.begin(), languages.end(), name) == languages.end()) {
                languages.emplace_back(name);
            }
        }
    };
    const char* list = std::getenv("LANGUAGE");
    for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        add(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    add(locale);
    return languages;
}

std::vector<std::string> translatedFileNames(std::string_view name,
                                             const std::vector<std::string>& languages) {
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    std::vector<std::string> names;
    names.reserve(languages.size() + 1);
    for (const std::string& language : languages) {
        names.push_back(std::string(name.substr(0, dot)) + "." + language + std::string(name.substr(dot)));
    }
    names.emplace_back(name);
    return names;
}

std::string_view translate(std::string_view source) {
    if (gDomain == nullptr || source.empty()) { // "" would give the catalogue's header
        return source;
    }
    const std::string key(source);
    const char* translated = dgettext(gDomain, key.c_str());
    if (translated == key.c_str()) {
        return source;
    }
    return translated;
}

std::string fill(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next == '%') {
            out += '%';
            ++i;
        } else if (text[i] == '%' && next >= '1' && next <= '9' &&
                   static_cast<std::size_t>(next - '1') < args.size()) {
            out += *(args.begin() + (next - '1'));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string translateFilled(std::string_view source, std::initializer_list<std::string_view> args) {
    return fill(translate(source), args);
}

} // namespace platform
