// What the autopilot may know: the actors of the running game as positions, velocities
// and sizes, read after a frame and never changed.
#include "actors/actor_steps.h"
#include "actors/enemy.h"
#include "actors/player_craft.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "game/game_task.h"
#include "main/harness/autopilot.h"

namespace harness {
namespace {

constexpr int kVulcanOnly = 2;

// Serves the shots and enemies, whose velocity the view carries. The solid ground is filled in by
// hand instead and keeps the default velocity of zero.
PlayView::Body bodyOf(const Actor& actor) {
  PlayView::Body body;
  body.id = actor.id;
  body.position = actor.position;
  body.velocity = actor.velocity;
  body.width = frameWidth(actor);
  return body;
}

// The heights a solid ground object fills, as the ground collision measures them.
bool solidHeights(const Actor& ground, float& bottom, float& top) {
  // Only a frame with the lowest bit of its kind set counts as solid. On false the two heights are
  // left as they were, so the caller must skip the object.
  const SpriteFrame* g = ground.frame;
  if (!g || (g->kind & 1) == 0) return false;
  // The anchor shifts the whole span and leaves its height alone. With y 10, h 4, anchorY 1 and
  // both scales 1, bottom is 10 - (2 - 1) = 9 and top is 10 + (2 + 1) = 13.
  bottom = ground.position.y - (g->h / 2 - g->anchorY) * g->scale * ground.scaleY;
  top = ground.position.y + (g->h / 2 + g->anchorY) * g->scale * ground.scaleY;
  return true;
}

}  // namespace

PlayView viewOfRunningGame() {
  PlayView view;
  const GameTask* game = runningGame();
  if (!game) return view;
  // A game that exists but is not the active task has something else on top of it, so it counts as
  // held and not as absent.
  view.screen = taskList().isActive(game) ? PlayView::Screen::Playing : PlayView::Screen::GameHeld;

  const ResourceBank& bank = resourceBank();
  view.bgSpeed = bank.play.bgSpeed;
  view.bgXFactor = bank.play.bgXFactor;
  view.missiles = bank.play.missiles;
  view.missilesUsable = bank.gameMode != kVulcanOnly;
  view.analogMove = bank.settings.analogMove;
  view.upDownReverse = bank.settings.upDownReverse;
  view.eyeZ = game->cameraEye.z;
  view.bgHit = game->bgHit;
  view.character = game->character;

  // Without a craft the fields keep their defaults, and craftFlying stays false.
  if (const PlayerCraft* craft = game->player) {
    view.craftFlying = !craft->hit && !craft->scripted;
    view.planePos = craft->planePos;
    view.moveTarget = craft->moveTarget;
    view.craftWidth = frameWidth(*craft);
  }
  for (const Actor* shot : game->enemyShots) {
    if (shot && !shot->dead) view.shots.push_back(bodyOf(*shot));
  }
  for (const Actor* actor : game->enemies) {
    const auto* enemy = dynamic_cast<const Enemy*>(actor);
    // The cast gives null for a null entry as well as for an actor that is not an Enemy, so this
    // one test drops both, along with enemies out of life.
    if (!enemy || enemy->dead || enemy->life <= 0.0f) continue;
    PlayView::Body body = bodyOf(*enemy);
    body.lock = enemy->lock;
    body.incoming = enemy->incoming;
    view.enemies.push_back(body);
  }
  if (view.bgHit) {
    for (const Actor* ground : game->groundObjects) {
      PlayView::Body body;
      if (!ground || !solidHeights(*ground, body.bottom, body.top)) continue;
      body.id = ground->id;
      body.position = ground->position;
      body.width = frameWidth(*ground);
      view.solids.push_back(body);
    }
  }
  return view;
}

}  // namespace harness
