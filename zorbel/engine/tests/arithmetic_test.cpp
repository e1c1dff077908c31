// The four arithmetic keys.
#include "zorbel/engine/tests/engine_fixture.h"

#include <cmath>

namespace zorbel::testing {
namespace {

constexpr const char* kOperandRange = "One of the 2 numbers is\nout of range";

class Arithmetic : public EngineTest {};

TEST_F(Arithmetic, Keys) {
    const KeyCase kCases[] = {
        {"add",                                    '+', {2, 3},              0,  {5},                 {}                                    },
        {"subtract order",                         '-', {2, 3},              0,  {-1},                {}                                    },
        {"multiply",                               '*', {2, 3},              0,  {6},                 {}                                    },
        {"divide order",                           '/', {2, 3},              0,  {2.0 / 3.0},         {}                                    },
        {"add below hidden",                       '+', {1, 2, 3, 8, 9},     2,  {1, 5, 8, 9},        {}                                    },
        {"subtract below hidden",                  '-', {1, 2, 3, 8},        1,  {1, -1, 8},          {}                                    },
        {"multiply below hidden",                  '*', {2, 3, 8},           1,  {6, 8},              {}                                    },
        {"divide below hidden",                    '/', {1, 6, 3, 8, 9},     2,  {1, 2, 8, 9},        {}                                    },
        {"add too short",                          '+', {1, 9, 9},           2,  {1, 9, 9},           {"Stack too short to add"}            },
        {"subtract too short",                     '-', {1, 9},              1,  {1, 9},              {"Stack too short to subtract!"}      },
        {"multiply too short",                     '*', {1},                 0,  {1},                 {"Stack too short to multiply"}       },
        {"divide too short",                       '/', {},                  0,  {},                  {"Stack too short to div"}            },
        {"too short with view below stack",        '+', {1, 2},              50, {1, 2},              {"Stack too short to add"}            },
        {"add reaches 1.2e275 untested",           '+', {6e274, 6e274},      0,  {1.2e275},           {}                                    },
        {"add refuses out-of-range operand",       '+', {1, 1.2e275},        0,  {1, 1.2e275},        {kOperandRange}                       },
        {"add refuses out-of-range first operand", '+', {-1.2e275, 1},       0,  {-1.2e275, 1},       {kOperandRange}                       },
        {"add accepts bounds",                     '+', {1e275, -1e275},     0,  {0},                 {}                                    },
        {"subtract accepts out-of-range",          '-', {1.2e275, 1},        0,  {1.2e275 - 1},       {}                                    },
        {"subtract beyond 1e275 stored",           '-', {1.5e275, -1.5e275}, 0,  {3e275},             {}                                    },
        {"subtract leaving double range",
         '-',                                           {1.7e308, -1.7e308},
         0,                                                                      {1.7e308, -1.7e308},
         {"Result overflows.  Leaving as is."}                                                                                              },
        {"zero times out-of-range",                '*', {0, 1.2e275},        0,  {0},                 {}                                    },
        {"out-of-range times zero",                '*', {1.2e275, -0.0},     0,  {0},                 {}                                    },
        {"product pre-check",                      '*', {1e200, 1e100},      0,  {1e200, 1e100},      {kOperandRange}                       },
        {"product pre-check negative",             '*', {-1e200, 1e100},     0,  {-1e200, 1e100},     {kOperandRange}                       },
        {"product pre-check other sign",           '*', {1e200, -1e100},     0,  {1e200, -1e100},     {kOperandRange}                       },
        {"product in range",                       '*', {1e137, 1e137},      0,  {1e274},             {}                                    },
        {"product exactly at bound",               '*', {1e275, 1},          0,  {1e275},             {}                                    },
        {"divide by zero",                         '/', {1, 0},              0,  {1, 0},              {"Can't divide by 0.\nLeaving as is."}},
        {"divide by negative zero",                '/', {1, -0.0},           0,  {1, -0.0},           {"Can't divide by 0.\nLeaving as is."}},
        {"divide out-of-range dividend",           '/', {1.2e275, 2},        0,  {1.2e275, 2},        {kOperandRange}                       },
        {"divisor very small",
         '/',                                           {1, 1e-12},
         0,                                                                      {1, 1e-12},
         {"Divisor very small!\nWould cause overflow.\nLeaving as is."}                                                                     },
        {"divisor small but allowed",              '/', {1, 1e-10},          0,  {1e10},              {}                                    },
        {"divisor at the smallest allowed",        '/', {2e-11, 1e-11},      0,  {2},                 {}                                    },
        {"negative divisor",                       '/', {6, -2},             0,  {-3},                {}                                    },
        {"negative divisor very small",
         '/',                                           {1, -1e-12},
         0,                                                                      {1, -1e-12},
         {"Divisor very small!\nWould cause overflow.\nLeaving as is."}                                                                     },
        {"quotient below range",
         '/',                                           {-1e270, 1e-10},
         0,                                                                      {-1e270, 1e-10},
         {"Result out of range.\nLeaving as is."}                                                                                           },
        {"quotient out of range",
         '/',                                           {1e270, 1e-10},
         0,                                                                      {1e270, 1e-10},
         {"Result out of range.\nLeaving as is."}                                                                                           },
    };
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CheckKey(c);
        if (HasFatalFailure())
            return;
        std::vector<double> got = Stack();
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(std::signbit(got[i]), std::signbit(c.after[i])) << "index " << i;
        EXPECT_EQ(view.entry, "42");
        EXPECT_EQ(calc.Cstate, WITHNUM);
        for (const Box& b : view.boxes)
            EXPECT_EQ(b.caption, "Quorvel Error");
    }
}

TEST_F(Arithmetic, PushedValuesThroughTheKeys) {
    Keys({'2', TCalc::KeyPush, '3', TCalc::KeyPush, '-'});
    EXPECT_EQ(Stack(), (Values{-1}));
    EXPECT_EQ(view.stack, "-1.\n");
}

} // namespace
} // namespace zorbel::testing
