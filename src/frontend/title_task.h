#pragma once
// The title screen: twelve logo pieces spin in out of the depth, the key picture fades in
// below them, the last and the top score, the maker credit, the title music and the main
// menu. Options and the extra menu are laid over it; a game, the diagnostics menu and
// QUIT GAME end it.
#include <array>

#include "app/task.h"
#include "engine/tween.h"
#include "engine/types.h"
#include "frontend/menu/menu.h"

class TitleTask : public Task {
 public:
  static constexpr int kPieceCount = 12;
  enum Item : int { kStart = 0, kStage = 1, kOptions = 2, kExtraMenu = 3, kQuit = 4 };
  // The extra menu opens once the player has earned it.
  static constexpr unsigned kExtraMenuUnlock = 1u << 15;

  struct Rect {
    float x, y, w, h;
  };
  struct Point3 {
    float x, y, z;
  };

  TitleTask();
  ~TitleTask() override;
  TitleTask(const TitleTask&) = delete;
  TitleTask& operator=(const TitleTask&) = delete;
  bool update() override;
  void draw() override;
  const char* name() const override { return "TitleTask"; }

  // The picture's alpha in this frame; 0 while it is not drawn.
  int pictureAlpha() const;

  // Frames on the title without a button held; after 30 s of them a demo plays.
  static constexpr int kDemoAfter = 30 * 60;
  int idleFrames = 0;
  int frameCounter = 0;
  std::array<Point3, kPieceCount> piecePositions{};
  Menu menu;
  MenuItem* stageItem = nullptr;

 private:
  void placePieces();
  bool startDemo();

  engine::Handle logoTexture_ = engine::kNone;
  engine::Handle logoSprite_ = engine::kNone;
  engine::Tween depthAnimation_{engine::Tween::Ease::Linear};
  engine::Tween spinAnimation_{engine::Tween::Ease::QuadOut};
};

// The maker credit under the menu.
extern const char* const kTitleCredit;
