// Logging with a module tag ("[audio] missing sfx/touch.ogg") and the assertion handler.
// Bad data is logged and answered with a safe value; a programmer's mistake is KIT_ASSERT.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kit {

// Writes one line "[module] message" to the log sink (stderr unless replaced).
void logLine(std::string_view module, std::string_view message);
// Like logLine, but only the first time this exact (module, message) pair is seen in the process.
void logOnce(std::string_view module, std::string_view message);
// Replaces where log lines go (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(std::string_view line)> sink);

// Called on a failed KIT_ASSERT; the default prints and aborts. Tests may install their own.
using AssertHandler = std::function<void(const char* expr, const char* file, int line)>;
void setAssertHandler(AssertHandler handler);
void assertFailed(const char* expr, const char* file, int line);

} // namespace kit

#define KIT_ASSERT(cond) ((cond) ? (void)0 : ::kit::assertFailed(#cond, __FILE__, __LINE__))
