#pragma once

#include "engine/scene/object.h"

// How the start scene is wired to advertising. With advertising switched off, none of it adds anything.

namespace velmix {

class Button;
struct Services;

/// The ad manager, kept across scenes, and the place where its mid view waits.
void AddAdManager(Object& root, Services& services);

/// "chkInternet": a slim note for a column, which the ad manager leaves showing if there is no network.
void AddInternetNote(Object& column, Services& services);

/// A row of `column` that holds the start native view whenever the column is shown.
void AddStartNativePlace(Object& column, Services& services);

/// Plays the rewarded advertisement, and runs `onEarned` if it is watched to its end.
void OfferReward(Button& button, std::function<void()> onEarned);

}  // namespace velmix
