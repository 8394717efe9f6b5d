// Instruments: each renders one note (or one hit) as a mono buffer that starts at the note's
// onset and ends in silence. `hz` is the pitch; `hold` is how long the note is held, in seconds
// (struck instruments ring on by themselves and use it only to cap their ring).
#pragma once

#include "sfx/Synth.h"

#include <functional>

namespace content::sfx {

using Instrument = std::function<Buffer(double hz, double hold, Noise& noise)>;

Buffer marimba(double hz, double hold, Noise& noise);      // wooden bar: bright, short, woody
Buffer glockenspiel(double hz, double hold, Noise& noise); // metal bar: bell-like, long ring
Buffer pluck(double hz, double hold, Noise& noise);        // plucked string (ukulele-like)
Buffer bass(double hz, double hold, Noise& noise);         // round electric-style bass
Buffer flute(double hz, double hold, Noise& noise);        // soft breathy lead with vibrato
Buffer chip(double hz, double hold, Noise& noise);         // soft square lead, for livelier tunes

// Percussion ignores the pitch.
Buffer kick(double hz, double hold, Noise& noise);
Buffer snare(double hz, double hold, Noise& noise);
Buffer hat(double hz, double hold, Noise& noise);
Buffer openHat(double hz, double hold, Noise& noise);
Buffer clap(double hz, double hold, Noise& noise);
Buffer shaker(double hz, double hold, Noise& noise);
Buffer woodblock(double hz, double hold, Noise& noise);

// One sine partial of a struck tone: its frequency as a multiple of the pitch, its level, and
// how long it rings compared with the fundamental.
struct Partial {
    double ratio, amp, tauScale;
};
// A struck tone made of decaying partials over a common attack, `seconds` long.
Buffer partials(double hz, double seconds, double attack, double tau, std::initializer_list<Partial> list);

// A struck metal bell with inharmonic partials (the oven's ding, coins, chimes).
Buffer bell(double hz, double seconds, double ringTau);

// A tone gliding exponentially from `from` to `to` Hz over `seconds`, at level `env(t)`.
Buffer chirp(Wave wave, double from, double to, double seconds, const std::function<double(double)>& env);

// Filtered white noise with a time-varying band: `centre(t)` in Hz, Q fixed, level `env(t)`.
Buffer noiseBand(Noise& noise, double seconds, double q, const std::function<double(double)>& centre,
                 const std::function<double(double)>& env);

} // namespace content::sfx
