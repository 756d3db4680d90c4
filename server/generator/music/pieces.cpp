/*
 * Writes five pieces down as text: each function returns a `Piece` whose chords and patterns are
 * string literals, and `BundledPieces` collects them. Nothing is parsed here. `Perform` reads the
 * text later, so an unknown step compiles and throws only when its line is played. Chords and bars
 * are looked up modulo their count, so either may be shorter than the piece. The texts are views
 * of literals, so copies of a piece stay valid.
 */
#include "server/generator/music/score.h"

// A clip is 30 s long at most, so every tune starts at once.

namespace velmix::music {
namespace {

using enum Instrument;

/// Slow and swung, on seventh chords in C.
Piece GoldenHour() {
  // A bar lasts 4 * 60 / 80 = 3 s, so the twelve take 36 s. There are eight chords, and bars 8 to
  // 11 go back to the first four. With eight steps to a bar, the second falls half a beat in,
  // where the swing is fullest: at 0.62 beats, or 0.465 s, in place of 0.375 s.
  return {.name = "Golden Hour",
          .beatsPerMinute = 80,
          .bars = 12,
          .swing = 0.12,
          .reverbSeconds = 1.8,
          .chords =
              "C2 E3 G3 B3 D4 | A1 E3 G3 B3 C4 | D2 F3 A3 C4 E4 | G1 F3 A3 B3 E4 |"
              "F2 E3 A3 C4 G4 | E2 D3 G3 B3 E4 | D2 F3 A3 C4 E4 | G1 F3 A3 B3 D4",
          .lines = {{kVibraphone,
                     ". E5 G5 E5 D5 - B4 - | C5 - - E5 - - . . | . D5 F5 A5 G5 - F5 - | E5 - - D5 - - . . |"
                     ". A5 C6 A5 G5 - E5 - | G5 - - B4 - - D5 E5 | F5 - E5 - D5 - A4 C5 | B4 - - D5 - - . .",
                     0, 0.2, 0.4},
                    {kElectricPiano, "c - - c - - - . | c - - - - c - -", -2, -0.25},
                    {kBass, "r - - . . f r - | r - - - . r f -", -2, 0, 0},
                    {kKick, "x . . o . x . .", -2, 0, 0.03, 1},
                    {kRim, ". x . x", -11, -0.1, 0.3, 1},
                    {kHat, "x o x o x o x o", -22, 0.35, 0.1, 2},
                    {kStrings, "c", -13, 0.1, 0.5, 4}},
          .ending = {
              {kVibraphone, "C5", -2, 0.2, 0.4}, {kElectricPiano, "c", -3, -0.25}, {kBass, "r", -3, 0, 0}}};
}

/// Bright and walking, with a picked guitar in G.
Piece OpenRoad() {
  // The "|" that ends a row of text matters, as the compiler joins the rows: without it, the bars
  // on either side would run into one. The flute's sixteen bars pass over the eight chords twice.
  // The digit 3 in the guitar's pattern needs four notes above the bass, so a shorter chord here
  // would throw.
  return {
      .name = "Open Road",
      .beatsPerMinute = 112,
      .reverbSeconds = 1.5,
      .chords =
          "G2 G3 B3 D4 G4 | D2 F#3 A3 D4 F#4 | E2 G3 B3 E4 G4 | C2 G3 C4 E4 G4 |"
          "G2 G3 B3 D4 G4 | D2 F#3 A3 D4 F#4 | C2 G3 C4 E4 G4 | D2 F#3 A3 D4 A4",
      .lines = {{kFlute,
                 "B4 - D5 - G5 - - D5 | F#5 - E5 D5 - - A4 - | B4 - E5 - G5 - F#5 G5 | E5 - - - - - . . |"
                 "B4 - D5 - G5 - - B5 | A5 - F#5 D5 - - F#5 - | G5 - E5 - C5 - D5 E5 | D5 - - - - - . . |"
                 "B5 - - A5 G5 - D5 - | A5 - - G5 F#5 - D5 - | G5 - - F#5 E5 - B4 - | C5 - E5 - G5 - A5 - |"
                 "B5 - - A5 G5 - D5 - | A5 - - B5 A5 - F#5 - | G5 - E5 - C5 - E5 G5 | A5 - - - F#5 - - .",
                 -2, 0.1, 0.35},
                {kGuitar, "0 2 1 3 0 2 1 3", -2, -0.4},
                {kGuitar, ". . c . . c c .", -6, 0.45, 0.25, 4},
                {kBass, "r - - r r - f -", -2, 0, 0},
                {kKick, "x . . o x . . .", -2, 0, 0.03, 2},
                {kSnare, ". x . x", -10, 0, 0.25, 4},
                {kShaker, "x o o o x o o o x o o o x o x o", -21, 0.3, 0.1},
                {kStrings, "c", -12, -0.1, 0.5, 8}},
      .ending = {{kFlute, "G5 - - .", -3, 0.1, 0.35}, {kGuitar, "c", -2, -0.2}, {kBass, "r", -3, 0, 0}}};
}

/// A steady pulse of synthesizers in A minor.
Piece NeonNights() {
  // The four chords come round twice under each pass of the eight-bar lead. The snare's four steps
  // are a beat each, so it strikes on the second and fourth beats; the hat's eight are half a beat
  // each, so it strikes between the beats.
  return {
      .name = "Neon Nights",
      .beatsPerMinute = 104,
      .reverbSeconds = 2.8,
      .chords = "A1 A3 C4 E4 A4 | F2 A3 C4 F4 A4 | C2 G3 C4 E4 G4 | G1 G3 B3 D4 G4",
      .lines = {{kSynthLead,
                 "E5 - - - - D5 C5 D5 | C5 - - A4 - - . . | G4 - C5 - E5 - - G5 | D5 - - - - - . . |"
                 "E5 - - - - G5 A5 G5 | A5 - - F5 - - E5 C5 | E5 - - G5 - - E5 - | D5 - - - B4 - - .",
                 -1, 0, 0.45},
                {kSynthPluck, "0 1 2 3 2 1 2 3 0 1 2 3 2 3 2 1", -8, 0.45, 0.35},
                {kStrings, "c", -7, -0.35, 0.5},
                {kBass, "r r r r r r r r", -2, 0, 0},
                {kKick, "x x x x", -1, 0, 0.03, 2},
                {kSnare, ". x . x", -8, 0, 0.6, 4},
                {kHat, ". x . x . x . x", -19, -0.3, 0.15, 2}},
      .ending = {{kSynthLead, "A4", -3, 0, 0.45}, {kStrings, "c", -6, -0.2, 0.5}, {kBass, "r", -3, 0, 0}}};
}

/// A quiet waltz in F, for piano and music box.
Piece FirstSnow() {
  // With three beats, a bar lasts 3 * 60 / 84 = 2.14 s. Six steps make half a beat each, and the
  // shaker's three a whole one. Over the first chord the piano's digits give F3 A3 C4 F4 C4 A3,
  // while its second line holds the F2 below.
  return {.name = "First Snow",
          .beatsPerMinute = 84,
          .beatsPerBar = 3,
          .reverbSeconds = 3.2,
          .chords =
              "F2 F3 A3 C4 F4 | A2 E3 A3 C4 E4 | Bb2 F3 Bb3 D4 F4 | C3 E3 G3 C4 E4 |"
              "D2 F3 A3 D4 F4 | Bb2 F3 Bb3 D4 F4 | G2 G3 Bb3 D4 F4 | C3 E3 G3 Bb3 E4",
          .lines = {{kMusicBox,
                     "A5 - - G5 F5 - | E5 - - - C5 - | D5 - F5 - Bb5 - | G5 - - - - - |"
                     "A5 - - G5 F5 - | D6 - - C6 Bb5 - | Bb5 - A5 - F5 - | G5 - - - - - |"
                     "C6 - - Bb5 A5 - | C6 - - - E5 - | F5 - Bb5 - D6 - | C6 - - - G5 - |"
                     "A5 - - G5 F5 - | F5 - D5 - F5 - | G5 - A5 - Bb5 - | G5 - - - E5 -",
                     -1, 0.25, 0.55},
                    {kPiano, "0 1 2 3 2 1", -3, -0.25, 0.4},
                    {kPiano, "r", -4, -0.05, 0.3},
                    {kStrings, "c", -10, 0.15, 0.6, 4},
                    {kShaker, ". x o", -27, -0.4, 0.4, 8}},
          .ending = {{kMusicBox, "F5", -2, 0.25, 0.55}, {kPiano, "c", -3, -0.25, 0.4}, {kPiano, "r", -5}}};
}

/// Quick and syncopated, with a marimba in D.
Piece IslandPostcard() {
  // Sixteen bars, the default, last 16 * 4 * 60 / 124 = 30.97 s, barely more than the longest
  // clip. The rim's two-bar pattern is counted from the start of the piece, not from its entry: it
  // joins in bar 2, and 2 % 2 = 0 makes that its first bar.
  return {
      .name = "Island Postcard",
      .beatsPerMinute = 124,
      .reverbSeconds = 1.2,
      .chords =
          "D2 F#3 A3 D4 F#4 | G2 G3 B3 D4 G4 | A2 A3 C#4 E4 G4 | D2 F#3 A3 D4 F#4 |"
          "B1 F#3 B3 D4 F#4 | G2 G3 B3 D4 G4 | E2 G3 B3 D4 E4 | A2 A3 C#4 E4 G4",
      .lines =
          {{kMarimba,
            "F#5 A5 . F#5 . D5 E5 F#5 | G5 B5 . G5 . D5 . . | E5 G5 . E5 . C#5 D5 E5 | F#5 . . D5 . A4 . . |"
            "F#5 B5 . F#5 . D5 E5 F#5 | G5 . B5 D6 . B5 . G5 | B5 . . G5 . E5 F#5 G5 | A5 . E5 . C#5 . A4 .",
            1, 0.2},
           {kGuitar, ". c . c . c . c", -5, -0.4, 0.2},
           {kBass, "r - . r - . f .", -2, 0, 0},
           {kKick, "x . . o x . . .", -3, 0, 0.03},
           {kRim, "x . . x . . x . | . . x . x . . .", -12, -0.2, 0.3, 2},
           {kShaker, "x o x o x o x x", -19, 0.4, 0.1},
           {kFlute, "3 - - - - - 2 -", -10, -0.1, 0.45, 8}},
      .ending = {
          {kMarimba, "D5 F#5 A5 D6 - - - -", 0, 0.2}, {kGuitar, "c", -4, -0.4}, {kBass, "r", -3, 0, 0}}};
}

}  // namespace

// Builds the pieces anew on each call, in this order; a further one has to be listed here.
std::vector<Piece> BundledPieces() {
  return {GoldenHour(), OpenRoad(), NeonNights(), FirstSnow(), IslandPostcard()};
}

}  // namespace velmix::music
