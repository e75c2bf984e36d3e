// The headless backend: what the recorder sees of sprite batches, immediate quads,
// rectangles and state changes, and how draw calls are counted per frame.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/recorder.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "engine/texture.h"
#include "video/support/headless.h"

namespace {

using engine::Rect;
using engine::record::Call;
using engine::record::Kind;

// Adds to the headless fixture a maker of opaque white textures and a filter over the recorded
// calls. The engine is started and shut down around each test, so a handle must not be kept from
// one test to the next.
class Recorder : public vttest::HeadlessEngine {
 protected:
  engine::Handle makeTexture(int w, int h) {
    // All four bytes are 0xFF, so the channel order of the packed value makes no difference.
    auto pixels = vttest::solidPixels(w, h, 0xFFFFFFFFu);
    return engine::texture::createFromPixels(w, h, pixels.data());
  }
  // Copies the matching calls in recorded order, so the result stays usable after record::clear().
  std::vector<Call> callsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : engine::record::calls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

TEST_F(Recorder, BatchRenderCarriesItsQueuedQuadsInOrder) {
  const engine::Handle tex = makeTexture(128, 64);
  const engine::Handle batch = engine::sprite::create(16);
  engine::sprite::setTexture(batch, tex);
  engine::record::setRecording(true);
  engine::sprite::reset(batch);
  engine::sprite::queue(batch, Rect{10, 20, 8, 8}, 32767, Rect{0, 0, 8, 8}, 0xFF00C0FF);
  // Differs from the first quad in position, size, depth, source and colour, and passes an angle
  // where the first leaves the default, so swapped or merged entries would fail the checks below.
  engine::sprite::queue(batch, Rect{18, 20, 16, 4}, 100, Rect{8, 8, 16, 4}, 0x80FFFFFF, 16384);
  engine::sprite::upload(batch);
  engine::sprite::render(batch);

  const auto renders = callsOf(Kind::SpriteRender);
  // Must stop the test on a mismatch, since renders[0] would read past the end of an empty vector.
  ASSERT_EQ(renders.size(), 1u);
  const Call& call = renders[0];
  EXPECT_EQ(call.handle, batch);
  EXPECT_EQ(call.texture, tex);
  EXPECT_EQ(call.count, 2);
  ASSERT_EQ(call.quads.size(), 2u);
  EXPECT_FLOAT_EQ(call.quads[0].dst.x, 10);
  EXPECT_FLOAT_EQ(call.quads[0].dst.y, 20);
  EXPECT_EQ(call.quads[0].colour, 0xFF00C0FFu);
  EXPECT_FLOAT_EQ(call.quads[0].depth, 32767);
  EXPECT_FLOAT_EQ(call.quads[1].src.x, 8);
  EXPECT_FLOAT_EQ(call.quads[1].src.w, 16);
  EXPECT_EQ(call.quads[1].angle, 16384);
  EXPECT_EQ(call.quads[1].colour, 0x80FFFFFFu);

  // The next frame starts empty.
  engine::record::clear();
  // With the list cleared, the one render found below can only be the new one. An emptied batch
  // that has a texture is still recorded, with count 0 and no quads.
  engine::sprite::reset(batch);
  engine::sprite::render(batch);
  ASSERT_EQ(callsOf(Kind::SpriteRender).size(), 1u);
  EXPECT_EQ(callsOf(Kind::SpriteRender)[0].count, 0);
  EXPECT_TRUE(callsOf(Kind::SpriteRender)[0].quads.empty());
}

// A full batch drops further quads silently and queued() stays at the limit: five quads into a
// capacity of 3 leave 3.
TEST_F(Recorder, QuadsPastTheCapacityAreDropped) {
  const engine::Handle tex = makeTexture(8, 8);
  const engine::Handle small = engine::sprite::create(3);
  const engine::Handle huge = engine::sprite::create(100000);
  engine::sprite::setTexture(small, tex);
  engine::sprite::setTexture(huge, tex);
  for (int i = 0; i < 5; ++i) engine::sprite::queue(small, Rect{float(i), 0, 1, 1}, 0, Rect{0, 0, 1, 1}, ~0u);
  EXPECT_EQ(engine::sprite::queued(small), 3);
  // 40000 lies between the 32768 a batch can hold at most and the 100000 asked for, so stopping at
  // 32768 shows that the requested capacity was cut down; the last 7232 quads are dropped.
  for (int i = 0; i < 40000; ++i) engine::sprite::queue(huge, Rect{0, 0, 1, 1}, 0, Rect{0, 0, 1, 1}, ~0u);
  EXPECT_EQ(engine::sprite::queued(huge), 32768);
  // A capacity of zero gives no batch at all rather than one that drops everything.
  EXPECT_EQ(engine::sprite::create(0), engine::kNone);
}

// The count follows render calls and not quads. Each batch holds 50 quads, yet three batch
// renders, one immediate quad and one rectangle make 3 + 1 + 1 = 5.
TEST_F(Recorder, EachRenderIsOneDrawCallCountedAtPresent) {
  const engine::Handle tex = makeTexture(8, 8);
  const engine::Handle a = engine::sprite::create(100), b = engine::sprite::create(100);
  engine::sprite::setTexture(a, tex);
  engine::sprite::setTexture(b, tex);
  for (int i = 0; i < 50; ++i) {
    engine::sprite::queue(a, Rect{0, 0, 1, 1}, 0, Rect{0, 0, 1, 1}, ~0u);
    engine::sprite::queue(b, Rect{0, 0, 1, 1}, 0, Rect{0, 0, 1, 1}, ~0u);
  }
  engine::app::present();  // ends whatever came before
  engine::sprite::render(a);
  engine::sprite::render(b);
  // Rendering does not use a batch up: drawing the first one again without a reset is a further
  // draw call.
  engine::sprite::render(a);
  engine::sprite::drawQuad(tex, Rect{0, 0, 4, 4}, 0, Rect{0, 0, 8, 8}, ~0u);
  engine::scene::fillRect(0, 0, 320, 240, 0x80FFFFFF);
  // Recording is not turned on in this test, so the running count has to work without it.
  EXPECT_EQ(engine::record::drawCalls(), 5);
  // present() hands the running count to drawCallsLastFrame() and starts again from zero, which is
  // why the next present, with nothing drawn in between, reports 0.
  engine::app::present();
  EXPECT_EQ(engine::app::drawCallsLastFrame(), 5);
  engine::app::present();
  EXPECT_EQ(engine::app::drawCallsLastFrame(), 0);
}

// Neither call needs a batch. Each is recorded at once as its own entry holding exactly one quad,
// and the list keeps the order in which they were made.
TEST_F(Recorder, ImmediateQuadsAndRectanglesAreRecorded) {
  const engine::Handle tex = makeTexture(320, 240);
  engine::record::setRecording(true);
  engine::sprite::drawQuad(tex, Rect{0, 0, 320, 240}, 32767, Rect{0, 0, 320, 240}, 0xFFFFFFFF, 0);
  engine::scene::fillRect(5, 6, 7, 8, 0x40FFFFFF);
  const auto& calls = engine::record::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, Kind::ImmediateQuad);
  EXPECT_EQ(calls[0].texture, tex);
  ASSERT_EQ(calls[0].quads.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0].quads[0].dst.w, 320);
  EXPECT_EQ(calls[1].kind, Kind::FillRect);
  // A rectangle's colour is read from the call itself, while its position and size are in the
  // quad.
  EXPECT_EQ(calls[1].colour, 0x40FFFFFFu);
  ASSERT_EQ(calls[1].quads.size(), 1u);
  EXPECT_FLOAT_EQ(calls[1].quads[0].dst.x, 5);
  EXPECT_FLOAT_EQ(calls[1].quads[0].dst.h, 8);
}

TEST_F(Recorder, StateChangesAreCachedAndOnlyChangesRecorded) {
  engine::record::setRecording(true);
  // Starting from the current value keeps the test independent of the engine's default for depth
  // testing.
  const bool before = engine::scene::state(engine::scene::State::DepthTest);
  engine::scene::setState(engine::scene::State::DepthTest, before);  // no change
  engine::scene::setState(engine::scene::State::DepthTest, !before);
  engine::scene::setBlend(engine::scene::kBlendAdd);
  engine::scene::setBlend(engine::scene::kBlendAdd);
  // An ignored value must leave the cache alone too, so blend() still reports kBlendAdd at the
  // end.
  engine::scene::setBlend(7);  // not a preset: ignored
  engine::scene::setFilter2D(engine::scene::Filter::Linear);
  engine::scene::setFilter2D(engine::scene::Filter::Linear);
  const auto& calls = engine::record::calls();
  // Seven setter calls leave three entries: one repeats the starting depth state, two repeat the
  // blend or filter just set, and one is not a preset. This relies on the engine starting with a
  // blend other than kBlendAdd and a filter other than Linear.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Kind::State);
  EXPECT_EQ(calls[0].value, int(engine::scene::State::DepthTest));
  EXPECT_EQ(calls[0].on, !before);
  EXPECT_EQ(calls[1].kind, Kind::Blend);
  EXPECT_EQ(calls[1].value, engine::scene::kBlendAdd);
  EXPECT_EQ(calls[2].kind, Kind::Filter);
  EXPECT_EQ(calls[2].value, 1);
  EXPECT_TRUE(calls[2].on);
  EXPECT_EQ(engine::scene::blend(), engine::scene::kBlendAdd);
  EXPECT_EQ(engine::scene::state(engine::scene::State::DepthTest), !before);
}

TEST_F(Recorder, ClearsPerspectiveAnd3DBatchesAreRecorded) {
  const engine::Handle tex = makeTexture(16, 16);
  const engine::Handle batch = engine::sprite3d::create(8);
  engine::sprite3d::setTexture(batch, tex);
  // Turned on after the texture and batch are made, so the list can be checked by exact position.
  engine::record::setRecording(true);
  engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF102030, 1, 0);
  engine::scene::setPerspective2D(true, 160, 120, 210);
  engine::sprite3d::begin(batch);
  engine::sprite3d::queueFacing(batch, {0, 0, 10}, 2, 2, Rect{0, 0, 16, 16}, ~0u);
  // A negative width is still a quad like the other and counts towards the 2 expected below.
  engine::sprite3d::queueFacing(batch, {1, 0, 10}, -2, 2, Rect{0, 0, 16, 16}, ~0u, 4096);
  engine::sprite3d::end(batch);
  engine::sprite3d::render(batch);
  const auto& calls = engine::record::calls();
  // One entry each for the clear, the perspective and the render; begin, queueFacing and end add
  // none.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Kind::Clear);
  EXPECT_EQ(calls[0].value, int(engine::scene::kClearTarget | engine::scene::kClearDepth));
  EXPECT_EQ(calls[0].colour, 0xFF102030u);
  EXPECT_EQ(calls[1].kind, Kind::Perspective);
  EXPECT_TRUE(calls[1].on);
  // The perspective's three numbers travel in a quad's destination: 160 in x, 120 in y and 210 in
  // w.
  ASSERT_EQ(calls[1].quads.size(), 1u);
  EXPECT_FLOAT_EQ(calls[1].quads[0].dst.x, 160);
  EXPECT_FLOAT_EQ(calls[1].quads[0].dst.y, 120);
  EXPECT_FLOAT_EQ(calls[1].quads[0].dst.w, 210);
  EXPECT_EQ(calls[2].kind, Kind::Sprite3DRender);
  EXPECT_EQ(calls[2].handle, batch);
  EXPECT_EQ(calls[2].texture, tex);
  EXPECT_EQ(calls[2].count, 2);
  // Only the batch render is a draw call; the clear and the perspective change are recorded but
  // not counted.
  EXPECT_EQ(engine::record::drawCalls(), 1);
}

// Callers may pass kNone without checking first: each call returns, records nothing, and sizes
// read as 0.
TEST_F(Recorder, MissingTexturesAndHandlesDrawNothing) {
  engine::record::setRecording(true);
  const engine::Handle none = engine::kNone;
  engine::sprite::setTexture(none, none);
  engine::sprite::reset(none);
  engine::sprite::queue(none, Rect{0, 0, 1, 1}, 0, Rect{0, 0, 1, 1}, ~0u);
  engine::sprite::upload(none);
  engine::sprite::render(none);
  engine::sprite::release(none);
  engine::sprite::drawQuad(none, Rect{0, 0, 1, 1}, 0, Rect{0, 0, 1, 1}, ~0u);
  engine::sprite3d::begin(none);
  engine::sprite3d::queueFacing(none, {0, 0, 0}, 1, 1, Rect{0, 0, 1, 1}, ~0u);
  engine::sprite3d::render(none);
  engine::texture::addRef(none);
  engine::texture::release(none);
  engine::scene::setDepthBuffer(none);
  engine::scene::releaseDepthBuffer(none);
  EXPECT_EQ(engine::texture::width(none), 0);
  // A number that was not handed out as a batch is treated like kNone.
  EXPECT_EQ(engine::sprite::queued(12345), 0);
  EXPECT_TRUE(engine::record::calls().empty());

  // A batch whose texture is missing keeps its quads but draws nothing.
  const engine::Handle batch = engine::sprite::create(4);
  engine::sprite::queue(batch, Rect{0, 0, 1, 1}, 0, Rect{0, 0, 1, 1}, ~0u);
  engine::sprite::render(batch);
  // Nothing has been presented since the test began, so this zero also covers the renders and the
  // immediate quad made with kNone above.
  EXPECT_EQ(engine::record::drawCalls(), 0);
}

// The count goes 1 at creation, 2 after addRef, 1 after release, 2 when the batch takes the
// texture, 1 when the test lets go, and 0 when the batch is released. A width of 0 is how a
// texture that is gone shows itself.
TEST_F(Recorder, TexturesAreReferenceCounted) {
  const engine::Handle tex = makeTexture(64, 32);
  EXPECT_EQ(engine::texture::width(tex), 64);
  EXPECT_EQ(engine::texture::height(tex), 32);
  engine::texture::addRef(tex);
  engine::texture::release(tex);
  EXPECT_EQ(engine::texture::width(tex), 64);
  // A batch holds its own reference while it uses the texture.
  const engine::Handle batch = engine::sprite::create(1);
  engine::sprite::setTexture(batch, tex);
  engine::texture::release(tex);
  EXPECT_EQ(engine::texture::width(tex), 64);
  engine::sprite::release(batch);
  EXPECT_EQ(engine::texture::width(tex), 0);
  engine::texture::release(tex);  // a second release finds nothing
  // A picture with no area gives kNone instead of an empty texture.
  EXPECT_EQ(engine::texture::createFromPixels(0, 4, nullptr), engine::kNone);
}

TEST_F(Recorder, NullBackendNeverWaitsAndStopsOnRequest) {
  // If pace(60) held the loop to 60 frames a second, these thousand turns would take over 16
  // seconds.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(engine::app::pump());
    engine::app::pace(60);
    engine::app::present();
  }
  engine::app::requestQuit();
  // The request takes effect at the very next pump, which is what ends a loop written as while
  // (pump()).
  EXPECT_FALSE(engine::app::pump());
  EXPECT_TRUE(engine::app::quitRequested());
}

}  // namespace
