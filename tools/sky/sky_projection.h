#pragma once
// How a sky texture wraps the dome. The texture's width spans half a turn of azimuth and
// repeats once more behind the eye, so that the view ahead gets twice the texels; its
// middle column looks straight ahead (+z). Its rows run from the zenith (top) to the nadir
// (bottom), spaced more densely between 12 degrees below and 34 degrees above the level of
// the eye, where the view of play lies. The dome mesh places its rings at the same
// elevations, so the texture coordinates between two rings stay exact.
//
// Angles here are the dome's own, in degrees: the game tilts the dome 4 degrees forward,
// so what stands at elevation e ahead of the eye is seen at e - 4.
#include <array>

namespace sky {

inline constexpr double kAzimuthSpan = 180.0;  // degrees of azimuth across one texture width

struct RowKnot {
  double v;          // texture row, 0 at the top, 1 at the bottom
  double elevation;  // degrees, 90 at the zenith
};
inline constexpr std::array<RowKnot, 4> kRowKnots = {{{0.0, 90.0}, {0.16, 34.0}, {0.84, -12.0}, {1.0, -90.0}}};

// Texture row (0..1) of an elevation, and the elevation at a texture row.
double rowOfElevation(double elevation);
double elevationOfRow(double v);

// Texture column (0..1 for the half turn ahead; beyond it the texture repeats) of an
// azimuth, 0 ahead and positive to the right; and back.
inline double columnOfAzimuth(double azimuth) { return 0.5 + azimuth / kAzimuthSpan; }
inline double azimuthOfColumn(double u) { return (u - 0.5) * kAzimuthSpan; }

}  // namespace sky
