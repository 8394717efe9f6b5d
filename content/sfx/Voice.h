// A small cartoon voice: a pitched source (oscillator plus breath) shaped by two formant bands
// that move between vowels, spoken as a list of syllables. Monsters hum, chomp, giggle and
// grumble with it, each with its own pitch and timbre.
#pragma once

#include "sfx/Synth.h"

#include <vector>

namespace content::sfx {

struct Voice {
    double pitch;   // Hz, the voice's middle
    Wave wave;      // source timbre: saw buzzy, square hollow, triangle soft
    double formant; // formant scale: above 1 a smaller creature, below 1 a bigger one
    double breath;  // noise mixed into the source
    double rasp;    // roughness, 0-1: a fast flutter of the level and a sub-octave
    double vibrato; // depth as a fraction of the pitch
};

// M is a closed mouth: a hum with the highs shut away.
enum class Vowel { A, E, I, O, U, M };

struct Syllable {
    double start, length;      // seconds
    double pitchFrom, pitchTo; // multiples of the voice's pitch, glided smoothly
    Vowel from, to;            // the mouth moves from one to the other
    float level = 1.0f;
};

// Renders the syllables into one buffer that starts at 0 and ends shortly after the last one.
Buffer speak(const Voice& voice, const std::vector<Syllable>& syllables, Noise& noise);

} // namespace content::sfx
