// The OpenGL 3.3 core backend. A frame is drawn into a 640x480 framebuffer object, and
// present copies it into the window, scaled to fit with black bars, so the picture keeps
// its 4:3 shape and every GPU object survives a change of screen mode. When a shown
// window is exactly 640x480 the copy would be a waste: the frame is drawn straight into
// the window instead (its depth-stencil buffer standing in for the engine's one), which
// looks the same and costs a clear and a copy less. The choice is made at each present,
// for the next frame, from the window's real size.
//
// A pixel costs real CPU under a software rasteriser, so each draw is looked at for what
// its fragments' alpha can be (the texture's, the vertices', the tint's): a draw whose
// every fragment is opaque needs no alpha blending and cannot be cut out by the alpha
// test, and a draw whose every fragment is fully transparent changes nothing and is not
// drawn at all. The pictures are the same, bit for bit.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log.h"
#include "engine/video/gl/gl_program.h"
#include "engine/video/renderer.h"
#include "engine/scene.h"

namespace engine::detail {
namespace {

constexpr int kMaxQuadsPerDraw = 65536;

// The least and the greatest vertex alpha of what a buffer holds.
struct AlphaSpan {
  std::uint8_t least = 255, most = 0;
};

AlphaSpan alphaSpan(const Vertex* vertices, std::size_t count) {
  AlphaSpan span;
  for (std::size_t i = 0; i < count; ++i) {
    const auto a = std::uint8_t(vertices[i].rgba >> 24);
    span.least = std::min(span.least, a);
    span.most = std::max(span.most, a);
  }
  return span;
}

struct Buffer {
  GLuint vao = 0, vbo = 0, ebo = 0;  // ebo only for meshes (quads share one)
  GLsizei indexCount = 0;
  int quadCapacity = 0;  // quad buffers: the size of the store, made once
  Vertex* mapped = nullptr;  // quad buffers written in place (see streamInPlace_)
  AlphaSpan alpha;
  // Quad buffers: the least and greatest u, v of each quad uploaded, and whether the texels
  // they sample are opaque, as last found for a texture and filter.
  std::vector<float> uvBounds;
  int uploads = 0;
  int checkedUpload = -1;
  GLuint checkedTexture = 0;
  bool checkedLinear = false, checkedOpaque = false;
  bool live = false;
};

// What the uniforms of one program hold, so that unchanged values cost nothing.
struct Uniforms {
  int space = -1, textured = -1;
  float perspective[4] = {-1, 0, 0, 0};
  float uvScale[2] = {-1, -1};
  float tint[4] = {-1, -1, -1, -1};
};

// What has been told to GL, so that unchanged states cost nothing.
struct Applied {
  int depthTest = -1, depthWrite = -1, blend = -1, blendPreset = -1, culling = -1;
  GLuint program = 0, texture = 0, sampler = 0, vao = 0;
};

void setupVertexLayout() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, rgba)));
}

class GlRenderer final : public Renderer {
 public:
  bool init();
  ~GlRenderer() override;
  bool gpu() const override { return true; }

  unsigned createTexture(int width, int height, const std::uint8_t* rgba) override;
  void destroyTexture(unsigned texture) override;
  unsigned createQuadBuffer(int quadCapacity) override;
  void uploadQuads(unsigned buffer, const Vertex* vertices, int quads) override;
  void drawQuads(unsigned buffer, int quads, const RenderState& state, const DrawParams& params) override;
  void drawImmediate(const Vertex* vertices, int quads, const RenderState& state, const DrawParams& params) override;
  unsigned createMesh(const Vertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount) override;
  void drawMesh(unsigned mesh, const RenderState& state, const DrawParams& params) override;
  void destroyBuffer(unsigned buffer) override;
  unsigned createDepthBuffer(int width, int height) override;
  void setDepthBuffer(unsigned depthBuffer) override;
  void destroyDepthBuffer(unsigned depthBuffer) override;
  void clear(unsigned flags, Argb colour, float depth, int stencil) override;
  bool readPixels(std::vector<std::uint8_t>& rgba) override;
  void present() override;
  void windowResized() override;

 private:
  // The framebuffer this frame is drawn into: the window's (0) or ours.
  GLuint target() const { return direct_ ? 0 : framebuffer_; }
  void bindTarget() { glBindFramebuffer(GL_FRAMEBUFFER, target()); }
  // Whether the next frame may go straight into the window: a shown window with its own
  // depth-stencil buffer, 640x480, and one depth buffer in use (the window has only one).
  bool directPossible(int windowW, int windowH) const;
  // Moves a frame begun in the window into the framebuffer object, depth included.
  void leaveWindow();
  void copyScaled(int windowW, int windowH);
  Buffer* buffer(unsigned id) {
    if (id == 0 || id > buffers_.size() || !buffers_[id - 1].live) return nullptr;
    return &buffers_[id - 1];
  }
  unsigned addBuffer(const Buffer& b);
  // Applies the states of a draw whose vertices' alpha lies in `alpha`; false when the
  // draw would change no pixel and no depth, and so need not be made.
  // `texelsOpaque`: the texels the draw samples are opaque, the texture's others aside.
  bool prepare(const RenderState& state, const DrawParams& params, AlphaSpan alpha, bool texelsOpaque = false);
  // Whether every texel the quads of `b` sample from the draw's texture has alpha 255.
  bool quadTexelsOpaque(Buffer& b, const DrawParams& params);
  // A store of `quads` quads for the bound vertex buffer: mapped for good where uploads
  // are written in place, else for glBufferSubData.
  Vertex* makeQuadStore(int quads);
  bool textureOpaque(GLuint texture) const {
    return texture < opaqueTextures_.size() && opaqueTextures_[texture];
  }
  void bindVao(GLuint vao) {
    if (applied_.vao != vao) glBindVertexArray(vao);
    applied_.vao = vao;
  }
  void enable(GLenum cap, bool on, int& cache) {
    if (cache == int(on)) return;
    cache = int(on);
    on ? glEnable(cap) : glDisable(cap);
  }

  gl::Program programs_[2];  // without and with the alpha test
  Uniforms uniforms_[2];
  GLuint framebuffer_ = 0, colour_ = 0, defaultDepth_ = 0;
  GLuint quadIndices_ = 0;
  GLuint samplers_[4] = {};  // point/linear x clamp/repeat
  GLuint immediateVao_ = 0, immediateVbo_ = 0;
  Vertex* immediateMapped_ = nullptr;
  // Mesa's software rasterisers have read the vertices of a draw by the time the draw call
  // returns, so the next upload may overwrite them: quad stores are mapped once, for good,
  // and an upload is a copy into memory. Every other upload into a buffer costs these
  // drivers a heap allocation (the transfer of glBufferSubData, the new store of
  // glBufferData). Other drivers, which read later, get glBufferSubData.
  bool streamInPlace_ = false;
  std::vector<Buffer> buffers_;
  std::vector<unsigned> freeBuffers_;
  std::vector<bool> opaqueTextures_;  // by texture id: every texel has alpha 255
  // Textures with some texel below alpha 255 (sheets of pictures and sprites): how many
  // such texels lie above and to the left of each texel corner, (width + 1) x (height + 1),
  // so that any rectangle of texels is checked in four reads.
  struct SeeThrough {
    int width = 0, height = 0;
    std::vector<std::uint32_t> sums;
  };
  std::unordered_map<GLuint, SeeThrough> seeThrough_;
  Applied applied_;
  // Whether a draw may have written depth since the depth buffer was last cleared.
  bool depthWritten_ = true;
  float clearedDepth_ = 1.0f;
  float virtualW_ = 320, virtualH_ = 240;
  bool direct_ = false;
  GLuint attachedDepth_ = 0;  // the depth buffer set by the game (0: ours)
  int depthBuffers_ = 0;      // live depth buffers made by the game
};

bool GlRenderer::init() {
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
    log("video: OpenGL 3.3 is needed, the driver offers %d.%d", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return false;
  }
  log("video: %s, %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  if (!gl::buildProgram(programs_[0], false) || !gl::buildProgram(programs_[1], true)) return false;
  virtualW_ = float(kBackBufferWidth) / virtualScaleX();
  virtualH_ = float(kBackBufferHeight) / virtualScaleY();

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kBackBufferWidth, kBackBufferHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &defaultDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, defaultDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kBackBufferWidth, kBackBufferHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, defaultDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log("video: the 640x480 frame buffer cannot be made");
    return false;
  }
  glViewport(0, 0, kBackBufferWidth, kBackBufferHeight);

  // One index list serves every quad buffer: two triangles per four vertices.
  std::vector<std::uint32_t> indices(std::size_t(kMaxQuadsPerDraw) * 6);
  for (std::uint32_t q = 0; q < std::uint32_t(kMaxQuadsPerDraw); ++q) {
    std::uint32_t* i = &indices[q * 6];
    i[0] = q * 4, i[1] = q * 4 + 1, i[2] = q * 4 + 2, i[3] = q * 4, i[4] = q * 4 + 2, i[5] = q * 4 + 3;
  }
  glGenBuffers(1, &quadIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);

  glGenSamplers(4, samplers_);
  for (int i = 0; i < 4; ++i) {
    const GLint filter = (i & 1) ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = (i & 2) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
  }

  {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
    // Mesa's GL thread would run the draws later, on a thread of its own.
    const char* thread = std::getenv("mesa_glthread");
    const bool glThread = thread && (thread[0] == 't' || thread[0] == '1' || thread[0] == 'y');
    streamInPlace_ = software && !glThread && epoxy_has_gl_extension("GL_ARB_buffer_storage");
  }
  glGenVertexArrays(1, &immediateVao_);
  glBindVertexArray(immediateVao_);
  glGenBuffers(1, &immediateVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, immediateVbo_);
  immediateMapped_ = makeQuadStore(kImmediateQuads);
  setupVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBindVertexArray(0);
  applied_.vao = 0;

  for (const gl::Program& program : programs_) {
    glUseProgram(program.id);
    glUniform1i(program.sampler, 0);
    glUniform2f(program.virtualSize, virtualW_, virtualH_);
  }
  applied_.program = programs_[1].id;
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // clockwise triangles face the viewer, as the .x meshes are wound
  glDisable(GL_STENCIL_TEST);
  glDepthFunc(GL_LEQUAL);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  int w = kBackBufferWidth, h = kBackBufferHeight;
  windowDrawableSize(w, h);
  direct_ = directPossible(w, h);
  bindTarget();
  if (GLenum error = glGetError(); error != GL_NO_ERROR) {
    log("video: OpenGL error 0x%x while starting", error);
    return false;
  }
  return true;
}

bool GlRenderer::directPossible(int windowW, int windowH) const {
  if (!windowVisible() || !windowHasDepthStencil()) return false;
  if (windowW != kBackBufferWidth || windowH != kBackBufferHeight) return false;
  return depthBuffers_ == 0 ? attachedDepth_ == 0 : (depthBuffers_ == 1 && attachedDepth_ != 0);
}

void GlRenderer::leaveWindow() {
  // The depth buffer the frame has used so far is still attached to ours.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, kBackBufferWidth, kBackBufferHeight, 0, 0, kBackBufferWidth, kBackBufferHeight,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  if (GLenum error = glGetError(); error != GL_NO_ERROR)
    log("video: OpenGL error 0x%x moving the frame out of the window", error);
  direct_ = false;
  bindTarget();
}

GlRenderer::~GlRenderer() {
  for (Buffer& b : buffers_) {
    if (!b.live) continue;
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
  }
  if (immediateVao_) glDeleteVertexArrays(1, &immediateVao_);
  if (immediateVbo_) glDeleteBuffers(1, &immediateVbo_);
  if (quadIndices_) glDeleteBuffers(1, &quadIndices_);
  glDeleteSamplers(4, samplers_);
  if (defaultDepth_) glDeleteRenderbuffers(1, &defaultDepth_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  for (const gl::Program& program : programs_)
    if (program.id) glDeleteProgram(program.id);
}

unsigned GlRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glBindTexture(GL_TEXTURE_2D, applied_.texture);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &id);
    return 0;
  }
  bool opaque = rgba != nullptr;
  const std::size_t texels = std::size_t(width) * std::size_t(height);
  for (std::size_t i = 0; opaque && i < texels; ++i) opaque = rgba[i * 4 + 3] == 255;
  if (opaqueTextures_.size() <= id) opaqueTextures_.resize(id + 1, false);
  opaqueTextures_[id] = opaque;
  if (!opaque && rgba) {
    SeeThrough& t = seeThrough_[id];
    t.width = width, t.height = height;
    const std::size_t stride = std::size_t(width) + 1;
    t.sums.assign(stride * (std::size_t(height) + 1), 0);
    for (int y = 0; y < height; ++y) {
      std::uint32_t row = 0;
      for (int x = 0; x < width; ++x) {
        row += rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3] != 255 ? 1 : 0;
        t.sums[(std::size_t(y) + 1) * stride + std::size_t(x) + 1] = t.sums[std::size_t(y) * stride + std::size_t(x) + 1] + row;
      }
    }
  }
  return id;
}

void GlRenderer::destroyTexture(unsigned texture) {
  if (texture == 0) return;
  if (applied_.texture == texture) applied_.texture = 0;
  if (texture < opaqueTextures_.size()) opaqueTextures_[texture] = false;
  seeThrough_.erase(texture);
  GLuint id = texture;
  glDeleteTextures(1, &id);
}

Vertex* GlRenderer::makeQuadStore(int quads) {
  const auto size = GLsizeiptr(std::size_t(quads) * 4 * sizeof(Vertex));
  if (!streamInPlace_) {
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STREAM_DRAW);
    return nullptr;
  }
  constexpr GLbitfield kMap = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
  // Dynamic as well: a store that cannot be mapped still takes glBufferSubData.
  glBufferStorage(GL_ARRAY_BUFFER, size, nullptr, kMap | GL_DYNAMIC_STORAGE_BIT);
  if (void* p = glMapBufferRange(GL_ARRAY_BUFFER, 0, size, kMap)) return static_cast<Vertex*>(p);
  log("video: a vertex buffer cannot be mapped; its uploads go through glBufferSubData");
  return nullptr;
}

unsigned GlRenderer::addBuffer(const Buffer& b) {
  if (!freeBuffers_.empty()) {
    const unsigned id = freeBuffers_.back();
    freeBuffers_.pop_back();
    buffers_[id - 1] = b;
    return id;
  }
  buffers_.push_back(b);
  return unsigned(buffers_.size());
}

unsigned GlRenderer::createQuadBuffer(int quadCapacity) {
  Buffer b;
  b.live = true;
  b.quadCapacity = std::max(quadCapacity, 1);
  glGenVertexArrays(1, &b.vao);
  glBindVertexArray(b.vao);
  glGenBuffers(1, &b.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  b.mapped = makeQuadStore(b.quadCapacity);
  setupVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBindVertexArray(applied_.vao);
  return addBuffer(b);
}

void GlRenderer::uploadQuads(unsigned id, const Vertex* vertices, int quads) {
  Buffer* b = buffer(id);
  if (!b || b->ebo || quads <= 0) return;
  quads = std::min(quads, b->quadCapacity);
  const std::size_t bytes = std::size_t(quads) * 4 * sizeof(Vertex);
  // Into the store made at creation, never a new one.
  if (b->mapped) {
    std::memcpy(b->mapped, vertices, bytes);
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, b->vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices);
  }
  b->alpha = alphaSpan(vertices, std::size_t(quads) * 4);
  ++b->uploads;
  // Only quads that may be opaque are looked at when drawn.
  b->uvBounds.clear();
  if (b->alpha.least != 255) return;
  b->uvBounds.reserve(std::size_t(b->quadCapacity) * 4);
  for (int q = 0; q < quads; ++q) {
    const Vertex* v = vertices + std::size_t(q) * 4;
    float bounds[4] = {v[0].u, v[0].v, v[0].u, v[0].v};
    for (int i = 1; i < 4; ++i) {
      bounds[0] = std::min(bounds[0], v[i].u), bounds[1] = std::min(bounds[1], v[i].v);
      bounds[2] = std::max(bounds[2], v[i].u), bounds[3] = std::max(bounds[3], v[i].v);
    }
    b->uvBounds.insert(b->uvBounds.end(), bounds, bounds + 4);
  }
}

bool GlRenderer::quadTexelsOpaque(Buffer& b, const DrawParams& params) {
  if (b.uvBounds.empty() || !params.texture) return false;
  if (b.checkedUpload == b.uploads && b.checkedTexture == params.texture && b.checkedLinear == params.linear)
    return b.checkedOpaque;
  b.checkedUpload = b.uploads, b.checkedTexture = params.texture, b.checkedLinear = params.linear;
  b.checkedOpaque = false;
  const auto found = seeThrough_.find(params.texture);
  if (found == seeThrough_.end()) return false;
  const SeeThrough& t = found->second;
  // u, v in texels, or normalised.
  const float scaleU = params.texelW > 0 ? 1.0f : float(t.width), scaleV = params.texelH > 0 ? 1.0f : float(t.height);
  // A linear filter also reads the texel beside the edge; clamping to the edge reads the
  // edge's own texels, which the rectangle holds.
  const int margin = params.linear ? 1 : 0;
  const std::size_t stride = std::size_t(t.width) + 1;
  for (std::size_t i = 0; i < b.uvBounds.size(); i += 4) {
    const float u0 = b.uvBounds[i] * scaleU, v0 = b.uvBounds[i + 1] * scaleV;
    const float u1 = b.uvBounds[i + 2] * scaleU, v1 = b.uvBounds[i + 3] * scaleV;
    // Repeated addressing would wrap: such quads are not looked into.
    if (!(u0 >= 0 && v0 >= 0 && u1 <= float(t.width) && v1 <= float(t.height))) return false;
    const auto x0 = std::size_t(std::max(int(std::floor(u0)) - margin, 0));
    const auto y0 = std::size_t(std::max(int(std::floor(v0)) - margin, 0));
    const auto x1 = std::size_t(std::min(int(std::ceil(u1)) + margin, t.width));
    const auto y1 = std::size_t(std::min(int(std::ceil(v1)) + margin, t.height));
    if (x1 <= x0 || y1 <= y0) continue;
    const std::uint32_t seeThrough = t.sums[y1 * stride + x1] - t.sums[y0 * stride + x1] - t.sums[y1 * stride + x0] +
                                     t.sums[y0 * stride + x0];
    if (seeThrough != 0) return false;
  }
  b.checkedOpaque = true;
  return true;
}

bool GlRenderer::prepare(const RenderState& state, const DrawParams& params, AlphaSpan alpha, bool texelsOpaque) {
  const bool threeD = params.space == Space::World3D;
  const bool depthTest = threeD && state.depthTest;
  // GL writes depth only where the depth test is on.
  const bool writesDepth = depthTest && state.depthWrite;
  // The fragment's alpha is the product of the vertex colour's, the tint's and the texel's.
  const bool opaque = alpha.least == 255 && params.tint.a >= 1.0f &&
                      (!params.texture || texelsOpaque || textureOpaque(params.texture));
  const bool transparent = alpha.most == 0 || params.tint.a <= 0.0f;
  const bool blendRequested = state.alphaBlend && state.blend != scene::kBlendOpaque;
  // Alpha and additive blending add nothing of a fragment whose alpha is 0, and the alpha
  // test discards it.
  const bool weighsByAlpha = blendRequested && (state.blend == scene::kBlendAlpha || state.blend == scene::kBlendAdd);
  if (transparent && (state.alphaTest || (weighsByAlpha && !writesDepth))) return false;

  enable(GL_DEPTH_TEST, depthTest, applied_.depthTest);
  const int depthWrite = threeD && state.depthWrite ? 1 : 0;
  if (applied_.depthWrite != depthWrite) {
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    applied_.depthWrite = depthWrite;
  }
  if (writesDepth) depthWritten_ = true;
  enable(GL_CULL_FACE, threeD && state.culling, applied_.culling);
  // An opaque fragment blended by its alpha is the fragment itself.
  const bool blending = blendRequested && !(opaque && state.blend == scene::kBlendAlpha);
  enable(GL_BLEND, blending, applied_.blend);
  if (blending && applied_.blendPreset != state.blend) {
    applied_.blendPreset = state.blend;
    switch (state.blend) {
      case scene::kBlendAlpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
      case scene::kBlendAdd: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
      case scene::kBlendMultiply: glBlendFunc(GL_ZERO, GL_SRC_COLOR); break;
      case scene::kBlendInvert: glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO); break;
      default: break;
    }
  }
  // An opaque fragment passes the alpha test.
  const int which = state.alphaTest && !opaque ? 1 : 0;
  const gl::Program& program = programs_[which];
  Uniforms& applied = uniforms_[which];
  if (applied_.program != program.id) {
    glUseProgram(program.id);
    applied_.program = program.id;
  }
  const int space = threeD ? 1 : 0;
  if (applied.space != space) {
    glUniform1i(program.space, space);
    applied.space = space;
  }
  if (threeD) glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(params.viewProjection));
  const float perspective[4] = {(!threeD && state.perspective) ? 1.0f : 0.0f, state.vanishX, state.vanishY,
                                state.strength};
  if (std::memcmp(perspective, applied.perspective, sizeof perspective) != 0) {
    glUniform4fv(program.perspective, 1, perspective);
    std::memcpy(applied.perspective, perspective, sizeof perspective);
  }
  const float uvScale[2] = {params.texelW > 0 ? 1.0f / params.texelW : 1.0f,
                            params.texelH > 0 ? 1.0f / params.texelH : 1.0f};
  if (std::memcmp(uvScale, applied.uvScale, sizeof uvScale) != 0) {
    glUniform2fv(program.uvScale, 1, uvScale);
    std::memcpy(applied.uvScale, uvScale, sizeof uvScale);
  }
  const float tint[4] = {params.tint.r, params.tint.g, params.tint.b, params.tint.a};
  if (std::memcmp(tint, applied.tint, sizeof tint) != 0) {
    glUniform4fv(program.tint, 1, tint);
    std::memcpy(applied.tint, tint, sizeof tint);
  }
  const int textured = params.texture ? 1 : 0;
  if (applied.textured != textured) {
    glUniform1i(program.textured, textured);
    applied.textured = textured;
  }
  if (params.texture && applied_.texture != params.texture) {
    glBindTexture(GL_TEXTURE_2D, params.texture);
    applied_.texture = params.texture;
  }
  const GLuint sampler = samplers_[(params.linear ? 1 : 0) | (threeD && params.texelW == 0 ? 2 : 0)];
  if (applied_.sampler != sampler) {
    glBindSampler(0, sampler);
    applied_.sampler = sampler;
  }
  return true;
}

void GlRenderer::drawQuads(unsigned id, int quads, const RenderState& state, const DrawParams& params) {
  Buffer* b = buffer(id);
  if (!b || b->ebo || quads <= 0) return;
  // Only worth looking into where blending or the alpha test would be left out.
  const bool mayLeaveOut = (state.alphaBlend && state.blend == scene::kBlendAlpha) || state.alphaTest;
  const bool texelsOpaque = mayLeaveOut && b->alpha.least == 255 && params.tint.a >= 1.0f &&
                            !textureOpaque(params.texture) && quadTexelsOpaque(*b, params);
  if (!prepare(state, params, b->alpha, texelsOpaque)) return;
  bindVao(b->vao);
  quads = std::min({quads, b->quadCapacity, kMaxQuadsPerDraw});
  glDrawElements(GL_TRIANGLES, GLsizei(quads) * 6, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::drawImmediate(const Vertex* vertices, int quads, const RenderState& state, const DrawParams& params) {
  quads = std::min(quads, kImmediateQuads);
  if (quads <= 0) return;
  if (!prepare(state, params, alphaSpan(vertices, std::size_t(quads) * 4))) return;
  bindVao(immediateVao_);
  // Into the store made at start, as uploadQuads does.
  const std::size_t bytes = std::size_t(quads) * 4 * sizeof(Vertex);
  if (immediateMapped_) {
    std::memcpy(immediateMapped_, vertices, bytes);
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, immediateVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices);
  }
  glDrawElements(GL_TRIANGLES, GLsizei(quads) * 6, GL_UNSIGNED_INT, nullptr);
}

unsigned GlRenderer::createMesh(const Vertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return 0;
  Buffer b;
  b.live = true;
  b.indexCount = indexCount;
  b.alpha = alphaSpan(vertices, std::size_t(vertexCount));
  glGenVertexArrays(1, &b.vao);
  glBindVertexArray(b.vao);
  glGenBuffers(1, &b.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(vertexCount) * sizeof(Vertex)), vertices, GL_STATIC_DRAW);
  setupVertexLayout();
  glGenBuffers(1, &b.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(std::size_t(indexCount) * sizeof(std::uint32_t)), indices,
               GL_STATIC_DRAW);
  glBindVertexArray(applied_.vao);
  return addBuffer(b);
}

void GlRenderer::drawMesh(unsigned id, const RenderState& state, const DrawParams& params) {
  Buffer* b = buffer(id);
  if (!b || !b->ebo) return;
  if (!prepare(state, params, b->alpha)) return;
  bindVao(b->vao);
  glDrawElements(GL_TRIANGLES, b->indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::destroyBuffer(unsigned id) {
  Buffer* b = buffer(id);
  if (!b) return;
  if (applied_.vao == b->vao) bindVao(0);
  glDeleteVertexArrays(1, &b->vao);
  glDeleteBuffers(1, &b->vbo);
  if (b->ebo) glDeleteBuffers(1, &b->ebo);
  *b = Buffer{};
  freeBuffers_.push_back(id);
}

unsigned GlRenderer::createDepthBuffer(int width, int height) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  // Only a 640x480 buffer can be stood in for by the window's; any other keeps every
  // later frame in the framebuffer object.
  depthBuffers_ += (width == kBackBufferWidth && height == kBackBufferHeight) ? 1 : 2;
  return id;
}

void GlRenderer::setDepthBuffer(unsigned depthBuffer) {
  // The window's depth buffer holds the current one's content: another one means the
  // frame must continue in the framebuffer object.
  if (direct_ && depthBuffer != attachedDepth_) leaveWindow();
  attachedDepth_ = depthBuffer;
  depthWritten_ = true;  // what the other buffer holds is not known here
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthBuffer ? depthBuffer : defaultDepth_);
  bindTarget();
}

void GlRenderer::destroyDepthBuffer(unsigned depthBuffer) {
  if (depthBuffer == 0) return;
  if (attachedDepth_ == depthBuffer) setDepthBuffer(0);
  GLint size[2] = {};
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &size[0]);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &size[1]);
  depthBuffers_ -= (size[0] == kBackBufferWidth && size[1] == kBackBufferHeight) ? 1 : 2;
  GLuint id = depthBuffer;
  glDeleteRenderbuffers(1, &id);
}

void GlRenderer::clear(unsigned flags, Argb colour, float depth, int stencil) {
  GLbitfield mask = 0;
  if (flags & scene::kClearTarget) {
    glClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                 float(colour & 0xFF) / 255.0f, float(colour >> 24) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  // Nothing draws with the stencil test, so the stencil goes with every depth clear: a
  // depth-stencil buffer cleared whole is cleared in one pass, where depth alone must keep
  // the stencil bits of every pixel. A depth buffer that no draw has written since it was
  // cleared to the same value is left as it is.
  const bool depthChanges = depthWritten_ || clearedDepth_ != depth;
  if ((flags & scene::kClearDepth) && (depthChanges || (flags & scene::kClearStencil))) {
    glClearDepth(double(depth));
    mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // Clearing writes depth even while the game has depth writes off.
    glDepthMask(GL_TRUE);
    applied_.depthWrite = 1;
    depthWritten_ = false;
    clearedDepth_ = depth;
  }
  if (flags & scene::kClearStencil) {
    glClearStencil(stencil);
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  if (mask) glClear(mask);
}

bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba) {
  const std::size_t row = std::size_t(kBackBufferWidth) * 4;
  rgba.resize(row * kBackBufferHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target());
  if (direct_) glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kBackBufferWidth, kBackBufferHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // A window without alpha reads as opaque, as every picture shown is.
  // GL reads the bottom row first.
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < kBackBufferHeight / 2; ++y) {
    std::uint8_t* a = &rgba[std::size_t(y) * row];
    std::uint8_t* b = &rgba[std::size_t(kBackBufferHeight - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return glGetError() == GL_NO_ERROR;
}

void GlRenderer::copyScaled(int w, int h) {
  // The largest 4:3 picture that fits, centred; the rest is black.
  const float scale = std::min(float(w) / float(kBackBufferWidth), float(h) / float(kBackBufferHeight));
  const int dw = int(float(kBackBufferWidth) * scale), dh = int(float(kBackBufferHeight) * scale);
  const int dx = (w - dw) / 2, dy = (h - dh) / 2;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only the bars are cleared: the copy covers the rest.
  const int bars[4][4] = {{0, 0, dx, h}, {dx + dw, 0, w - dx - dw, h}, {dx, 0, dw, dy}, {dx, dy + dh, dw, h - dy - dh}};
  bool scissor = false;
  for (const auto& bar : bars) {
    if (bar[2] <= 0 || bar[3] <= 0) continue;
    if (!scissor) {
      glEnable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      scissor = true;
    }
    glScissor(bar[0], bar[1], bar[2], bar[3]);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
  const bool exact = dw == kBackBufferWidth && dh == kBackBufferHeight;
  glBlitFramebuffer(0, 0, kBackBufferWidth, kBackBufferHeight, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT,
                    exact ? GL_NEAREST : GL_LINEAR);
}

void GlRenderer::windowResized() {
  // The frame drawn so far must not be lost with the window's old buffer.
  if (direct_) leaveWindow();
}

void GlRenderer::present() {
  int w = kBackBufferWidth, h = kBackBufferHeight;
  windowDrawableSize(w, h);
  // A window that changed size unannounced (a window manager's late full screen).
  if (direct_ && (w != kBackBufferWidth || h != kBackBufferHeight)) leaveWindow();
  if (!direct_) copyScaled(w, h);
  swapWindow();
  depthWritten_ = true;  // the window's next back buffer holds anything
  direct_ = directPossible(w, h);
  bindTarget();
  glViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
}

}  // namespace

std::unique_ptr<Renderer> makeGlRenderer() {
  auto r = std::make_unique<GlRenderer>();
  if (!r->init()) return nullptr;
  return r;
}

}  // namespace engine::detail
