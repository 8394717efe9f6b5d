// Decodes an Ogg Vorbis file completely, for looking at its samples.
#pragma once

#include <string>
#include <vector>

struct DecodedSound {
    std::string error; // empty when the file decoded
    int rate = 0;
    std::vector<std::vector<float>> channels; // one vector of samples per channel

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0.0; }
};

DecodedSound decodeOgg(const std::string& file);

// Loudest RMS over any `window` seconds of one channel (hop: a quarter window).
float loudestWindow(const std::vector<float>& samples, int rate, double window);
