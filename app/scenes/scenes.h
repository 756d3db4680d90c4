#pragma once

namespace velmix {

class Engine;
class Object;
struct Services;

/// Gives the engine every scene, under its build index.
void AddScenes(Engine& engine, Services& services);

void BuildStartScene(Object& root, Services& services);
void BuildVideoScene(Object& scene, Services& services);
void BuildPhotoScene(Object& scene, Services& services);
/// The photo editor's second layout, with the ungraded photo beside the preview.
void BuildComparePhotoScene(Object& scene, Services& services);
/// The authoring tool that `--pack-upload` opens.
void BuildUploadScene(Object& root, Services& services);

}  // namespace velmix
