#pragma once
// The Task of one game: from the title's START until the game hands back to the title. It
// owns the Lua host with the stage coroutine, the craft and every other actor with their
// pools and lists, the frame tables, the map and background, the camera and the preloader
// of the next stage. Values others must reach live in the ResourceBank's PlayState.
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "actors/play_field.h"
#include "app/task.h"
#include "engine/types.h"
#include "game/frame_tables.h"
#include "game/stage_map.h"
#include "game/stage_preloader.h"
#include "input/input_manager.h"
#include "script/script_host.h"

struct PlayerCraft;
struct Actor;

class GameTask : public Task, public PlayField {
 public:
  using ActorList = ::ActorList;

  static constexpr int kHudCapacity = 10240;
  static constexpr int kBatchCapacity = 65536;
  static constexpr int kInitialRows = 21;
  static constexpr float kSpawnDistance = 140.0f;
  static constexpr int kRespawnDelay = 40;
  static constexpr int kUnlockNoticeFrame = 200;
  static constexpr int kGameOverFrames = 240;
  static constexpr int kHighestStageCap = 16;

  GameTask(int startStage, int character);
  ~GameTask() override;
  bool update() override;
  void draw() override;
  void settle() override;
  const char* name() const override { return "GameTask"; }

  // Whether construction failed (a missing script or map): the program is ending.
  bool failed() const { return failed_; }
  // The game's Lua state, where script-controlled actors run their functions.
  lua_State* luaState() const { return host_.state(); }

  // Operations of the script API and the actors. Every enemy goes at once (the one whose
  // behaviour function asked for it leaves at the end of its own update).
  void deleteAllEnemies();
  void clearMap(int mode);
  void changeMap(const std::string& fileName);
  void spawnRow(int row, float z);
  // Destroys the craft (the play core's tests run the script without one).
  void removePlayer();

  // The pools, lists, craft, respawnTimer and character are the PlayField's.
  int gameOverTimer = 0;
  bool bgHit = false;
  int whiteOut = 0;
  int frameCounter = 0;
  bool stageStarted = false;
  int mapRow = 0;
  float scrollAccumulator = 0.0f;
  int waitFrames = 0;
  bool shotLampOn = false, lockLampOn = false;
  engine::Handle camera = engine::kNone;
  glm::vec3 cameraEye{0.0f, 15.0f, 0.0f};
  glm::vec3 cameraTarget{0.0f, 14.5f, 10.0f};
  engine::Handle bgModel = engine::kNone;
  FrameTable objectFrames{};

 private:
  void createPlayer();
  void runStageScript();
  void startStage();
  void endStage();
  void walkActors(const InputState& input);
  void walkEnemies(bool& warning);
  void sendLamp(int command);
  bool gameOverStep();
  void fatal(const std::string& fileName);
  void drawHud();

  script::Host host_;
  StagePreloader preloader_;
  StageMap map_;
  engine::Handle hudTexture_ = engine::kNone, objectTexture_ = engine::kNone, characterTexture_ = engine::kNone;
  engine::Handle hudSprite_ = engine::kNone, objectBatch_ = engine::kNone, characterBatch_ = engine::kNone;
  bool failed_ = false;
};

// The running game, or null.
GameTask* runningGame();
