// Writes a short sine tone as an Ogg Vorbis file, so the audio tests play a real file of the
// format the game ships without depending on the generated content. The encoding is the content
// generator's own.
#pragma once

#include "sfx/OggVorbis.h"

#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>

namespace testing_audio {

inline bool writeOggTone(const std::string& path, double seconds, double hz = 440.0) {
    using content::sfx::kRate;
    content::sfx::Buffer tone(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
    const content::Bytes bytes = content::sfx::encodeOggVorbis({tone}, 0.1f, 1);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out) && !bytes.empty();
}

} // namespace testing_audio
