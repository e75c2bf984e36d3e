#pragma once
// Painting a machine sprite: the model, its lamps and engine glows, a dark outline, and a
// glow pass over the emissive parts. The play pass draws these sprites with an alpha test
// at one half, so every edge is kept crisp and glows are opaque colour, not haze.
#include <vector>

#include "art_play/mesh.h"
#include "art_play/raster.h"

namespace artplay {

struct Lamp {
  Vec3 at;          // model space
  double radius;    // picture pixels
  Rgb colour;
  double strength;  // 0..1: how far the white core reaches
};

struct MachineStyle {
  double outlineWidth = 1.0;
  double glowRadius = 2.5;
};

void paintMachine(Canvas& canvas, const Mesh& mesh, const View& view, const std::vector<Lamp>& lamps,
                  const MachineStyle& style = {});

// The largest scale (pixels per model unit) at which the model, seen in every one of
// `views` and centred on (cx, cy) of each view, stays `margin` pixels inside a w x h frame.
// A family shares one scale over its frames so its animations never change size.
double fitScale(const Mesh& mesh, const std::vector<View>& views, int w, int h, double margin = 2.5);

// A round emissive lamp: white-hot core fading to `colour`, opaque to its rim.
void paintLamp(cairo_t* cr, double x, double y, double radius, Rgb colour, double strength);

}  // namespace artplay
