// The calculator in German and French, from the catalogues the build compiles: its captions
// translated where they are words, none cut off, its refusals in the user's language, at the
// run's scale factor. Screenshots zorbel-LANG-SCALE.
#include "zorbel/window/tests/qt_fixture.h"

#include "platform/translation.h"
#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QMessageBox>

#include <cstdlib>
#include <string>
#include <vector>

namespace zorbel::window::testing {
namespace {

struct Language {
    const char* locale;
    const char* name;       // in screenshot names
    const char* help;       // the caption of the help button
    const char* box;        // "caption|text" of the box for + on an empty stack
    const char* helpTip;    // the tool tip of the help button
    const char* scientific; // what the mode key i says over a stack holding 2
};

class QtCalcTranslated : public QtCalcTest, public ::testing::WithParamInterface<Language> {
  protected:
#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
    platform::testing::AccessibilityRecorder heard_; // listening from before the window is made
#endif

    void SetUp() override {
        setenv("LC_ALL", GetParam().locale, 1);
        platform::startTranslation("quorvel", ZORBEL_LOCALE_DIR);
        QtCalcTest::SetUp();
    }
    void TearDown() override {
        QtCalcTest::TearDown();
        setenv("LC_ALL", "C", 1);
        platform::startTranslation("quorvel", ZORBEL_LOCALE_DIR); // the C locale: no more translating
    }
};

TEST_P(QtCalcTranslated, TheWindowShowsItsTextsWholeAndRefusesInTheLanguage) {
    ASSERT_NE(button(zorbel::TCalc::KeyHelp), nullptr);
    EXPECT_EQ(button(zorbel::TCalc::KeyHelp)->text(), QString::fromUtf8(GetParam().help));
    EXPECT_EQ(button(zorbel::TCalc::KeyPush)->text(), QStringLiteral("PUSH->")) << "a key symbol stays";
    EXPECT_EQ(platform::testing::clippedTexts(surface_), std::vector<std::string>{});
    EXPECT_TRUE(platform::testing::saveScreenshot(surface_,
                                                  QStringLiteral("zorbel-") + QLatin1String(GetParam().name) +
                                                      QLatin1Char('-') + platform::testing::scaleName()));
    // The box as it stands while it is up: its caption and text whole.
    bool shot = false;
    onBox_ = [&](const BoxInfo&) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                box->show();
                EXPECT_EQ(platform::testing::clippedTexts(box), std::vector<std::string>{});
                shot = platform::testing::saveScreenshot(
                    box, QStringLiteral("zorbel-") + QLatin1String(GetParam().name) +
                             QStringLiteral("-box-") + platform::testing::scaleName());
                box->hide();
            }
        }
    };
    ExpectBox(GetParam().box);
    QTest::keyClick(KeyTarget(), '+');
    WaitFlashes();
    EXPECT_TRUE(shot) << "no box to see";
}

// What the window composes itself comes in the language too: a key's tool tip, the mode said
// with the value shown in it.
TEST_P(QtCalcTranslated, ComposedTextsAreInTheLanguage) {
    ASSERT_NE(button(zorbel::TCalc::KeyHelp), nullptr);
    EXPECT_EQ(button(zorbel::TCalc::KeyHelp)->toolTip(), QString::fromUtf8(GetParam().helpTip));
#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
    ASSERT_TRUE(heard_.active());
    Input("2 Enter");
    heard_.clear();
    QTest::keyClick(KeyTarget(), 'i');
    WaitFlashes();
    EXPECT_EQ(heard_.spoken(), std::vector<std::string>{GetParam().scientific});
#endif
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Languages, QtCalcTranslated,
    ::testing::Values(
        Language{"de_DE.UTF-8", "de", "Hilfe", "Quorvel-Fehler|Stapel zu kurz zum Addieren", "Tasten: h, H",
                 "Wissenschaftlich, 2.00000000e+00"},
        Language{"fr_FR.UTF-8", "fr", "Aide", "Erreur de Quorvel|Pile trop courte pour additionner", "Touches : h, H",
                 "Scientifique, 2.00000000e+00"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zorbel::window::testing
