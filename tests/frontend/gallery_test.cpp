// The gallery over the extra menu: the carousel's turn and places, the selection wrapping,
// locked pictures, the thumbnails as drawn, and the hand-back once the fade out has ended.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/font.h"
#include "engine/recorder.h"
#include "frontend/extra_menu_task.h"
#include "frontend/gallery_task.h"
#include "frontend/gallery_wallpapers.h"
#include "frontend/support/frontend_fixture.h"
#include "frontend/wallpaper_task.h"
#include "formats/shipped_files.h"

namespace {

constexpr std::uint32_t bit(int n) { return 1u << n; }
constexpr std::uint32_t kAllWallpapers = 0x7Fu << 5;

class Gallery : public fronttest::FrontendFrame {
 protected:
  // The gallery as the extra menu opens it, through its fade in.
  GalleryTask* activeGallery(std::uint32_t unlocked) {
    resourceBank().settings.unlockFlags = unlocked;
    appendTask(AppendedTask::Gallery);
    auto* gallery = dynamic_cast<GalleryTask*>(taskList().gallery);
    EXPECT_NE(gallery, nullptr);
    if (!gallery) return nullptr;
    frames(32);
    EXPECT_EQ(gallery->phase, GalleryTask::kActive);
    return gallery;
  }
  template <class T>
  T* find() const {
    for (const auto& t : taskList().tasks()) {
      if (auto* found = dynamic_cast<T*>(t.get())) return found;
    }
    return nullptr;
  }
};

struct TurnCase {
  std::vector<LogicalButton> presses;
  int selected;
};

TEST_F(Gallery, TheSelectionWrapsBothWaysAndTheCarouselCatchesUpSmoothly) {
  const TurnCase cases[] = {
      {{kButtonRight, kButtonRight, kButtonRight, kButtonRight, kButtonRight}, 5},
      {{kButtonLeft}, 6},
      {{kButtonLeft, kButtonRight, kButtonRight, kButtonRight, kButtonRight, kButtonRight}, 4},
      {std::vector<LogicalButton>(7, kButtonRight), 0},
  };
  for (const TurnCase& c : cases) {
    taskList().destroyAll();
    GalleryTask* g = activeGallery(0);
    ASSERT_NE(g, nullptr);
    int steps = 0;
    // A press every other frame: the carousel has not caught up before the next one.
    for (LogicalButton b : c.presses) {
      press(b);
      steps += b == kButtonRight ? 1 : -1;
    }
    EXPECT_EQ(g->selected, c.selected);
    const float target = static_cast<float>(steps) * GalleryTask::kStepDegrees;
    // Every frame covers a fifth of what is left: no jump, no overshoot.
    float before = g->angle;
    for (int i = 0; i < 60; ++i) {
      const float remaining = target - before;
      frames(1);
      EXPECT_NEAR(g->angle - before, 0.2f * remaining, 0.01f);
      before = g->angle;
    }
    EXPECT_NEAR(g->angle, target, 0.01f);
    // The selected thumbnail is at the front of the carousel.
    const auto& front = g->thumbPositions[static_cast<std::size_t>(g->selected)];
    EXPECT_NEAR(front.x, 0.0f, 0.5f);
    EXPECT_NEAR(front.z, -GalleryTask::kRadius, 0.5f);
  }
}

TEST_F(Gallery, ThumbnailsStandOnTheCircleAndTheSelectedOneIsBrightAtFullSize) {
  GalleryTask* g = activeGallery(bit(5) | bit(7));
  ASSERT_NE(g, nullptr);
  const std::vector<engine::record::Call> calls = recordFrame();
  // The perspective and linear filtering are on for the thumbnails only.
  std::vector<std::string> states;
  const engine::record::Call* thumbs = nullptr;
  for (const auto& call : calls) {
    if (call.kind == engine::record::Kind::Perspective) states.push_back(call.on ? "perspective" : "flat");
    if (call.kind == engine::record::Kind::Filter && call.on) states.push_back(call.value ? "linear" : "point");
    if (call.kind == engine::record::Kind::SpriteRender && call.quads.size() == 7) {
      thumbs = &call;
      states.push_back("thumbnails");
    }
  }
  EXPECT_EQ(states, (std::vector<std::string>{"perspective", "linear", "thumbnails", "flat", "point"}));
  ASSERT_NE(thumbs, nullptr);
  // Painted from the back (farthest first), so the front one covers its neighbours.
  for (std::size_t k = 1; k < 7; ++k) EXPECT_GE(thumbs->quads[k - 1].depth, thumbs->quads[k].depth);
  for (int i = 0; i < 7; ++i) {
    const double radians = -static_cast<double>(i) * 2.0 * 3.14159265358979 / 7.0;
    const float x = static_cast<float>(-250.0 * std::sin(radians)), z = static_cast<float>(-250.0 * std::cos(radians));
    const engine::record::Quad* found = nullptr;
    for (const auto& candidate : thumbs->quads) {
      if (std::fabs(candidate.dst.x - (168 + x - 128)) < 0.5f) found = &candidate;
    }
    ASSERT_NE(found, nullptr) << i;
    const engine::record::Quad& q = *found;
    EXPECT_FLOAT_EQ(q.dst.y, 140 - 96) << i;
    EXPECT_NEAR(q.depth, 33017 + z, 0.5f) << i;
    EXPECT_EQ(q.colour, i == 0 ? 0xFFFFFFFFu : 0xFF707070u) << i;
    const bool open = i == 0 || i == 2;
    EXPECT_FLOAT_EQ(q.src.x, open ? static_cast<float>(i % 4) * 256 : 768) << i;
    EXPECT_FLOAT_EQ(q.src.y, open ? static_cast<float>(i / 4) * 192 : 192) << i;
  }
  EXPECT_FLOAT_EQ(thumbs->quads[6].depth, 32767);  // the front one at its own size
}

TEST_F(Gallery, WithEveryPictureLockedTheTextsFollowTheSelectionButVulcanOpensNothing) {
  GalleryTask* g = activeGallery(bit(0) | bit(15));
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(g->caption(), kGalleryWallpapers[static_cast<std::size_t>(i)].lockText);
    press(kButtonVulcan);
    EXPECT_EQ(g->phase, GalleryTask::kActive);
    EXPECT_EQ(find<WallpaperTask>(), nullptr);
    press(kButtonRight);
  }
  // Once unlocked, the credit line shows and VULCAN (or START) opens the picture.
  for (LogicalButton open : {kButtonVulcan, kButtonStart}) {
    taskList().destroyAll();
    g = activeGallery(bit(11));
    ASSERT_NE(g, nullptr);
    press(kButtonLeft);
    EXPECT_EQ(g->caption(), kGalleryWallpapers[6].credit);
    press(open);
    EXPECT_EQ(g->phase, GalleryTask::kViewerOpen);
    ASSERT_NE(find<WallpaperTask>(), nullptr);
    EXPECT_EQ(find<WallpaperTask>()->id, "qxwp_g");
  }
}

TEST_F(Gallery, TheExtraMenuFadesBackInOnlyOnceTheGalleryIsGone) {
  resourceBank().settings.unlockFlags = bit(0) | bit(15);
  taskList().createTask(kTaskExtraMenu, kNoTaskArgument, kNoTaskArgument);
  auto* menu = dynamic_cast<ExtraMenuTask*>(taskList().extraMenu);
  ASSERT_NE(menu, nullptr);
  frames(32);
  press(kButtonDown);
  press(kButtonVulcan);
  ASSERT_NE(taskList().gallery, nullptr);
  frames(60);
  auto* g = dynamic_cast<GalleryTask*>(taskList().gallery);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->phase, GalleryTask::kActive);
  hold({kButtonMissile});
  frames(1);
  hold({});
  EXPECT_EQ(g->phase, GalleryTask::kFadeOut);
  for (int i = 0; i < 31; ++i) {
    frames(1);
    ASSERT_EQ(taskList().gallery, g) << i;
    ASSERT_EQ(menu->phase, ExtraMenuTask::kCovered) << i;
  }
  EXPECT_EQ(g->alpha(), 255 - 31 * 8);
  frames(1);
  EXPECT_EQ(taskList().gallery, nullptr);
  EXPECT_EQ(menu->phase, ExtraMenuTask::kFadeBackIn);
  EXPECT_EQ(menu->counter, 0);
}

// Every line the gallery and the viewer show fits the screen from x 16, and every file they
// open is one the game ships.
TEST_F(Gallery, EveryTextFitsAndEveryFileIsShipped) {
  const engine::Handle font = resourceBank().japaneseFont;
  ASSERT_NE(font, engine::kNone);
  std::vector<std::string> lines = {kWallpaperHelp};
  for (const GalleryWallpaper& w : kGalleryWallpapers) {
    lines.emplace_back(w.lockText);
    lines.emplace_back(w.credit);
  }
  for (const std::string& line : lines) EXPECT_LE(engine::font::textWidth(font, -3, line), 320 - 16) << line;

  auto shipped = [](const std::string& name) {
    for (const formats::ShippedFile& f : formats::kShippedFiles) {
      if (name == f.name) return true;
    }
    return false;
  };
  EXPECT_TRUE(shipped("img/wp/wp_thumbs.png"));
  for (const GalleryWallpaper& w : kGalleryWallpapers) {
    for (const char* size : {"640", "1024", "1280"}) {
      const std::string name = "img/wp/" + std::string(w.id) + "_" + size + ".png";
      EXPECT_TRUE(shipped(name)) << name;
    }
  }
}

}  // namespace
