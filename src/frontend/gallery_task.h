#pragma once
// The gallery over the extra menu: the seven wallpapers as thumbnails on a carousel that
// turns to the one selected, with its credit line (or, while it is locked, what opens it).
// VULCAN opens an unlocked one full screen (WallpaperTask); MISSILE fades out, and once the
// gallery is gone it hands the extra menu back its fade-in.
#include <array>
#include <functional>

#include "app/task.h"
#include "engine/types.h"
#include "frontend/gallery_wallpapers.h"

class GalleryTask : public Task {
 public:
  enum Phase : int { kFadeIn = 0, kActive = 1, kFadeOut = 2, kViewerOpen = 3 };
  // Degrees between two neighbours on the carousel (a seventh of a turn).
  static constexpr float kStepDegrees = 51.42857f;
  static constexpr float kRadius = 250;

  struct Point3 {
    float x = 0, y = 0, z = 0;
  };

  // `handBack` runs when the fade-out has ended (the extra menu's return).
  explicit GalleryTask(std::function<void()> handBack = {});
  ~GalleryTask() override;
  GalleryTask(const GalleryTask&) = delete;
  GalleryTask& operator=(const GalleryTask&) = delete;
  bool update() override;
  void draw() override;
  const char* name() const override { return "GalleryTask"; }

  // The viewer hands back: the carousel is active again at once, at full alpha.
  void returnFromViewer() { phase = kActive; }
  // The alpha of everything the gallery draws in this frame.
  int alpha() const;
  // The line under the carousel: the selected wallpaper's credit, or its lock text.
  std::string_view caption() const;

  int phase = kFadeIn;
  int counter = 0;
  std::array<bool, kGalleryWallpaperCount> unlocked{};
  int selected = 0;
  float angle = 0;        // degrees the carousel has turned
  float pendingTurn = 0;  // degrees it has still to turn
  std::array<Point3, kGalleryWallpaperCount> thumbPositions{};

 private:
  void placeThumbnails();

  std::function<void()> handBack_;
  engine::Handle texture_ = engine::kNone;
  engine::Handle batch_ = engine::kNone;
};
