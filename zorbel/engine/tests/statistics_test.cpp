// Sum, Mean and Stdev.
#include "zorbel/engine/tests/engine_fixture.h"

namespace zorbel::testing {
namespace {

constexpr const char* kStdevInternal = "Stdev: internal computations\nout of range.";

class Statistics : public EngineTest {};

TEST_F(Statistics, Keys) {
    const KeyCase kCases[] = {
        {"sum",                               TCalc::KeySum,   {1, 2, 3},         0, {1, 2, 3, 6},                                {}                  },
        {"sum of empty stack",                TCalc::KeySum,   {},                0, {0},                                         {}                  },
        {"sum below hidden",                  TCalc::KeySum,   {1, 2, 3, 50, 60}, 2, {1, 2, 3, 6, 50, 60},                        {}                  },
        {"sum last addition untested",        TCalc::KeySum,   {9e274, 9e274},    0, {9e274, 9e274, 1.8e275},                     {}                  },
        {"sum refused before third addition",
         TCalc::KeySum,
         {1, 9e274, 9e274},
         0,                                                                          {1, 9e274, 9e274},
         {"Sum:would cause internal overflow."}                                                                                                       },
        {"sum refused below hidden",
         TCalc::KeySum,
         {1, 9e274, 9e274, 5},
         1,                                                                          {1, 9e274, 9e274, 5},
         {"Sum:would cause internal overflow."}                                                                                                       },
        {"mean",                              TCalc::KeyMean,  {1, 2, 3, 4},      0, {1, 2, 3, 4, 2.5},                           {}                  },
        {"mean of empty stack",               TCalc::KeyMean,  {},                0, {0},                                         {}                  },
        {"mean of two large",                 TCalc::KeyMean,  {9e274, 9e274},    0, {9e274, 9e274, 9e274},                       {}                  },
        {"mean refused",
         TCalc::KeyMean,
         {1, 9e274, 9e274},
         0,                                                                          {1, 9e274, 9e274},
         {"Mean:would cause internal overflow."}                                                                                                      },
        {"mean below hidden",                 TCalc::KeyMean,  {2, 4, 100},       1, {2, 4, 3, 100},                              {}                  },
        {"stdev of two",                      TCalc::KeyStdev, {1, 3},            0, {1, 3, 1.4142135623730951},                  {}                  },
        {"stdev of eight",
         TCalc::KeyStdev,
         {2, 4, 4, 4, 5, 5, 7, 9},
         0,                                                                          {2, 4, 4, 4, 5, 5, 7, 9, 2.138089935299395},
         {}                                                                                                                                           },
        {"stdev of equal values",             TCalc::KeyStdev, {0.5, 0.5},        0, {0.5, 0.5, 0},                               {}                  },
        {"stdev below hidden",                TCalc::KeyStdev, {1, 3, 77},        1, {1, 3, 1.4142135623730951, 77},              {}                  },
        {"stdev of one",                      TCalc::KeyStdev, {5},               0, {5},                                         {"Stack too short!"}},
        {"stdev of one below hidden",         TCalc::KeyStdev, {5, 6, 7},         2, {5, 6, 7},                                   {"Stack too short!"}},
        {"stdev view below stack",            TCalc::KeyStdev, {5, 6},            9, {5, 6},                                      {"Stack too short!"}},
        {"stdev sum out of range",
         TCalc::KeyStdev,
         {6e274, 6e274},
         0,                                                                          {6e274, 6e274},
         {"Numbers out of range inside Stdev.\nLeaving as is"}                                                                                        },
        {"stdev squared deviation overflows",
         TCalc::KeyStdev,
         {1e200, -1e200},
         0,                                                                          {1e200, -1e200},
         {"Would overflow.\nLeaving number unchanged.", kStdevInternal}                                                                               },
        {"stdev entry at bound",
         TCalc::KeyStdev,
         {1, 1e275, -1e275},
         0,                                                                          {1, 1e275, -1e275},
         {kStdevInternal}                                                                                                                             },
        {"stdev underflow counts as zero",
         TCalc::KeyStdev,
         {1e-160, 2e-160},
         0,                                                                          {1e-160, 2e-160, 0},
         {"Would underflow.\nLeaving number unchanged.", "Would underflow.\nLeaving number unchanged."}                                               },
    };
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CheckKey(c);
    }
}

// The squared deviations are correctly rounded products, in every build (as Sqr's): for a and -a
// the deviation is a, and the result is the square root of 2 a².
TEST_F(Statistics, StdevSquaresAreCorrectlyRounded) {
    struct Case {
        const char* name;
        double a;
        double stdev;
    } kCases[] = {
        {"3276700000", 3276700000.0,       4633953579.82792  },
        {"7747133760", 7747133760.0,       10956101632.91047 },
        {"a fraction", 270.52009140335304, 382.5731821570312 },
        {"another",    2497.7122031445224, 3532.2984725917668},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({c.a, -c.a});
        Key(TCalc::KeyStdev);
        EXPECT_EQ(Stack(), (Values{c.a, -c.a, c.stdev}));
        EXPECT_TRUE(view.boxes.empty());
    }
}

TEST_F(Statistics, SumOfSquaresLeavingRangeAtLastEntryIsRefused) {
    // No later entry tests the running sum after the bottom entry's square is added.
    SetStack({0, 5e137});
    Key(TCalc::KeyStdev);
    EXPECT_EQ(BoxTexts(), (Texts{kStdevInternal}));
    EXPECT_EQ(Stack(), (Values{0, 5e137}));
}

TEST_F(Statistics, FullStackRefusesEach) {
    for (int key : {TCalc::KeySum, TCalc::KeyMean, TCalc::KeyStdev}) {
        SCOPED_TRACE(key);
        std::vector<double> full(97, 2.0);
        SetStack(full);
        Key(key);
        EXPECT_EQ(BoxTexts(), (Texts{"Stack full"}));
        EXPECT_EQ(Stack(), full);
        SetStack(std::vector<double>(96, 2.0));
        Key(key);
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_EQ(calc.ndx, 97);
    }
}

} // namespace
} // namespace zorbel::testing
