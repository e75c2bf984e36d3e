#pragma once
// The base of every object in the play field: the craft, ground objects, shots, missiles,
// enemies and effects. Every actor holds an id from the registry from construction to
// destruction; scripts and other actors keep ids, never pointers.
#include <glm/vec3.hpp>

struct lua_State;
struct SpriteFrame;

struct Actor {
  static constexpr int kVarCount = 64;
  static constexpr int kScriptNameLength = 63;
  static constexpr int kEnemyKind = 2;

  // Frame none at the origin, or the given frame and position; registered at once.
  Actor();
  Actor(SpriteFrame* frame, const glm::vec3& position);
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;
  // Releases the id (and clears currentActor if it was this actor).
  virtual ~Actor();

  // position += velocity; age += 1; true (remove me) once dead.
  virtual bool update();
  // The current frame as a camera-facing quad through the frame's batch.
  virtual void draw();

  // Sets scriptName (cut to 63 characters) and the Lua context it is called in.
  void setScript(const char* name, lua_State* context);

  int frameTimer = 0;
  int id = -1;
  char scriptName[kScriptNameLength + 1] = {};
  lua_State* scriptContext = nullptr;
  int kind = 0;
  SpriteFrame* frame = nullptr;
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float scaleX = 1.0f, scaleY = 1.0f;
  int age = 0;
  bool dead = false;
  float vars[kVarCount] = {};
};
