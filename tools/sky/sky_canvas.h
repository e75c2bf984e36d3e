#pragma once
// A sky texture being painted: linear RGB values per texel, addressed by the direction
// each texel shows (azimuth and elevation in degrees, as sky_projection.h lays them out).
#include <vector>

#include "toolkit/palette.h"
#include "toolkit/png_out.h"

namespace sky {

using toolkit::colour::Rgb;

class SkyCanvas {
 public:
  SkyCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // The direction through the middle of a texel; azimuth -90..90 across the width.
  double azimuth(double x) const;
  double elevation(int y) const { return rowElevation_[static_cast<std::size_t>(y)]; }
  // The elevations of a row's top and bottom edges.
  double rowTop(int y) const { return rowEdge_[static_cast<std::size_t>(y)]; }
  double rowBottom(int y) const { return rowEdge_[static_cast<std::size_t>(y) + 1]; }
  // Degrees of azimuth across one texel.
  double texelAzimuth() const;
  // The texel column (fractional) of an azimuth, wrapped into the texture.
  double columnOf(double azimuth) const;
  // The row (fractional) of an elevation.
  double rowOf(double elevation) const;

  Rgb& at(int x, int y) { return texels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgb& at(int x, int y) const { return texels_[static_cast<std::size_t>(y) * width_ + x]; }
  // Paints `c` over the texel with coverage `alpha` (0..1).
  void blend(int x, int y, Rgb c, double alpha);
  // Adds light: `c` times `amount`.
  void add(int x, int y, Rgb c, double amount);

  // Opaque RGBA, each channel clamped and rounded.
  toolkit::Image image() const;

 private:
  int width_, height_;
  std::vector<double> rowElevation_, rowEdge_;
  std::vector<Rgb> texels_;
};

// Helpers on colours and numbers that every painter uses.
double clamp01(double v);
double smoothstep(double edge0, double edge1, double v);
Rgb lerp(Rgb a, Rgb b, double t);
Rgb operator+(Rgb a, Rgb b);
Rgb operator*(Rgb a, double k);
Rgb operator*(Rgb a, Rgb b);
// Azimuth difference wrapped into the half turn the texture repeats over (-90..90).
double azimuthDelta(double a, double b);
// The angle in degrees between two directions given as (azimuth, elevation), with the
// azimuths taken modulo the texture's half turn.
double angleBetween(double az1, double el1, double az2, double el2);

}  // namespace sky
