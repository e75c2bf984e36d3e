// The headless backend: no GPU work at all. Ids are handed out so that the families
// run exactly the same code as with OpenGL; the recorder counts their draws.
#include "engine/video/renderer.h"

namespace engine::detail {
namespace {

class NullRenderer final : public Renderer {
 public:
  bool gpu() const override { return false; }
  unsigned createTexture(int, int, const std::uint8_t*) override { return next(); }
  void destroyTexture(unsigned) override {}
  unsigned createQuadBuffer(int) override { return next(); }
  void uploadQuads(unsigned, const Vertex*, int) override {}
  void drawQuads(unsigned, int, const RenderState&, const DrawParams&) override {}
  void drawImmediate(const Vertex*, int, const RenderState&, const DrawParams&) override {}
  unsigned createMesh(const Vertex*, int, const std::uint32_t*, int) override { return next(); }
  void drawMesh(unsigned, const RenderState&, const DrawParams&) override {}
  void destroyBuffer(unsigned) override {}
  unsigned createDepthBuffer(int, int) override { return next(); }
  void setDepthBuffer(unsigned) override {}
  void destroyDepthBuffer(unsigned) override {}
  void clear(unsigned, Argb, float, int) override {}
  bool readPixels(std::vector<std::uint8_t>&) override { return false; }
  void present() override {}

 private:
  unsigned next() { return ++last_; }
  unsigned last_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> makeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine::detail
