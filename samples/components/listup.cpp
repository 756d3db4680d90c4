/*
 * Runs FFmpeg's listing options in the background and turns the output into one text object a
 * line. A click disables its own button, frees the others and replaces the listing under way.
 */
#include "samples/components/listup.h"

#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/ffmpeg_kit.h"

namespace velmix::Vantrel::Sample {

void Listup::Choose(const Handle<Button>& chosen, std::string option) {
  for (const auto& button : {EncodersButton, DecodersButton, FormatsButton, CodecsButton, ProtocolsButton}) {
    button->interactable = button != chosen;
  }
  // Without this, an earlier listing that finishes late would add its lines below the new ones.
  listing_.Stop();
  listing_ = StartRoutine(List(std::move(option)));
}

Routine Listup::List(std::string option) {
  object().DestroyChildren();
  auto probing = engine().InBackground(
      [&kit = kit_, option] { return kit.execute(option + " -hide_banner")->getOutput(); });
  const std::string output = co_await probing;
  for (const std::string_view line : Split(Trim(output), '\n'))
    LineTextPrefab(object()).Get<Text>()->text = line;
}

}  // namespace velmix::Vantrel::Sample
