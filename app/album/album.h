#pragma once

namespace velmix {

class Object;
class pickVideo;
struct Services;

/// Gives the picker its album: the page "AlbumPage" with the list "Videos", the page "EmptyAlbum", and the
/// full-screen player.
void AddAlbum(Object& scene, pickVideo& picker, Services& services);

}  // namespace velmix
