// Key codes the game listens for. The platform maps its keys onto these.
#pragma once

namespace kit {

namespace KeyCode {
// The device's back key (desktop: Escape, Backspace; Android's back key).
inline constexpr int Back = 6;
} // namespace KeyCode

} // namespace kit
