/*
 * Keeps a local event log in which each call opens the file, does its work and closes it again, so
 * nothing but the path and the limit is held between calls. Writing moves a full file aside first;
 * counting and erasing cover both the current file and the one moved aside.
 */
#include "AnalyticsLog.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string oneLine(std::string_view event) {
    std::string out(event.substr(0, AnalyticsLog::kMaxEventLength));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Without the unsigned cast, bytes from 0x80 up could be negative and pass as control
        // characters; with it, UTF-8 text is kept.
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

} // namespace

AnalyticsLog::AnalyticsLog(std::string path, std::uintmax_t limitBytes)
    : path_(std::move(path)), limit_(limitBytes) {}

bool AnalyticsLog::record(std::string_view event) {
    if (path_.empty()) return false; // no data folder this run: the launcher has said so
    std::error_code ec;
    // The size is checked before the write, so a file one byte under the limit still takes a whole
    // line. A missing file sets ec and skips the move.
    if (const auto size = std::filesystem::file_size(path_, ec); !ec && size >= limit_) {
        std::filesystem::rename(path_, path_ + ".1", ec);
        if (ec)
            kit::logOnce("host", "cannot move " + path_ + " aside (" + ec.message() + "); it keeps growing");
    }
    const std::string line = utcNow() + " " + oneLine(event) + "\n";
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    bool written = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // Buffered bytes may reach the disk only at the close, so a failed close counts as a failed
    // write.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) kit::logOnce("host", "cannot write analytics to " + path_);
    return written;
}

int AnalyticsLog::lineCount() const {
    if (path_.empty()) return 0;
    int lines = 0;
    for (const std::string& file : {path_ + ".1", path_}) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) continue; // not written yet, or erased
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            for (std::size_t i = 0; i < n; ++i)
                lines += buffer[i] == '\n';
        std::fclose(in);
    }
    return lines;
}

bool AnalyticsLog::erase() {
    if (path_.empty()) return true;
    bool erased = true;
    for (const std::string& file : {path_ + ".1", path_}) {
        std::error_code ec;
        // Removing a file that does not exist sets no error, so erasing twice still succeeds.
        std::filesystem::remove(file, ec);
        if (ec) {
            kit::logLine("host", "cannot erase " + file + " (" + ec.message() + ")");
            erased = false;
        }
    }
    if (erased) kit::logLine("host", "analytics erased");
    return erased;
}

} // namespace desktop
