#pragma once
// The drawing backend behind the video families: OpenGL 3.3 (gl/) or nothing at all
// (null/). The families keep every resource's CPU side (pixels, queued quads, meshes);
// the backend owns only GPU objects, named by non-zero ids. Engine-internal.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/app.h"
#include "engine/types.h"

namespace engine::detail {

// One vertex of every draw. 2D: x, y on the virtual screen and z the queued depth
// (0..65535, 32767 the plane of the 2D perspective). 3D: world position.
// u, v in texels when the draw says so, else normalised. Colour bytes R, G, B, A.
struct Vertex {
  float x, y, z;
  float u, v;
  std::uint32_t rgba;
};
static_assert(sizeof(Vertex) == 24);

// The ARGB word of the game as the bytes R, G, B, A in memory.
inline std::uint32_t argbToRgba(Argb c) {
  return ((c >> 16) & 0xFFu) | (c & 0xFF00u) | ((c & 0xFFu) << 16) | (c & 0xFF000000u);
}

enum class Space { Screen2D, World3D };

// Everything scene.h lets the game switch, as the backend applies it at each draw.
struct RenderState {
  bool depthTest = false;
  bool depthWrite = false;
  bool alphaBlend = true;
  bool alphaTest = false;
  bool culling = false;
  int blend = 1;  // scene::Blend preset
  bool linear2D = false;
  bool linear3D = true;
  bool perspective = false;
  float vanishX = 160, vanishY = 120, strength = 0;
};

struct DrawParams {
  Space space = Space::Screen2D;
  unsigned texture = 0;       // 0: untextured (white)
  float texelW = 0, texelH = 0;  // texture size when u, v are in texels; 0: normalised
  bool linear = false;        // filter of this draw
  glm::mat4 viewProjection{1.0f};  // World3D only
  glm::vec4 tint{1.0f};
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual bool gpu() const = 0;

  virtual unsigned createTexture(int width, int height, const std::uint8_t* rgba) = 0;
  virtual void destroyTexture(unsigned texture) = 0;

  // Quad buffers: four vertices per quad, drawn as two triangles through a shared index list.
  virtual unsigned createQuadBuffer(int quadCapacity) = 0;
  virtual void uploadQuads(unsigned buffer, const Vertex* vertices, int quads) = 0;
  virtual void drawQuads(unsigned buffer, int quads, const RenderState& state, const DrawParams& params) = 0;
  // Quads drawn at once from memory (at most kImmediateQuads).
  virtual void drawImmediate(const Vertex* vertices, int quads, const RenderState& state, const DrawParams& params) = 0;
  // Triangle meshes (models): indices into the vertices.
  virtual unsigned createMesh(const Vertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount) = 0;
  virtual void drawMesh(unsigned mesh, const RenderState& state, const DrawParams& params) = 0;
  // Quad buffers and meshes.
  virtual void destroyBuffer(unsigned buffer) = 0;

  virtual unsigned createDepthBuffer(int width, int height) = 0;
  virtual void setDepthBuffer(unsigned depthBuffer) = 0;  // 0: the default one
  virtual void destroyDepthBuffer(unsigned depthBuffer) = 0;

  virtual void clear(unsigned flags, Argb colour, float depth, int stencil) = 0;
  virtual bool readPixels(std::vector<std::uint8_t>& rgba) = 0;
  // Shows the picture drawn since the last present. What the next frame starts from is
  // undefined until it is cleared (it may be the window's back buffer after a swap).
  virtual void present() = 0;
  // The window changed between full screen and windowed.
  virtual void windowResized() {}
};

inline constexpr int kImmediateQuads = 64;
inline constexpr int kBackBufferWidth = 640;
inline constexpr int kBackBufferHeight = 480;

// The backend chosen at start (never null between start and stop: the null backend
// stands in before start and after stop).
Renderer& renderer();
const RenderState& renderState();
// The virtual-screen scale (640/320, 480/240).
float virtualScaleX();
float virtualScaleY();

std::unique_ptr<Renderer> makeNullRenderer();
// Null when the GL context is not usable (the reason is logged).
std::unique_ptr<Renderer> makeGlRenderer();

// The window of the Window and Offscreen backends (gl/window.cpp).
bool openWindow(const AppSettings& settings);
// Why the last openWindow failed, where the start-up message should say so.
enum class WindowFailure { None, NoDisplay };
WindowFailure windowFailure();
void closeWindow();
bool windowOpen();
bool windowVisible();
// Whether the window's own framebuffer has a 24-bit depth and 8-bit stencil buffer
// (a shown window), so that a frame may be drawn straight into it.
bool windowHasDepthStencil();
void swapWindow();
// Size in pixels of the window's drawable area as it really is; called at each present.
void windowDrawableSize(int& width, int& height);
// The window has changed size (SDL said so): the next windowDrawableSize asks again.
void forgetWindowSize();
bool setWindowFullscreen(bool fullscreen);
// Takes the shown window off the screen while a message box stands (a full-screen window
// would cover the box and may hold the keyboard), and puts it back.
void hideWindowForBox();
void showWindowAfterBox();
// Message pump of the window (gl/window_events.cpp): false once the application stops.
bool pumpWindowEvents();
// A new window starts with the focus.
void resetPumpState();

}  // namespace engine::detail
