#pragma once

namespace velmix {

struct Folders;

/// Removes what a run that was killed while it saved has left in the albums and the app data folder. Call it
/// at the start, once no other instance can be running.
void RemoveLeftovers(const Folders& folders);

}  // namespace velmix
