/*
 * Shows the wallpapers on a turning carousel and moves through fade-in, active, viewer and
 * fade-out phases. Each update first eases the turn and places the thumbnails, then lets the
 * current phase read input or count frames. A press changes the selection at once and only adds to
 * the pending turn, so the caption and highlight run ahead of the motion. Drawing takes its alpha
 * from the phase and counter, and its depth order from the positions the update left behind.
 */
#include "frontend/gallery_task.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>
#include <string>
#include <utility>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "formats/shipped_files.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/japanese_text.h"
#include "frontend/menu/menu.h"
#include "frontend/wallpaper_task.h"
#include "input/input_manager.h"

namespace {

constexpr int kBatchCapacity = 768;
// The carousel covers a fifth of what it has still to turn in every frame.
constexpr float kEasing = 0.2f;
// The vanishing point is the middle of the 320x240 picture; the carousel's own centre lies 8 to
// the right of it and 20 below.
constexpr float kVanishX = 160, kVanishY = 120, kPerspectiveStrength = 210;
constexpr float kCentreX = 168, kCentreY = 140;
constexpr float kThumbWidth = 256, kThumbHeight = 192;
// 250 behind the 2D plane, so the thumbnail at the front (z -250) is drawn at its own size.
constexpr float kThumbBaseDepth = 33017;
constexpr float kPlaneDepth = 32767;
constexpr unsigned kOtherThumbColour = 0x707070u;
constexpr float kCaptionX = 16, kCaptionY = 210;

// Places in img/wp/wp_thumbs.png.
constexpr engine::Rect kBackgroundSource{0, 384, 320, 240};
// The eighth cell of the four-column sheet (column 3, row 1). The seven thumbnails use cells 0 to
// 6, so it collides with none of them.
constexpr engine::Rect kPlaceholderSource{768, 192, kThumbWidth, kThumbHeight};
// The sheet is read row by row: index 5 gives column 1, row 1, so its corner is (256, 192).
engine::Rect thumbSource(int i) {
  return engine::Rect{static_cast<float>(i % 4) * kThumbWidth, static_cast<float>(i / 4) * kThumbHeight, kThumbWidth,
                      kThumbHeight};
}

// True only on the first frame of a press, so a held button neither repeats a step nor leaves
// twice.
bool pressed(LogicalButton button) { return inputManager().state().holdCount[button] == 1; }

}  // namespace

// The unlock flags are read once here, so a bit earned later shows only in a new gallery. Placing
// the thumbnails now gives a draw before the first update valid positions.
GalleryTask::GalleryTask(std::function<void()> handBack) : handBack_(std::move(handBack)) {
  unlocked = unlockedWallpapers(resourceBank().settings.unlockFlags);
  texture_ = engine::texture::createFromFile(formats::shipped("img/wp/wp_thumbs.png"));
  batch_ = engine::sprite::create(kBatchCapacity);
  engine::sprite::setTexture(batch_, texture_);
  placeThumbnails();
  taskList().gallery = this;
}

GalleryTask::~GalleryTask() {
  TaskList& list = taskList();
  // Cleared only while it still points here, so a newer gallery that has registered itself keeps
  // its entry.
  if (list.gallery == this) list.gallery = nullptr;
  engine::sprite::release(batch_);
  engine::texture::release(texture_);
}

// Places each thumbnail on a circle around the origin, with z -250 at the front. At angle 0, item
// 0 sits at (0, 0, -250) and item 1, at -51.4 degrees, lands near x 195, z -156, to the right and
// further back.
void GalleryTask::placeThumbnails() {
  for (int i = 0; i < kGalleryWallpaperCount; ++i) {
    // In the engine's whole angle units, as the carousel has always turned.
    const float degrees = angle - static_cast<float>(i) * kStepDegrees;
    int units = static_cast<int>(degrees * engine::kAngleUnitsPerDegree) % 65536;
    // The remainder of a negative number is negative in C++, so it is lifted into 0..65535.
    if (units < 0) units += 65536;
    const double radians = static_cast<double>(units) * 2.0 * std::numbers::pi / engine::kAngleUnitsPerTurn;
    Point3& p = thumbPositions[static_cast<std::size_t>(i)];
    p.x = -kRadius * static_cast<float>(std::sin(radians));
    p.y = 0;
    p.z = -kRadius * static_cast<float>(std::cos(radians));
  }
}

bool GalleryTask::update() {
  // The angle must take its share before the remainder shrinks, so that both change by the same
  // amount and their sum stays the target. A step of 51.43 turns 10.29 in the first frame and
  // leaves 41.14. This runs in every phase, so leaving the active phase does not freeze a turn.
  angle += kEasing * pendingTurn;
  pendingTurn -= kEasing * pendingTurn;
  placeThumbnails();

  switch (phase) {
    case kFadeIn:
      // The counter climbs to 31 (alpha 248), and the 32nd update makes the carousel active at
      // full alpha.
      if (counter < kFadeLast) {
        ++counter;
      } else {
        phase = kActive;
        counter = 0;
      }
      break;
    case kActive:
      // Steps add up, so quick presses queue further turning. Going from the last item to the
      // first keeps turning the same way, as seven steps make a full circle. Right and left in one
      // frame cancel out.
      if (pressed(kButtonRight)) {
        pendingTurn += kStepDegrees;
        selected = (selected + 1) % kGalleryWallpaperCount;
      }
      if (pressed(kButtonLeft)) {
        pendingTurn -= kStepDegrees;
        // Adding the count before the remainder keeps the index from going negative: 0 becomes 6.
        selected = (selected + kGalleryWallpaperCount - 1) % kGalleryWallpaperCount;
      }
      // A decision on a locked wallpaper opens nothing and falls through to the MISSILE test. On
      // an unlocked one the decision wins when both are pressed.
      if (decisionPressed(inputManager().state().holdCount) && unlocked[static_cast<std::size_t>(selected)]) {
        taskList().append(
            std::make_unique<WallpaperTask>(std::string(kGalleryWallpapers[static_cast<std::size_t>(selected)].id)));
        phase = kViewerOpen;
        counter = 0;
      } else if (pressed(kButtonMissile)) {
        phase = kFadeOut;
        counter = 0;
      } else {
        ++counter;
      }
      break;
    case kFadeOut:
      // The extra menu fades in only once the gallery is gone.
      if (counter > kFadeLast - 1) {
        if (handBack_) handBack_();
        return true;
      }
      ++counter;
      break;
    default:  // kViewerOpen: the viewer sets the phase back when it ends.
      ++counter;
      break;
  }
  return false;
}

int GalleryTask::alpha() const { return screenAlpha(phase, kFadeIn, kFadeOut, counter); }

std::string_view GalleryTask::caption() const {
  const GalleryWallpaper& w = kGalleryWallpapers[static_cast<std::size_t>(selected)];
  return unlocked[static_cast<std::size_t>(selected)] ? w.openCaption() : w.lockedCaption();
}

void GalleryTask::draw() {
  const int a = alpha();
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  engine::sprite::reset(batch_);
  engine::sprite::queue(batch_, engine::Rect{0, 0, kBackgroundSource.w, kBackgroundSource.h}, kPlaneDepth,
                        kBackgroundSource, withAlpha(0xFFFFFFu, a));
  // The background is rendered before the perspective goes on, so it stays flat; the same batch is
  // then emptied for the thumbnails.
  engine::sprite::upload(batch_);
  engine::sprite::render(batch_);

  // The thumbnails shrink with their depth: linear filtering keeps them smooth.
  engine::scene::setPerspective2D(true, kVanishX, kVanishY, kPerspectiveStrength);
  engine::scene::setFilter2D(engine::scene::Filter::Linear);
  engine::sprite::reset(batch_);
  // 2D quads are painted in the order queued, so the farthest goes first and the selected
  // one, at the front, covers its neighbours.
  std::array<int, kGalleryWallpaperCount> order{};
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps thumbnails of equal depth in index order, so a tied pair cannot swap
  // places at random.
  std::stable_sort(order.begin(), order.end(), [this](int l, int r) {
    return thumbPositions[static_cast<std::size_t>(l)].z > thumbPositions[static_cast<std::size_t>(r)].z;
  });
  for (const int i : order) {
    const Point3& p = thumbPositions[static_cast<std::size_t>(i)];
    const engine::Rect dst{kCentreX + p.x - kThumbWidth / 2, kCentreY + p.y - kThumbHeight / 2, kThumbWidth,
                           kThumbHeight};
    const engine::Rect src = unlocked[static_cast<std::size_t>(i)] ? thumbSource(i) : kPlaceholderSource;
    const unsigned rgb = i == selected ? 0xFFFFFFu : kOtherThumbColour;
    // The front thumbnail has depth 33017 - 250 = 32767, the same as the background plane.
    engine::sprite::queue(batch_, dst, kThumbBaseDepth + p.z, src, withAlpha(rgb, a));
  }
  engine::sprite::upload(batch_);
  engine::sprite::render(batch_);
  // Perspective and filter are put back before the caption, which would otherwise be drawn with
  // the carousel's settings.
  engine::scene::setPerspective2D(false, kVanishX, kVanishY, kPerspectiveStrength);
  engine::scene::setFilter2D(engine::scene::Filter::Point);

  drawJapaneseText(caption(), kCaptionX, kCaptionY, a);
}
