// What a pasted number means: grouping and decimal separators read by the rule both programs'
// paste follows, under a locale whose decimal separator is "." and one whose is ",".
#include "platform/pasted_number.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Case {
    const char* name;
    const char* text;
    const char* pointLocale; // read with '.' as the locale's decimal separator; nullptr: refused
    const char* commaLocale; // read with ','
};

// clang-format off
const Case kCases[] = {
    // name                              text              with '.'       with ','
    {"plain digits",                     "1500",           "1500",        "1500"       },
    {"comma and three digits",           "1,500",          "1500",        "1.500"      },
    {"point and three digits",           "1.500",          "1.500",       "1500"       },
    {"comma and two digits",             "1,50",           "1.50",        "1.50"       },
    {"point and one digit",              "3.2",            "3.2",         "3.2"        },
    {"comma and four digits",            "1,5000",         "1.5000",      "1.5000"     },
    {"comma ending the number",          "5,",             "5.",          "5."         },
    {"point starting the number",        ".5",             ".5",          ".5"         },
    {"point and three digits, no whole", ".500",           ".500",        nullptr      },
    {"comma after four digits",          "1000,500",       "1000.500",    "1000.500"   },
    {"point after four digits",          "1000.500",       "1000.500",    "1000.500"   },
    {"spaces, then comma after a group", "1 000,500",      "1000.500",    "1000.500"   },
    {"grouped with a decimal point",     "1,234.50",       "1234.50",     "1234.50"    },
    {"grouped with a decimal comma",     "1.234,50",       "1234.50",     "1234.50"    },
    {"two groups and a decimal point",   "12,345,678.9",   "12345678.9",  "12345678.9" },
    {"commas repeated",                  "1,234,567",      "1234567",     "1234567"    },
    {"points repeated",                  "1.234.567",      "1234567",     "1234567"    },
    {"spaces between groups",            "1 000",          "1000",        "1000"       },
    {"spaces and a decimal comma",       "1 000 000,25",   "1000000.25",  "1000000.25" },
    {"no-break spaces between groups",   "1\u00a0500,25",   "1500.25",     "1500.25"    },
    {"narrow no-break spaces",           "1\u202f000\u202f000", "1000000",  "1000000"  },
    {"no-break space before a comma",    "1\u00a0,5",       nullptr,       nullptr      },
    {"half a no-break space",            "1\xc2" "500",     nullptr,       nullptr      },
    {"apostrophes between groups",       "1'000.5",        "1000.5",      "1000.5"     },
    {"surrounding white space",          " \t1,5\n",       "1.5",         "1.5"        },
    {"minus sign kept",                  "-1,234.5",       "-1234.5",     "-1234.5"    },
    {"plus sign dropped",                "+2.5",           "2.5",         "2.5"        },
    {"exponent after grouping",          "1,234.5E-3",     "1234.5e-3",   "1234.5e-3"  },
    {"exponent without sign",            "2e7",            "2e7",         "2e7"        },
    {"group of two after commas",        "1,23,4",         nullptr,       nullptr      },
    {"group of two before the point",    "12,34.5",        nullptr,       nullptr      },
    {"group of four before the comma",   "1.2345,6",       nullptr,       nullptr      },
    {"decimal point before the comma",   "1.234,567.8",    nullptr,       nullptr      },
    {"two points after a comma",         "1,234.5.6",      nullptr,       nullptr      },
    {"two points",                       "1..5",           nullptr,       nullptr      },
    {"comma first",                      ",500,000",       nullptr,       nullptr      },
    {"comma and point only",             ",.",             nullptr,       nullptr      },
    {"space beside a separator",         "1, 500",         nullptr,       nullptr      },
    {"space at a sign",                  "- 5",            nullptr,       nullptr      },
    {"exponent without digits",          "5e",             nullptr,       nullptr      },
    {"separator in the exponent",        "5e1,000",        nullptr,       nullptr      },
    {"a letter",                         "12a",            nullptr,       nullptr      },
    {"nothing",                          "  ",             nullptr,       nullptr      },
};
// clang-format on

TEST(PastedNumber, ReadsSeparatorsByTheRuleAndTheLocale) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const struct {
            char decimal;
            const char* expected;
        } locales[] = {
            {'.', c.pointLocale},
            {',', c.commaLocale}
        };
        for (const auto& l : locales) {
            SCOPED_TRACE(l.decimal);
            const std::optional<std::string> read = readPastedNumber(c.text, l.decimal);
            if (l.expected == nullptr) {
                EXPECT_FALSE(read.has_value()) << *read;
            } else {
                EXPECT_EQ(read.value_or("(refused)"), l.expected);
            }
        }
    }
}

TEST(PastedNumber, NulByteIsNoNumber) {
    EXPECT_FALSE(readPastedNumber(std::string_view("12\0"
                                                   "3",
                                                   4),
                                  '.')
                     .has_value());
}

} // namespace
} // namespace platform
