/*
 * Turns text patterns into a stereo loop of samples. chordPattern expands a progression into
 * pattern text, and parsePattern splits such text into steps, so generated and handwritten parts
 * take the same path. renderSong calls a track's instrument for each sounding step and mixes the
 * notes into the left and right buffers and a mono echo send. After the last track the send goes
 * through loopDelay once per side, and the repeats are added on top.
 */
#include "sfx/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace content::sfx {

namespace {

// The notes list is filled only for Notes; a Hit leaves it empty and gets its single placeholder
// pitch in renderSong.
struct Step {
    enum Kind { Rest, Hold, Hit, Notes } kind = Rest;
    std::vector<int> notes;
};

std::vector<Step> parsePattern(std::string pattern) {
    std::replace(pattern.begin(), pattern.end(), '|', ' '); // bar lines are only for the reader
    std::vector<Step> steps;
    std::istringstream in(pattern);
    for (std::string token; in >> token;) {
        Step s;
        if (token == ".")
            s.kind = Step::Rest;
        else if (token == "-")
            s.kind = Step::Hold;
        else if (token == "x")
            s.kind = Step::Hit;
        else {
            // Whatever is not one of the three symbols is read as note names, so "C4+E4" becomes
            // one step with two notes.
            s.kind = Step::Notes;
            std::istringstream notes(token);
            for (std::string name; std::getline(notes, name, '+');)
                s.notes.push_back(noteNumber(name));
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

// A delay line with feedback run around the loop; returns only the repeats.
Buffer loopDelay(Buffer send, long delay, float feedback) {
    // The ring is exactly one delay long, so the slot about to be overwritten holds the value
    // written that many samples ago.
    Buffer ring(static_cast<size_t>(delay), 0.0f);
    size_t pos = 0;
    processLoop(send, [&](float x) {
        float y = ring[pos];
        ring[pos] = x + feedback * y;
        pos = pos + 1 == ring.size() ? 0 : pos + 1;
        return y;
    });
    return send;
}

const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Octaves start at C and note 60 is C4: 60 % 12 picks "C" and 60 / 12 - 1 gives 4.
std::string noteName(int midi) { return kNames[midi % 12] + std::to_string(midi / 12 - 1); }

// The lowest note of pitch class `pc` at or above `floor`.
int placeAbove(int pc, int floor) { return floor + ((pc - floor) % 12 + 12) % 12; }

} // namespace

std::string chordPattern(const std::string& progression, const std::string& barTemplate) {
    std::istringstream chords(progression);
    std::string out;
    for (std::string chord; chords >> chord;) {
        bool minor = chord.size() > 1 && chord.back() == 'm';
        // The added octave only makes the chord name a complete note name; the modulo removes it
        // again. A minor chord with root 11 (B) gets third 14 % 12 = 2 (D) and fifth 18 % 12 = 6
        // (F#).
        int root = noteNumber((minor ? chord.substr(0, chord.size() - 1) : chord) + "4") % 12;
        int third = (root + (minor ? 3 : 4)) % 12, fifth = (root + 7) % 12;
        int bass = placeAbove(root, 40); // E2 up to D#3: low but still heard on small speakers
        std::istringstream tokens(barTemplate);
        for (std::string t; tokens >> t;) {
            std::string step = t;
            if (t == "R")
                step = noteName(bass);
            else if (t == "F")
                step = noteName(bass + 7);
            else if (t == "O")
                step = noteName(bass + 12);
            else if (t == "C") {
                // Close voicing between G3 and F#4, low to high so a strum runs upwards.
                int v[3] = {placeAbove(root, 55), placeAbove(third, 55), placeAbove(fifth, 55)};
                // For C major the values arrive as 60, 64, 55 and leave as 55, 60, 64, giving
                // G3+C4+E4.
                std::sort(v, v + 3);
                step = noteName(v[0]) + "+" + noteName(v[1]) + "+" + noteName(v[2]);
            } else if (t == "1")
                step = noteName(placeAbove(root, 60));
            else if (t == "3")
                step = noteName(placeAbove(third, placeAbove(root, 60)));
            else if (t == "5")
                step = noteName(placeAbove(fifth, placeAbove(root, 60)));
            else if (t == "8")
                step = noteName(placeAbove(root, 60) + 12);
            else if (t != "." && t != "-" && t != "x")
                recipeError("unknown template letter '" + t + "'");
            // Rests, holds and hits pass through unchanged, so each bar has as many steps as the
            // template.
            out += step + " ";
        }
        out += "| ";
    }
    return out;
}

// At 120 bpm with 2 steps per beat a step lasts 60 / 240 = 0.25 s. Rounding happens once, here, so
// multiples of the step do not drift apart.
long stepSamples(const Song& song) { return std::lround(kRate * 60.0 / (song.bpm * song.stepsPerBeat)); }

Stereo renderSong(const Song& song) {
    const long step = stepSamples(song);
    const long totalSteps = static_cast<long>(song.bars) * song.beatsPerBar * song.stepsPerBeat;
    const size_t length = static_cast<size_t>(step * totalSteps);
    Stereo out{Buffer(length, 0.0f), Buffer(length, 0.0f)};
    Buffer send(length, 0.0f);

    for (size_t t = 0; t < song.tracks.size(); ++t) {
        const Track& track = song.tracks[t];
        std::vector<Step> steps = parsePattern(track.pattern);
        // Whole repeats are needed for the pattern to meet its own start at the loop point. 12
        // bars of 4 beats with 2 steps each make 96 steps, which an 8-step groove fills 12 times.
        if (steps.empty() || totalSteps % static_cast<long>(steps.size()) != 0)
            recipeError("a pattern of " + std::to_string(steps.size()) + " steps does not divide a song of " +
                        std::to_string(totalSteps));
        // Each track draws from its own generator, so editing one track's pattern leaves the
        // random draws of the others alone. Its position in the list is part of the seed.
        Noise noise(song.seed * 7919u + static_cast<std::uint32_t>(t));
        // Equal-power panning, scaled so that the centre has gain 1 on both sides; hard left gives
        // about 1.41 and 0.
        double angle = (track.pan + 1.0) * kPi / 4.0;
        float gl = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
        float gr = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
        const long n = static_cast<long>(steps.size());

        for (long i = 0; i < totalSteps; ++i) {
            const Step& s = steps[static_cast<size_t>(i % n)];
            if (s.kind != Step::Notes && s.kind != Step::Hit) continue;
            // Counts the holds that follow, so "C4 - - ." lasts 3 steps. The index wraps, which
            // lets a hold at the start of a pattern extend the last note of the previous repeat.
            long held = 1;
            while (held < totalSteps && steps[static_cast<size_t>((i + held) % n)].kind == Step::Hold)
                ++held;
            double hold = static_cast<double>(held * step) / kRate;
            // Humanising: each hit a little louder or softer than the last, repeatably.
            float gain = track.gain * static_cast<float>(noise.uniform(0.92, 1.05));
            std::vector<double> pitches;
            if (s.kind == Step::Hit) pitches.push_back(0.0);
            for (int note : s.notes)
                pitches.push_back(midiToHz(note + track.transpose));
            for (size_t k = 0; k < pitches.size(); ++k) {
                Buffer note = track.instrument(pitches[k], hold, noise);
                // With a strum of 0.012 the third note of a chord starts 24 ms after the first.
                long at = i * step + samplesFor(track.strum * static_cast<double>(k));
                mixWrapped(out.left, note, at, gain * gl);
                mixWrapped(out.right, note, at, gain * gr);
                // The send is taken before panning, so a track's echo does not depend on its pan.
                if (track.echo > 0.0f) mixWrapped(send, note, at, gain * track.echo);
            }
        }
    }

    bool anyEcho = false;
    for (const Track& track : song.tracks)
        anyEcho = anyEcho || track.echo > 0.0f;
    if (anyEcho) {
        long delay = std::lround(song.echoSteps * static_cast<double>(step));
        // loopDelay takes its buffer by value, so both sides start from the same dry send. It
        // returns repeats only, which is why adding them does not double the notes already mixed.
        Buffer left = loopDelay(send, delay, song.echoFeedback);
        Buffer right = loopDelay(send, delay + step / 2, song.echoFeedback);
        for (size_t i = 0; i < length; ++i) {
            out.left[i] += left[i];
            out.right[i] += right[i];
        }
    }
    return out;
}

} // namespace content::sfx
