/*
 * Keeps a copy of each message, then logs it as "title: text", so callers' buffers may go away.
 */
#include "engine/platform/RecordingMessageBox.h"

#include "engine/base/Log.h"

namespace kit {

void RecordingMessageBox::show(std::string_view text, std::string_view title) {
    messages_.push_back({std::string(text), std::string(title)});
    logLine("message", std::string(title) + ": " + std::string(text));
}

} // namespace kit
