// Scene control and the render states. The states are kept here and applied by the
// backend at each draw; 2D drawing (batches, immediate quads, rectangles, fonts, sheets)
// ignores the depth states: it is laid over the picture in the order it is drawn.
#include "engine/scene.h"

#include "engine/core/handle_table.h"
#include "engine/core/internal.h"
#include "engine/video/record_hooks.h"
#include "engine/video/video_families.h"

namespace engine {
namespace detail {
namespace {

// Holds the one backend and the one set of render states that the drawing code reads. Starting
// resets the states and then installs either the null backend or a GL one on a freshly opened
// window; stopping releases the resources, the backend and the window in that order. The scene
// setters change only the stored states, which travel to the backend with each draw, and report to
// the recorder. Depth buffers live in a handle table of their own.
struct Video {
  std::unique_ptr<Renderer> backend = makeNullRenderer();
  RenderState state;
  bool started = false;
  float scaleX = 2.0f, scaleY = 2.0f;
};

Video& video() {
  static Video v;
  return v;
}

struct DepthBuffer {
  unsigned id = 0;
};
HandleTable<DepthBuffer>& depthBuffers() {
  static HandleTable<DepthBuffer> t;
  return t;
}

}  // namespace

Renderer& renderer() { return *video().backend; }
const RenderState& renderState() { return video().state; }
float virtualScaleX() { return video().scaleX; }
float virtualScaleY() { return video().scaleY; }

bool startVideo(const AppSettings& settings) {
  Video& v = video();
  // Started again without a stop: the old backend's objects go with their own context.
  if (v.started) stopVideo();
  // A virtual width of 320 gives 640 / 320 = 2, and 640 gives 1. Zero or a negative size falls
  // back to 2, which also avoids a division by zero.
  v.scaleX = settings.virtualWidth > 0 ? float(kBackBufferWidth) / float(settings.virtualWidth) : 2.0f;
  v.scaleY = settings.virtualHeight > 0 ? float(kBackBufferHeight) / float(settings.virtualHeight) : 2.0f;
  resetSceneState();
  if (settings.video == VideoBackend::Null) {
    v.backend = makeNullRenderer();
    v.started = true;
    return true;
  }
  // The window comes before the renderer, which needs its GL context. If the renderer then fails,
  // the window is closed again and the null backend stays in place.
  if (!openWindow(settings)) return false;
  std::unique_ptr<Renderer> gl = makeGlRenderer();
  if (!gl) {
    closeWindow();
    return false;
  }
  v.backend = std::move(gl);
  v.started = true;
  return true;
}

void stopVideo() {
  Video& v = video();
  // Must run while the old backend is still installed, because the release functions destroy their
  // objects through renderer().
  releaseAllResources();
  // This assignment destroys the old backend, and does so before its window is closed.
  v.backend = makeNullRenderer();
  closeWindow();
  v.started = false;
  record::detail::reset();
}

void releaseAllResources() {
  // Sprites, fonts, models and sheets hold texture references: release them first.
  releaseAllFonts();
  releaseAllSheets();
  releaseAllSprites();
  releaseAllSprites3D();
  releaseAllModels();
  releaseAllTextures();
  releaseAllDepthBuffers();
}

void releaseAllDepthBuffers() {
  depthBuffers().forEach([](Handle, DepthBuffer& d) { renderer().destroyDepthBuffer(d.id); });
  depthBuffers().clear();
  // Returns the backend to its default depth buffer, so that it does not keep using one just
  // destroyed.
  renderer().setDepthBuffer(0);
}

void resetSceneState() { video().state = RenderState{}; }

}  // namespace detail

namespace scene {
using detail::video;

void clear(unsigned flags, Argb colour, float depth, int stencil) {
  if (auto* call = record::detail::add(record::Kind::Clear)) {
    call->value = int(flags);
    call->colour = colour;
  }
  detail::renderer().clear(flags, colour, depth, stencil);
}

bool begin() { return video().started; }
void end() {}

namespace {
// Maps a state to its flag in the shared RenderState, so setting and reading use the same field. A
// value outside the enum gives null, which setState ignores and state reports as false.
bool* stateField(State s) {
  detail::RenderState& st = video().state;
  switch (s) {
    case State::DepthTest: return &st.depthTest;
    case State::DepthWrite: return &st.depthWrite;
    case State::AlphaBlend: return &st.alphaBlend;
    case State::AlphaTest: return &st.alphaTest;
    case State::Culling: return &st.culling;
  }
  return nullptr;
}
}  // namespace

void setState(State s, bool on) {
  bool* field = stateField(s);
  // Setting a state to the value it already has stops here, so the recorder lists real changes
  // only.
  if (!field || *field == on) return;
  *field = on;
  if (auto* call = record::detail::add(record::Kind::State)) {
    call->value = int(s);
    call->on = on;
  }
}

bool state(State s) {
  bool* field = stateField(s);
  return field && *field;
}

void setBlend(int preset) {
  // A preset outside the range is ignored and the current one stays in force.
  if (preset < kBlendOpaque || preset > kBlendInvert) return;
  if (video().state.blend == preset) return;
  video().state.blend = preset;
  if (auto* call = record::detail::add(record::Kind::Blend)) call->value = preset;
}

int blend() { return video().state.blend; }

namespace {
void setFilter(bool twoD, Filter filter) {
  bool linear = filter == Filter::Linear;
  // A reference, so the assignment below changes the stored state itself. The 2D and 3D filters
  // are independent of each other.
  bool& field = twoD ? video().state.linear2D : video().state.linear3D;
  if (field == linear) return;
  field = linear;
  if (auto* call = record::detail::add(record::Kind::Filter)) {
    call->value = linear ? 1 : 0;
    call->on = twoD;
  }
}
}  // namespace

void setFilter2D(Filter filter) { setFilter(true, filter); }
void setFilter3D(Filter filter) { setFilter(false, filter); }

void setPerspective2D(bool on, float vanishX, float vanishY, float strength) {
  detail::RenderState& st = video().state;
  st.perspective = on;
  st.vanishX = vanishX;
  st.vanishY = vanishY;
  st.strength = strength;
  // Recorded on each call, even when the values are the same as before, unlike the other setters.
  if (auto* call = record::detail::add(record::Kind::Perspective)) {
    call->on = on;
    // The rectangle is only a carrier here: x and y hold the vanishing point and w the strength.
    call->quads.push_back(record::Quad{Rect{vanishX, vanishY, strength, 0}});
  }
}

Handle createDepthBuffer(int width, int height) {
  // Sizes from 1 to 8192 are accepted on each side; others never reach the backend.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return kNone;
  unsigned id = detail::renderer().createDepthBuffer(width, height);
  if (id == 0) return kNone;
  return detail::depthBuffers().add(std::make_unique<detail::DepthBuffer>(detail::DepthBuffer{id}));
}

void setDepthBuffer(Handle depthBuffer) {
  // A handle that is not in the table leaves the depth buffer in use as it was.
  if (auto* d = detail::depthBuffers().get(depthBuffer)) detail::renderer().setDepthBuffer(d->id);
}

void releaseDepthBuffer(Handle depthBuffer) {
  auto d = detail::depthBuffers().take(depthBuffer);
  if (!d) return;
  detail::renderer().destroyDepthBuffer(d->id);
}

void fillRect(float x, float y, float w, float h, Argb colour) {
  detail::Vertex quad[4];
  const Rect dst{x, y, w, h};
  // Without a texture the source rectangle has no visible effect, so a unit one serves.
  detail::buildQuad2D(quad, dst, 32767.0f, Rect{0, 0, 1, 1}, colour, 0);
  if (auto* call = record::detail::add(record::Kind::FillRect)) {
    call->colour = colour;
    call->quads.push_back(record::Quad{dst, 32767.0f, Rect{}, colour, 0});
  }
  detail::drawImmediate2D(quad, 1, kNone);
}

bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!detail::renderer().readPixels(rgba)) return false;
  // The size is the fixed back buffer's, not the window's, and is written only when the read
  // succeeded.
  width = detail::kBackBufferWidth;
  height = detail::kBackBufferHeight;
  return true;
}

}  // namespace scene
}  // namespace engine
