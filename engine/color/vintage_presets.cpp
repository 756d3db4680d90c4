/*
 * Holds a table of named colour recipes and bakes them into strips on demand. Both public
 * functions look a number up through `Find`, so numbers outside the range are dealt with in one
 * place. For a strip, the recipe's steps are chained, sampled at the lattice points and kept in a
 * second table with the same order. A preset's number is its place in the table, so moving a row
 * changes what existing numbers select.
 */
#include "engine/color/vintage_presets.h"

#include <array>
#include <mutex>

#include "engine/color/grading.h"
#include "engine/color/lut_strip.h"

namespace velmix {
namespace {

using namespace grading;

/// Enough for these gentle curves, and few enough to bake a preset between two frames.
constexpr int kPoints = 18;

struct Preset {
  std::string_view name;
  Recipe recipe;
};

// Numbers start at 1 and rows at 0: 1 gives "Attic", 27 gives "Aquarium", and 0 or 28 gives null.
// The table is static, so the pointer stays good after the call.
const Preset* Find(int number) {
  // The order of steps matters: a `Fade` at the end sets the final black and white, and a
  // `Contrast` after it would move them again. The row count has to match the constant, since a
  // missing row would compile and leave a preset with an empty name and no steps.
  static const std::array<Preset, kVintagePresetCount> presets{{
      {"Attic", {Saturation(0.6f), WhiteBalance(0.5f), Fade(0x2A1E14, 0xF0E2C4)}},
      {"Postcard", {Vibrance(1.7f), Contrast(0.4f), Hue(kBlues, {.turn = -20}), Fade(0x101418, 0xFFF4DA)}},
      {"Seaside",
       {Exposure(0.45f), SparingSkin(WhiteBalance(-0.35f, -0.5f)), Saturation(0.9f),
        Fade(0x142A30, 0xFAFFFA)}},
      {"Tintype", {Monochrome({0.15f, 0.45f, 0.4f}), Contrast(0.7f), Tritone(0x0C0D0A, 0x6E6C5E, 0xDCD8C6)}},
      {"Marmalade", {SparingSkin(WhiteBalance(1.15f, 0.25f), 0.55f), Contrast(0.3f), Fade(0x200A00)}},
      {"Lilac",
       {Exposure(0.25f), Saturation(0.75f), SplitTone({265, 1}, {310, 0.5f}), Fade(0x261C38, 0xFAF0FF)}},
      {"Diner",
       {Contrast(0.6f), Hue(kGreens, {.turn = 30}), Hue(kReds, {1.3f}), SplitTone({175, 1.1f}, {350, 0.5f})}},
      {"Parchment", {Tritone(0x38281A, 0xB09468, 0xFCF2D6, 0.92f)}},
      {"Moss",
       {Exposure(-0.35f), SparingSkin(WhiteBalance(0.15f, -0.9f)), Saturation(0.7f),
        Fade(0x121C0E, 0xF0F0DC)}},
      {"Ember",
       {Exposure(-0.5f), Saturation(0.8f), Contrast(0.6f, 0.4f), Hue(kBlues, {0.35f}),
        SparingSkin(SplitTone({5, 1.1f}, {30, 1}))}},
      {"Porcelain", {Exposure(0.8f), Saturation(0.5f), WhiteBalance(-0.15f), Fade(0x1A1C22)}},
      {"Jukebox",
       {Contrast(0.5f), Saturation(1.25f), LiftGammaGain({0.1f, 0, 0.2f}, {0.1f, -0.1f, 0}, {0, 0, -0.16f})}},
      {"Newsreel", {Monochrome(), Contrast(1.1f), Fade(0x0A0A0A, 0xF4F4F4)}},
      {"Peach", {Exposure(0.5f), WhiteBalance(0.55f, 0.7f), Contrast(-0.2f), Fade(0x301C1C, 0xFFF0E4)}},
      {"Harbour",
       {Exposure(-0.3f), Saturation(0.6f), WhiteBalance(-0.7f), Contrast(0.3f), Fade(0x0A1626, 0xE8F0F4)}},
      {"Mustard",
       {Saturation(0.85f), Contrast(0.3f),
        LiftGammaGain({0.06f, 0.05f, 0}, {0.08f, 0.1f, -0.15f}, {0, -0.04f, -0.3f})}},
      {"Velvet",
       {Exposure(-0.55f), Contrast(0.5f, 0.4f), Saturation(0.9f),
        SparingSkin(SplitTone({300, 1}, {345, 0.5f})), Fade(0x16061A)}},
      {"Matinee",
       {ChannelMixer({1, 0, 0}, {0, 0.65f, 0.35f}, {0, 0.65f, 0.35f}), Saturation(1.2f), Contrast(0.3f),
        Fade(0x0C0A08, 0xFFF6E0)}},
      {"Fog", {Saturation(0.5f), Contrast(-0.3f), Fade(0x3C4246, 0xE4E8E8)}},
      {"Blueprint", {Contrast(0.3f), Tritone(0x081838, 0x4678AC, 0xEEF6FA)}},
      {"Roadtrip",
       {Exposure(0.2f), Contrast(0.3f), Hue(kGreens, {0.8f, -30}), SplitTone({190, 0.8f}, {42, 1.3f}),
        Fade(0x182A30, 0xFFF0CC)}},
      {"Rosewood", {Tritone(0x200C10, 0x9A6462, 0xFCE8DE, 0.8f), Contrast(0.25f)}},
      {"Lemonade", {Exposure(0.75f), WhiteBalance(0.45f, -0.7f), Vibrance(1.35f), Fade(0x161A08, 0xFFFFE0)}},
      {"Cellar",
       {Exposure(-1), Saturation(0.55f), WhiteBalance(0.45f), Contrast(0.4f, 0.35f), Fade(0x0E0C0A)}},
      {"Carnival", {SparingSkin(Saturation(1.6f), 0.9f), Contrast(0.6f), WhiteBalance(0, 0.4f)}},
      {"Shoebox",
       {Saturation(0.75f),
        LiftGammaGain({0.24f, 0.08f, 0.1f}, {0.12f, -0.03f, -0.05f}, {-0.02f, -0.08f, -0.14f})}},
      {"Aquarium", {SparingSkin(WhiteBalance(-0.8f, -1), 0.8f), Contrast(0.4f), Fade(0x001C20, 0xFAFFFA)}},
  }};
  return number >= 1 && number <= kVintagePresetCount ? &presets[number - 1] : nullptr;
}

}  // namespace

std::string_view VintagePresetName(int preset) {
  const Preset* found = Find(preset);
  return found ? found->name : "None";
}

SharedBitmap VintagePresetStrip(int preset) {
  const Preset* found = Find(preset);
  // Has to come before `baked` is indexed, as `preset - 1` may lie outside it.
  if (!found) return nullptr;
  static std::mutex mutex;
  static std::array<SharedBitmap, kVintagePresetCount> baked;
  // Held through the bake as well, so threads that ask for the same preset bake it once. One that
  // asks for another preset waits meanwhile.
  const std::lock_guard lock(mutex);
  SharedBitmap& strip = baked[preset - 1];
  // The strip is 324 by 18 pixels, so the whole recipe runs 5832 times here. If baking throws, the
  // slot stays null and the next call tries again.
  if (!strip) strip = Share(BakeLutStrip(kPoints, Chain(found->recipe)));
  return strip;
}

}  // namespace velmix
