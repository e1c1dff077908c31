// ZUK in German and French, from the catalogues the build compiles: the main window and every
// dialog of the menu show their texts translated, none cut off, at the run's scale factor.
// Screenshots zuk-LANG-DIALOG-SCALE.
#include "zuk/tests/qt_fixture.h"

#include "zuk/pace.h"
#include "zuk/resources.h"

#include "platform/qt/startup/qt_program.h"
#include "platform/translation.h"
#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QLineEdit>
#include <QMenu>
#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zuk::testing {
namespace {

struct Language {
    const char* locale;
    const char* name;                 // in screenshot names
    std::vector<std::string> menuBar; // the main window's menu bar
    const char* keyTip;               // the tool tip of the key 7
    const char* replaced;             // what is said when - replaces a pending +
    const char* undo;                 // the first item of Qt's own menu of an edit field
    const char* pulse;                // "caption|text" of the heart-rate result for age 30, rest 60
    const char* halfMarathon;         // its line of the race predictions of 10 km in 50:00
};

class ZukTranslated : public ZukWindow, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        setenv("LC_ALL", GetParam().locale, 1);
        platform::startTranslation("strideon", ZORBEL_LOCALE_DIR);
        platform::translateQtTexts();
        ZukWindow::SetUp();
    }
    void TearDown() override {
        ZukWindow::TearDown();
        setenv("LC_ALL", "C", 1);
        platform::startTranslation("strideon", ZORBEL_LOCALE_DIR); // the C locale: no more translating
        platform::translateQtTexts();
    }

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
    platform::testing::AccessibilityRecorder heard_; // listening from before the window is made
#endif

    void shoot(QWidget* w, const std::string& what) {
        EXPECT_TRUE(platform::testing::saveScreenshot(
            w, QString::fromStdString("zuk-" + std::string(GetParam().name) + "-" + what + "-") +
                   platform::testing::scaleName()));
    }
};

TEST_P(ZukTranslated, EveryWindowShowsItsTextsWhole) {
    auto* bar = mainWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> items;
    for (QAction* a : bar->actions()) {
        items.push_back(a->text().toStdString());
    }
    EXPECT_EQ(items, GetParam().menuBar);
    EXPECT_EQ(platform::testing::clippedTexts(mainWidget()), std::vector<std::string>{}) << "main window";
    shoot(mainWidget(), "main");

    std::vector<const platform::MenuItem*> dialogs;
    for (const auto& menu : {std::span<const platform::MenuItem>(res::kZukMenu),
                             std::span<const platform::MenuItem>(res::kConversionsMenu)}) {
        for (const platform::MenuItem& item : menu) {
            if (item.command != 0 && item.command != kCmdHelp) {
                dialogs.push_back(&item);
            }
        }
    }
    for (const platform::MenuItem* item : dialogs) {
        SCOPED_TRACE(item->text);
        openDialog(QString::fromStdString(std::string(platform::translate(item->text))));
        QWidget* dialog = dialogWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(platform::testing::clippedTexts(dialog), std::vector<std::string>{});
        shoot(dialog, std::string(state().hDlg->dialogTemplate().name));
        dialog->close();
        settle();
        if (dialogWidget() != nullptr) {
            press("\x1b");
        }
        ASSERT_EQ(dialogWidget(), nullptr) << "the dialog stayed";
    }
}

// What the program composes itself comes in the language too: a key's tool tip, a spoken
// sentence, the heart-rate result.
TEST_P(ZukTranslated, ComposedTextsAreInTheLanguage) {
    QWidget* seven = platform_->control(*main_, '7');
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->toolTip(), QString::fromUtf8(GetParam().keyTip));
#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
    ASSERT_TRUE(heard_.active());
    press("5+");
    heard_.clear();
    press("-");
    EXPECT_EQ(heard_.spoken(), std::vector<std::string>{GetParam().replaced});
#endif
    press("\x1b");
    openDialog(QString::fromStdString(std::string(platform::translate("&Pulse"))));
    press("30\t60\r");
    settle();
    const std::vector<platform::BoxInfo> boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].caption + "|" + boxes[0].text, GetParam().pulse);
    EXPECT_THAT(RacePredictions(10, 3000), ::testing::HasSubstr(GetParam().halfMarathon));
}

// The longest refusal lines of the zones and the pace-and-time dialogs fit their place too.
TEST_P(ZukTranslated, RefusalLinesShowWhole) {
    struct Case {
        const char* item;
        const char* keys; // typed into the dialog, ending with Enter
    };
    const Case kCases[] = {
        {"&Zones",         "30\t60\tx\r"}, // the maximum rate: the longest line
        {"Pace and &time", "\r"         }, // two of three missing
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        openDialog(QString::fromStdString(std::string(platform::translate(c.item))));
        QWidget* dialog = dialogWidget();
        ASSERT_NE(dialog, nullptr);
        press(c.keys);
        settle();
        EXPECT_EQ(platform::testing::clippedTexts(dialog), std::vector<std::string>{});
        shoot(dialog, std::string(state().hDlg->dialogTemplate().name) + "-refused");
        press("\x1b");
        settle();
        ASSERT_EQ(dialogWidget(), nullptr) << "the dialog stayed";
    }
}

// Qt's own texts too, from Qt's catalogues: the menu an edit field of a dialog opens.
TEST_P(ZukTranslated, QtsOwnTextsAreInTheLanguage) {
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text(), QString::fromUtf8(GetParam().undo));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Languages, ZukTranslated,
    ::testing::Values(
        Language{"de_DE.UTF-8", "de", {"&Umrechnen", "&Puls", "Puls&zonen", "&Hilfe", " "},
                 "Taste: 7", "Minus ersetzt Plus", "&Rückgängig\tStrg+Z",
                 "Zielpuls:|138 bis 151 Schläge pro Minute (23 bis 25 pro 10 Sekunden).",
                 "\nHalbmarathon 1:50:19\n"},
        Language{"fr_FR.UTF-8", "fr", {"&Conversions", "&Pouls", "&Zones", "&Aide", " "},
                 "Touche : 7", "Moins remplace plus", "&Annuler\tCtrl+Z",
                 "Fréquence cardiaque cible :|138 à 151 battements par minute (23 à 25 par 10 secondes).",
                 "\nSemi-marathon 1:50:19\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zuk::testing
