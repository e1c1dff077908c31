// Dead keys and input methods on the keypad, with the events a German layout sends: a composed
// "^" is the power key, the Space that completes it presses no button, and any other composed
// or typed character that is no key beeps, also beyond Latin-1.
#include "zuk/tests/qt_fixture.h"

#include "platform/qt/testing/layout_keys.h"

namespace zuk::testing {
namespace {

using ::platform::testing::kCommit;
using ::platform::testing::kDeadAcute;
using ::platform::testing::kDeadCircumflex;

QString keysOf(std::u32string_view keys) {
    return QString::fromUcs4(keys.data(), static_cast<qsizetype>(keys.size()));
}

TEST_F(ZukWindow, DeadKeysComposeAndNeverPressAButton) {
    struct Case {
        const char* name;
        std::u32string keys;
        const char* display;
        int beeps;
    };
    const Case kCases[] = {
        {"dead circumflex, Space",      U"2" + std::u32string{kDeadCircumflex} + U" 10=",                 "1024.000000", 0},
        {"dead circumflex twice",       U"2" + std::u32string{kDeadCircumflex, kDeadCircumflex} + U"10=",
         "1024.000000",                                                                                                  0},
        {"the input method's ^",        U"2" + std::u32string{kCommit} + U"^10=",                         "1024.000000", 0},
        {"a dead key before no letter", U"2" + std::u32string{kDeadCircumflex} + U"+3=",                  "5.000000",    0},
        {"a composed e acute beeps",    U"2" + std::u32string{kDeadAcute} + U"e",                         "2",           1},
        {"an input method's e acute",   U"2" + std::u32string{kCommit} + U"\u00e9",                       "2",           1},
        {"a euro sign beeps",           U"2\u20ac",                                                       "2",           1},
        {"a dotless i is no 1",         U"2\u0131",                                                       "2",           1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        press("\x1b");
        // The focus on a button, where a Space would press it.
        platform_->control(*main_, '5')->setFocus();
        const int beeps = platform_->beeps();
        ::platform::testing::typeLayoutKeys(
            [this] { return QApplication::focusWidget() ? QApplication::focusWidget() : mainWidget(); },
            keysOf(c.keys));
        settle();
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(platform_->beeps() - beeps, c.beeps);
    }
}

} // namespace
} // namespace zuk::testing
