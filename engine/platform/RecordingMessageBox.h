// A message box that shows nothing: it keeps every message (tests) and writes it to the log
// (headless runs), so a notice the game gives is never lost.
#pragma once

#include "engine/platform/MessageBox.h"

#include <string>
#include <vector>

namespace kit {

struct ShownMessage {
    std::string text;
    std::string title;
};

class RecordingMessageBox final : public MessageBox {
public:
    void show(std::string_view text, std::string_view title) override;

    // Every message shown so far, oldest first.
    const std::vector<ShownMessage>& messages() const { return messages_; }
    // Forgets the recorded messages.
    void clear() { messages_.clear(); }

private:
    std::vector<ShownMessage> messages_;
};

} // namespace kit
