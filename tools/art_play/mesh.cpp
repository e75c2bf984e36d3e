#include "art_play/mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artplay {
namespace {

constexpr double kPi = 3.14159265358979323846;

double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normalised(Vec3 a) {
  const double l = std::sqrt(dot(a, a));
  return l > 0 ? Vec3{a.x / l, a.y / l, a.z / l} : Vec3{0, 0, 0};
}

Vec3 rotX(Vec3 p, double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {p.x, p.y * c + p.z * s, -p.y * s + p.z * c};
}
Vec3 rotY(Vec3 p, double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}
Vec3 rotZ(Vec3 p, double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {p.x * c + p.y * s, -p.x * s + p.y * c, p.z};
}

// View space: x right on the picture, y up, z into the picture.
Vec3 toView(const View& v, Vec3 p) {
  p = rotZ(p, v.roll);
  p = rotX(p, v.pitch);
  p = rotY(p, v.yaw);
  // Seen from the front the nose points at the viewer (model z towards -view z).
  if (v.fromBehind) {
    p = {p.x, p.y, p.z};
  } else {
    p = {-p.x, p.y, -p.z};
  }
  // Looking down on it by `elevation`: the far side rises in the picture.
  return rotX(p, v.elevation);
}

}  // namespace

void Mesh::append(const Mesh& other) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (Face f : other.faces) {
    for (int& c : f.corners) c += base;
    faces.push_back(std::move(f));
  }
}

Mesh& Mesh::translate(double x, double y, double z) {
  for (Vec3& p : vertices) p = {p.x + x, p.y + y, p.z + z};
  return *this;
}
Mesh& Mesh::scale(double sx, double sy, double sz) {
  for (Vec3& p : vertices) p = {p.x * sx, p.y * sy, p.z * sz};
  if (sx * sy * sz < 0)
    for (Face& f : faces) std::reverse(f.corners.begin(), f.corners.end());
  return *this;
}
Mesh& Mesh::rotateX(double d) {
  for (Vec3& p : vertices) p = rotX(p, d);
  return *this;
}
Mesh& Mesh::rotateY(double d) {
  for (Vec3& p : vertices) p = rotY(p, d);
  return *this;
}
Mesh& Mesh::rotateZ(double d) {
  for (Vec3& p : vertices) p = rotZ(p, d);
  return *this;
}
Mesh Mesh::mirroredX() const {
  Mesh m = *this;
  m.scale(-1, 1, 1);
  return m;
}
Mesh& Mesh::withMirror() {
  const Mesh m = mirroredX();
  append(m);
  return *this;
}
Mesh& Mesh::recolour(Rgb colour) {
  for (Face& f : faces) f.colour = colour;
  return *this;
}

Mesh loft(const std::vector<Station>& stations, int sides, Rgb colour, double rollDegrees) {
  Mesh m;
  const int n = static_cast<int>(stations.size());
  for (const Station& s : stations) {
    for (int i = 0; i < sides; ++i) {
      const double a = (2 * kPi * i) / sides + rollDegrees * kPi / 180;
      m.vertices.push_back({s.rx * std::cos(a), s.y + s.ry * std::sin(a), s.z});
    }
  }
  // Stations run from tail (small z) to nose; ring corners go counter-clockwise seen from
  // the nose, so side quads (i, i+1 on ring k+1, then ring k) face outwards.
  for (int k = 0; k + 1 < n; ++k)
    for (int i = 0; i < sides; ++i) {
      const int j = (i + 1) % sides;
      m.faces.push_back({{k * sides + i, k * sides + j, (k + 1) * sides + j, (k + 1) * sides + i}, colour, false});
    }
  Face tail{{}, colour, false}, nose{{}, colour, false};
  for (int i = 0; i < sides; ++i) {
    tail.corners.push_back(sides - 1 - i);
    nose.corners.push_back((n - 1) * sides + i);
  }
  m.faces.push_back(tail);
  m.faces.push_back(nose);
  return m;
}

Mesh slab(const std::vector<std::pair<double, double>>& outline, double thickness, Rgb colour) {
  Mesh m;
  const int n = static_cast<int>(outline.size());
  for (const auto& [x, z] : outline) m.vertices.push_back({x, thickness / 2, z});
  for (const auto& [x, z] : outline) m.vertices.push_back({x, -thickness / 2, z});
  // Counter-clockwise from above in (x, z) with x right and z forward means clockwise in a
  // right-handed (x, y, z) frame seen from +y; order the top corners so normals point up.
  Face top{{}, colour, false}, bottom{{}, colour, false};
  for (int i = 0; i < n; ++i) {
    top.corners.push_back(n - 1 - i);
    bottom.corners.push_back(n + i);
  }
  m.faces.push_back(top);
  m.faces.push_back(bottom);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    m.faces.push_back({{i, j, n + j, n + i}, colour, false});
  }
  return m;
}

Mesh box(double sx, double sy, double sz, Rgb colour) {
  const double x = sx / 2, z = sz / 2;
  Mesh m = slab({{-x, -z}, {x, -z}, {x, z}, {-x, z}}, sy, colour);
  return m;
}

Mesh column(const std::vector<Station>& stations, int sides, Rgb colour, double rollDegrees) {
  Mesh m = loft(stations, sides, colour, rollDegrees);
  m.rotateX(90);
  return m;
}

Mesh emissive(Mesh m) {
  for (Face& f : m.faces) f.emissive = true;
  return m;
}

ScreenPoint project(const View& view, Vec3 p) {
  const Vec3 v = toView(view, p);
  return {view.cx + v.x * view.pixelsPerUnit, view.cy - v.y * view.pixelsPerUnit, v.z};
}

void render(cairo_t* cr, const Mesh& mesh, const View& view, cairo_t* glow) {
  std::vector<Vec3> vv;
  vv.reserve(mesh.vertices.size());
  for (const Vec3& p : mesh.vertices) vv.push_back(toView(view, p));
  // Light from the top left and a little in front of the picture.
  const Vec3 light = normalised({-0.55, 0.7, -0.45});
  const Vec3 half = normalised({light.x, light.y, light.z - 1.0});

  struct Item {
    std::size_t face;
    double depth;
    double shade;
    double specular;
  };
  std::vector<Item> items;
  for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
    const Face& f = mesh.faces[i];
    if (f.corners.size() < 3) continue;
    // Newell's normal copes with slightly non-planar quads.
    Vec3 n{0, 0, 0};
    double depth = 0;
    for (std::size_t k = 0; k < f.corners.size(); ++k) {
      const Vec3 a = vv[f.corners[k]], b = vv[f.corners[(k + 1) % f.corners.size()]];
      n.x += (a.y - b.y) * (a.z + b.z);
      n.y += (a.z - b.z) * (a.x + b.x);
      n.z += (a.x - b.x) * (a.y + b.y);
      depth += a.z;
    }
    n = normalised(n);
    // Windings follow the right-hand rule outwards; the viewer looks along +z, so the
    // faces turned towards it have n.z < 0.
    if (n.z >= 0.0) continue;
    const Vec3 facing = n;
    const double diffuse = std::max(0.0, dot(facing, light));
    const double specular = std::pow(std::max(0.0, dot(facing, half)), 24.0);
    items.push_back({i, depth / static_cast<double>(f.corners.size()), diffuse, specular});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const Item& it : items) {
    const Face& f = mesh.faces[it.face];
    Rgb c = f.colour;
    if (!f.emissive) {
      const double k = 0.42 + 0.78 * it.shade;
      c = {std::min(1.0, c.r * k + 0.35 * it.specular), std::min(1.0, c.g * k + 0.35 * it.specular),
           std::min(1.0, c.b * k + 0.35 * it.specular)};
    }
    auto pathOn = [&](cairo_t* target) {
      cairo_new_path(target);
      for (std::size_t k = 0; k < f.corners.size(); ++k) {
        const Vec3 p = vv[f.corners[k]];
        const double x = view.cx + p.x * view.pixelsPerUnit, y = view.cy - p.y * view.pixelsPerUnit;
        if (k == 0)
          cairo_move_to(target, x, y);
        else
          cairo_line_to(target, x, y);
      }
      cairo_close_path(target);
    };
    pathOn(cr);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);  // closes the hairline seams between neighbouring faces
    if (f.emissive && glow) {
      pathOn(glow);
      setColour(glow, f.colour);
      cairo_fill(glow);
    }
  }
  cairo_restore(cr);
}

}  // namespace artplay
