// Encodes float samples as an Ogg Vorbis file in memory.
#pragma once

#include "Content.h"
#include "sfx/Synth.h"

#include <cstdint>
#include <vector>

namespace content::sfx {

// One buffer per channel (all the same length), at kRate, VBR at `quality` (-0.1 to 1). The
// stream's serial number is `serial`, not a random one, so the bytes are the same on every run.
Bytes encodeOggVorbis(const std::vector<Buffer>& channels, float quality, std::uint32_t serial);

} // namespace content::sfx
