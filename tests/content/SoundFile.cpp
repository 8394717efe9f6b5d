/*
 * Decodes a whole Ogg Vorbis file into one float vector per channel, and measures the loudest
 * stretch of a sample vector as an RMS level.
 */
#include "content/SoundFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

DecodedSound decodeOgg(const std::string& file) {
    DecodedSound out;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        out.error = "not an Ogg Vorbis file";
        return out;
    }
    vorbis_info* info = ov_info(&vf, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels.resize(static_cast<size_t>(info->channels));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        // Samples decoded before the damage stay in out, so a non-empty result does not prove
        // success; error does.
        if (n < 0) {
            out.error = "damaged stream";
            break;
        }
        for (size_t c = 0; c < out.channels.size(); ++c)
            out.channels[c].insert(out.channels[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    return out;
}

float loudestWindow(const std::vector<float>& samples, int rate, double window) {
    // A 0.5 window at rate 8000 gives w = 4000 and hop = 1000; the minimum of 1 keeps the loop
    // advancing.
    size_t w = std::max<size_t>(1, static_cast<size_t>(window * rate));
    size_t hop = std::max<size_t>(1, w / 4);
    size_t last = samples.size() > w ? samples.size() - w : 0;
    double best = 0.0;
    for (size_t start = 0; start <= last; start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < std::min(samples.size(), start + w); ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        best = std::max(best, sum);
    }
    // Input shorter than the window is still divided by w: 1000 samples of 1.0 with w = 4000 give
    // sqrt(0.25) = 0.5.
    return static_cast<float>(std::sqrt(best / static_cast<double>(w)));
}
