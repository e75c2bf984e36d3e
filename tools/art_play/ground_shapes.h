#pragma once
// Drawing helpers for the ground objects: lit blobs, faceted rocks, buildings in a
// three-quarter view from above, with the light from the top left.
#include <cairo.h>

#include <vector>

#include "toolkit/palette.h"

namespace artplay {

// The colour type and palette of both art generators.
using namespace toolkit::colour;

// A ball of foliage or stone: lit from the top left, darker towards the bottom right.
void litBall(cairo_t* cr, double x, double y, double r, Rgb base);
// Adds an ellipse centred at (x, y) to the current path, for the caller to fill.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry);
// A soft dark shadow on the ground, cast down and to the right.
void groundShadow(cairo_t* cr, double x, double y, double rx, double ry);
// A filled polygon with a flat colour.
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points, Rgb colour);

struct Building {
  double left, width;    // front face, in pixels
  double ground, height;  // bottom edge and height of the front face
  double depth;          // how far the side and roof reach back (up and to the right)
  Rgb wall;
  Rgb roof;
  int floors = 0, bays = 0;  // window grid of the front face; the side gets the same floors
  double litShare = 0.3;     // share of windows lit (a fixed pattern)
  unsigned pattern = 1;      // picks which windows are lit
};
void paintBuilding(cairo_t* cr, const Building& b);

}  // namespace artplay
