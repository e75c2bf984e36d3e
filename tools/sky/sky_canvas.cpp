/*
 * Maps directions to texels and back through the projection functions, and holds the colour and
 * angle arithmetic the painters share. The constructor tabulates the elevations of the row centres
 * and edges once, so painters can look them up per texel. Colours gather in texels_ through blend,
 * add or at and may pass 1 on the way; image() clamps them and rounds to bytes.
 */
#include "sky/sky_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sky/sky_projection.h"

namespace sky {

SkyCanvas::SkyCanvas(int width, int height)
    : width_(width), height_(height), texels_(static_cast<std::size_t>(width) * height) {
  for (int y = 0; y < height; ++y) rowElevation_.push_back(elevationOfRow((y + 0.5) / height));
  // One more edge than there are rows, because rowBottom(y) reads entry y + 1.
  for (int y = 0; y <= height; ++y) rowEdge_.push_back(elevationOfRow(static_cast<double>(y) / height));
}

double SkyCanvas::azimuth(double x) const { return azimuthOfColumn((x + 0.5) / width_); }

double SkyCanvas::texelAzimuth() const { return kAzimuthSpan / width_; }

double SkyCanvas::columnOf(double az) const {
  double c = columnOfAzimuth(az) * width_ - 0.5;
  // fmod keeps the sign, so a position left of the first texel's centre is still negative here: at
  // width 1024, -0.5 becomes 1023.5.
  c = std::fmod(c, static_cast<double>(width_));
  return c < 0 ? c + width_ : c;
}

double SkyCanvas::rowOf(double elevation) const { return rowOfElevation(elevation) * height_ - 0.5; }

void SkyCanvas::blend(int x, int y, Rgb c, double alpha) {
  // Written as !(alpha > 0) so that a NaN is turned away too.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !(alpha > 0)) return;
  Rgb& t = at(x, y);
  t = lerp(t, c, std::min(alpha, 1.0));
}

void SkyCanvas::add(int x, int y, Rgb c, double amount) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !(amount > 0)) return;
  Rgb& t = at(x, y);
  t = t + c * amount;
}

toolkit::Image SkyCanvas::image() const {
  toolkit::Image out(width_, height_);
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0)); };
  for (std::size_t i = 0; i < texels_.size(); ++i) {
    out.rgba[i * 4 + 0] = byte(texels_[i].r);
    out.rgba[i * 4 + 1] = byte(texels_[i].g);
    out.rgba[i * 4 + 2] = byte(texels_[i].b);
    out.rgba[i * 4 + 3] = 255;
  }
  return out;
}

double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

double smoothstep(double edge0, double edge1, double v) {
  if (edge0 == edge1) return v < edge0 ? 0 : 1;
  const double t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Rgb lerp(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

double azimuthDelta(double a, double b) {
  // The remainder lies within one span either way, so one correction is enough: 80 and -85 differ
  // by 165, which becomes -15.
  double d = std::fmod(a - b, kAzimuthSpan);
  if (d > kAzimuthSpan / 2) d -= kAzimuthSpan;
  if (d < -kAzimuthSpan / 2) d += kAzimuthSpan;
  return d;
}

double angleBetween(double az1, double el1, double az2, double el2) {
  constexpr double k = std::numbers::pi / 180.0;
  const double c = std::sin(el1 * k) * std::sin(el2 * k) +
                   std::cos(el1 * k) * std::cos(el2 * k) * std::cos(azimuthDelta(az1, az2) * k);
  // Rounding can push the cosine of equal directions just past 1, where acos gives NaN.
  return std::acos(std::clamp(c, -1.0, 1.0)) / k;
}

}  // namespace sky
