// The user's language for the texts a program shows and says, from gettext catalogues.
//
// A text is looked up by its English source, which the tables and the code hold as it is shown
// in the C locale. The language follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG as every gettext
// program's does: the C locale and a language without a catalogue keep the source text. Only
// the real programs start translating (before --help is answered); the key runners and the tests
// never do, so every text stays the source there.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Looks up texts in the catalogue `domain`.mo of the user's language under `folder`
// (FOLDER/LANG/LC_MESSAGES/DOMAIN.mo); without a folder, share/locale beside the program's bin/.
// Sets the locale's message and character categories from the environment, and no other. In a
// C locale ("C", "C.UTF-8", "POSIX") nothing is translated, whatever LANGUAGE says.
void startTranslation(const char* domain, const std::string& folder = {});

// `source` in the user's language; `source` itself before startTranslation, for an empty text
// and for a text the catalogue lacks. The result lives as long as the program or as `source`.
std::string_view translate(std::string_view source);

// `text` with each "%1" to "%9" replaced by that argument (the first is %1); "%%" is one "%".
// A template's translation may place its arguments in any order.
std::string fill(std::string_view text, std::initializer_list<std::string_view> args);

// The languages the user reads, first choice first, as gettext picks its catalogue: each entry
// of LANGUAGE, then the messages' locale ("de_DE.UTF-8@euro" gives "de_DE" and then "de").
// Empty before startTranslation and in the C locale.
std::vector<std::string> userLanguages();

// The names of a translated file to look for, best first, and last the untranslated one:
// "zorbel.html" with the languages {"de_DE", "de"} gives "zorbel.de_DE.html", "zorbel.de.html",
// "zorbel.html". The language goes before the last extension.
std::vector<std::string> translatedFileNames(std::string_view name,
                                             const std::vector<std::string>& languages);

// Marks a text of a table as one to translate where it is shown: the catalogues' extractor
// looks for this name, as for translate and translateFilled.
constexpr const char* translatable(const char* source) {
    return source;
}

// translate, then fill.
std::string translateFilled(std::string_view source, std::initializer_list<std::string_view> args);

} // namespace platform
