#pragma once

#include "app/music/sound_choice.h"

namespace velmix {

/// The row "OwnSound", which leads back to the clip's own sound.
void AddOwnSoundRow(Object& list, SoundChoice& choice);

/// An item of the music list. "Listen" plays the track by itself, and "Use" downloads it and puts it under
/// the video. "InUse" shows once it is there.
Object& AddTrackRow(Object& list, SoundChoice& choice, const CatalogueSettings& catalogue);

}  // namespace velmix
