/*
 * Stands in for a renderer factory: it logs a message and returns null.
 */
#include "engine/app.h"
#include "engine/renderer.h"
namespace engine::detail {
std::unique_ptr<Renderer> makeGlRenderer() {
  log("video: the OpenGL renderer is not built yet");
  return nullptr;
}
}  // namespace engine::detail
