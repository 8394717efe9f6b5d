// The desktop host's own settings, read from a small text file in the data folder (host.cfg):
// the addresses the rate, more-apps, mail, Facebook and Twitter requests open, and whether a
// rewarded video is offered. One "key = value" a line; '#' starts a comment.
//
//     rate = https://example.com/tumbrelo/rate
//     mail = mailto:hello@example.com
//     video-available = no
//
// Only http, https and mailto addresses are kept: anything else (file:, javascript:, a program
// name) is refused with a log line, so the file can never make the game run or open something
// other than a web page or a mail composer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

struct HostSettings {
    // The file's name in the data folder.
    static constexpr std::string_view kFileName = "host.cfg";
    // The keys of the addresses, one per host request.
    static constexpr std::string_view kLinkKeys[] = {"rate", "more", "mail", "facebook", "twitter"};

    std::map<std::string, std::string, std::less<>> links; // link key -> address
    bool videoAvailable = true;

    // The address for a link key, when one is set.
    std::optional<std::string> link(std::string_view key) const;

    // Reads the file; a missing file gives the defaults (no addresses, videos available), a bad
    // line or value is logged with its line number and skipped.
    static HostSettings load(const std::string& path);
    // Reads settings from text; `name` is used in log lines.
    static HostSettings parse(std::string_view text, std::string_view name);
};

// True for an address the host may open: http:// or https:// with a host name, or mailto: with
// an address; no spaces, no control characters, at most 2048 characters.
bool isOpenableAddress(std::string_view address);

} // namespace desktop
