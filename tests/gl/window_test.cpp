// The shown window: toggling between full screen and windowed (as F1 does through the
// game's message hook) keeps every handle valid and the picture the same.
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/scene.h"
#include "engine/input/sdl/synthetic_events.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "gl/support/gl_engine.h"
#include "gl/support/keep_focused.h"

namespace {

using engine::Rect;
using gltest::Colour;

namespace events = engine::sdl::synthetic_events;

using gltest::KeepFocused;

class Window : public gltest::GlEngine {
 protected:
  // The Window backend needs a display: run under xvfb-run.
  void SetUp() override { start(engine::VideoBackend::Window); }

  // Draws the 2x1 texture through the batch and reads the two halves back.
  void drawAndCheck(engine::Handle batch, const char* when) {
    engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
    engine::sprite::reset(batch);
    engine::sprite::queue(batch, Rect{0, 0, 320, 240}, 32767, Rect{0, 0, 2, 1}, 0xFFFFFFFF);
    engine::sprite::render(batch);
    grab();
    EXPECT_TRUE(gltest::near(pixel(100, 240), Colour{255, 0, 0}, 0)) << when;
    EXPECT_TRUE(gltest::near(pixel(540, 240), Colour{0, 0, 255}, 0)) << when;
    engine::app::present();
  }
};

TEST_F(Window, ToggleKeepsTexturesAndBatchesValid) {
  const auto pixels = gltest::pixelsOf(2, 1, {0xFF0000FFu, 0x0000FFFFu});
  const engine::Handle tex = engine::texture::createFromPixels(2, 1, pixels.data());
  const engine::Handle batch = engine::sprite::create(8);
  engine::sprite::setTexture(batch, tex);
  ASSERT_FALSE(engine::app::windowed());  // the game starts full screen
  drawAndCheck(batch, "full screen");
  KeepFocused focused;

  // What the game's hook does on every F1 key-down, with the message pump in between.
  for (int i = 0; i < 3; ++i) {
    engine::app::toggleWindowed();
    EXPECT_EQ(engine::app::windowed(), i % 2 == 0);
    ASSERT_TRUE(engine::app::pump());
    EXPECT_EQ(engine::texture::width(tex), 2);
    drawAndCheck(batch, engine::app::windowed() ? "windowed" : "full screen again");
  }
}

// Drains what the window system has queued so far (the window being shown, and so on).
void settle() {
  KeepFocused focused;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(engine::app::pump());
}

TEST_F(Window, EveryF1KeyDownReachesTheHookAutoRepeatsIncludedAndAltEnterToggles) {
  std::vector<std::pair<unsigned, std::uintptr_t>> seen;
  engine::app::setMessageHook([&](unsigned message, std::uintptr_t wParam, std::intptr_t) {
    seen.emplace_back(message, wParam);
    return true;
  });
  settle();
  KeepFocused focused;
  seen.clear();
  ASSERT_TRUE(events::functionKeyDown(1, false));
  ASSERT_TRUE(events::functionKeyDown(1, true));
  ASSERT_TRUE(events::functionKeyDown(1, true));
  ASSERT_TRUE(engine::app::pump());
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [message, key] : seen) {
    EXPECT_EQ(message, engine::kMsgKeyDown);
    EXPECT_EQ(key, engine::kVkF1);
  }

  // Alt+Enter is the engine's own toggle; a held Alt+Enter toggles once.
  const bool before = engine::app::windowed();
  ASSERT_TRUE(events::altEnterDown(false));
  ASSERT_TRUE(events::altEnterDown(true));
  ASSERT_TRUE(engine::app::pump());
  EXPECT_NE(engine::app::windowed(), before);
}

TEST_F(Window, NoFrameRunsWhileTheWindowHasNoFocus) {
  std::vector<std::uintptr_t> keys;
  engine::app::setMessageHook([&](unsigned, std::uintptr_t wParam, std::intptr_t) {
    keys.push_back(wParam);
    return true;
  });
  settle();
  keys.clear();
  ASSERT_TRUE(events::focus(false));
  // Only after a while does a key arrive and the focus come back (and stay back): a pump
  // that let a frame run in the background would return before the key.
  std::atomic<bool> returned{false};
  std::thread later([&returned] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    events::functionKeyDown(2, false);
    while (!returned) {
      events::focus(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const bool running = engine::app::pump();
  returned = true;
  later.join();
  EXPECT_TRUE(running);
  ASSERT_EQ(keys.size(), 1u) << "the pump returned while the window had no focus";
  EXPECT_EQ(keys[0], engine::kVkF1 + 1);
}

}  // namespace
