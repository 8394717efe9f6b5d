// A step sequencer that renders a looping piece of music.
//
// A pattern is a string of steps separated by spaces; '|' marks bar lines for the reader and is
// ignored. A step is a note ("C4", "F#3", "Bb5"), a chord of notes joined by '+' ("C4+E4+G4"),
// "x" for a percussion hit, "." for a rest, or "-" to hold the note before it one more step.
// A pattern shorter than the song repeats, so a one-bar drum groove serves every bar.
//
// The song is rendered into a circular buffer exactly `bars` long: the loop point is a bar line,
// and each note's tail wraps around into the start, so the last sample joins the first.
#pragma once

#include "sfx/Instruments.h"

#include <string>
#include <vector>

namespace content::sfx {

struct Track {
    std::string pattern;
    Instrument instrument;
    float gain = 1.0f;
    float pan = 0.0f;       // -1 left, 0 centre, 1 right
    double strum = 0.0;     // seconds between the notes of a chord, low to high
    double transpose = 0.0; // semitones
    float echo = 0.0f;      // how much of the track is sent to the song's echo
};

struct Song {
    double bpm = 110.0;
    int stepsPerBeat = 2; // 2: eighth notes; 4: sixteenths
    int beatsPerBar = 4;
    int bars = 8;
    std::uint32_t seed = 1; // humanising: small, repeatable differences between hits
    double echoSteps = 3.0; // echo delay, in steps (the right side repeats half a step later)
    float echoFeedback = 0.35f;
    std::vector<Track> tracks;
};

struct Stereo {
    Buffer left, right;
};

// The number of samples in one step; every step has exactly this length so bar lines fall on
// whole samples.
long stepSamples(const Song& song);

Stereo renderSong(const Song& song);

// Writes a pattern from a chord progression ("C F Am G": one chord a bar, major or "m" minor)
// and a one-bar template whose letters stand for the bar's chord: R, F, O the bass root, fifth
// and octave (low register); C the whole triad (middle register); 1, 3, 5 its tones and 8 the
// root an octave up (melody register); "." and "-" as in patterns.
std::string chordPattern(const std::string& progression, const std::string& barTemplate);

} // namespace content::sfx
