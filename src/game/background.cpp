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
  engine::model::render(model);
  engine::scene::clear(engine::scene::kClearDepth, 0, 1.0f, 0);
}
