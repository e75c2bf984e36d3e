#include "sky/dome_mesh.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "sky/sky_projection.h"

namespace sky {
namespace {

// The rings, nadir to zenith. The row knots of sky_projection.h (-12 and 34) are rings, so
// that the texture row stays a linear function of elevation along every quad; the rings are
// closer together where the view of play lies.
constexpr std::array<double, 18> kRingElevations = {-90, -70, -50, -35, -24, -12, -6, 0, 4,
                                                    8,   13,  19,  26,  34,  44,  56, 70, 90};

void append(std::string& out, const char* format, double a, double b, double c = 0) {
  char line[96];
  std::snprintf(line, sizeof line, format, a, b, c);
  out += line;
}

}  // namespace

std::string domeMeshText(const std::string& textureName) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  constexpr int columns = kDomeSegments + 1;  // the last column repeats the first with u + 2
  constexpr int rings = static_cast<int>(kRingElevations.size());
  std::string out = "xof 0303txt 0032\n// The sky dome around the eye: a sphere of radius 500 seen from inside.\n";
  out += "Mesh SkyDome {\n";
  out += std::to_string(columns * rings) + ";\n";
  for (int i = 0; i < rings; ++i) {
    const double e = kRingElevations[i] * kDegree;
    for (int j = 0; j < columns; ++j) {
      const double a = (-180.0 + 360.0 * j / kDomeSegments) * kDegree;
      const bool last = i == rings - 1 && j == columns - 1;
      // Exact zeros print as 0.00, never as -0.00, so no text depends on rounding noise.
      auto tidy = [](double v) { return std::fabs(v) < 0.005 ? 0.0 : v; };
      append(out, last ? "%.2f;%.2f;%.2f;;\n" : "%.2f;%.2f;%.2f;,\n", tidy(kDomeRadius * std::sin(a) * std::cos(e)),
             tidy(kDomeRadius * std::sin(e)), tidy(kDomeRadius * std::cos(a) * std::cos(e)));
    }
  }
  // Quads between rings, wound clockwise as seen from the eye; the quads that touch a pole
  // are triangles.
  const int faces = (rings - 1) * kDomeSegments;
  out += std::to_string(faces) + ";\n";
  int written = 0;
  for (int i = 0; i + 1 < rings; ++i) {
    for (int j = 0; j < kDomeSegments; ++j) {
      const int topLeft = (i + 1) * columns + j, topRight = topLeft + 1;
      const int bottomLeft = i * columns + j, bottomRight = bottomLeft + 1;
      const char* end = ++written == faces ? ";;\n" : ";,\n";
      char line[96];
      if (i == 0) {
        std::snprintf(line, sizeof line, "3;%d,%d,%d%s", topLeft, topRight, bottomLeft, end);
      } else if (i + 2 == rings) {
        std::snprintf(line, sizeof line, "3;%d,%d,%d%s", topLeft, bottomRight, bottomLeft, end);
      } else {
        std::snprintf(line, sizeof line, "4;%d,%d,%d,%d%s", topLeft, topRight, bottomRight, bottomLeft, end);
      }
      out += line;
    }
  }
  out += "MeshTextureCoords {\n" + std::to_string(columns * rings) + ";\n";
  for (int i = 0; i < rings; ++i) {
    const double v = rowOfElevation(kRingElevations[i]);
    for (int j = 0; j < columns; ++j) {
      // A pole's vertices take the middle of their quad's column, so the pole triangle
      // samples its own column of the texture rather than a slanted one.
      double azimuth = -180.0 + 360.0 * j / kDomeSegments;
      if (i == 0 || i == rings - 1) azimuth += 180.0 / kDomeSegments;
      const bool last = i == rings - 1 && j == columns - 1;
      append(out, last ? "%.6f;%.6f;;\n" : "%.6f;%.6f;,\n", columnOfAzimuth(azimuth), v);
    }
  }
  out += "}\n";
  out += "MeshMaterialList {\n1;\n1;\n0;;\nMaterial {\n1.000000;1.000000;1.000000;1.000000;;\n0.000000;\n"
         "0.000000;0.000000;0.000000;;\n0.000000;0.000000;0.000000;;\nTextureFilename {\n\"" +
         textureName + "\";\n}\n}\n}\n";
  out += "}\n";
  return out;
}

}  // namespace sky
