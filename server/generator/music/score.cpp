/*
 * Turns the text of a line into timed notes. `Perform` splits chords and pattern into bars of
 * steps, asks `Pitches` what each step sounds over the bar's chord and `StepTime` when it falls,
 * and stretches the latest notes for as long as dashes follow. The unevenness comes from one
 * generator per call, seeded by the instrument and drawn from in a fixed order.
 */
#include "server/generator/music/score.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/base/strings.h"

namespace velmix::music {
namespace {

using Bar = std::vector<std::string_view>;

std::vector<Bar> ReadBars(std::string_view text) {
  std::vector<Bar> bars;
  for (const std::string_view bar : Split(text, '|')) {
    bars.push_back(Split(bar, ' '));
    // Blanks next to "|" leave empty strings behind, which would count as steps and shorten the
    // others.
    std::erase(bars.back(), "");
  }
  return bars;
}

int Pitch(std::string_view name) {
  // A letter's index is its distance from C in semitones. F#4 comes to 12 * (4 + 1) + 5 + 1 = 66.
  constexpr std::string_view kScale = "C D EF G A B";
  const std::size_t letter = kScale.find(name.front());
  if (letter == std::string_view::npos || name.size() < 2)
    throw std::invalid_argument("no note: " + std::string(name));
  const int accidental = (name[1] == '#' ? 1 : 0) - (name[1] == 'b' ? 1 : 0);
  return 12 * (name.back() - '0' + 1) + static_cast<int>(letter) + accidental;
}

std::vector<int> Pitches(std::string_view step, const Bar& chord) {
  if (step == ".") return {};
  if (step == "r" || step == "x" || step == "o") return {Pitch(chord.front())};
  if (step == "f") return {Pitch(chord.front()) + 7};
  // Digits skip the bass, so 0 is the chord's second name; `at` throws for one past the last.
  if (const auto index = ParseInteger(step)) return {Pitch(chord.at(*index + 1))};
  if (step != "c") return {Pitch(step)};

  std::vector<int> pitches;
  for (std::size_t i = 1; i < chord.size(); ++i) pitches.push_back(Pitch(chord[i]));
  return pitches;
}

/// When a step of a bar falls, in seconds from the start of the piece.
double StepTime(const Piece& piece, int bar, std::size_t step, std::size_t steps) {
  const double beat = piece.beatsPerBar * (bar + static_cast<double>(step) / static_cast<double>(steps));
  // Nothing on the beat, the whole swing half a beat in, and half of it a quarter of a beat to
  // either side.
  const double lateness = piece.swing * (1 - std::abs(2 * (beat - std::floor(beat)) - 1));
  return (beat + lateness) * 60 / piece.beatsPerMinute;
}

}  // namespace

double BarSeconds(const Piece& piece) { return piece.beatsPerBar * 60 / piece.beatsPerMinute; }

std::vector<TimedNote> Perform(const Piece& piece, const Line& line, int endBar) {
  constexpr double kStrum = 0.008, kLooseness = 0.006;

  const auto chords = ReadBars(piece.chords);
  const auto bars = ReadBars(line.pattern);
  std::mt19937 random(static_cast<unsigned>(line.instrument));
  const auto chance = [&] { return static_cast<double>(random()) / std::mt19937::max(); };

  std::vector<TimedNote> notes;
  // Where the latest step's notes begin. It outlives the bar, so a dash can hold across "|"; a
  // rest moves it past the last note, so dashes after a rest lengthen nothing.
  std::size_t firstHeld = 0;
  for (int bar = line.firstBar; bar < endBar; ++bar) {
    const Bar& steps = bars[bar % bars.size()];
    const Bar& chord = bar < piece.bars ? chords[bar % chords.size()] : chords.front();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] != "-") {
        firstHeld = notes.size();
        // With eight steps to four beats, i = 2 gives 8 % 8 = 0, on the beat, and i = 1 gives 4,
        // off it.
        const bool onBeat = i * piece.beatsPerBar % steps.size() == 0;
        const double accent = (steps[i] == "o" ? 0.5 : 1) * (onBeat ? 1 : 0.85);
        double start = StepTime(piece, bar, i, steps.size()) + kLooseness * chance();
        for (const int pitch : Pitches(steps[i], chord)) {
          notes.push_back(
              {start, {pitch, 0, accent * (0.85 + 0.15 * chance()), static_cast<unsigned>(random())}});
          start += kStrum;
        }
      }
      const double end = StepTime(piece, bar, i + 1, steps.size());
      for (std::size_t held = firstHeld; held < notes.size(); ++held)
        notes[held].note.seconds = end - notes[held].start;
    }
  }
  return notes;
}

}  // namespace velmix::music
