#pragma once

#include "engine/scene/object.h"

// How the start scene is wired to advertising. With advertising switched off, none of it adds anything.

namespace velmix {

struct Services;

/// The ad manager, kept across scenes, and the place where its mid view waits.
void AddAdManager(Object& root, Services& services);

/// "chkInternet": a slim note at the top of a column, which the ad manager leaves showing if there is no
/// network.
void AddInternetNote(Object& column, Services& services);

/// A row of `column` that holds the start native view whenever the column is shown.
void AddStartNativePlace(Object& column, Services& services);

/// The one control that asks for an interstitial, through an item of the panel's grid.
void AddTipButton(Object& topBar, Object& panel, Services& services);

}  // namespace velmix
