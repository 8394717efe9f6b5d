/*
 * Reads the host's settings from "key = value" text, one line at a time. A line that cannot be
 * used is logged with its number and skipped, so one mistake does not lose the rest. Addresses
 * pass a filter before they are stored, and the same filter is there for callers to apply again
 * before opening one.
 */
#include "HostSettings.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

constexpr std::size_t kMaxAddressLength = 2048;

std::string_view trim(std::string_view s) {
    // The cast matters because std::isspace is undefined for negative values. Trimming also drops
    // the '\r' left by Windows line ends.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    // Must come first: std::equal reads as many characters from s as the prefix has.
    if (s.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::optional<bool> parseYesNo(std::string_view v) {
    for (std::string_view yes : {"yes", "true", "on", "1", "available"})
        if (startsWithNoCase(v, yes) && v.size() == yes.size()) return true;
    for (std::string_view no : {"no", "false", "off", "0", "unavailable"})
        if (startsWithNoCase(v, no) && v.size() == no.size()) return false;
    return std::nullopt;
}

bool isLinkKey(std::string_view key) {
    return std::find(std::begin(HostSettings::kLinkKeys), std::end(HostSettings::kLinkKeys), key) !=
           std::end(HostSettings::kLinkKeys);
}

} // namespace

bool isOpenableAddress(std::string_view address) {
    // 2048 characters still pass; 2049 do not.
    if (address.empty() || address.size() > kMaxAddressLength) return false;
    // Printable ASCII only: a space or a control character has no place in an address, and
    // anything beyond ASCII should be percent-encoded by whoever wrote the file.
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    for (std::string_view web : {"http://", "https://"}) {
        if (!startsWithNoCase(address, web)) continue;
        const std::string_view rest = address.substr(web.size());
        return !rest.empty() && rest.front() != '/';
    }
    return startsWithNoCase(address, "mailto:") && address.size() > std::string_view("mailto:").size();
}

std::optional<std::string> HostSettings::link(std::string_view key) const {
    auto it = links.find(key);
    if (it == links.end()) return std::nullopt;
    return it->second;
}

// When a key is repeated, the last valid line wins; an invalid one leaves the earlier value in
// place.
HostSettings HostSettings::parse(std::string_view text, std::string_view name) {
    HostSettings settings;
    // Some editors begin a UTF-8 file with a byte order mark; it is no part of the first key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    // Captures lineNumber by reference, so each warning names the line being read at that moment.
    auto warn = [&](const std::string& what) {
        kit::logLine("host",
                     std::string(name) + ":" + std::to_string(lineNumber) + ": " + what + "; line skipped");
    };
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further newline the rest is the last line, and the emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = trim(line);
        // Only a whole line is a comment: a '#' inside a value is part of it (an address's fragment).
        if (line.empty() || line.front() == '#') continue;

        // Splits at the first '=' only, so a value ending in "?id=5" stays whole.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            warn("expected key = value");
            continue;
        }
        const std::string key(trim(line.substr(0, eq)));
        const std::string_view value = trim(line.substr(eq + 1));

        if (key == "video-available") {
            if (auto yes = parseYesNo(value))
                settings.videoAvailable = *yes;
            else
                warn("video-available wants yes or no");
        } else if (isLinkKey(key)) {
            if (isOpenableAddress(value))
                settings.links[key] = std::string(value);
            else
                warn(key + " must be an http, https or mailto address");
        } else {
            warn("unknown key " + key);
        }
    }
    return settings;
}

HostSettings HostSettings::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {}; // no file: the defaults
    std::ostringstream text;
    text << in.rdbuf();
    // The path doubles as the name, so warnings begin with the file's path and line number.
    return parse(text.str(), path);
}

} // namespace desktop
