// The runners' shared pieces: JSON strings, the JSON writer's commas, numeric tokens and the
// token reader.
#include "tools/keys/json_writer.h"
#include "tools/keys/script.h"
#include "tools/keys/token_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string Json(std::string_view text) {
    std::string out;
    keys::AppendJsonString(out, text);
    return out;
}

TEST(JsonString, KeepsValidUtf8AndEscapesEachByteOfAnInvalidSequence) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain ASCII",            "5.25",                       "\"5.25\""        },
        {"quote and backslash",    "a\"b\\c",                    "\"a\\\"b\\\\c\"" },
        {"line feed, return, tab", "\n\r\t",                     "\"\\n\\r\\t\""   },
        {"other controls and DEL", std::string("\x01\x1f\x7f\0", 4),                 "\"\\u0001\\u001f\\u007f\\u0000\""},
        {"two bytes",                        "\xc3\xa9t\xc3\xa9",                                          "\"\xc3\xa9t\xc3\xa9\""                 },
        {"lowest two-byte form",                        "\xc2\x80",                               "\"\xc2\x80\""},
        {"three bytes",                        "\xe2\x82\xac",                                        "\"\xe2\x82\xac\""                      },
        {"last before the surrogates",                        "\xed\x9f\xbf",                         "\"\xed\x9f\xbf\""},
        {"four bytes",                        "\xf0\x9f\x98\x80",                                         "\"\xf0\x9f\x98\x80\""                                  },
        {"U+10FFFF",                        "\xf4\x8f\xbf\xbf",                                           "\"\xf4\x8f\xbf\xbf\""},
        {"stray continuation byte",                        "\x80",                            "\"\\u0080\""                               },
        {"lead bytes 0xF5 to 0xFF",                        "\xf5\x80\x80\x80\xff",                            "\"\\u00f5\\u0080\\u0080\\u0080\\u00ff\""},
        {"overlong two bytes",                        "\xc0\xaf\xc1\xbf",                                 "\"\\u00c0\\u00af\\u00c1\\u00bf\""                                        },
        {"overlong three bytes",                        "\xe0\x80\xaf",                               "\"\\u00e0\\u0080\\u00af\""},
        {"overlong four bytes",                        "\xf0\x8f\xbf\xbf",                                "\"\\u00f0\\u008f\\u00bf\\u00bf\""                                     },
        {"surrogate",                        "\xed\xa0\x80",                                          "\"\\u00ed\\u00a0\\u0080\""},
        {"above U+10FFFF",                        "\xf4\x90\x80\x80",                                     "\"\\u00f4\\u0090\\u0080\\u0080\""                            },
        {"cut short at the end",                        "5\xe2\x82",                               "\"5\\u00e2\\u0082\""},
        {"cut short by ASCII",
         "\xc3"
         "a",                                 "\"\\u00c3a\""                                                                       },
        {"cut short before a valid one",                        "\xe2\xc3\xa9",                       "\"\\u00e2\xc3\xa9\""},
        {"Latin-1 text",                        "\xe9t\xe9",                                       "\"\\u00e9t\\u00e9\""                                                                                          },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Json(c.in), c.out);
    }
}

TEST(JsonWriter, PlacesCommasBetweenMembersAndElementsOnly) {
    std::string out;
    keys::JsonWriter json(out);
    json.beginObject().key("a").beginArray().endArray().key("b").beginArray();
    json.beginObject().key("x").number(-1).key("y").null().endObject();
    json.beginObject().endObject().string("s").boolean(false).endArray();
    json.key("c").beginObject().key("1").string("one").endObject().key("d").boolean(true).endObject();
    EXPECT_EQ(out, R"({"a":[],"b":[{"x":-1,"y":null},{},"s",false],"c":{"1":"one"},"d":true})");
}

TEST(DoubleText, IsPrintfWithSeventeenDigits) {
    EXPECT_EQ(keys::DoubleText(0.1), "0.10000000000000001");
    EXPECT_EQ(keys::DoubleText(5), "5");
    EXPECT_EQ(keys::DoubleText(1e300 * 1e300), "inf");
    const double values[] = {-0.0, 1e-310, 123456789012345678.0, 2.5e-5, 1.0 / 3, -1e300 * 1e300, 0.0 / 0.0};
    for (double v : values) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        EXPECT_EQ(keys::DoubleText(v), buf);
    }
}

TEST(Number, TakesDigitsWithAnyLeadingZerosUpToTheMaximum) {
    struct Case {
        const char* token;
        int max;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"0",                             255,        0           },
        {"255",                           255,        255         },
        {"256",                           255,        std::nullopt},
        {"000001",                        65535,      1           },
        {"00000000000000000000000000050", 255,        50          },
        {"65535",                         65535,      65535       },
        {"65536",                         65535,      std::nullopt},
        {"999999999",                     100,        std::nullopt},
        {"9999999999",                    100,        std::nullopt},
        {"99999999999999999999999999999", 2147483647, std::nullopt},
        {"2147483647",                    2147483647, 2147483647  },
        {"",                              255,        std::nullopt},
        {"-1",                            255,        std::nullopt},
        {"+1",                            255,        std::nullopt},
        {"1x",                            255,        std::nullopt},
        {"0x10",                          255,        std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(keys::Number(c.token, c.max), c.value);
    }
}

// A reader over a pipe that is fed `chunks` one write at a time.
class TokenReaderTest : public ::testing::Test {
  protected:
    std::vector<std::string> Read(const std::vector<std::string>& chunks) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        std::size_t next = 0;
        int refills = 0;
        // Feeds the next chunk when the reader is about to wait: each read sees one chunk.
        keys::TokenReader reader(fds[0], [&] {
            ++refills;
            if (next < chunks.size()) {
                EXPECT_EQ(write(fds[1], chunks[next].data(), chunks[next].size()),
                          static_cast<ssize_t>(chunks[next].size()));
                ++next;
            }
            if (next == chunks.size() && fds[1] >= 0) {
                close(fds[1]);
                fds[1] = -1;
            }
        });
        std::vector<std::string> tokens;
        std::string token;
        while (reader.next(token))
            tokens.push_back(token);
        close(fds[0]);
        refills_ = refills;
        return tokens;
    }
    int refills_ = 0;
};

TEST_F(TokenReaderTest, SplitsAtWhiteSpaceAndDropsComments) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Read({"50 39\t51\n43\r\v\f44"}), (V{"50", "39", "51", "43", "44"}));
    EXPECT_EQ(Read({"  # a comment 50\n51 # more\n\n"}), (V{"51"}));
    EXPECT_EQ(Read({"50#no space\n51"}), (V{"50", "51"}));
    EXPECT_EQ(Read({std::string("paste 5\0"
                                "9",
                                9)}),
              (V{"paste", std::string("5\0"
                                      "9",
                                      3)}));
    EXPECT_EQ(Read({""}), V{});
    EXPECT_EQ(Read({"# only a comment"}), V{});
}

TEST_F(TokenReaderTest, TokensAndCommentsGoOnAcrossReads) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Read({"pas", "te 12", "3", "4 co", "py"}), (V{"paste", "1234", "copy"}));
    EXPECT_EQ(Read({"50 # com", "ment 51", "\n52"}), (V{"50", "52"}));
    EXPECT_EQ(Read({"50", "#", "\n", "51"}), (V{"50", "51"}));
}

// Quoted tokens only where the runner asks for them; the same bytes split at white space otherwise.
TEST(TokenReader, QuotedTokensGoOnThroughWhiteSpaceAndComments) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"a blank and a hash",              {"\"a b#c\" 5"},            {"\"a b#c\"", "5"}         },
        {"the empty text",                  {"\"\"\n6"},                {"\"\"", "6"}              },
        {"an escaped quote",                {"\"say \\\"hi\\\"\" 7"},   {"\"say \\\"hi\\\"\"", "7"}},
        {"an escaped quote before a blank", {"\"a\\\" b\" 11"},         {"\"a\\\" b\"", "11"}      },
        {"an escaped backslash ends",       {"\"a\\\\\" 8"},            {"\"a\\\\\"", "8"}         },
        {"across reads",                    {"\"a ", "b\\", "\"c\" 9"}, {"\"a b\\\"c\"", "9"}      },
        {"a comment after it",              {"\"x\"# note\n10"},        {"\"x\"", "10"}            },
        {"no closing quote",                {"\"a b"},                  {"\"a b"}                  },
        {"a token after the quote",         {"\"a\"b c"},               {"\"a\"b", "c"}            },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::size_t next = 0;
        keys::TokenReader reader(fds[0], [&] {
            if (next < c.chunks.size()) {
                ASSERT_EQ(write(fds[1], c.chunks[next].data(), c.chunks[next].size()),
                          static_cast<ssize_t>(c.chunks[next].size()));
                ++next;
            }
            if (next == c.chunks.size() && fds[1] >= 0) {
                close(fds[1]);
                fds[1] = -1;
            }
        });
        std::vector<std::string> tokens;
        std::string token;
        while (reader.next(token, true)) {
            tokens.push_back(token);
        }
        close(fds[0]);
        EXPECT_EQ(tokens, c.tokens);
    }
}

TEST(Unquote, GivesTheTextBetweenTheQuotesWithItsEscapes) {
    struct Case {
        const char* token;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"\"\"",                ""                   },
        {"\"30\"",              "30"                 },
        {"\"a b # c\"",         "a b # c"            },
        {"\"\\\"30\\\"\"",      "\"30\""             },
        {"\"a\\\\b\"",          "a\\b"               },
        {"\"\\n\\t\\r\"",       "\n\t\r"             },
        {"\"\\x41\\xe9\\x00\"", std::string("A\xe9\0", 3)},
        {"\"\\q\"",                     std::nullopt                                 },
        {"\"\\x4\"",                     std::nullopt},
        {"\"\\xg0\"",                     std::nullopt                                },
        {"\"a\\\"",                     std::nullopt },
        {"\"a\"b\"",                     std::nullopt                               },
        {"\"a",                     std::nullopt      },
        {"\"",                     std::nullopt                                },
        {"a\"",                     std::nullopt     },
        {"30",                     std::nullopt                                 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(keys::Unquote(c.token), c.text);
    }
}

TEST(EchoOf, CutsALongTokenToItsStartAndLength) {
    EXPECT_EQ(keys::EchoOf("cmd 5"), "\"cmd 5\"");
    EXPECT_EQ(keys::EchoOf(""), "\"\"");
    EXPECT_EQ(keys::EchoOf(std::string(64, 'a')), "\"" + std::string(64, 'a') + "\"");
    EXPECT_EQ(keys::EchoOf(std::string(65, 'a')), "\"" + std::string(64, 'a') + "...\" (65 bytes)");
    EXPECT_EQ(keys::EchoOf(std::string(50 << 20, 'x')),
              "\"" + std::string(64, 'x') + "...\" (52428800 bytes)");
    // "é" is two bytes: one that would be cut in half stays out whole.
    const std::string accents = std::string(63, 'a') + "\xc3\xa9" + "bbbb";
    EXPECT_EQ(keys::EchoOf(accents), "\"" + std::string(63, 'a') + "...\" (69 bytes)");
}

TEST_F(TokenReaderTest, AskedToHandOutOutputBeforeEachWait) {
    Read({"1 ", "2 ", "3"});
    EXPECT_EQ(refills_, 4); // before each chunk and before the end
}

TEST(TokenReader, ReadErrorIsThrownWithItsErrno) {
    const int dir = open("/", O_RDONLY);
    ASSERT_GE(dir, 0);
    keys::TokenReader reader(dir);
    std::string token;
    try {
        reader.next(token);
        ADD_FAILURE() << "no error";
    } catch (const keys::ReadFailed& failed) {
        EXPECT_EQ(failed.error, EISDIR);
    }
    close(dir);
}

TEST(Output, WriteErrorIsThrownWithItsErrno) {
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    keys::Output out(full);
    out.line() = "{}";
    out.endLine(); // buffered
    try {
        out.flush();
        ADD_FAILURE() << "no error";
    } catch (const keys::WriteFailed& failed) {
        EXPECT_EQ(failed.error, ENOSPC);
    }
    close(full);
}

} // namespace
