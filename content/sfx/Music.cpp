// The four music tracks: cheerful, in major keys, a simple tune over bass, chords and drums, each
// a loop of whole bars a little over 20 s long. The menus' theme is gentle, the two cooking
// tracks are busy but light, and the eating track is the liveliest.
#include "sfx/Recipes.h"
#include "sfx/Sequencer.h"

namespace content::sfx {

namespace {

std::vector<Buffer> stereo(const Song& song) {
    Stereo s = renderSong(song);
    return {std::move(s.left), std::move(s.right)};
}

// Menus: C major, 108 bpm, a marimba tune with ukulele chords on the off-beats.
Song theme() {
    const std::string chords = "C F G C  Am F G G  F G C C";
    Song s;
    s.bpm = 108;
    s.bars = 12;
    s.seed = 11;
    s.tracks = {
        {"E5 - G5 - C6 - G5 - | A5 - C6 - A5 G5 F5 - | D5 - G5 - B5 - A5 G5 | C5 - E5 - G5 - - . |"
         "A5 - C6 - E6 - C6 - | C6 - A5 - F5 - A5 C6 | D6 - B5 - G5 - B5 - | D6 - - - . . G5 A5 |"
         "C6 - A5 - F5 - A5 - | B5 - D6 - B5 - G5 - | E6 - D6 C6 G5 - E5 - | C6 - - - . . . .",
         marimba, 0.9f, 0.1f, 0.0, -12.0, 0.25f},
        {chordPattern(chords, ". . C - . . C -"), pluck, 0.35f, -0.35f, 0.012},
        {chordPattern(chords, "R - . F R - F -"), bass, 0.8f},
        {"x . . . x . . .", kick, 0.8f},
        {". . x . . . x .", snare, 0.3f, 0.1f},
        {"x x x x x x x x", shaker, 0.22f, 0.4f},
    };
    return s;
}

// Cooking: F major, 100 bpm, a breathy flute over marimba arpeggios.
Song gameplay1() {
    const std::string chords = "F C Dm Bb  F C Bb C  Dm C";
    Song s;
    s.bpm = 100;
    s.bars = 10;
    s.seed = 21;
    s.tracks = {
        {"C5 - A4 - F4 - A4 - | G4 - - - E4 - G4 - | F4 - A4 - D5 - C5 - | D5 - - - Bb4 - - . |"
         "A4 - C5 - F5 - E5 - | E5 - D5 - C5 - - . | D5 - F5 - Bb4 - D5 - | C5 - - - . . E5 - |"
         "F5 - E5 - D5 - A4 - | G4 - - - E4 - - .",
         flute, 0.8f, 0.0f, 0.0, 0.0, 0.2f},
        {chordPattern(chords, "1 3 5 8 5 3 5 3"), marimba, 0.35f, 0.4f},
        {chordPattern(chords, "R - - F O - F -"), bass, 0.8f},
        {"x . . . x . x .", kick, 0.75f},
        {". . x . . . x .", clap, 0.3f, -0.15f},
        {". x . x . x . x", hat, 0.25f, 0.3f},
    };
    return s;
}

// Cooking: G major, 104 bpm, a glockenspiel tune with plucked arpeggios and a woodblock.
Song gameplay2() {
    const std::string chords = "G Em C D  G Em C D  C D G D";
    Song s;
    s.bpm = 104;
    s.bars = 12;
    s.seed = 31;
    s.tracks = {
        {"B5 - D6 - G5 - D6 - | E6 - B5 - G5 - B5 - | C6 - E6 - G6 - E6 - | F#6 - - - D6 - A5 - |"
         "G6 - D6 - B5 - D6 - | E6 - G6 - B5 - G5 - | E6 - C6 - G5 - C6 - | D6 - - - . . A5 B5 |"
         "C6 - E6 - C6 - G5 - | A5 - D6 - F#6 - D6 - | B5 - G5 - D6 - B5 - | A5 - - - F#5 - - .",
         glockenspiel, 0.7f, -0.1f, 0.0, -12.0, 0.2f},
        {chordPattern(chords, "1 . 5 . 8 . 5 ."), pluck, 0.45f, 0.35f},
        {chordPattern(chords, "R - F - R R F -"), bass, 0.8f},
        {"x . . x x . . .", kick, 0.75f},
        {". . x . . . x .", snare, 0.3f, 0.1f},
        {"x x x x x x x x", hat, 0.2f, -0.3f},
        {". . . . . . . . | . . . . . . x x", woodblock, 0.25f, 0.5f},
    };
    return s;
}

// Eating: D major, 120 bpm, a bouncy square-wave tune, octave bass and four-on-the-floor drums.
Song gameplay3() {
    const std::string chords = "D A Bm G  D A Bm G  D A G A";
    Song s;
    s.bpm = 120;
    s.bars = 12;
    s.seed = 41;
    s.tracks = {
        {"D5 F#5 A5 F#5 D6 - A5 - | C#6 - A5 E5 A5 - E5 - | D6 - B5 F#5 B5 - D6 - | B5 A5 G5 - D5 - G5 - |"
         "F#5 - A5 - D6 - F#6 - | E6 - C#6 - A5 - E6 - | D6 C#6 B5 - F#5 - B5 - | G5 - B5 - D6 - - . |"
         "A5 - F#5 A5 D6 - A5 - | C#6 - E6 - A5 - C#6 - | B5 - G5 - D6 - B5 A5 | A5 - - - E5 - C#5 -",
         chip, 0.55f, 0.0f, 0.0, -12.0, 0.2f},
        {chordPattern(chords, ". C . C . C . C"), pluck, 0.35f, -0.35f, 0.008},
        {chordPattern(chords, "R O R O R O F O"), bass, 0.75f},
        {"x . x . x . x .", kick, 0.8f},
        {". . x . . . x .", clap, 0.35f, 0.1f},
        {"x . x . x . x .", hat, 0.2f, 0.3f},
        {". x . x . x . x", openHat, 0.12f, -0.3f},
    };
    return s;
}

} // namespace

void addMusicRecipes(std::vector<SoundRecipe>& out) {
    out.push_back({"theme", SoundKind::Music, [](Noise&) { return stereo(theme()); }});
    out.push_back({"gameplay1", SoundKind::Music, [](Noise&) { return stereo(gameplay1()); }});
    out.push_back({"gameplay2", SoundKind::Music, [](Noise&) { return stereo(gameplay2()); }});
    out.push_back({"gameplay3", SoundKind::Music, [](Noise&) { return stereo(gameplay3()); }});
}

} // namespace content::sfx
