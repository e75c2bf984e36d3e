// The GameTask's draw: the background, the ground, every other actor, the white-out and
// the head-up display.
#include <cstdio>

#include "actors/player_craft.h"
#include "app/bitmap_font.h"
#include "app/image_drawing.h"
#include "app/resource_bank.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "game/background.h"
#include "game/game_task.h"
#include "game/replay_session.h"

namespace {
constexpr engine::Argb kLabelColour = 0xFF00C0FFu;
constexpr engine::Argb kValueColour = 0xFFFFE0FFu;
constexpr engine::Argb kGameOverColour = 0xFFFF0000u;
constexpr engine::Argb kIconColour = 0xFFFFFFFFu;

void drawAll(const GameTask::ActorList& list) {
  for (Actor* actor : list) actor->draw();
}
}  // namespace

void GameTask::draw() {
  // A failed game draws nothing at all, not even the score.
  if (failed_) return;
  using engine::scene::State;
  // 1.
  engine::camera::apply(camera);
  engine::scene::setState(State::DepthTest, true);
  engine::scene::setState(State::DepthWrite, true);
  // With blending off and the alpha test on, texels that fail the test write neither colour nor
  // depth, so the sprites of steps 4 and 5 need no sorting by distance.
  engine::scene::setState(State::AlphaBlend, false);
  engine::scene::setState(State::AlphaTest, true);
  engine::scene::setState(State::Culling, false);
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  // 2.
  drawBackground(bgModel, engine::camera::eye(camera));
  // 3.
  engine::sprite::reset(hudSprite_);
  engine::scene::setFilter2D(engine::scene::Filter::Point);
  // 4.
  engine::sprite3d::begin(objectBatch_);
  drawAll(groundObjects);
  engine::sprite3d::end(objectBatch_);
  engine::sprite3d::render(objectBatch_);
  // 5.
  engine::sprite3d::begin(characterBatch_);
  if (player) player->draw();
  drawAll(playerShots);
  drawAll(enemies);
  drawAll(playerMissiles);
  drawAll(enemyShots);
  drawAll(explosionEffects);
  engine::sprite3d::end(characterBatch_);
  // Rendered before the same batch is begun again, because the debris needs other states than the
  // actors.
  engine::sprite3d::render(characterBatch_);
  // 6.
  engine::sprite3d::begin(characterBatch_);
  // Debris is still tested against depth, so nearer actors hide it, but it writes none, so its
  // pieces do not cut holes in one another.
  engine::scene::setState(State::DepthWrite, false);
  engine::scene::setState(State::AlphaBlend, true);
  engine::scene::setState(State::AlphaTest, false);
  drawAll(debrisEffects);
  // Added light gives the same sum in whatever order the pieces come. The mode is set back right
  // after the render, so it touches nothing but the debris.
  engine::scene::setBlend(engine::scene::kBlendAdd);
  engine::sprite3d::end(characterBatch_);
  engine::sprite3d::render(characterBatch_);
  // The white-out needs alpha blending again: its strength goes into the top byte, so a whiteOut
  // of 128 gives 0x80FFFFFF, about half white over the scene.
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  // 7.
  engine::scene::fillRect(0, 0, 320, 240, (static_cast<engine::Argb>(whiteOut) << 24) | 0xFFFFFFu);
  // 8-10.
  drawHud();
}

// Text goes through the font's own batch, while the icons are queued on hudSprite_ and come out
// together at the end. draw must have reset hudSprite_ earlier in the frame.
void GameTask::drawHud() {
  const PlayState& play = resourceBank().play;
  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  drawText(font, "SCORE", 16, 16, kLabelColour);
  drawText(font, "HIT", 160, 16, kLabelColour);
  drawText(font, "STAGE", 16, 208, kLabelColour);
  char text[32];
  // The width keeps the number right-aligned: 1234 becomes six spaces and four digits.
  std::snprintf(text, sizeof text, "%10d", play.score);
  drawText(font, text, 64, 16, kValueColour);
  std::snprintf(text, sizeof text, "%3d", play.hitCount);
  drawText(font, text, 192, 16, kValueColour);
  std::snprintf(text, sizeof text, "%2d", play.stage);
  drawText(font, text, 64, 208, kValueColour);
  if (gameOverTimer > 0) drawTextScaledCentred(font, "GAME OVER", 160, 120, 2.0f, kGameOverColour);
  // The title's demo says so, blinking at half a second.
  if (replay_session::demo() && (frameCounter / 30) % 2 == 0) drawTextCentred(font, "DEMO PLAY", 160, 184, kLabelColour);
  font.closeBatch();

  const float c = static_cast<float>(character);
  for (int i = 0; i < play.lives; ++i) {
    // The character picks the row of the craft icon, v 8 for character 0 and 16 for character 1;
    // the missile icons below use it to pick their column instead.
    engine::sprite::queue(hudSprite_, {16.0f + 8.0f * i, 216, 8, 8}, kImageDepth, {0, 8 + 8 * c, 8, 8}, kIconColour);
  }
  float x = 160;
  // A large icon stands for ten missiles and a small one for a single missile. With 23 left, two
  // large ones stand at x 160 and 168, and x runs on into the second loop, which puts three small
  // ones at 176, 180 and 184.
  const int large = play.missiles / 10;
  for (int i = 0; i < large; ++i, x += 8) {
    engine::sprite::queue(hudSprite_, {x, 208, 8, 16}, kImageDepth, {8 * c, 56, 8, 16}, kIconColour);
  }
  const int small = play.missiles % 10;
  for (int i = 0; i < small; ++i, x += 4) {
    engine::sprite::queue(hudSprite_, {x, 216, 4, 8}, kImageDepth, {8 * c, 48, 4, 8}, kIconColour);
  }
  engine::sprite::upload(hudSprite_);
  engine::sprite::render(hudSprite_);
}
