/*
 * Plays a script of text steps against a live engine, one at a time. Run draws frames until a step
 * has arrived, then Perform sends it to the hand, the dialog, the window or a polling loop that
 * draws further frames until a condition holds. NextFrame checks for an unawaited notice and for
 * the step's deadline before it draws. Failures travel as exceptions up to Run, which turns them
 * into an error with the step and a description of the screen.
 */
#include "tests/journey/driver/driver.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "common/notice.h"
#include "desktop/qt/window.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "tests/journey/driver/ear.h"
#include "tests/journey/driver/script.h"
#include "tests/journey/driver/scripted_dialog.h"
#include "tests/journey/driver/sight.h"

namespace velmix {

const char kStepHelp[] = R"(Steps, one a line on standard input:
  pick [FILE]         the answer of the next file dialog, with \n and \\ as escapes; none cancels it
  tap NAME            waits until that control is on top and enabled, scrolls to it, taps it
  hold NAME           the same, pressed for a second and a half
  set NAME V [V2]     moves a slider to the value, or a range slider's two handles
  drag NAME DX DY [S] drags by so many points, in S seconds
  wheel NAME DX DY    turns the wheel there, to move the content by so many points
  type TEXT           types into the focused field
  key KEY             escape, enter, backspace, delete, left, right, up, down, home or end
  wait NAME           waits until an object of that name shows
  gone NAME           waits until none does
  see TEXT            waits until a text that holds TEXT shows whole, not cut short
  hear HERTZ          waits until a tone of that pitch sounds, and nothing else
  shot FILE           saves the window as a PNG
  sleep S             lets S seconds pass
  hide, show          minimises the window, and brings it back
  count               adds to its line how many pictures the window has shown
  watch NAME S        the same for the different pictures of that image, within the next S seconds
  random COUNT SEED   taps anywhere, whatever Notice says

A NAME is an object's name, A/B for B within A, or LIST/N for the Nth item of a list (0 is the blank one).)";

namespace {

constexpr double kDisplayFrame = 1.0 / 60;
constexpr std::string_view kNotice = "Notice";

// Only the one blank after the word is dropped: "type  hi" gives "type" and " hi", so typed text
// keeps its own leading blanks. Without a blank the rest is empty.
std::pair<std::string_view, std::string_view> SplitFirstWord(std::string_view text) {
  const std::size_t blank = text.find_first_of(" \t");
  return {text.substr(0, blank), blank == text.npos ? "" : text.substr(blank + 1)};
}

bool WaitsForNotice(std::string_view step) {
  const auto [verb, rest] = SplitFirstWord(step);
  return verb == "wait" && Trim(rest) == kNotice;
}

std::vector<float> Numbers(std::string_view text, std::size_t least, std::size_t most) {
  std::vector<float> numbers;
  for (const std::string_view word : Split(text, ' ')) {
    if (word.empty()) continue;
    const auto number = ParseNumber(word);
    if (!number) throw std::runtime_error(fmt::format("\"{}\" is not a number", word));
    numbers.push_back(static_cast<float>(*number));
  }
  if (numbers.size() < least || numbers.size() > most)
    throw std::runtime_error("too few or too many numbers");
  return numbers;
}

// A doubled backslash is taken as a pair, so that an n after it stays a letter: the characters \\n
// give a backslash and an n, not a line break. A backslash before anything else, or at the end, is
// kept as it is.
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view pair = text.substr(i, 2);
    plain += pair == "\\n" ? '\n' : text[i];
    if (pair == "\\n" || pair == "\\\\") ++i;
  }
  return plain;
}

KeyCode KeyNamed(std::string_view name) {
  using enum KeyCode;
  const std::map<std::string_view, KeyCode> keys{
      {"escape", kEscape}, {"enter", kEnter}, {"backspace", kBackspace}, {"delete", kDelete}, {"left", kLeft},
      {"right", kRight},   {"up", kUp},       {"down", kDown},           {"home", kHome},     {"end", kEnd}};
  if (!keys.contains(name)) throw std::runtime_error("there is no such key");
  return keys.at(name);
}

}  // namespace

// Waits inside the hand run through NextFrame too, so they end at the step's deadline or at an
// unawaited notice.
Driver::Driver(Engine& engine, Window& window, ScriptedDialog& dialog, const Ear& ear, Script& script)
    : engine_(engine), window_(window), dialog_(dialog), ear_(ear), script_(script), hand_(engine, [this] {
        NextFrame();
      }) {
  engine.Find<Notice>()->raised.Connect(*this, [this](const std::string& line) { notice_ = line; });
}

Result<> Driver::Run(const std::function<void(const std::string&)>& ended) {
  try {
    // Each step sees what the one before has done.
    while (RunFrame(kDisplayFrame) && !script_.ended()) {
      const auto step = script_.Take();
      if (!step) continue;
      step_ = *step;
      stepDeadline_ = Now() + stepLimitSeconds;
      // A notice from before this step is accepted only if this step itself waits for it.
      if (notice_ && !WaitsForNotice(step_)) throw std::runtime_error("Notice says: " + *notice_);
      const auto [verb, rest] = SplitFirstWord(step_);
      const std::string told = Perform(verb, rest);
      ended(step_ + told);
    }
    RefuseUnawaitedNotice();
    // Steps are left only if the app has ended first; a script played to its end has none.
    if (const auto next = script_.Peek()) throw std::runtime_error("the app has ended before: " + *next);
    return {};
  } catch (const std::exception& failure) {
    return Error{fmt::format("{}: {}\n{}", step_, failure.what(), DescribeScreen(engine_.root()))};
  }
}

// Both views point into step_, which has to stay unchanged until this returns.
std::string Driver::Perform(std::string_view verb, std::string_view rest) {
  const std::string_view whole = Trim(rest);
  const auto [name, arguments] = SplitFirstWord(whole);
  if (verb == "pick") {
    // The untrimmed rest, as a file's name may begin or end with blanks.
    Pick(Unescaped(rest));
  } else if (verb == "tap") {
    hand_.Tap(whole);
  } else if (verb == "hold") {
    hand_.Drag(whole, {}, 1.5);
  } else if (verb == "set") {
    hand_.Set(name, Numbers(arguments, 1, 2));
  } else if (verb == "drag") {
    const auto numbers = Numbers(arguments, 2, 3);
    hand_.Drag(name, {numbers[0], numbers[1]}, numbers.size() == 3 ? numbers[2] : 0.3);
  } else if (verb == "wheel") {
    const auto numbers = Numbers(arguments, 2, 2);
    hand_.Wheel(name, {numbers[0], numbers[1]});
  } else if (verb == "type") {
    Type(rest);
  } else if (verb == "key") {
    engine_.screen().KeyDown(KeyNamed(whole));
  } else if (verb == "wait") {
    Wait(whole);
  } else if (verb == "gone") {
    Until([&] { return !AnyShows(whole); });
  } else if (verb == "pictured") {
    Until([&] { return AllPictured(engine_.root(), whole); });
  } else if (verb == "see") {
    const auto holds = [&](const std::string& text) { return Contains(text, whole); };
    Until([&] { return std::ranges::any_of(ShownTexts(engine_.root()), holds); });
  } else if (verb == "hear") {
    // The number is read once, before the first check, so a bad one fails at once.
    Until([&, hertz = Numbers(whole, 1, 1)[0]] { return ear_.Hears(hertz); });
  } else if (verb == "shot") {
    Shoot(std::string(whole));
  } else if (verb == "sleep") {
    Sleep(Numbers(whole, 1, 1)[0]);
  } else if (verb == "hide" || verb == "show") {
    window_.SetMinimised(verb == "hide");
  } else if (verb == "count") {
    return fmt::format(" {}", window_.paintCount());
  } else if (verb == "watch") {
    return fmt::format(" {}", CountPictures(name, Numbers(arguments, 1, 1)[0]));
  } else if (verb == "random") {
    const auto numbers = Numbers(whole, 2, 2);
    TapAtRandom(static_cast<int>(numbers[0]), static_cast<unsigned>(numbers[1]));
  } else {
    throw std::runtime_error("there is no such step");
  }
  return {};
}

void Driver::Pick(const std::string& file) {
  // The answer is queued and handed over by a later RunFrame, once a dialog is open. A relative
  // path is taken from the driver's working directory.
  dialog_.AnswerNext(file.empty() ? std::vector<std::string>{}
                                  : std::vector{std::filesystem::absolute(file).string()});
}

void Driver::Wait(std::string_view name) {
  if (name != kNotice) return Until([&] { return AnyShows(name); });
  // The line of an earlier failure may still be showing, and does not count.
  Until([&] { return notice_ && AnyShows(kNotice); });
  // Otherwise the next step would be refused for a notice that has been waited for.
  notice_.reset();
}

void Driver::Type(std::string_view text) {
  Until([&] { return engine_.screen().wantsText(); });
  engine_.screen().TextInput(text);
}

void Driver::Shoot(const std::string& file) {
  // Fades and glides end first. What plays never comes to rest, and is taken as it is.
  const double giveUp = Now() + 0.5;
  // Goes on until the paint count stays the same over one pause: with 10, 12 and 12 at successive
  // checks, the third ends the loop. The -1 makes sure of at least one pause, and each is longer
  // than three display frames, so a running animation has time to paint.
  for (int seen = -1; std::exchange(seen, window_.paintCount()) != window_.paintCount() && Now() < giveUp;) {
    Sleep(0.06);
  }
  const auto png = engine_.imageCodec().EncodePng(window_.Picture());
  const auto written = png ? WriteFile(std::filesystem::absolute(file), *png) : png.error();
  if (!written) throw std::runtime_error(written.error().message);
}

void Driver::Sleep(double seconds) {
  // Time that the script asks for doesn't count against the limit: with a limit of 120 s, a sleep
  // of 200 s doesn't run into it.
  stepDeadline_ += seconds;
  for (const double end = Now() + seconds; Now() < end;) NextFrame(end - Now());
}

int Driver::CountPictures(std::string_view name, double seconds) {
  Wait(name);
  const Handle<RawImage> image = FindNamed(engine_.root(), name).front()->Get<RawImage>();
  stepDeadline_ += seconds;
  SharedBitmap shown;
  int count = 0;
  for (const double end = Now() + seconds; Now() < end;) {
    const int painted = window_.paintCount();
    NextFrame(end - Now());
    if (window_.paintCount() == painted || !image->texture) continue;
    // Counts changes, and the first bitmap seen is one: A, A, B, A in successive paints makes 3.
    if (std::exchange(shown, image->texture->bitmap()) != image->texture->bitmap()) ++count;
  }
  return count;
}

void Driver::TapAtRandom(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> share(0, 1);
  for (Screen& screen = engine_.screen(); count > 0; --count) {
    // The braces take the two numbers from left to right, x first, so a seed gives the same points
    // again in the same build and window size.
    const Vec2 point = screen.size() * Vec2{share(random), share(random)};
    screen.PointerDown(point);
    screen.PointerUp(point);
    // RunFrame and not NextFrame: neither a notice nor the deadline stops the taps, and the end of
    // the app just ends them.
    if (!RunFrame(0.004)) break;
  }
}

bool Driver::RunFrame(double longestWait) {
  if (dialog_.Deliver()) engine_.Hurry();
  const bool running = window_.RunFrame(longestWait);
  // What random taps have set off may also fail after the last of them.
  if (SplitFirstWord(step_).first == "random") notice_.reset();
  return running;
}

// The checks come before the frame. Since Until asks its condition first, a step that is done by
// the same frame that raised a notice still ends; Run then meets the notice at the next step.
void Driver::NextFrame(double longestWait) {
  RefuseUnawaitedNotice();
  if (Now() > stepDeadline_) throw std::runtime_error(fmt::format("not done after {} s", stepLimitSeconds));
  if (!RunFrame(longestWait)) throw std::runtime_error("the app has ended");
}

void Driver::Until(const std::function<bool()>& condition) {
  while (!condition()) NextFrame();
}

void Driver::RefuseUnawaitedNotice() {
  // The step that waits for a notice may still lie ahead: with "tap Save" and then "wait Notice",
  // the notice can come up while the tap is under way. That works only once the next step has
  // arrived, since Peek doesn't wait for it.
  if (!notice_ || WaitsForNotice(step_) || WaitsForNotice(script_.Peek().value_or(""))) return;
  throw std::runtime_error("Notice says: " + *notice_);
}

bool Driver::AnyShows(std::string_view name) const {
  return std::ranges::any_of(FindNamed(engine_.root(), name), [](Object* object) { return Shows(*object); });
}

double Driver::Now() const { return engine_.clock().Now(); }

}  // namespace velmix
