// host.cfg: the addresses the host may open and the video switch. Only web and mail addresses are
// ever kept, whatever the file says.
#include "HostSettings.h"

#include "backends/LogCapture.h"
#include "backends/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using desktop::HostSettings;
using desktop::isOpenableAddress;

// These tests check which addresses the host agrees to open and how the text of host.cfg becomes
// settings. A table of addresses goes through isOpenableAddress, while the remaining tests feed
// HostSettings::parse literal text or HostSettings::load a file in a temporary folder. Where lines
// may be refused, a LogCapture created before the parse gathers the messages, so a test can check
// both the resulting settings and the line numbers reported.
struct Address {
    const char* address;
    bool openable;
};

// The address as it reads, with control and non-ASCII bytes escaped: it names the case in test lists.
void PrintTo(const Address& a, std::ostream* os) {
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char* p = a.address; *p; ++p) {
        // Plain char may be signed, so a byte such as 0xC3 could be negative and index before the
        // start of hex. As unsigned it splits into 12 and 3 and prints as \xC3.
        const auto byte = static_cast<unsigned char>(*p);
        if (byte >= 0x20 && byte < 0x7f) {
            text += *p;
        } else {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 0xF];
        }
    }
    *os << (text.empty() ? "(empty)" : text) << (a.openable ? " opens" : " refused");
}

class OpenableAddress : public ::testing::TestWithParam<Address> {};

TEST_P(OpenableAddress, OnlyWebAndMail) {
    EXPECT_EQ(isOpenableAddress(GetParam().address), GetParam().openable) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    HostSettings, OpenableAddress,
    ::testing::Values(Address{"https://example.com/rate", true}, Address{"http://example.com", true},
                      Address{"HTTPS://EXAMPLE.COM", true}, Address{"mailto:hello@example.com", true},
                      Address{"https://example.com/a?b=c&d=%20e", true}, Address{"", false},
                      Address{"https://", false}, Address{"https:///etc/passwd", false},
                      Address{"mailto:", false}, Address{"file:///etc/passwd", false},
                      Address{"javascript:alert(1)", false}, Address{"/usr/bin/xterm", false},
                      Address{"--help", false}, Address{"ftp://example.com", false},
                      Address{"https://example.com/a b", false}, Address{"https://example.com/\n", false},
                      Address{"https://ex\x7f"
                              "ample.com",
                              false},
                      Address{"https://exämple.com", false}));

TEST(HostSettings, ReadsLinksAndTheVideoSwitch) {
    LogCapture log;
    const HostSettings s = HostSettings::parse("# the maker's pages\n"
                                               "rate = https://example.com/rate#reviews\n"
                                               "   # an indented comment\n"
                                               "  mail=mailto:hello@example.com   \n"
                                               "more = https://example.com/#/apps?x=1#top\n"
                                               "video-available = no\n",
                                               "host.cfg");
    // A '#' starts a comment only at the start of a line: inside an address it is the fragment.
    EXPECT_EQ(s.link("rate"), "https://example.com/rate#reviews");
    EXPECT_EQ(s.link("more"), "https://example.com/#/apps?x=1#top");
    EXPECT_EQ(s.link("mail"), "mailto:hello@example.com");
    EXPECT_FALSE(s.link("twitter"));
    EXPECT_FALSE(s.videoAvailable);
    // An empty log shows that comment lines, indented ones included, are passed over without a
    // complaint.
    EXPECT_TRUE(log.lines().empty()) << log.all();
}

// Windows' Notepad and some editors start a UTF-8 file with a byte order mark: the first line's key
// must not carry it (it read as "unknown key rate", and the page was never set).
TEST(HostSettings, AByteOrderMarkBeforeTheFirstLineIsNotPartOfIt) {
    LogCapture log;
    // The lines also end in \r\n. A carriage return left on the value would be a control character
    // inside the address, and "no\r" would not be a known switch value.
    const HostSettings s = HostSettings::parse("\xEF\xBB\xBFrate = https://example.com/rate\r\n"
                                               "video-available = no\r\n",
                                               "host.cfg");
    EXPECT_EQ(s.link("rate"), "https://example.com/rate");
    EXPECT_FALSE(s.videoAvailable);
    EXPECT_TRUE(log.lines().empty()) << log.all();
}

TEST(HostSettings, SkipsBadLinesAndSaysWhere) {
    LogCapture log;
    // Five of the six lines are bad, each in its own way: a refused scheme, no equals sign, an
    // unknown key, an unknown switch value, and a space within an address. The good facebook line
    // sits between them to show that parsing carries on after an error.
    const HostSettings s = HostSettings::parse("rate = file:///etc/passwd\n"
                                               "more\n"
                                               "colour = blue\n"
                                               "video-available = perhaps\n"
                                               "facebook = https://example.com/fb\n"
                                               "twitter = https://example.com/t # not a comment\n",
                                               "host.cfg");
    EXPECT_FALSE(s.link("rate"));
    EXPECT_EQ(s.link("facebook"), "https://example.com/fb");
    EXPECT_TRUE(s.videoAvailable) << "a bad value keeps the default";
    // The colon after the number keeps the match exact, and a count of 1 means a bad line is
    // reported once, not repeated.
    EXPECT_EQ(log.count("host.cfg:1:"), 1) << log.all();
    EXPECT_EQ(log.count("host.cfg:2:"), 1);
    EXPECT_EQ(log.count("host.cfg:3: unknown key colour"), 1);
    EXPECT_EQ(log.count("host.cfg:4:"), 1);
    EXPECT_FALSE(s.link("twitter")) << "text after an address is part of it, and a space is refused";
    EXPECT_EQ(log.count("host.cfg:6:"), 1);
}

TEST(HostSettings, AMissingFileGivesTheDefaults) {
    TempDir dir;
    const HostSettings s = HostSettings::load(dir.file("host.cfg"));
    EXPECT_TRUE(s.links.empty());
    EXPECT_TRUE(s.videoAvailable);

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(dir.file("host.cfg")) << "twitter = https://example.com/t\nvideo-available = off\n";
    const HostSettings read = HostSettings::load(dir.file("host.cfg"));
    EXPECT_EQ(read.link("twitter"), "https://example.com/t");
    EXPECT_FALSE(read.videoAvailable);
}

} // namespace
