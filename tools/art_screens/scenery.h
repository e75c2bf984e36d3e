#pragma once
// Landscape pieces shared by the key picture, the staff images, the menu backgrounds and
// the wallpapers. Everything is drawn in the caller's user space (so one recipe can be
// rendered at any size through a scale transform) and every scatter comes from hash01,
// so the same call always gives the same picture.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "art_screens/paint.h"

namespace art {

using Stops = std::vector<std::pair<double, Rgb>>;

// A vertical gradient over (0, y0)-(w, y1).
void verticalGradient(cairo_t* cr, double w, double y0, double y1, const Stops& stops);
// A sun or moon: a disc with a wide soft halo.
void sun(cairo_t* cr, double x, double y, double r, Rgb core, Rgb halo, double haloReach);
// Stars above `maxY`, brighter ones with a small cross.
void stars(cairo_t* cr, double w, double maxY, int count, std::uint32_t key);
// A bank of cumulus: overlapping soft puffs, lit from the top left.
void cloudBank(cairo_t* cr, double x, double y, double w, double h, std::uint32_t key, Rgb lit, Rgb shade,
               double alpha = 1.0);
// A long flat cloud streak (stratus), for distance.
void cloudStreak(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double alpha);
// A ridge line from x 0 to w around `baseY` with hills of `amplitude`, filled down to `bottom`.
void ridge(cairo_t* cr, double w, double baseY, double amplitude, double bottom, std::uint32_t key, Rgb top,
           Rgb foot, double roughness = 1.0, double crestAlpha = 0.0);
// A headland between x0 and x1 rising from the sea line `seaY` to about `height` above it,
// highest at the x0 end and sinking into the water at the x1 end (x1 may be left of x0).
void headland(cairo_t* cr, double x0, double x1, double seaY, double height, double bottom, std::uint32_t key,
              Rgb top, Rgb foot);
// Open sea from the horizon down, with a glitter path under the light at `lightX`.
void sea(cairo_t* cr, double w, double horizon, double bottom, Rgb far, Rgb near, double lightX, Rgb glitter,
         double glitterAlpha, std::uint32_t key);
// A city skyline on `baseY`, lit windows when `night`.
void skyline(cairo_t* cr, double x0, double x1, double baseY, double maxHeight, std::uint32_t key, Rgb body,
             Rgb edge, bool night);
// A contrail along a cubic from p0 to p3, widening and fading towards p0 (its old end).
void contrail(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
              double width, Rgb colour, double alpha);
// A fireball with sparks.
void explosion(cairo_t* cr, double x, double y, double r, std::uint32_t key);
// A beam of light (searchlight or sun ray) from (x, y) towards angle, fading.
void beam(cairo_t* cr, double x, double y, double angle, double length, double spread, Rgb colour, double alpha);

// Draws through a blurred layer: what `draw` paints (in the same user space) is softened
// by `radius` user units, so the softness scales with the picture. `cr` must draw on an
// image surface.
void softLayer(cairo_t* cr, double radius, const std::function<void(cairo_t*)>& draw, double alpha = 1.0);

// Places a machine: translate, rotate (radians, 0 = nose up), uniform scale.
void place(cairo_t* cr, double x, double y, double angle, double scale);

}  // namespace art
