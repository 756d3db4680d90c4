#pragma once

#include <string_view>
#include <vector>

#include "server/generator/music/instruments.h"

namespace velmix::music {

/// What one instrument plays.
struct Line {
  Instrument instrument;
  /// Steps with blanks between them and "|" between bars. A bar is divided evenly among its steps, and the
  /// bars repeat until the piece ends.
  ///
  ///     F#4, Bb3   that note             c   the bar's chord     x, o   a loud and a soft drum stroke
  ///     0 to 9     a note of the chord   r   its bass note       -      holds the step before
  ///     f          a fifth above the bass                        .      rest
  std::string_view pattern;
  /// Of its loudest moment, in decibels. Only the differences between lines count.
  double level = 0;
  /// From -1, left, to 1.
  double pan = 0;
  /// How much of it goes into the room.
  double reverb = 0.25;
  /// The bar in which it joins, from 0.
  int firstBar = 0;
};

struct Piece {
  std::string_view name;
  double beatsPerMinute = 100;
  int beatsPerBar = 4;
  int bars = 16;
  /// How late every second half of a beat comes, as a fraction of a beat.
  double swing = 0;
  /// How long the room takes to fall silent.
  double reverbSeconds = 2;
  /// A chord for each bar, bass note first, with "|" between them. They repeat.
  std::string_view chords;
  std::vector<Line> lines;
  /// Each is played once, as one more bar over the first chord.
  std::vector<Line> ending;
};

struct TimedNote {
  double start = 0;
  Note note;
};

double BarSeconds(const Piece& piece);

/// The notes of a line from its first bar up to `endBar`, with a player's slight unevenness, which is the
/// same on every run. Throws for a step that it does not know.
std::vector<TimedNote> Perform(const Piece& piece, const Line& line, int endBar);

/// The tracks of the bundled catalogue.
std::vector<Piece> BundledPieces();

}  // namespace velmix::music
