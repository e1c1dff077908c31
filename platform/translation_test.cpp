// The language of the texts follows the environment as gettext programs' does, from a small
// catalogue built for this test (German and French for "Cancel" and one template).
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Environment {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* cancel; // what "Cancel" reads
};

void Set(const char* name, const char* value) {
    if (value == nullptr) {
        unsetenv(name);
    } else {
        setenv(name, value, 1);
    }
}

class TranslationLanguage : public testing::TestWithParam<Environment> {};

TEST_P(TranslationLanguage, FollowsTheEnvironment) {
    const Environment& e = GetParam();
    Set("LANGUAGE", e.language);
    Set("LC_ALL", e.lcAll);
    Set("LC_MESSAGES", e.lcMessages);
    Set("LANG", e.lang);
    platform::startTranslation("translation-test", TRANSLATION_TEST_CATALOGUES);
    EXPECT_EQ(platform::translate("Cancel"), e.cancel);
    EXPECT_EQ(platform::translate("Not in the catalogue"), "Not in the catalogue");
    EXPECT_EQ(platform::translate(""), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, TranslationLanguage,
    testing::Values(
        //             LANGUAGE  LC_ALL          LC_MESSAGES     LANG            "Cancel"
        Environment{nullptr, nullptr, nullptr, "de_DE.UTF-8", "Abbrechen"},
        Environment{nullptr, nullptr, nullptr, "fr_FR.UTF-8", "Annuler"},
        Environment{nullptr, nullptr, nullptr, "C", "Cancel"},
        Environment{nullptr, nullptr, nullptr, nullptr, "Cancel"},
        Environment{nullptr, nullptr, nullptr, "en_US.UTF-8", "Cancel"},
        Environment{"de", nullptr, nullptr, "C", "Cancel"}, // the C locale ignores LANGUAGE
        Environment{"de", nullptr, nullptr, "C.UTF-8", "Cancel"},
        Environment{"fr", nullptr, nullptr, "en_US.UTF-8", "Annuler"},
        Environment{"sv:de", nullptr, nullptr, "en_US.UTF-8", "Abbrechen"},
        Environment{nullptr, "fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "Annuler"},
        Environment{nullptr, nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "Abbrechen"},
        Environment{nullptr, "C", "de_DE.UTF-8", "de_DE.UTF-8", "Cancel"}));
// clang-format on

TEST(Translation, ATemplateIsTranslatedThenFilled) {
    Set("LANGUAGE", nullptr);
    Set("LC_ALL", "de_DE.UTF-8");
    platform::startTranslation("translation-test", TRANSLATION_TEST_CATALOGUES);
    // The German template names its arguments the other way round.
    EXPECT_EQ(platform::translateFilled("%1 of %2", {"3", "7"}), "7: 3");
    Set("LC_ALL", "C");
    platform::startTranslation("translation-test", TRANSLATION_TEST_CATALOGUES);
    EXPECT_EQ(platform::translateFilled("%1 of %2", {"3", "7"}), "3 of 7");
}

struct LanguagesCase {
    const char* language;
    const char* lang;
    std::vector<std::string> languages;
};

class TranslationUserLanguages : public testing::TestWithParam<LanguagesCase> {};

TEST_P(TranslationUserLanguages, AsGettextPicksItsCatalogue) {
    Set("LANGUAGE", GetParam().language);
    Set("LC_ALL", nullptr);
    Set("LC_MESSAGES", nullptr);
    Set("LANG", GetParam().lang);
    platform::startTranslation("translation-test", TRANSLATION_TEST_CATALOGUES);
    EXPECT_EQ(platform::userLanguages(), GetParam().languages);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, TranslationUserLanguages,
    testing::Values(
        //            LANGUAGE    LANG                  languages
        LanguagesCase{nullptr,    "de_DE.UTF-8",        {"de_DE", "de"}},
        LanguagesCase{nullptr,    "fr_FR.UTF-8",        {"fr_FR", "fr"}},
        LanguagesCase{"fr:de_AT", "de_DE.UTF-8",        {"fr", "de_AT", "de", "de_DE"}},
        LanguagesCase{"",         "en_US.UTF-8",        {"en_US", "en"}},
        LanguagesCase{"de",       "C",                  {}},
        LanguagesCase{"de",       "C.UTF-8",            {}},
        LanguagesCase{nullptr,    nullptr,              {}}));
// clang-format on

struct FileNamesCase {
    const char* name;
    std::vector<std::string> languages;
    std::vector<std::string> names;
};

class TranslationFileNames : public testing::TestWithParam<FileNamesCase> {};

TEST_P(TranslationFileNames, BestFirstAndTheSourceLast) {
    EXPECT_EQ(platform::translatedFileNames(GetParam().name, GetParam().languages), GetParam().names);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, TranslationFileNames,
    testing::Values(
        FileNamesCase{"zorbel.html", {"de_DE", "de"}, {"zorbel.de_DE.html", "zorbel.de.html", "zorbel.html"}},
        FileNamesCase{"pulvo.html",  {},              {"pulvo.html"}},
        FileNamesCase{"a.b.html",    {"fr"},          {"a.b.fr.html", "a.b.html"}},
        FileNamesCase{"README",      {"fr"},          {"README.fr", "README"}}));
// clang-format on

struct FillCase {
    const char* text;
    const char* first; // nullptr: no argument from here on
    const char* second;
    const char* filled;
};

class TranslationFill : public testing::TestWithParam<FillCase> {};

TEST_P(TranslationFill, PlacesEachArgument) {
    const FillCase& c = GetParam();
    const std::string filled = c.first == nullptr    ? platform::fill(c.text, {})
                               : c.second == nullptr ? platform::fill(c.text, {c.first})
                                                     : platform::fill(c.text, {c.first, c.second});
    EXPECT_EQ(filled, c.filled);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Templates, TranslationFill,
    testing::Values(
        //       template        %1        %2       filled
        FillCase{"%1 of %2",     "a",      "b",     "a of b"},
        FillCase{"%2, %1",       "a",      "b",     "b, a"},
        FillCase{"%1%1",         "x",      nullptr, "xx"},
        FillCase{"50%% of %1",   "y",      nullptr, "50% of y"},
        FillCase{"%1%",          "9",      nullptr, "9%"},
        FillCase{"%3 stays",     "a",      "b",     "%3 stays"},
        FillCase{"%1",           "%2",     "b",     "%2"},
        FillCase{"no arguments", nullptr,  nullptr, "no arguments"}));
// clang-format on

} // namespace
