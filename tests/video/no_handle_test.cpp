// Every operation of every resource family accepts -1 (and a handle that names nothing,
// or no longer names anything) and does nothing: no draw, no sound, neutral answers.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/file.h"
#include "engine/font.h"
#include "engine/model.h"
#include "engine/recorder.h"
#include "engine/scene.h"
#include "engine/sheet.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "engine/stream.h"
#include "engine/texture.h"
#include "engine/thread.h"
#include "video/support/headless.h"

namespace {

using engine::Handle;
using engine::Rect;

// One row of the table: the name goes into the failure trace, and the function runs a whole family
// on one handle, so the test body needs no knowledge of the separate interfaces.
struct Family {
  const char* name;
  // Calls every operation of the family with `h`; fails the test on a non-neutral answer.
  std::function<void(Handle h)> everyOperation;
};

const Rect kUnit{0, 0, 1, 1};

// The checks inside the functions are EXPECTs, not ASSERTs: after a wrong answer the remaining
// operations and families still run, and the caller's trace tells which family and handle it was.
std::vector<Family> families() {
  return {
      {"texture",
       [](Handle h) {
         EXPECT_EQ(engine::texture::width(h), 0);
         EXPECT_EQ(engine::texture::height(h), 0);
         engine::texture::addRef(h);
         engine::texture::release(h);
       }},
      {"sprite",
       [](Handle h) {
         // The same bad handle stands for both the batch and the texture here.
         engine::sprite::setTexture(h, h);
         engine::sprite::reset(h);
         engine::sprite::queue(h, kUnit, 0, kUnit, ~0u, 100);
         // Asked right after queue(), so a quad accepted for a handle without a batch would show
         // as 1.
         EXPECT_EQ(engine::sprite::queued(h), 0);
         engine::sprite::upload(h);
         engine::sprite::render(h);
         engine::sprite::drawQuad(h, kUnit, 0, kUnit, ~0u);
         engine::sprite::release(h);
       }},
      {"sprite3d",
       [](Handle h) {
         engine::sprite3d::setTexture(h, h);
         engine::sprite3d::begin(h);
         engine::sprite3d::queue(h, glm::mat4(1.0f), -2, 2, kUnit, ~0u);
         engine::sprite3d::queueFacing(h, {0, 0, 0}, 1, 1, kUnit, ~0u, 0);
         engine::sprite3d::end(h);
         // Both ways of queueing come before this, the matrix one and the facing one; neither may
         // leave a quad behind.
         EXPECT_EQ(engine::sprite3d::queued(h), 0);
         engine::sprite3d::render(h);
         engine::sprite3d::release(h);
       }},
      {"font",
       [](Handle h) {
         engine::font::begin(h);
         engine::font::queue(h, 10, 10, ~0u, 1, "AB\nC");
         engine::font::end(h);
         engine::font::render(h);
         EXPECT_EQ(engine::font::textWidth(h, 1, "ABC"), 0);
         engine::font::release(h);
       }},
      {"model",
       [](Handle h) {
         engine::model::setPosition(h, {1, 2, 3});
         engine::model::setScale(h, {2, 2, 2});
         engine::model::updateTransform(h);
         engine::model::render(h);
         EXPECT_EQ(engine::model::meshCount(h), 0);
         engine::model::release(h);
       }},
      {"camera",
       [](Handle h) {
         engine::camera::setProjection(h, 1.0f, 1.0f, 100.0f, 4.0f / 3.0f);
         engine::camera::setView(h, {0, 0, -10}, {0, 0, 0});
         engine::camera::turn(h, 4096);
         engine::camera::setRoll(h, 4096);
         EXPECT_EQ(engine::camera::roll(h), 0);
         EXPECT_EQ(engine::camera::pitch(h), 0);
         EXPECT_EQ(engine::camera::heading(h), 0);
         engine::camera::update(h);
         engine::camera::apply(h);
         // Asked after apply(): a handle that names no camera must not become the current one.
         // This relies on the test never applying a real camera.
         EXPECT_EQ(engine::camera::current(), engine::kNone);
         (void)engine::camera::eye(h);
         (void)engine::camera::view(h);
         (void)engine::camera::projection(h);
         engine::camera::release(h);
       }},
      {"sheet",
       [](Handle h) {
         EXPECT_EQ(engine::sheet::width(h), 0);
         EXPECT_EQ(engine::sheet::height(h), 0);
         engine::sheet::draw(h, 0, 0, 2, 0, 0, 100, ~0u);
         engine::sheet::release(h);
       }},
      {"depth buffer",
       [](Handle h) {
         // Nothing here returns a value to check, so this family is judged by the recorder staying
         // empty at the end of the test.
         engine::scene::setDepthBuffer(h);
         engine::scene::releaseDepthBuffer(h);
       }},
      {"sound",
       [](Handle h) {
         engine::sound::setVolume(h, 50);
         engine::sound::play(h);
         // Asked between play() and stop(), the only moment when a wrongly started sound would
         // show; the stream buffer below follows the same order.
         EXPECT_FALSE(engine::sound::playing(h));
         engine::sound::stop(h);
         engine::sound::release(h);
       }},
      {"stream buffer",
       [](Handle h) {
         void* part1 = reinterpret_cast<void*>(1);
         void* part2 = reinterpret_cast<void*>(1);
         int bytes1 = 7, bytes2 = 7;
         EXPECT_FALSE(engine::stream::lock(h, 0, 16, &part1, &bytes1, &part2, &bytes2));
         engine::stream::unlock(h);
         engine::stream::setVolume(h, -600);
         engine::stream::setNotifications(h, {0, 8}, nullptr);
         engine::stream::play(h);
         EXPECT_FALSE(engine::stream::playing(h));
         engine::stream::stop(h);
         (void)engine::stream::volume(h);
         EXPECT_EQ(engine::stream::position(h), 0);
         engine::stream::release(h);
       }},
      {"file stream",
       [](Handle h) {
         char buffer[8] = {};
         // Zero and a negative result both count as neutral for read, tell and size; only a
         // positive one, which would claim data, fails.
         EXPECT_LE(engine::file::read(h, buffer, sizeof buffer), 0);
         EXPECT_FALSE(engine::file::seek(h, 0));
         EXPECT_LE(engine::file::tell(h), 0);
         EXPECT_LE(engine::file::size(h), 0);
         engine::file::close(h);
       }},
  };
}

class NoHandle : public vttest::HeadlessEngine {};

TEST_F(NoHandle, EveryOperationOfEveryFamilyDoesNothing) {
  // A live resource of each kind the handles could be confused with stays untouched.
  const auto pixels = vttest::solidPixels(4, 4, 0xFFFFFFFFu);
  // These two are the witnesses: a 4x4 texture and a batch holding exactly one quad, both checked
  // again after the loop.
  const Handle liveTexture = engine::texture::createFromPixels(4, 4, pixels.data());
  const Handle liveBatch = engine::sprite::create(4);
  ASSERT_NE(liveTexture, engine::kNone);
  ASSERT_NE(liveBatch, engine::kNone);
  engine::sprite::setTexture(liveBatch, liveTexture);
  engine::sprite::queue(liveBatch, kUnit, 0, kUnit, ~0u);

  // A sprite batch handle that has been released names nothing any more.
  const Handle released = engine::sprite::create(4);
  // No batch is created after this release, so the stale value cannot be handed out again while
  // the loop uses it.
  engine::sprite::release(released);

  // Read after the set-up, so that a difference at the end can only come from the calls in
  // between.
  const std::size_t freeBefore = engine::file::workAreaFree();
  engine::record::setRecording(true);
  // kNone, other negative values down to the smallest int, large positive ones that were never
  // handed out, and the stale batch handle. INT_MIN and INT_MAX also catch index arithmetic that
  // overflows.
  for (const Handle h : {engine::kNone, Handle(-2), Handle(INT_MIN), Handle(12345), Handle(INT_MAX), released}) {
    // A value that happens to equal a live handle names something after all: the sprite family
    // would then rightly release the batch, and the checks below would fail for no reason.
    if (h == liveTexture || h == liveBatch) continue;
    for (const Family& family : families()) {
      SCOPED_TRACE(std::string(family.name) + " with handle " + std::to_string(h));
      family.everyOperation(h);
    }
  }
  // Presenting first means that the two checks cover the end of the frame as well as the calls
  // themselves.
  engine::app::present();
  EXPECT_TRUE(engine::record::calls().empty());
  EXPECT_EQ(engine::record::drawCalls(), 0);

  // 256 frames of two channels, filled with 1 so that silence has to be written: a pull that left
  // the buffer alone would fail too.
  std::vector<std::int16_t> mixed(2 * 256, 1);
  engine::audio::pull(mixed.data(), 256);
  for (std::int16_t s : mixed) ASSERT_EQ(s, 0);

  EXPECT_EQ(engine::file::workAreaFree(), freeBefore);
  // Had one of the calls reached the live resources, a release or reset would give 0 here, and a
  // stray queue() would make the batch hold 2.
  EXPECT_EQ(engine::texture::width(liveTexture), 4);
  EXPECT_EQ(engine::sprite::queued(liveBatch), 1);
}

}  // namespace
