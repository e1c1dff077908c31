// Dead keys and input methods on the calculator, with the events a German layout sends: a
// composed "^" is the power key, and the Space that completes it presses no button (here 1/x,
// which has the focus).
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/tests/qt_fixture.h"

#include "platform/qt/testing/layout_keys.h"

#include <string>

namespace {

using namespace zorbel::window::testing;
using platform::testing::kCommit;
using platform::testing::kDeadAcute;
using platform::testing::kDeadCircumflex;

TEST_F(QtCalcTest, DeadKeysComposeAndNeverPressAButton) {
    struct Case {
        const char* name;
        std::u32string keys; // after 2 Enter 10 Enter
        const char* stack;
    };
    const Case kCases[] = {
        {"dead circumflex, Space",       {kDeadCircumflex, U' '},            "1024.\n"  },
        {"dead circumflex twice",        {kDeadCircumflex, kDeadCircumflex}, "1024.\n"  },
        {"the input method's ^",         {kCommit, U'^'},                    "1024.\n"  },
        {"a composed e acute is no key", {kDeadAcute, U'e'},                 "10.\n2.\n"},
        {"a dead key before no letter",  {kDeadCircumflex, U'+'},            "12.\n"    },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Input("#10 2 Enter 1 0 Enter");
        WaitFlashes();
        ASSERT_EQ(Stack(), "10.\n2.\n");
        control(33)->setFocus(); // 1/x: a Space would press it
        platform::testing::typeLayoutKeys(
            [this] { return KeyTarget(); },
            QString::fromUcs4(c.keys.data(), static_cast<qsizetype>(c.keys.size())));
        WaitFlashes();
        QCoreApplication::processEvents();
        EXPECT_EQ(Stack(), c.stack);
    }
}

} // namespace
