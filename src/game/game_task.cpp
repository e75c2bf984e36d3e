#include "game/game_task.h"

#include <cstdio>
#include <string>

#include "actors/actor_registry.h"
#include "actors/ground_object.h"
#include "actors/player_craft.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "base/random.h"
#include "base/trace.h"
#include "engine/app.h"
#include "engine/camera.h"
#include "engine/message_box.h"
#include "engine/model.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "engine/texture.h"
#include "game/background.h"
#include "game/game_script_api.h"
#include "game/pause_task.h"
#include "game/replay_session.h"
#include "game/results_task.h"
#include "game/scoring.h"
#include "game/stage_files.h"
#include "game/text_banner.h"
#include "input/io_board.h"

namespace {

constexpr int kPoseFrames[5] = {0, 2, 4, 6, 8};
constexpr float kFieldOfView = 1.0471976f;
constexpr float kNearPlane = 0.1f, kFarPlane = 2000.0f, kAspect = 1.3333334f;
constexpr int kGameOverTurn = -4;
constexpr float kRespawnRankFactor = 0.33333334f;
constexpr float kFadeStepPerVolume = 0.00625f;
constexpr float kBgXFactor = 0.52f;
constexpr int kStartMissiles = 40;

}  // namespace

GameTask* runningGame() { return dynamic_cast<GameTask*>(taskList().game); }

GameTask::GameTask(int startStage, int characterIndex) {
  // 1. Fields start at zero (their initialisers); the character is stored.
  character = characterIndex == 1 ? 1 : 0;
  setPlayField(this);
  ResourceBank& bank = resourceBank();
  PlayState& play = bank.play;
  // 2. Every game draws the same random sequence.
  game_random::random().restart(game_random::kGameSeed);
  // 3. Both frame tables start empty.
  freeFrameTables(objectFrames);
  // 4. The start stage's own files.
  const std::string meshName = stageMeshName(startStage);
  const std::string mapName = stageMapName(startStage);
  // 5. The Lua host with the API and the main script; a failure has shown its box.
  if (host_.start([this](script::Host& h) { registerGameScriptApi(h, *this); }) != script::Host::Start::Ready) {
    failed_ = true;
    engine::app::requestQuit();
    return;
  }
  // 6. The background mesh, set up.
  bgModel = engine::model::createFromFile(meshName);
  setUpBackground(bgModel);
  // 7. The map.
  if (!map_.load(mapName)) {
    fatal(mapName);
    return;
  }
  // 8. HUD icons, ground objects and their frames.
  hudTexture_ = engine::texture::createFromFile("img/2d.png");
  hudSprite_ = engine::sprite::create(kHudCapacity);
  engine::sprite::setTexture(hudSprite_, hudTexture_);
  hudSprite = hudSprite_;
  objectTexture_ = engine::texture::createFromFile("img/obj.png");
  objectBatch_ = engine::sprite3d::create(kBatchCapacity);
  engine::sprite3d::setTexture(objectBatch_, objectTexture_);
  // 9. Characters and effects, and both frame tables.
  characterTexture_ = engine::texture::createFromFile("img/chr.png");
  characterBatch_ = engine::sprite3d::create(kBatchCapacity);
  engine::sprite3d::setTexture(characterBatch_, characterTexture_);
  buildFrameTables(objectFrames, objectBatch_, characterBatch_, character);
  // 10. The first 21 rows of ground.
  for (int row = 0; row < kInitialRows; ++row) spawnRow(row, StageMap::kRowSpacing * row);
  mapRow = kInitialRows;
  // 11. The craft.
  createPlayer();
  // 12. The camera.
  camera = engine::camera::create();
  engine::camera::setProjection(camera, kFieldOfView, kNearPlane, kFarPlane, kAspect);
  engine::camera::setView(camera, cameraEye, cameraTarget);
  engine::camera::update(camera);
  // 13. The play values.
  play.cameraHandle = camera;
  play.bgSpeed = 1.0f;
  play.bgXSpeed = 0.0f;
  play.bgXFactor = kBgXFactor;
  scrollAccumulator = 0.0f;
  taskList().game = this;
  play.stage = startStage;
  play.lives = bank.settings.numberOfLives + 2;
  play.score = 0;
  play.missiles = kStartMissiles;
  play.hitCount = 0;
  play.rank = 0.0f;
  play.boostEnabled = 1.0f;
  play.baseRank = baseRankOf(bank.settings.difficulty);
  play.newUnlocks = 0;
  // 14. The stage thread was made with the host. 15. The next stage's files.
  preloader_.start(play.stage);
  // 16. Lamps off.
  sendLamp(kLampAllOff);
  // 17. The button that started the game does not act in play.
  inputManager().resetInput();
  // 18. The extend schedule.
  setExtendSchedule(play, bank.settings.extendSetting);
  replay_session::gameStarted(startStage, character);
}

GameTask::~GameTask() {
  // The outcome is taken while the play values are still the game's.
  replay_session::gameEnded();
  // 1. The preloader's job has ended before anything it writes goes away.
  preloader_.waitUntilFinished();
  // 2. Device resources.
  engine::model::release(bgModel);
  engine::sprite::release(hudSprite_);
  engine::sprite3d::release(objectBatch_);
  engine::sprite3d::release(characterBatch_);
  engine::texture::release(hudTexture_);
  engine::texture::release(objectTexture_);
  engine::texture::release(characterTexture_);
  engine::camera::release(camera);
  map_.clear();
  // 3. The frames. 4. The Lua state goes with host_ (below the actors, which may name it).
  freeFrameTables(objectFrames);
  // 5. Every actor (the pools go with the play field).
  destroyActors();
  PlayState& play = resourceBank().play;
  if (play.cameraHandle == camera) play.cameraHandle = engine::kNone;
  if (taskList().game == this) taskList().game = nullptr;
  if (playField() == this) setPlayField(nullptr);
}

void GameTask::fatal(const std::string& fileName) {
  engine::messageBox("VORTELAN", fileName + " NotFound.");
  engine::app::requestQuit();
  failed_ = true;
}

void GameTask::sendLamp(int command) {
  IoBoard& board = ioBoard();
  if (board.present()) board.sendLamp(command);
}

void GameTask::createPlayer() {
  player = new PlayerCraft(character, kPoseFrames);
}

void GameTask::removePlayer() {
  delete player;
  player = nullptr;
}

void GameTask::spawnRow(int row, float z) {
  for (int cell = 0; cell < StageMap::kCells; ++cell) {
    SpriteFrame* frame = objectFrames[map_.frameIndex(row, cell)];
    if (!frame) continue;
    const glm::vec3 position(StageMap::kFirstCellX + StageMap::kCellSpacing * cell,
                             map_.height(row, cell) * StageMap::kHeightUnit, z);
    if (GroundObject* object = groundPool.create<GroundObject>(frame, position)) groundObjects.push_back(object);
  }
}

void GameTask::clearMap(int mode) {
  if (mode != 0 && mode != 1) return;
  destroyList(groundObjects, groundPool);
  mapRow = 0;
  if (mode == 1) {
    for (int row = 0; row < kInitialRows; ++row) spawnRow(row, StageMap::kRowSpacing * row);
    mapRow = kInitialRows;
  }
}

void GameTask::changeMap(const std::string& fileName) {
  map_.clear();
  if (!map_.load(fileName)) fatal(fileName);
}

bool GameTask::update() {
  if (failed_) return false;
  // A replay that has run out (or was stopped) hands back to the title.
  if (replay_session::playbackOver()) {
    taskList().createTask(kTaskTitle, kNoTaskArgument, kNoTaskArgument);
    return true;
  }
  replay_session::gameFrame();
  ResourceBank& bank = resourceBank();
  PlayState& play = bank.play;
  // 1. This frame's input and the board's buttons.
  const InputState input = inputManager().state();
  IoBoard& board = ioBoard();
  const std::uint8_t buttons = board.present() ? board.readButtons() : 0;
  // 2. Frozen while another screen is on top.
  if (!taskList().isActive(this)) return false;
  // 3.
  ++frameCounter;
  if (gameOverTimer > 0) {
    // 4. The game-over sequence.
    if (gameOverStep()) return true;
  } else if (!player) {
    // 5. Bringing in the next craft, or the end.
    if (--respawnTimer <= 0) {
      if (play.lives > 0) {
        play.lives -= 1;
        createPlayer();
        taskList().append(std::make_unique<TextBanner>(120, 160, 128, "READY.", TextBanner::kColour));
        play.rank *= kRespawnRankFactor;
      } else {
        gameOverTimer = 1;
        MusicPlayer& music = musicPlayer();
        music.fadeOut(kFadeStepPerVolume * music.masterVolume);
      }
    }
  }
  // 6. The craft, followed by the camera.
  if (gameOverTimer == 0 && player) {
    if (player->update()) {
      removePlayer();
    } else {
      play.bgXSpeed = -(player->position.x * play.bgXFactor);
      cameraTarget = glm::vec3(player->position.x * 0.5f, (player->position.y - 14.0f) * 0.58823526f + 14.5f,
                               player->position.z);
      cameraEye.z = (play.bgSpeed - 1.0f) * -0.6f;
      engine::camera::setView(camera, cameraEye, cameraTarget);
      player->afterCameraStep();
    }
  }
  // 7.
  engine::camera::update(camera);
  // 8. The actor walk and its collisions.
  walkActors(input);
  if (failed_) return false;
  // 9. The stage script.
  if (player && !player->hit) runStageScript();
  if (failed_) return false;
  // 10. One row of ground at most.
  scrollAccumulator += play.bgSpeed;
  if (scrollAccumulator > StageMap::kRowSpacing) {
    scrollAccumulator -= StageMap::kRowSpacing;
    spawnRow(mapRow, scrollAccumulator + kSpawnDistance);
    mapRow = (mapRow + 1) % StageMap::kRows;
  }
  // 11, 12. Rank and extends.
  growRank(play);
  grantExtend(play);
  // 13. START opens the pause, during GAME OVER too.
  if (input.holdCount[kButtonStart] == 1) taskList().append(std::make_unique<PauseTask>());
  // 14. The operator's buttons leave play.
  if (buttons & 1) {
    taskList().createTask(kTaskDiagnostics, kNoTaskArgument, kNoTaskArgument);
    return true;
  }
  if (buttons & 2) {
    taskList().createTask(kTaskTitle, kNoTaskArgument, kNoTaskArgument);
    return true;
  }
  // A preloaded map that could not be found ends the program as soon as it is known.
  if (preloader_.running() && preloader_.finished() && preloader_.mapMissing()) fatal(preloader_.mapName());
  return false;
}

void GameTask::settle() {
  if (failed_) return;
  if (player) player->aim();
}

bool GameTask::gameOverStep() {
  PlayState& play = resourceBank().play;
  ++gameOverTimer;
  engine::camera::turn(camera, kGameOverTurn);
  if (gameOverTimer == kUnlockNoticeFrame) {
    // The notice is not an overlay: the game stands still at 200 while it shows.
    play.newUnlocks |= unlocksAtGameOver(play.score);
    appendTask(AppendedTask::UnlockNotice);
    return false;
  }
  if (gameOverTimer > kGameOverFrames) {
    Settings& settings = resourceBank().settings;
    if (play.score > play.highScore) play.highScore = play.score;
    const int reached = play.stage > kHighestStageCap ? kHighestStageCap : play.stage;
    if (settings.highestStage < reached) {
      settings.highestStage = reached;
      // Saved at once: a program that ends on the title would otherwise forget the stage.
      // A file that cannot be written keeps the stage in memory until the next write.
      writeSettings(settings, inputManager().joyButton());
    }
    taskList().createTask(kTaskTitle, kNoTaskArgument, kNoTaskArgument);
    return true;
  }
  return false;
}

void GameTask::runStageScript() {
  if (waitFrames != 0) {
    const bool endingOver = !taskList().missionComplete && !taskList().staffCredits;
    waitFrames = script::Host::countWait(waitFrames, enemies.empty(), endingOver);
    return;
  }
  if (!stageStarted) startStage();
  switch (host_.resume(waitFrames)) {
    case script::Host::Resume::Running:
      break;
    case script::Host::Resume::StageEnded:
      endStage();
      break;
    case script::Host::Resume::Failed:
      failed_ = true;
      break;
  }
}

void GameTask::startStage() {
  const int stage = resourceBank().play.stage;
  host_.startStage(stage);
  stageStarted = true;
  if (trace::enabled()) trace::emit("stage", std::to_string(stage));
  char text[16];
  std::snprintf(text, sizeof text, "STAGE %2d", stage);
  taskList().append(std::make_unique<TextBanner>(120, 160, 120, text, TextBanner::kColour));
}

void GameTask::endStage() {
  PlayState& play = resourceBank().play;
  stageStarted = false;
  if (trace::enabled()) trace::emit("clear", std::to_string(play.stage));
  play.stage += 1;
  taskList().append(std::make_unique<ResultsTask>());
  preloader_.waitUntilFinished();
  if (preloader_.mapMissing()) {
    fatal(preloader_.mapName());
    return;
  }
  engine::model::release(bgModel);
  bgModel = preloader_.takeMesh();
  map_ = preloader_.takeMap();
  mapRow = 0;
  setUpBackground(bgModel);
  preloader_.start(play.stage);
}
