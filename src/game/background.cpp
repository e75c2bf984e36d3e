#include "game/background.h"

#include "engine/model.h"
#include "engine/scene.h"

void setUpBackground(engine::Handle model) {
  engine::model::resetTransform(model);
  engine::model::turn(model, kBackgroundTilt, 0, 0);
  engine::model::updateTransform(model);
}

void drawBackground(engine::Handle model, const glm::vec3& eye) {
  engine::model::setPosition(model, eye);
  engine::model::updateTransform(model);
  engine::scene::setFilter3D(engine::scene::Filter::Linear);
  // Seen from its centre the dome covers each pixel once, and the depth buffer is cleared
  // after it: testing and writing its depth would only cost fill.
  using engine::scene::State;
  const bool depthTest = engine::scene::state(State::DepthTest), depthWrite = engine::scene::state(State::DepthWrite);
  engine::scene::setState(State::DepthTest, false);
  engine::scene::setState(State::DepthWrite, false);
  engine::model::render(model);
  engine::scene::setState(State::DepthTest, depthTest);
  engine::scene::setState(State::DepthWrite, depthWrite);
  engine::scene::clear(engine::scene::kClearDepth, 0, 1.0f, 0);
}
