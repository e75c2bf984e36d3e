#include "frontend/title_task.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "app/bitmap_font.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/file.h"
#include "formats/replay.h"
#include "formats/shipped_files.h"
#include "game/replay_session.h"
#include "game/replay_store.h"
#include "input/input_manager.h"
#include "input/io_board.h"

const char* const kTitleCredit = "(C)2026 VORTELAN";

namespace {

constexpr int kSpriteCapacity = 1024;
constexpr float kCentreX = 160, kCentreY = 110;
constexpr float kVanishX = 160, kVanishY = 120, kPerspectiveStrength = 210;
constexpr float kPlaneDepth = 32767;
constexpr int kPictureAfter = 240;  // frames before the picture shows
constexpr int kPictureFadeStep = 7;
constexpr int kSpinEnd = 280;       // the logo stands still from here on
constexpr int kDepthEnd = 180;
constexpr int kTitleTrack = 0;
// The demo shipped with the game: the autopilot's first minute of stage 1, made by the build.
constexpr const char* kShippedDemo = "demo.vtr";

bool shippedDemo(formats::replay::Replay& out) {
  const engine::file::Blob blob = engine::file::load(kShippedDemo);
  if (!blob) return false;
  formats::replay::Replay replay;
  if (formats::replay::read(blob.data(), blob.size(), replay).status != formats::replay::Status::Ok) return false;
  if (!replay_session::refusal(replay).empty()) return false;
  out = std::move(replay);
  return true;
}

constexpr unsigned kLabelColour = 0xFF00C0FFu;
constexpr unsigned kNumberColour = 0xFFFFFFE0u;
constexpr unsigned kCreditColour = 0xFFFF0000u;

// The twelve pieces of the logo and the picture, in texels of img/title.png.
constexpr TitleTask::Rect kSourceRects[TitleTask::kPieceCount + 1] = {
    {8, 0, 46, 69},    {57, 13, 35, 54},  {93, 17, 35, 47},  {129, 17, 33, 47}, {163, 15, 31, 49},
    {195, 1, 49, 70},  {0, 72, 47, 68},   {48, 72, 39, 55},  {87, 72, 42, 54},  {130, 72, 39, 54},
    {170, 72, 34, 57}, {205, 72, 49, 88}, {0, 160, 288, 201},
};
constexpr int kPicture = TitleTask::kPieceCount;

// Where each piece comes to rest, from (160, 110).
constexpr float kBaseOffsets[TitleTask::kPieceCount][2] = {
    {-97, -34}, {-54, -28}, {-18, -28}, {17, -28}, {50, -29}, {91, -32},
    {-105, 38}, {-61, 31},  {-20, 31},  {21, 31},  {59, 32},  {101, 48},
};

// A rectangle of its source size centred on (x, y).
engine::Rect centredOn(const TitleTask::Rect& source, float x, float y) {
  return engine::Rect{x - source.w / 2, y - source.h / 2, source.w, source.h};
}

engine::Rect sourceOf(const TitleTask::Rect& r) { return engine::Rect{r.x, r.y, r.w, r.h}; }

}  // namespace

TitleTask::TitleTask() {
  // 1. The logo, its batch and the two animations.
  logoTexture_ = engine::texture::createFromFile(formats::shipped("img/title.png"));
  logoSprite_ = engine::sprite::create(kSpriteCapacity);
  engine::sprite::setTexture(logoSprite_, logoTexture_);
  depthAnimation_.addKey(0, 300);
  depthAnimation_.addKey(180, 0);
  spinAnimation_.addKey(0, -2520);
  spinAnimation_.addKey(180, -180);
  spinAnimation_.addKey(280, 0);

  // 2. The menu, every label centred on x 160.
  const Settings& settings = resourceBank().settings;
  menu.append(std::make_unique<MenuItem>(168, 160, MenuItem::kPlain, "START", 0, 0));
  // The stage number stands at (192, 172), to the right of the centred label.
  stageItem = &menu.append(std::make_unique<MenuItem>(176, 160, MenuItem::kList, "STAGE", 32, -4));
  // Even a settings file without progress offers stage 1.
  const int highest = std::max(settings.highestStage, 1);
  for (int n = 1; n <= highest; ++n) stageItem->addOption(std::to_string(n));
  menu.append(std::make_unique<MenuItem>(184, 160, MenuItem::kPlain, "OPTIONS", 0, 0));
  MenuItem& extra = menu.append(std::make_unique<MenuItem>(192, 160, MenuItem::kPlain, "EXTRA MENU", 0, 0));
  extra.enabled = (settings.unlockFlags & kExtraMenuUnlock) != 0;
  menu.append(std::make_unique<MenuItem>(200, 160, MenuItem::kPlain, "QUIT GAME", 0, 0));
  assert(menu.wellFormed());

  // 3. The board's lamps blink while the title waits.
  ioBoard().sendLamp(kLampAllBlink);
  // 4. The title music, unless it is already playing.
  if (MusicCaption* caption = taskList().musicCaption()) caption->play(kTitleTrack, true);

  placePieces();
}

TitleTask::~TitleTask() {
  engine::sprite::release(logoSprite_);
  engine::texture::release(logoTexture_);
}

void TitleTask::placePieces() {
  const int t = std::min(frameCounter, kSpinEnd);
  const float degrees = spinAnimation_.value(static_cast<float>(t));
  // In the engine's whole angle units, as the logo has always turned.
  const int units = static_cast<int>(degrees * engine::kAngleUnitsPerDegree);
  const double radians = static_cast<double>(units) * 2.0 * std::numbers::pi / engine::kAngleUnitsPerTurn;
  const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
  for (int i = 0; i < kPieceCount; ++i) {
    const float bx = kBaseOffsets[i][0], by = kBaseOffsets[i][1];
    Point3& p = piecePositions[static_cast<std::size_t>(i)];
    p.x = bx * c;
    p.y = by;
    p.z = -bx * s;
    if (frameCounter < kDepthEnd) p.z += depthAnimation_.value(static_cast<float>(frameCounter));
  }
}

bool TitleTask::update() {
  const std::uint8_t boardButtons = ioBoard().readButtons();
  // The logo turns on under the options and the extra menu too.
  ++frameCounter;
  placePieces();
  TaskList& list = taskList();
  if (!list.isActive(this)) return false;

  const auto& held = inputManager().state().holdCount;
  idleFrames = std::any_of(held.begin(), held.end(), [](int count) { return count > 0; }) ? 0 : idleFrames + 1;
  if (idleFrames >= kDemoAfter && startDemo()) return true;

  const int result = menu.update(inputManager().state().holdCount);
  const int decided = menu.takeDecision();
  // Moving and choosing in one frame does nothing.
  if (result == Menu::kDecided && decided >= 0) {
    const int character = resourceBank().playerCharacter;
    switch (decided) {
      case kStart:
        list.createTask(kTaskGame, 1, character);
        return true;
      case kStage:
        list.createTask(kTaskGame, stageItem->value + 1, character);
        return true;
      case kOptions:
        list.createTask(kTaskOptions, kNoTaskArgument, kNoTaskArgument);
        return false;
      case kExtraMenu:
        list.createTask(kTaskExtraMenu, kNoTaskArgument, kNoTaskArgument);
        return false;
      case kQuit:
        engine::app::requestQuit();
        return true;
      default:
        break;
    }
  }
  // The operator's service button; in a program without the diagnostics menu the title
  // stays rather than leaving an empty screen.
  if ((boardButtons & kBoardServiceButton) != 0 && taskFactory(kTaskDiagnostics) != nullptr) {
    list.createTask(kTaskDiagnostics, kNoTaskArgument, kNoTaskArgument);
    return true;
  }
  return false;
}

// The best replay the player has recorded, else the shipped one; none: the title waits on.
bool TitleTask::startDemo() {
  idleFrames = 0;
  formats::replay::Replay demo;
  if (!replay_store::best(replay_store::directory(), demo) && !shippedDemo(demo)) return false;
  replay_session::startPlayback(demo, replay_session::Kind::Demo);
  taskList().createTask(kTaskGame, demo.start.stage, demo.start.character);
  return true;
}

int TitleTask::pictureAlpha() const {
  if (frameCounter <= kPictureAfter) return 0;
  return std::min((frameCounter - kPictureAfter) * kPictureFadeStep, 255);
}

void TitleTask::draw() {
  engine::scene::setPerspective2D(true, kVanishX, kVanishY, kPerspectiveStrength);
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  // Linear filtering: the pieces shrink and grow on their way in.
  engine::scene::setFilter2D(engine::scene::Filter::Linear);
  if (frameCounter > kPictureAfter) {
    engine::sprite::reset(logoSprite_);
    const Rect& picture = kSourceRects[kPicture];
    engine::sprite::queue(logoSprite_, centredOn(picture, kCentreX, kCentreY), kPlaneDepth, sourceOf(picture),
                          withAlpha(0xFFFFFFu, pictureAlpha()));
    engine::sprite::upload(logoSprite_);
    engine::sprite::render(logoSprite_);
  }
  engine::sprite::reset(logoSprite_);
  for (int i = 0; i < kPieceCount; ++i) {
    const Point3& p = piecePositions[static_cast<std::size_t>(i)];
    const Rect& piece = kSourceRects[i];
    engine::sprite::queue(logoSprite_, centredOn(piece, kCentreX + p.x, kCentreY + p.y), kPlaneDepth + p.z,
                          sourceOf(piece), 0xFFFFFFFFu);
  }
  engine::sprite::upload(logoSprite_);
  engine::sprite::render(logoSprite_);
  engine::scene::setPerspective2D(false, kVanishX, kVanishY, kPerspectiveStrength);

  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  drawText(font, "SCORE", 16, 16, kLabelColour);
  drawText(font, "TOP", 160, 16, kLabelColour);
  drawText(font, kTitleCredit, 160, 224, kCreditColour);
  menu.draw(font, 255, true);
  char number[16];
  std::snprintf(number, sizeof number, "%10d", resourceBank().play.score);
  drawText(font, number, 64, 16, kNumberColour);
  std::snprintf(number, sizeof number, "%10d", resourceBank().play.highScore);
  drawText(font, number, 192, 16, kNumberColour);
  font.closeBatch();
}
