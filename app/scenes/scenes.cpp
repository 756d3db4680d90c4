/*
 * Registers the scenes with the engine from a single table, so that an index, a name and a build
 * function stay together. Nothing is built here: the engine gets a function to call with the
 * scene's root.
 */
#include "app/scenes/scenes.h"

#include "common/scene_indexes.h"
#include "engine/engine.h"

namespace velmix {
namespace {

struct Scene {
  SceneIndex index;
  std::string_view name;
  void (*build)(Object& root, Services& services);
};

constexpr Scene kScenes[] = {
    {kStartScene, kStartSceneName, BuildStartScene},
    {kVideoScene, "videoScene", BuildVideoScene},
    {kPhotoScene, "photoScene", BuildPhotoScene},
    {kSecondPhotoScene, "comparePhotoScene", BuildComparePhotoScene},
    {kUploadScene, "uploadScene", BuildUploadScene},
};

}  // namespace

void AddScenes(Engine& engine, Services& services) {
  for (const Scene& scene : kScenes) {
    // Both captures are references. The scene lies in the constant table, and the services have to
    // outlive the engine.
    engine.AddScene(scene.index, std::string(scene.name), [&](Object& root) { scene.build(root, services); });
  }
}

}  // namespace velmix
