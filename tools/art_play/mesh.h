#pragma once
// A tiny flat-shaded polygon renderer for the machines: low-poly models built from lofted
// bodies and slabs, turned to any pose, lit from the top left and painted back to front
// with cairo. Turning frames are the same model rendered at other angles.
#include <cairo.h>

#include <vector>

#include "toolkit/palette.h"

namespace artplay {

// The colour type and palette of both art generators.
using namespace toolkit::colour;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct Face {
  std::vector<int> corners;  // counter-clockwise seen from outside
  Rgb colour;
  bool emissive = false;  // ignores the light; also feeds the glow layer
};

// Model space: x to the machine's right, y up, z forward (the nose).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Face> faces;

  void append(const Mesh& other);
  Mesh& translate(double x, double y, double z);
  Mesh& scale(double sx, double sy, double sz);
  Mesh& rotateX(double degrees);  // nose up for positive angles
  Mesh& rotateY(double degrees);  // nose to the right for positive angles
  Mesh& rotateZ(double degrees);  // right wing down for positive angles
  Mesh mirroredX() const;         // the left-right mirror image, windings kept outward
  Mesh& withMirror();             // appends its own mirror image
  Mesh& recolour(Rgb colour);
};

// A tapered body along z: each station is (z, y centre, half width, half height);
// `sides` corners per ring, ends closed.
struct Station {
  double z, y, rx, ry;
};
Mesh loft(const std::vector<Station>& stations, int sides, Rgb colour, double rollDegrees = 0);
// A flat plate: `outline` gives (x, z) corners counter-clockwise seen from above, the
// plate is `thickness` thick around y = 0.
Mesh slab(const std::vector<std::pair<double, double>>& outline, double thickness, Rgb colour);
Mesh box(double sx, double sy, double sz, Rgb colour);
// A loft standing upright: stations run bottom to top (the loft's z becomes y).
Mesh column(const std::vector<Station>& stations, int sides, Rgb colour, double rollDegrees = 0);
// The same mesh with every face emissive (lamps, muzzles, flames).
Mesh emissive(Mesh m);

// How a model is placed in the picture: its own turn (applied roll, pitch, yaw in that
// order), then the viewer's elevation (positive = seen from above) and whether it is seen
// from behind; orthographic projection, `pixelsPerUnit`, centred at (cx, cy).
struct View {
  double roll = 0, pitch = 0, yaw = 0;
  double elevation = 15;
  bool fromBehind = false;
  double pixelsPerUnit = 10;
  double cx = 0, cy = 0;
};

struct ScreenPoint {
  double x, y, depth;
};
ScreenPoint project(const View& view, Vec3 p);

// Paints the model; emissive faces are painted into `glow` too when it is given.
void render(cairo_t* cr, const Mesh& mesh, const View& view, cairo_t* glow = nullptr);

}  // namespace artplay
