/*
 * Counts frames in update and turns the count into the panel's vertical scale in draw.
 */
#include "game/cutin_task.h"

#include "app/image_drawing.h"
#include "app/resource_bank.h"

CutinTask::CutinTask(int panel) : panel_(panel) {}

bool CutinTask::update() { return ++frameCount_ > kFrames; }

float CutinTask::verticalScale(int frameCount) {
  if (frameCount < 20) return 1.0f / static_cast<float>(20 - frameCount);
  if (frameCount <= 120) return 1.0f;
  // Frame 121 gives 1/1 and frame 122 gives 1/2; the divisor cannot be 0, as 120 has already
  // returned.
  return 1.0f / static_cast<float>(frameCount - 120);
}

void CutinTask::draw() {
  const auto& panels = resourceBank().cutinPanel;
  // A panel number outside the array draws nothing, but the task still runs its full time.
  if (panel_ < 0 || panel_ >= static_cast<int>(panels.size())) return;
  drawImageScaled(panels[static_cast<std::size_t>(panel_)], 160, 120, 1.0f, verticalScale(frameCount_), 0,
                  0xFFFFFFFFu);
}
