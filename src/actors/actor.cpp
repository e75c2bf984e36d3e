/*
 * Ties an actor's lifetime to its registry id and supplies the default movement and drawing. Both
 * constructors claim an id, and the destructor gives it back. A file-wide pointer holds the
 * current actor, which callers set and clear.
 */
#include "actors/actor.h"

#include <cstring>

#include "actors/actor_registry.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "engine/sprite3d.h"

namespace {
Actor* runningActor = nullptr;
constexpr engine::Argb kOpaqueWhite = 0xFFFFFFFFu;
}  // namespace

Actor* lookupActor(int id) { return resourceBank().actors.find(id); }
int nextActorIdCursor() { return resourceBank().actors.cursor(); }
Actor* currentActor() { return runningActor; }
void setCurrentActor(Actor* actor) { runningActor = actor; }

Actor::Actor() { id = resourceBank().actors.claim(this); }

Actor::Actor(SpriteFrame* frame, const glm::vec3& position) : frame(frame), position(position) {
  id = resourceBank().actors.claim(this);
}

Actor::~Actor() {
  resourceBank().actors.release(id, this);
  // Without this, currentActor() would return a destroyed object.
  if (runningActor == this) runningActor = nullptr;
}

bool Actor::update() {
  position += velocity;
  age += 1;
  return dead;
}

void Actor::draw() {
  // The size test also guards the divisions below.
  if (!frame || frame->w <= 0 || frame->h <= 0) return;
  // World size over frame size scales the anchor: worldW 2, w 64, anchorX 16 and scaleX 1 shift
  // the centre by 0.5.
  const glm::vec3 centre(position.x + (frame->worldW / frame->w) * frame->anchorX * scaleX,
                         position.y + (frame->worldH / frame->h) * frame->anchorY * scaleY, position.z);
  engine::sprite3d::queueFacing(frame->batch, centre, -(frame->worldW * scaleX), frame->worldH * scaleY,
                                engine::Rect{frame->u, frame->v, frame->w, frame->h}, kOpaqueWhite);
}

void Actor::setScript(const char* name, lua_State* context) {
  std::memset(scriptName, 0, sizeof scriptName);
  // strncpy adds no terminator to a name of 63 characters or more; the cleared last byte provides
  // it.
  if (name) std::strncpy(scriptName, name, kScriptNameLength);
  scriptContext = context;
}
