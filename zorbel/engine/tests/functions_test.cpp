// The function keys: one-operand functions, Mod, the power key and Pi.
#include "zorbel/engine/tests/engine_fixture.h"

#include <cmath>

namespace zorbel::testing {
namespace {

constexpr const char* kRange = "Leaving as is.\nOut of Range";
constexpr const char* kRangeDot = "Leaving as is.\nOut of Range.";
constexpr const char* kPositive = "Value at stack #0 must be\npositive numbers";
constexpr const char* kUnit = "Value at stack #0 must be\nbetween 1 and -1";
constexpr const char* kNotEnough = "Not enough numbers on stack.";
constexpr const char* kOverflow = "Would overflow.\nLeaving number unchanged.";
constexpr const char* kUnderflow = "Would underflow.\nLeaving number unchanged.";
constexpr const char* kDomain = "Would cause domain error.\nLeaving number unchanged.";
constexpr const char* kDigitLoss = "Would cause digit loss.\nLeaving number unchanged.";

using Case = KeyCase;

class Functions : public EngineTest {
  protected:
    void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        CheckKey(c);
        EXPECT_EQ(calc.MEflag, c.meflag);
    }
};

TEST_F(Functions, OneOperand) {
    const double kPi = 3.141592653589793;
    const Case kCases[] = {
        {"sqr",                             TCalc::KeySqr,   {-3},             0,  {9},                  {},                                     0},
        {"sqr of zero",                     TCalc::KeySqr,   {0},              0,  {0},                  {},                                     0},
        {"sqr out of range",                TCalc::KeySqr,   {1e138},          0,  {1e138},              {kRange},                               0},
        {"sqr overflow",                    TCalc::KeySqr,   {1.34e154},       0,  {1.34e154},           {kOverflow},                            1},
        {"sqr underflow",                   TCalc::KeySqr,   {1e-160},         0,  {1e-160},             {kUnderflow},                           1},
        {"sqr small",                       TCalc::KeySqr,   {1e-100},         0,  {1e-200},             {},                                     0},
        {"log",                             TCalc::KeyLog,   {1000},           0,  {3},                  {},                                     0},
        {"log of zero",                     TCalc::KeyLog,   {0},              0,  {0},                  {kPositive},                            0},
        {"log of negative",                 TCalc::KeyLog,   {-2},             0,  {-2},                 {kPositive},                            0},
        {"ln",                              TCalc::KeyLn,    {std::exp(2.0)},  0,  {2},                  {},                                     0},
        {"ln of negative",                  TCalc::KeyLn,    {-1},             0,  {-1},                 {kPositive},                            0},
        {"sin",                             TCalc::KeySin,   {kPi / 2},        0,  {1},                  {},                                     0},
        {"sin of 9e15 computed",            TCalc::KeySin,   {9e15},           0,  {std::sin(9e15)},     {},                                     0},
        {"sin digit loss",                  TCalc::KeySin,   {1e16},           0,  {1e16},               {kDigitLoss},                           1},
        {"cos",                             TCalc::KeyCos,   {0},              0,  {1},                  {},                                     0},
        {"cos digit loss",                  TCalc::KeyCos,   {-1e16},          0,  {-1e16},              {kDigitLoss},                           1},
        {"tan",                             TCalc::KeyTan,   {kPi / 4},        0,  {std::tan(kPi / 4)},  {},                                     0},
        {"tan digit loss at 2^53",
         TCalc::KeyTan,
         {9007199254740992.0},
         0,                                                                        {9007199254740992.0},
         {kDigitLoss},
         1                                                                                                                                        },
        {"sqrt",                            TCalc::KeySqrt,  {16},             0,  {4},                  {},                                     0},
        {"sqrt of zero",                    TCalc::KeySqrt,  {0},              0,  {0},                  {},                                     0},
        {"sqrt of negative",                TCalc::KeySqrt,  {-4},             0,  {-4},                 {"Can't take a negative root!"},        0},
        {"asin of 1",                       TCalc::KeyAsin,  {1},              0,  {1.5707963267948966}, {},                                     0},
        {"asin beyond 1",                   TCalc::KeyAsin,  {1.0000001},      0,  {1.0000001},          {kUnit},                                0},
        {"acos of -1",                      TCalc::KeyAcos,  {-1},             0,  {kPi},                {},                                     0},
        {"acos below -1",                   TCalc::KeyAcos,  {-1.5},           0,  {-1.5},               {kUnit},                                0},
        {"exp",                             TCalc::KeyExp,   {633},            0,  {std::exp(633.0)},    {},                                     0},
        {"exp out of range",                TCalc::KeyExp,   {700},            0,  {700},                {kRangeDot},                            0},
        {"exp overflow",                    TCalc::KeyExp,   {710},            0,  {710},                {kOverflow},                            1},
        {"exp underflow",                   TCalc::KeyExp,   {-710},           0,  {-710},               {kUnderflow},                           1},
        {"exp overflow at its bound",       TCalc::KeyExp,   {709.7822265625}, 0,  {709.7822265625},     {kOverflow},                            1},
        {"exp underflow at its bound",
         TCalc::KeyExp,
         {-708.39599609375},
         0,                                                                        {-708.39599609375},
         {kUnderflow},
         1                                                                                                                                        },
        {"atan of out-of-range operand",    TCalc::KeyAtan,  {1.2e275},        0,  {kPi / 2},            {},                                     0},
        {"recip",                           TCalc::KeyRecip, {4},              0,  {0.25},               {},                                     0},
        {"recip of zero",                   TCalc::KeyRecip, {-0.0},           0,  {-0.0},               {"Leaving as is.\nCan't divide by 0."}, 0},
        {"recip out of range",              TCalc::KeyRecip, {1e-280},         0,  {1e-280},             {kRange},                               0},
        {"below hidden entries",            TCalc::KeySqr,   {5, 3, 7, 8},     2,  {5, 9, 7, 8},         {},                                     0},
        {"sqr nothing below view",          TCalc::KeySqr,   {5},              1,  {5},                  {kNotEnough},                           0},
        {"log nothing below view",          TCalc::KeyLog,   {},               0,  {},                   {kNotEnough},                           0},
        {"recip view below stack",          TCalc::KeyRecip, {2},              30, {2},                  {kNotEnough},                           0},
        {"sqrt nothing before domain test", TCalc::KeySqrt,  {-4},             1,  {-4},                 {kNotEnough},                           0},
    };
    for (const Case& c : kCases)
        Check(c);
}

// The square is the correctly rounded product, in every build: the library's pow(x, 2) is one
// unit in the last place off for these, and a compiler replaces it by x * x in some builds only.
TEST_F(Functions, SqrIsTheCorrectlyRoundedProduct) {
    struct Case {
        const char* name;
        double x;
        double square;
    } kCases[] = {
        {"3276700000, a tie",    3276700000.0,       0x1.2a0149ece017cp+63},
        {"1684066800, a tie",    1684066800.0,       0x1.3ade450d014e0p+61},
        {"negative -4110960608", -4110960608.0,      0x1.d511b3aea45c0p+63},
        {"a fraction",           270.52009140335304, 0x1.1ddd1eaeada17p+16},
        {"another fraction",     2497.7122031445224, 0x1.7cc598ffbb12bp+22},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({c.x});
        Key(TCalc::KeySqr);
        EXPECT_EQ(Stack(), (Values{c.square}));
        EXPECT_TRUE(view.boxes.empty());
    }
}

TEST_F(Functions, RangeTextPerKey) {
    // Out-of-range results, one per key that can produce one without a math error.
    const Case kCases[] = {
        {"sqr",   TCalc::KeySqr,   {5e137},   0, {5e137},   {kRange},    0},
        {"exp",   TCalc::KeyExp,   {640},     0, {640},     {kRangeDot}, 0},
        {"recip", TCalc::KeyRecip, {-1e-276}, 0, {-1e-276}, {kRange},    0},
    };
    for (const Case& c : kCases)
        Check(c);
}

TEST_F(Functions, ModAndPower) {
    const Case kCases[] = {
        {"mod",                          TCalc::KeyMod,   {7, 3},        0, {1},           {},           0},
        {"mod negative dividend",        TCalc::KeyMod,   {-7, 3},       0, {-1},          {},           0},
        {"mod by zero gives zero",       TCalc::KeyMod,   {7, 0},        0, {0},           {},           0},
        {"mod out-of-range divisor",     TCalc::KeyMod,   {7, 1.2e275},  0, {7, 1.2e275},  {kRangeDot},  0},
        {"mod below hidden",             TCalc::KeyMod,   {1, 7, 3, 9},  1, {1, 1, 9},     {},           0},
        {"mod too short",                TCalc::KeyMod,   {7, 3},        1, {7, 3},        {kNotEnough}, 0},
        {"power",                        TCalc::KeyPower, {2, 10},       0, {1024},        {},           0},
        {"power odd negative base",      TCalc::KeyPower, {-8, 3},       0, {-512},        {},           0},
        {"power fractional of negative", TCalc::KeyPower, {-8, 0.5},     0, {-8, 0.5},     {kDomain},    1},
        {"power zero to zero",           TCalc::KeyPower, {0, 0},        0, {0, 0},        {kDomain},    1},
        {"power zero to negative",       TCalc::KeyPower, {0, -2},       0, {0, -2},       {kDomain},    1},
        {"power zero to positive",       TCalc::KeyPower, {0, 3},        0, {0},           {},           0},
        {"power to zero",                TCalc::KeyPower, {5, 0},        0, {1},           {},           0},
        {"power out of range",           TCalc::KeyPower, {10, 300},     0, {10, 300},     {kRangeDot},  0},
        {"power overflow",               TCalc::KeyPower, {10, 400},     0, {10, 400},     {kOverflow},  1},
        {"power underflow",              TCalc::KeyPower, {10, -400},    0, {10, -400},    {kUnderflow}, 1},
        {"power domain before overflow", TCalc::KeyPower, {-1e300, 2.5}, 0, {-1e300, 2.5}, {kDomain},    1},
        {"power too short with hidden",  TCalc::KeyPower, {2, 3, 4},     2, {2, 3, 4},     {kNotEnough}, 0},
        {"power below hidden",           TCalc::KeyPower, {3, 2, 9},     1, {9, 9},        {},           0},
    };
    for (const Case& c : kCases)
        Check(c);
}

TEST_F(Functions, Pi) {
    const Case kCases[] = {
        {"pi",                TCalc::KeyPi, {1},       0, {1, 3.141592653589793},       {}, 0},
        {"pi below hidden",   TCalc::KeyPi, {1, 2, 3}, 2, {1, 3.141592653589793, 2, 3}, {}, 0},
        {"pi on empty stack", TCalc::KeyPi, {},        0, {3.141592653589793},          {}, 0},
    };
    for (const Case& c : kCases)
        Check(c);
    std::vector<double> full(97, 1.0);
    Case fullCase{"pi on full stack", TCalc::KeyPi, full, 0, full, {"Stack full"}, 0};
    Check(fullCase);
}

TEST_F(Functions, MathErrorBoxHasItsCaption) {
    SetStack({1e16});
    Key(TCalc::KeySin);
    EXPECT_EQ(BoxCaptions(), (Texts{"Calculator Math Error Trap"}));
}

} // namespace
} // namespace zorbel::testing
