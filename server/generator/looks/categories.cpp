/*
 * Holds the bundled looks as data. One function for each category builds its list of looks, and
 * BundledCategories joins the lists to their ids, texts and scenes. The bundle writer chains the
 * steps of a recipe and bakes them into a table, so the order of the steps is part of the look.
 * Names and places count as well: a look's place in its list gives its ID, and its name gives its
 * file names. Those files share their folders across the categories, so a look's name must be
 * unique among them all.
 */
#include "server/generator/looks/categories.h"

#include "server/generator/looks/scenes/scenes.h"

namespace velmix::looks {
namespace {

using namespace grading;

// The IDs run from 7001 for "Teal and Orange" to 7008 for "Space Opera". A new look is best put at
// the end, since one placed further up would shift the ID of each look behind it.
std::vector<Look> Cinematic() {
  // The rows of the mixer in "Two Strip" each add up to 1, as in 0.08 + 0.76 + 0.16, so a grey
  // stays the same grey and only colours move. The second and third rows both lean on the second
  // channel, which draws those two outputs together.
  return {
      {"Teal and Orange",
       {Contrast(0.45f), Hue(kGreens, {0.6f, 25}), Hue(kBlues, {0.85f, -16}),
        SparingSkin(SplitTone({192, 1.1f}, {32, 0.6f}))}},
      {"Bleach Bypass", {Saturation(0.42f), Contrast(0.85f, 0.5f), SplitTone({200, 0.25f}, {50, 0.1f})}},
      {"Golden Age",
       {Saturation(0.8f), Contrast(0.35f), SparingSkin(WhiteBalance(0.8f), 0.5f), Hue(kBlues, {0.7f, -12}),
        SplitTone({25, 0.2f}, {45, 0.35f}), Fade(0x120A04, 0xFFF6E0)}},
      {"Day for Night",
       {Saturation(0.45f), Exposure(-1.2f), WhiteBalance(-0.95f), Contrast(0.35f, 0.4f), Fade(0x02060F)}},
      {"Thriller",
       {SparingSkin(WhiteBalance(-0.15f, -1), 0.75f), Exposure(-0.35f), Saturation(0.65f),
        Contrast(0.5f, 0.42f), Fade(0x040C08)}},
      {"Two Strip",
       {ChannelMixer({1, 0, 0}, {0.08f, 0.76f, 0.16f}, {0, 0.65f, 0.35f}), Hue({150, 70}, {1, 25}),
        Saturation(1.1f), Contrast(0.3f)}},
      {"Western",
       {Hue(kBlues, {0.5f, -20}), Hue(kGreens, {0.55f, -30}), Contrast(0.6f),
        Tritone(0x140A06, 0xA87438, 0xFFF0CC, 0.45f), Exposure(0.1f)}},
      {"Space Opera",
       {Contrast(0.55f), SparingSkin(WhiteBalance(-0.75f)), SplitTone({232, 0.9f}, {195, 0.3f}),
        Vibrance(1.15f)}},
  };
}

// "Cross Process" is a single step with one curve for each channel, written as pairs of input and
// output. The first two curves take the dark end down and the bright end up, but keep 0 and 1. The
// third runs from 0.17 to 0.76, so black comes out as 0, 0, 0.17 and white as 1, 1, 0.76: both
// ends get a tint.
std::vector<Look> Film() {
  return {
      {"Daylight 100",
       {Contrast(0.32f), Saturation(0.92f), Hue(kGreens, {0.8f, 12}), Hue(kBlues, {0.9f, -8}),
        SplitTone({170, 0.3f}, {40, 0.2f}), Fade(0x080808, 0xFFFCF6)}},
      {"Warm Film",
       {Saturation(0.88f), SparingSkin(WhiteBalance(0.55f), 0.4f), Contrast(0.25f), Hue(kGreens, {0.8f, -18}),
        SplitTone({160, 0.3f}, {42, 0.3f}), Fade(0x16100A, 0xFFF8E8)}},
      {"Cool Film",
       {SparingSkin(WhiteBalance(-0.6f, -0.3f), 0.4f), Contrast(0.25f), Hue(kGreens, {0.85f, 25}),
        Saturation(0.85f), Fade(0x0A161C, 0xF4FCFF)}},
      {"Cross Process",
       {Curves({{0, 0}, {0.27f, 0.17f}, {0.7f, 0.8f}, {1, 1}}, {{0, 0}, {0.25f, 0.22f}, {0.7f, 0.8f}, {1, 1}},
               {{0, 0.17f}, {0.5f, 0.47f}, {1, 0.76f}})}},
      {"Slide 50",
       {Exposure(-0.3f), Contrast(0.55f), SparingSkin(Vibrance(1.45f), 0.8f), WhiteBalance(0, 0.2f),
        Hue(kBlues, {1, 8, -0.25f})}},
      {"Instant",
       {Saturation(0.75f), Contrast(0.3f), SplitTone({175, 0.7f}, {20, 0.5f}), Exposure(0.4f),
        Fade(0x242A34, 0xF8ECDC)}},
      {"Expired",
       {Saturation(0.7f),
        LiftGammaGain({0.17f, 0.05f, 0.15f}, {0.12f, -0.06f, -0.02f}, {-0.02f, -0.04f, -0.16f})}},
  };
}

// Numbers at the end of a Hue step may be left out, as "Bronze" does with {0.35f}. One in the
// middle has to be written: "Soft Light" gives a 0 to reach the third.
std::vector<Look> Portrait() {
  // "Cover Shot" wraps its two colour steps one by one, because the first passes 0.8 to
  // SparingSkin and the second keeps the default.
  return {
      {"Soft Light",
       {Exposure(0.3f), Contrast(-0.18f), WhiteBalance(0.15f, 0.1f), Hue(kOranges, {0.96f, 0, 0.1f})}},
      {"Honey",
       {SparingSkin(WhiteBalance(0.7f, -0.1f)), Exposure(0.45f), Contrast(0.2f), Hue(kBlues, {0.7f, -15}),
        SplitTone({30, 0.2f}, {48, 0.25f})}},
      {"Editorial",
       {Saturation(0.6f), Contrast(0.55f, 0.4f), SparingSkin(WhiteBalance(-0.55f), 0.4f), Fade(0x0A0C12)}},
      {"Rose",
       {Exposure(0.35f), WhiteBalance(0.05f, 0.7f), Saturation(0.88f), SplitTone({300, 0.4f}, {345, 0.4f}),
        Fade(0x241620)}},
      {"Bronze",
       {Exposure(-0.35f), Hue({170, 110}, {0.35f}), Contrast(0.45f, 0.4f),
        Tritone(0x100804, 0x9C6C40, 0xFFF0D8, 0.3f)}},
      {"High Key", {Exposure(1), Saturation(0.85f), Contrast(0.15f), WhiteBalance(-0.15f), Fade(0x101012)}},
      {"Cover Shot",
       {Contrast(0.5f, 0.4f), SparingSkin(Vibrance(1.7f), 0.8f), SparingSkin(SplitTone({215, 0.5f}, {}))}},
  };
}

// In "Golden Hour" the inner Chain makes one step of two, so a single SparingSkin with a single
// 0.65 covers both. Wrapped one by one, the second would start from colours that the first had
// already changed.
std::vector<Look> Summer() {
  return {
      {"Sea Breeze", {Exposure(0.35f), Vibrance(1.15f), Hue(kBlues, {1, -12}), Fade(0x061418)}},
      {"Golden Hour",
       {SparingSkin(Chain({WhiteBalance(1, 0.25f), SplitTone({15, 0.3f}, {42, 0.6f})}), 0.65f),
        Exposure(0.1f), Contrast(0.25f)}},
      {"Lagoon",
       {Exposure(0.2f), SparingSkin(WhiteBalance(-0.45f, -0.5f)), Hue(kBlues, {1, -20}), Vibrance(1.25f),
        Contrast(0.2f)}},
      {"Coral",
       {Exposure(0.3f), WhiteBalance(0.35f, 0.8f), Hue(kBlues, {0.9f, -25}),
        SplitTone({200, 0.4f}, {5, 0.6f}), Fade(0x1E1218)}},
      {"Sun Bleached", {Exposure(0.75f), Saturation(0.58f), WhiteBalance(0.4f), Fade(0x28241C, 0xFFF8E8)}},
      {"Tropic Punch",
       {Contrast(0.55f), SparingSkin(Vibrance(1.8f), 0.85f), Hue(kGreens, {1.1f, 10}),
        WhiteBalance(0.1f, -0.25f)}},
      {"Afterglow",
       {Exposure(-0.5f), Contrast(0.4f, 0.4f), SplitTone({268, 0.9f}, {20, 0.9f}), Fade(0x12061C)}},
  };
}

// "Red Room" and "Sodium" lower the saturation before they add their cast. The other way round,
// the cast would be weakened along with the rest of the colour.
std::vector<Look> Night() {
  return {
      {"Clear Night",
       {Exposure(0.3f), Contrast(0.3f, 0.25f), Saturation(0.95f), SplitTone({225, 0.3f}, {35, 0.15f})}},
      {"Neon",
       {Contrast(0.5f, 0.32f), Hue(kGreens, {1, 30}), Vibrance(1.4f),
        SparingSkin(SplitTone({255, 1}, {318, 0.9f}))}},
      {"Sodium",
       {Saturation(0.6f), Hue({235, 100}, {0.4f}), WhiteBalance(0.85f), Exposure(-0.2f),
        Contrast(0.35f, 0.35f), SplitTone({30, 0.6f}, {38, 0.3f})}},
      {"Tungsten",
       {SparingSkin(WhiteBalance(-0.6f, -0.5f)), Hue({250, 90}, {0.9f, -36}),
        SplitTone({188, 0.9f}, {15, 0.4f}), Contrast(0.3f, 0.35f), Fade(0x021218)}},
      {"Terminal",
       {SparingSkin(Chain({Saturation(0.5f), WhiteBalance(0.1f, -1.3f), SplitTone({145, 0.7f}, {})}), 0.6f),
        Contrast(0.45f, 0.35f), Fade(0x000C04)}},
      {"Red Room",
       {Saturation(0.6f), Contrast(0.5f, 0.38f),
        LiftGammaGain({0.08f, 0, 0}, {0.25f, -0.1f, -0.1f}, {0, -0.05f, -0.08f})}},
      {"Last Train",
       {Saturation(0.45f), Exposure(-0.25f), WhiteBalance(-0.35f), Contrast(0.3f, 0.35f),
        Fade(0x181C24, 0xF0F0F0)}},
  };
}

// The two Hue steps of "Autumn" have ranges that lie close together. The second works on colours
// that the first has already turned, so they can't change places without changing the look.
std::vector<Look> Nature() {
  return {
      {"Fresh Air",
       {Contrast(0.25f), Vibrance(1.25f), Hue(kGreens, {1.25f, 10, 0.3f}),
        SparingSkin(WhiteBalance(-0.1f, -0.4f))}},
      {"Autumn",
       {Hue({115, 130}, {0.95f, -48}), Hue({75, 70}, {1.15f, -28}), WhiteBalance(0.35f, 0.2f),
        Contrast(0.3f)}},
      {"Evergreen",
       {Exposure(-0.45f), Hue(kGreens, {0.85f, 32, -0.3f}), Contrast(0.4f, 0.4f),
        SparingSkin(WhiteBalance(-0.45f, -0.2f)), Fade(0x06100E)}},
      {"Spring",
       {Exposure(0.7f), Vibrance(1.35f), Hue(kGreens, {1.1f, -8, 0.2f}), SplitTone({130, 0.3f}, {55, 0.3f})}},
      {"Moody Woods",
       {Hue({140, 120}, {0.35f, 0, -0.3f}), Exposure(-0.55f), Contrast(0.45f, 0.4f),
        Fade(0x161816, 0xF4F0E8)}},
      {"Morning Mist",
       {Exposure(0.4f), Saturation(0.6f), WhiteBalance(-0.35f), Contrast(-0.2f), Fade(0x2A3238)}},
      {"Fairy Tale",
       {Hue(kGreens, {0.9f, 30}), Exposure(0.2f), Vibrance(1.2f),
        SparingSkin(SplitTone({265, 1.1f}, {345, 0.7f})), Fade(0x140C24)}},
  };
}

std::vector<Look> Matte() {
  return {
      {"Soft Matte", {Contrast(0.2f), Saturation(0.9f), Exposure(-0.15f), Fade(0x1E1E20, 0xF8F8F6)}},
      {"Faded Matte", {Saturation(0.58f), Curve({{0, 0.17f}, {0.2f, 0.22f}, {0.6f, 0.58f}, {1, 0.88f}})}},
      {"Latte", {Saturation(0.7f), Tritone(0x28180C, 0xA88058, 0xFFF0D8, 0.5f), Fade(0x201610, 0xFCF2E2)}},
      {"Dusty Blue", {Saturation(0.7f), SparingSkin(WhiteBalance(-0.65f), 0.45f), Fade(0x1C2A44, 0xE8F0FA)}},
      {"Pastel",
       {Exposure(0.8f), Contrast(-0.25f), Hue(kBlues, {1.1f, -15}), SplitTone({230, 0.5f}, {335, 0.35f}),
        Fade(0x302C3C)}},
      {"Sage", {SparingSkin(WhiteBalance(0.1f, -0.9f), 0.7f), Saturation(0.65f), Fade(0x1E2A20, 0xF2F4E8)}},
      {"Plum",
       {Exposure(-0.4f), Saturation(0.8f), Contrast(0.25f), SplitTone({305, 0.8f}, {10, 0.3f}),
        Fade(0x2A1430, 0xFCECEC)}},
  };
}

// "Fireside" mutes the blues before it warms the picture, while they can still be picked out by
// their hue.
std::vector<Look> Winter() {
  return {
      {"First Snow", {Exposure(0.3f), WhiteBalance(-0.3f, 0.1f), Saturation(0.92f)}},
      {"Glacier",
       {Exposure(0.6f), SparingSkin(WhiteBalance(-0.8f, -0.5f), 0.5f), Hue(kBlues, {1, -18}),
        Contrast(0.25f, 0.35f), Fade(0x04161E)}},
      {"Nordic",
       {Saturation(0.4f), WhiteBalance(-0.25f), Exposure(0.3f), Contrast(0.3f, 0.35f), Fade(0x14181C)}},
      {"Alpenglow",
       {Exposure(0.4f), WhiteBalance(0.1f, 0.8f), SplitTone({262, 0.6f}, {350, 0.8f}), Fade(0x140A1C)}},
      {"Blue Hour",
       {Exposure(-0.35f), Hue({150, 80}, {0.8f, 35}), SparingSkin(WhiteBalance(-1.1f, 0.3f), 0.5f),
        Contrast(0.25f, 0.35f), Fade(0x020824)}},
      {"Fireside",
       {Saturation(0.85f), Hue(kBlues, {0.6f}), SparingSkin(WhiteBalance(0.95f, 0.45f), 0.5f), Exposure(0.2f),
        Contrast(0.2f, 0.35f), Fade(0x200E08)}},
      {"Whiteout", {Exposure(1.3f), Saturation(0.6f), WhiteBalance(-0.3f), Fade(0x222830)}},
  };
}

// The two Hue steps of "Infrared" have to come before Monochrome, since no hue is left to choose
// by after it. Its weights, 0.6 + 0.75 - 0.35, add up to 1, as those of "Noir" do, so white stays
// white.
std::vector<Look> BlackAndWhite() {
  // "Sepia", "Cyanotype" and "Selenium" have no Monochrome step. Their Tritone also leaves out the
  // last number, which "Western", "Bronze" and "Latte" pass.
  return {
      {"Silver", {Monochrome(), Contrast(0.35f)}},
      {"Noir", {Monochrome({0.55f, 0.45f, 0}), Exposure(-0.45f), Contrast(1.25f, 0.5f)}},
      {"Sepia", {Contrast(0.25f), Tritone(0x1A0E06, 0x9C7850, 0xFFF6E0)}},
      {"Cyanotype", {Contrast(0.3f), Tritone(0x04142C, 0x3C78A4, 0xF0FAFC)}},
      {"Infrared",
       {Hue({100, 80}, {1, 0, 0.9f}), Hue(kBlues, {1, 0, -0.9f}), Monochrome({0.6f, 0.75f, -0.35f}),
        Exposure(0.3f), Contrast(0.4f)}},
      {"Selenium", {Exposure(-0.3f), Contrast(0.6f), Tritone(0x140E16, 0x78707C, 0xF4F0EE)}},
      {"Pencil", {Monochrome(), Exposure(0.9f), Fade(0x343434, 0xF8F8F4)}},
      {"Only Red", {KeepOnly({355, 30}), Contrast(0.45f)}},
  };
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The order of the rows sets the order of the list, whatever the ids are. The ids have
// to differ, since those of the looks are made from them, and so do the names, which become the
// covers' file names. The flag behind the description is written to the list as NeedBuy; it is
// false for "Cinematic" and "Monochrome".
const std::vector<Category>& BundledCategories() {
  using namespace painting;
  // 70 is the category that trends until a server names another.
  static const std::vector<Category> categories = {
      {70, "Cinematic", "The grades of the big screen, from teal and orange to day for night.", false,
       MountainLake, Cinematic()},
      {71, "Film", "Negative, slide and instant film, with their casts and soft blacks.", true, OrangeGrove,
       Film()},
      {72, "Summer", "Long evenings, clear water and sun on everything.", true, Lighthouse, Summer()},
      {73, "Portrait", "Light and colour that are kind to every skin.", true, StudioPortrait, Portrait()},
      {74, "Night", "Street lamps, neon signs and the last train home.", true, CityAtNight, Night()},
      {75, "Nature", "Every season's greens, from first leaf to fall.", true, MistyForest, Nature()},
      {76, "Matte", "Lifted blacks and quiet colour, like a print on soft paper.", true, Dunes, Matte()},
      {77, "Winter", "Cold air and blue shadows, and one warm window.", true, NorthernLights, Winter()},
      {78, "Monochrome", "Black and white through filters, and the toners of the darkroom.", false,
       PoppyHills, BlackAndWhite()},
  };
  return categories;
}

}  // namespace velmix::looks
