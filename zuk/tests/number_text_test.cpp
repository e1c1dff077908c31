#include "zuk/number_text.h"
#include "zuk/zuk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zuk {
namespace {

constexpr double kKeep = -777; // the value a failed read must leave alone
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ScanCase {
    const char* name;
    const char* text;
    bool reads;
    double value;
};

const ScanCase kScanCases[] = {
    {"empty",                                  "",                false, kKeep},
    {"point alone",                            ".",               false, kKeep},
    {"minus alone",                            "-",               false, kKeep},
    {"plus alone",                             "+",               false, kKeep},
    {"blanks alone",                           "  \t",            false, kKeep},
    {"digit",                                  "5",               true,  5    },
    {"leading blanks",                         " \t\n5",          true,  5    },
    {"negative",                               "-2.5",            true,  -2.5 },
    {"plus sign",                              "+.5",             true,  0.5  },
    {"point first",                            ".5",              true,  0.5  },
    {"point last",                             "5.",              true,  5    },
    {"exponent",                               "1e3",             true,  1000 },
    {"capital exponent",                       "1E3",             true,  1000 },
    {"negative exponent",                      "25e-2",           true,  0.25 },
    {"exponent without digits stops before e", "7e",              true,  7    },
    {"exponent sign without digits",           "7e+",             true,  7    },
    {"text after the number",                  "12abc",           true,  12   },
    {"second point ends the number",           "1.2.3",           true,  1.2  },
    {"shown exponent form",                    "1.000000e+12",    true,  1e12 },
    {"beyond the range",                       "1.000000e+12999", true,  kInf },
    {"beyond the range negative",              "-1e999",          true,  -kInf},
    {"below the smallest",                     "1e-999",          true,  0    },
    {"inf is no number",                       "inf",             false, kKeep},
    {"negative inf is no number",              "-inf",            false, kKeep},
    {"nan is no number",                       "nan",             false, kKeep},
    {"hex reads its leading zero only",        "0x1p3",           true,  0    },
    {"sign twice",                             "--5",             false, kKeep},
    {"blank after sign",                       "- 5",             false, kKeep},
    {"letters",                                "abc",             false, kKeep},
    {"comma is no point",                      "2,5",             true,  2    },
};

TEST(ScanNumber, ReadsTheDecimalFormOnly) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.name);
        double v = kKeep;
        EXPECT_EQ(ScanNumber(c.text, v), c.reads);
        EXPECT_EQ(v, c.value);
    }
}

TEST(ScanNumber, RoundsLikeTheLibrary) {
    double v = 0;
    ASSERT_TRUE(ScanNumber("0.1", v));
    EXPECT_EQ(v, 0.1);
    ASSERT_TRUE(ScanNumber("5.0000001", v));
    EXPECT_EQ(v, 5.0000001);
}

struct FormatCase {
    const char* name;
    double n;
    const char* fixed;
    const char* exponent;
};

const FormatCase kFormatCases[] = {
    {"whole",             5,                  "5.000000",             "5.000000e+00" },
    {"rounded",           3.1068560000000001, "3.106856",             "3.106856e+00" },
    {"negative",          -2,                 "-2.000000",            "-2.000000e+00"},
    {"negative zero",     -0.0,               "-0.000000",            "-0.000000e+00"},
    {"tiny",              1e-7,               "0.000000",             "1.000000e-07" },
    {"large",             1e12,               "1000000000000.000000", "1.000000e+12" },
    {"infinite",          kInf,               "inf",                  "inf"          },
    {"negative infinite", -kInf,              "-inf",                 "-inf"         },
};

TEST(Format, GivesTheFixedAndExponentForms) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.n), c.fixed);
        EXPECT_EQ(FormatExponent(c.n), c.exponent);
    }
}

struct DisplayCase {
    const char* name;
    double n;
    const char* text;
};

const DisplayCase kDisplayCases[] = {
    {"fixed form",                 5,                 "5.000000"              },
    {"longest fixed form",         999999000000.0,    "999999000000.000000"   },
    {"1e12 in full",               1e12,              "1000000000000"         },
    {"negative 13 digits in full", -1999999999999.0,  "-1999999999999"        },
    {"digits kept",                9999989000000.0,   "9999989000000"         },
    {"fraction to 17 digits",      10000.0 / 3 * 1e9, "3333333333333.3335"    },
    {"exponent of 13 digits",      std::pow(3.0,      640),                     "2.278258611829e+305"},
    {"negative exponent shortened",                            -std::pow(3.0,                 640), "-2.27825861183e+305"},
    {"round power of ten",       1e20,                        "1e+20"                            },
    {"largest double",                     1.7976931348623157e308,               "1.797693134862e+308"},
    {"infinite",       kInf,          "inf"                             },
    {"negative infinite",                       -kInf,                               "-inf"       },
};

TEST(Format, DisplayTextFitsNineteenCharacters) {
    for (const DisplayCase& c : kDisplayCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayText(c.n), c.text);
        EXPECT_LE(DisplayText(c.n).size(), kMaxDisplay);
    }
    EXPECT_EQ(DisplayText(std::nan("")), FormatFixed(std::nan(""))) << "nan as the fixed form gives it";
}

TEST(Format, NoNumberTextsAreTheNonFiniteResults) {
    for (const char* t : {"inf", "-inf", "nan", "-nan"}) {
        EXPECT_TRUE(HoldsNoNumber(t)) << t;
    }
    for (const char* t : {"", "0", "-", ".", "in", "1e+20", "5.000000", "infinity"}) {
        EXPECT_FALSE(HoldsNoNumber(t)) << t;
    }
}

TEST(Format, LargestDoubleFitsTheFixedForm) {
    const std::string text = FormatFixed(-std::numeric_limits<double>::max());
    EXPECT_EQ(text.size(), 317u);
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

} // namespace
} // namespace zuk
