/*
 * Converts between elevation and texture row by linear interpolation between neighbouring
 * kRowKnots, clamping past both ends, so the two functions undo each other.
 */
#include "sky/sky_projection.h"

namespace sky {

double rowOfElevation(double elevation) {
  if (elevation >= kRowKnots.front().elevation) return 0.0;
  for (std::size_t i = 1; i < kRowKnots.size(); ++i) {
    const RowKnot& a = kRowKnots[i - 1];
    const RowKnot& b = kRowKnots[i];
    // Elevation 11 is halfway from 34 to -12: 0.16 + 0.68 * 0.5 = 0.5.
    if (elevation >= b.elevation) return a.v + (b.v - a.v) * (a.elevation - elevation) / (a.elevation - b.elevation);
  }
  return 1.0;
}

double elevationOfRow(double v) {
  if (v <= 0.0) return kRowKnots.front().elevation;
  for (std::size_t i = 1; i < kRowKnots.size(); ++i) {
    const RowKnot& a = kRowKnots[i - 1];
    const RowKnot& b = kRowKnots[i];
    if (v <= b.v) return a.elevation + (b.elevation - a.elevation) * (v - a.v) / (b.v - a.v);
  }
  return kRowKnots.back().elevation;
}

}  // namespace sky
