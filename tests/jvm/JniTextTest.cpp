// Text through the JNI boundary: what the host bridge hands Java and what it reads back must be the
// same characters, and malformed input must come out as U+FFFD, never as bytes Java rejects.
#include "engine/platform/JniText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the two conversions separately and then chained. A table of named byte strings drives
// utf8ToUtf16, with well-formed text first and malformed sequences after it; utf16ToUtf8 is tried
// on lone surrogates; the last test sends code points through both and expects them back
// unchanged. The name of a table row becomes the name of its test and is also what a failure
// prints.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Utf8Case.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, Converts) { EXPECT_EQ(kit::utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

const char16_t R = u'\uFFFD';

// A sequence cut short gives one U+FFFD for the part that was still valid: F0 9F 8D gives one. In
// E0 80 AF the 80 can never follow E0, so each of the three bytes gives its own. The embedded NUL
// needs explicit lengths, or the strings would end at "a". The last literal is split because \x82A
// would read A as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    JniText, Utf8ToUtf16,
    ::testing::Values(Utf8Case{"Ascii", "SceneMenu", u"SceneMenu"},
                      Utf8Case{"TwoBytes", "caf\xC3\xA9", u"caf\u00E9"},
                      Utf8Case{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                      Utf8Case{"BeyondBmpBecomesASurrogatePair", "\xF0\x9F\x8D\xB3-1", u"\U0001F373-1"},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Utf8Case{"LoneContinuation", "a\x80z", std::u16string{u'a', R, u'z'}},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", std::u16string{R, R}},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", std::u16string{R, R, R}},
                      Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", std::u16string{R, R, R}},
                      Utf8Case{"PastU10FFFF", "\xF4\x90\x80\x80", std::u16string{R, R, R, R}},
                      Utf8Case{"InvalidLead", "\xF5\xFF", std::u16string{R, R}},
                      Utf8Case{"CutShortAtTheEnd", "ok\xF0\x9F\x8D", std::u16string{u'o', u'k', R}},
                      Utf8Case{"CutShortBeforeAscii",
                               "\xE2\x82"
                               "A",
                               std::u16string{R, u'A'}}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(JniText, Utf16ToUtf8ReplacesLoneSurrogates) {
    EXPECT_EQ(kit::utf16ToUtf8(u"\U0001F373"), "\xF0\x9F\x8D\xB3");
    // D83C and DF73 are the two halves of U+1F373; either one alone becomes EF BF BD, and the
    // character after it must survive.
    EXPECT_EQ(kit::utf16ToUtf8(std::u16string{char16_t(0xD83C)}), "\xEF\xBF\xBD");
    EXPECT_EQ(kit::utf16ToUtf8(std::u16string{char16_t(0xDF73), u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(kit::utf16ToUtf8(std::u16string{char16_t(0xD83C), u'A'}), "\xEF\xBF\xBD"
                                                                        "A");
}

TEST(JniText, EveryKindOfCodePointRoundTrips) {
    // The values sit on both sides of each change in UTF-8 length (7F/80, 7FF/800, FFFF/10000) and
    // of the surrogate range (D7FF/E000), plus the two ends.
    for (char32_t c : {U'\u0000', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000', U'\uFFFF',
                       U'\U00010000', U'\U0010FFFF'}) {
        std::u16string one;
        if (c < 0x10000) {
            one.push_back(static_cast<char16_t>(c));
        } else {
            // The 20 bits left after subtracting 0x10000 are split in two tens: U+10000 gives D800
            // DC00, and U+10FFFF gives DBFF DFFF.
            one.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            one.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        EXPECT_EQ(kit::utf8ToUtf16(kit::utf16ToUtf8(one)), one)
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
