/*
 * Formats tagged log lines for a replaceable sink and passes failed assertions to a replaceable
 * handler. Both functions, and the pairs logOnce has seen, sit in one shared state behind one
 * mutex. Callers copy the function under the lock and call the copy after releasing it, so a sink
 * that has just been replaced may still receive a line already under way.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace kit {

namespace {

// Backends may log from their own threads (the audio callback, the host), so the sink is locked.
struct LogState {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
    std::set<std::pair<std::string, std::string>, std::less<>> seen;
    AssertHandler assertHandler;
};

LogState& state() {
    static LogState instance;
    return instance;
}

// Formats the line and hands it to the sink outside the lock, so a sink may itself log.
void write(LogState& s, std::string_view module, std::string_view message) {
    std::string line;
    line.reserve(module.size() + message.size() + 3);
    line += '[';
    line += module;
    line += "] ";
    line += message;
    std::function<void(std::string_view)> sink;
    {
        std::lock_guard lock(s.mutex);
        sink = s.sink;
    }
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace

void logLine(std::string_view module, std::string_view message) { write(state(), module, message); }

void logOnce(std::string_view module, std::string_view message) {
    auto& s = state();
    {
        // Ends before write(), which locks the same non-recursive mutex. Testing and inserting in
        // one step lets just one of several racing threads log a pair.
        std::lock_guard lock(s.mutex);
        if (!s.seen.emplace(std::string(module), std::string(message)).second) return;
    }
    write(s, module, message);
}

void setLogSink(std::function<void(std::string_view line)> sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void setAssertHandler(AssertHandler handler) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.assertHandler = std::move(handler);
}

void assertFailed(const char* expr, const char* file, int line) {
    AssertHandler handler;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        handler = s.assertHandler;
    }
    if (handler) {
        handler(expr, file, line);
        // A handler that returns lets the program run on past the failed assertion; without one,
        // the process aborts.
        return;
    }
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
    std::abort();
}

} // namespace kit
