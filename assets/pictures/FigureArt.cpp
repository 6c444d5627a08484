// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "assets/pictures/FigureArt.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>

namespace {

constexpr double pi = 3.14159265358979;

// ---------------------------------------------------------------------------------------------
// Colours

struct Rgb {
  double r, g, b;
};

Rgb Bytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

const Rgb ink = Bytes(34, 28, 32);  // outlines
const Rgb skin = Bytes(242, 198, 160);
const Rgb white = Bytes(246, 246, 240);
const Rgb black = Bytes(40, 38, 44);
const Rgb charcoal = Bytes(70, 70, 78);
const Rgb brown = Bytes(120, 78, 44);
const Rgb darkBrown = Bytes(78, 50, 32);
const Rgb gold = Bytes(236, 186, 48);
const Rgb steel = Bytes(168, 174, 184);

// Clothes take the player's colour; a neutral figure wears grey.
const Rgb cloth[artColours + 1] = {Bytes(168, 168, 164), Bytes(72, 96, 232),  Bytes(226, 62, 58),
                                   Bytes(52, 184, 66),   Bytes(190, 70, 206), Bytes(240, 204, 36)};
// The ring under a figure: the colours the map uses for the players.
const Rgb ring[artColours + 1] = {Bytes(0, 0, 0),       Bytes(100, 100, 240), Bytes(240, 100, 100),
                                  Bytes(100, 240, 100), Bytes(240, 100, 240), Bytes(240, 240, 50)};

// ---------------------------------------------------------------------------------------------
// The view: figure space and its projection

// A point or direction in figure space: x to the figure's right, y up, z the way the figure faces.
// Units are pixels; the feet stand at the origin.
struct P3 {
  double x, y, z;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator*(P3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
P3 Unit(P3 a) {
  double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return length > 0 ? a * (1 / length) : a;
}

// A point on the picture, with its distance towards the viewer.
struct P2 {
  double x, y, near;
};

constexpr double groundX = artSide / 2.0, groundY = artSide - 11.0;
constexpr double elevation = 20 * pi / 180;  // the viewer looks down on the figure a little

// The figure turned for one view frame and seen from slightly above, without perspective.
class View {
 public:
  explicit View(int frame) {
    double turn = (frame - 1) * pi / 4;
    forwardX = std::sin(turn);
    forwardD = std::cos(turn);
  }
  // The picture offset (right, up) and nearness of a figure-space vector.
  P2 Direction(P3 p) const {
    double across = p.x * -forwardD + p.z * forwardX;  // towards the picture's right
    double towards = p.x * forwardX + p.z * forwardD;  // towards the viewer, level
    double up = p.y * std::cos(elevation) - towards * std::sin(elevation);
    double near = p.y * std::sin(elevation) + towards * std::cos(elevation);
    return {across, up, near};
  }
  P2 Point(P3 p) const {
    P2 d = Direction(p);
    return {groundX + d.x, groundY - d.y, d.near};
  }
  // How much a surface with this normal faces the viewer, -1..1.
  double Facing(P3 normal) const { return Direction(Unit(normal)).near; }

 private:
  double forwardX, forwardD;
};

// ---------------------------------------------------------------------------------------------
// Drawing

class Painter {
 public:
  Painter(cairo_t* cr, const View& view) : cr(cr), view(view) {}

  const View& Seen() const { return view; }
  P2 At(P3 p) const { return view.Point(p); }

  // Outlines and fills the current path with a gradient lit from the upper left.
  void FillShaded(Rgb base, double lightX, double lightY, double darkX, double darkY) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(lightX, lightY, darkX, darkY);
    AddStop(shade, 0, Lighter(base, 0.38));
    AddStop(shade, 0.45, base);
    AddStop(shade, 1, Darker(base, 0.32));
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    Ink(1.4);
  }
  void FillFlat(Rgb colour, double outline = 1.4) {
    Source(colour);
    if (outline > 0) {
      cairo_fill_preserve(cr);
      Ink(outline);
    } else {
      cairo_fill(cr);
    }
  }
  // Shades the current path across its extent along x.
  void FillAcross(Rgb base) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    FillShaded(base, x0, y0, x1, y0 + (y1 - y0) * 0.15);
  }
  void Ink(double width) {
    Source(ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }

  // A limb or a rod: a thick round-ended stroke from a to b.
  void Capsule(P3 a, P3 b, double width, Rgb colour) {
    P2 p = At(a), q = At(b);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
    cairo_set_line_width(cr, width + 2.8);
    Source(ink);
    cairo_stroke_preserve(cr);
    // Light falls on the side of the stroke that faces the upper left.
    double nx = -(q.y - p.y), ny = q.x - p.x, length = std::hypot(nx, ny);
    if (length < 1e-6) nx = -1, ny = -1, length = std::sqrt(2.0);
    nx /= length, ny /= length;
    if (nx + ny > 0) nx = -nx, ny = -ny;
    double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2, half = width / 2;
    cairo_pattern_t* shade =
        cairo_pattern_create_linear(mx + nx * half, my + ny * half, mx - nx * half, my - ny * half);
    AddStop(shade, 0, Lighter(colour, 0.4));
    AddStop(shade, 0.4, colour);
    AddStop(shade, 1, Darker(colour, 0.3));
    cairo_set_source(cr, shade);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(shade);
  }
  // A thin line with no outline.
  void Line(P3 a, P3 b, double width, Rgb colour) {
    P2 p = At(a), q = At(b);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
    cairo_set_line_width(cr, width);
    Source(colour);
    cairo_stroke(cr);
  }

  // A sphere, lit from the upper left.
  void Ball(P3 centre, double radius, Rgb colour) {
    P2 c = At(centre);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, radius, 0, 2 * pi);
    BallShade(c, radius, colour);
    cairo_fill_preserve(cr);
    Ink(1.4);
  }
  // The part of a sphere's surface within `angle` of the direction `axis` that faces the viewer,
  // in its own colour with the sphere's lighting; nothing when all of it faces away.
  // The angle must stay below a quarter turn.
  void Cap(P3 centre, double radius, P3 axis, double angle, Rgb colour, bool outline = false) {
    std::vector<P2> region = CapOutline(Unit(axis), angle);
    if (region.empty()) return;
    P2 c = At(centre);
    cairo_new_path(cr);
    for (P2 s : region) cairo_line_to(cr, c.x + s.x * radius, c.y - s.y * radius);
    cairo_close_path(cr);
    BallShade(c, radius, colour);
    if (outline) {
      cairo_fill_preserve(cr);
      Ink(1.0);
    } else {
      cairo_fill(cr);
    }
  }

  // A filled polygon of figure-space points.
  void Polygon(const std::vector<P3>& points) {
    cairo_new_path(cr);
    for (P3 p : points) {
      P2 q = At(p);
      cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
  }
  // The outline of what a set of rings (horizontal ellipses) encloses: a body, a coat, a hat.
  struct Ring {
    double y, halfX, halfZ, offsetZ;
  };
  void Hull(const std::vector<Ring>& rings) {
    std::vector<P2> points;
    for (const Ring& r : rings)
      for (int i = 0; i < 36; ++i) {
        double t = 2 * pi * i / 36;
        points.push_back(At({r.halfX * std::cos(t), r.y, r.halfZ * std::sin(t) + r.offsetZ}));
      }
    std::vector<P2> hull = ConvexHull(points);
    cairo_new_path(cr);
    for (P2 p : hull) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
  }
  // A horizontal ellipse (a brim, a ring on the ground); only its half nearer the viewer when
  // `nearHalf` is set.
  void Disc(P3 centre, double halfX, double halfZ, bool nearHalf = false) {
    std::vector<P2> points;
    for (int i = 0; i < 48; ++i) {
      double t = 2 * pi * i / 48;
      P3 offset{halfX * std::cos(t), 0, halfZ * std::sin(t)};
      if (nearHalf && view.Direction(offset).near < -1e-9) continue;
      points.push_back(At(centre + offset));
    }
    cairo_new_path(cr);
    if (nearHalf) {
      // The kept points form one arc, maybe split where the circle starts: start after the gap.
      size_t start = 0;
      for (size_t i = 1; i < points.size(); ++i)
        if (std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y) > 8) start = i;
      std::rotate(points.begin(), points.begin() + start, points.end());
    }
    for (P2 p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
  }

  cairo_t* Context() { return cr; }
  void Source(Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

 private:
  // The seen part of a cap of the unit sphere, as picture offsets (right, up) from the sphere's
  // centre: the part of the cap's rim that faces the viewer, closed along the sphere's outline
  // through the cap. Empty when the cap faces away.
  std::vector<P2> CapOutline(P3 n, double angle) const {
    P3 side = std::fabs(n.y) < 0.9 ? Unit(Cross(n, {0, 1, 0})) : Unit(Cross(n, {1, 0, 0}));
    P3 other = Cross(n, side);
    constexpr int steps = 96;
    std::vector<P2> rim(steps);
    for (int i = 0; i < steps; ++i) {
      double t = 2 * pi * i / steps;
      rim[i] =
          view.Direction(n * std::cos(angle) + (side * std::cos(t) + other * std::sin(t)) * std::sin(angle));
    }
    int firstHidden = -1;
    for (int i = 0; i < steps; ++i)
      if (rim[i].near < 0) firstHidden = i;
    if (firstHidden < 0) return rim;  // all of the rim faces the viewer
    // Walk the rim from just after a hidden point, keeping the one run of seen points.
    std::vector<P2> seen;
    P2 entry{}, exit{};
    for (int k = 1; k <= steps; ++k) {
      P2 previous = rim[(firstHidden + k - 1) % steps], current = rim[(firstHidden + k) % steps];
      if ((previous.near < 0) != (current.near < 0)) {
        double f = previous.near / (previous.near - current.near);
        P2 edge{previous.x + (current.x - previous.x) * f, previous.y + (current.y - previous.y) * f, 0};
        (current.near >= 0 ? entry : exit) = edge;
        seen.push_back(edge);
      }
      if (current.near >= 0) seen.push_back(current);
    }
    if (seen.empty()) return seen;
    // Back from the exit to the entry along the outline, the way that passes the cap's centre.
    double from = std::atan2(exit.y, exit.x), to = std::atan2(entry.y, entry.x);
    P2 middle = view.Direction(n);
    double through = std::atan2(middle.y, middle.x);
    auto within = [](double a, double start, double sweep) {  // is a on the arc from start?
      double d = std::remainder(a - start, 2 * pi);
      if (sweep < 0) d = -d, sweep = -sweep;
      if (d < 0) d += 2 * pi;
      return d <= sweep;
    };
    double sweep = std::remainder(to - from, 2 * pi);
    if (sweep < 0) sweep += 2 * pi;  // counter-clockwise sweep
    if (!within(through, from, sweep)) sweep -= 2 * pi;
    for (int i = 1; i < 32; ++i) {
      double a = from + sweep * i / 32;
      seen.push_back({std::cos(a), std::sin(a), 0});
    }
    return seen;
  }

  static P3 Cross(P3 a, P3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static void AddStop(cairo_pattern_t* p, double at, Rgb c) {
    cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
  }
  void BallShade(P2 c, double radius, Rgb colour) {
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(c.x - radius * 0.4, c.y - radius * 0.45, radius * 0.1, c.x - radius * 0.2,
                                    c.y - radius * 0.2, radius * 1.25);
    AddStop(shade, 0, Lighter(colour, 0.45));
    AddStop(shade, 0.5, colour);
    AddStop(shade, 1, Darker(colour, 0.35));
    cairo_set_source(cr, shade);
    cairo_pattern_destroy(shade);
  }
  static std::vector<P2> ConvexHull(std::vector<P2> points) {
    std::sort(points.begin(), points.end(),
              [](P2 a, P2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<P2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
      hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
      while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
      hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
  }

  cairo_t* cr;
  const View& view;
};

// ---------------------------------------------------------------------------------------------
// The figures

// Parts of a figure are drawn farthest first.
struct Part {
  double near;
  std::function<void(Painter&)> draw;
};

struct Body {
  double hipY = 40, shoulderY = 70, headY = 86, headRadius = 13;
  double chestX = 13, chestZ = 8, waistX = 11, waistZ = 7;
  double legX = 6, legWidth = 9, armWidth = 7.5;
  Rgb shirt, sleeve, trousers, shoes = darkBrown, hair = brown;
  std::vector<Painter::Ring> torso;  // the torso's outline, waist to shoulders
};

// Where the arms and hands are: shoulder, elbow and hand of the right (side +1) or left arm.
struct Arm {
  P3 shoulder, elbow, hand;
};
Arm ArmAt(const Body& b, double side) {
  return {{side * (b.chestX + 1), b.shoulderY - 3, 0},
          {side * (b.chestX + 4), b.shoulderY - 16, -1},
          {side * (b.chestX + 3), b.hipY + 2, 3}};
}

// A point on the front (or, with front false, the back) of the torso at height y, `across`
// running from -1 (figure's left) to 1 (its right), and how much it faces the viewer.
struct Surface {
  P3 point;
  double facing;
};
Surface OnTorso(const Body& b, const View& view, double y, double across, bool front = true) {
  double t = std::clamp((y - b.hipY) / (b.shoulderY - b.hipY), 0.0, 1.0);
  double halfX = b.waistX + (b.chestX - b.waistX) * t, halfZ = b.waistZ + (b.chestZ - b.waistZ) * t;
  double depth = std::sqrt(std::max(0.0, 1 - across * across)) * (front ? 1 : -1);
  P3 normal{across / halfX, 0, depth / halfZ};
  return {{across * halfX, y, depth * halfZ}, view.Facing(normal)};
}

void DrawTorso(Painter& p, const Body& b) {
  p.Hull(b.torso);
  p.FillAcross(b.shirt);
}

void DrawArm(Painter& p, const Body& b, double side) {
  Arm a = ArmAt(b, side);
  p.Capsule(a.shoulder, a.elbow, b.armWidth, b.sleeve);
  p.Capsule(a.elbow, a.hand + P3{0, 2, 0}, b.armWidth * 0.9, b.sleeve);
  p.Ball(a.hand, 4, skin);
}

// The head: hair, a face on the front, ears, eyes, nose and mouth, seen from wherever the
// viewer stands.
struct Head {
  bool bald = false;
  bool glasses = false, monocle = false, moustache = false;
};
void DrawHead(Painter& p, const Body& b, const Head& h) {
  P3 c{0, b.headY, 0};
  double r = b.headRadius;
  const View& v = p.Seen();
  auto surface = [&](P3 direction, double out = 1.0) { return c + Unit(direction) * (r * out); };
  auto seen = [&](P3 direction) { return v.Facing(direction); };

  p.Capsule({0, b.shoulderY - 2, 0}, {0, b.headY - r * 0.6, 0}, 9, skin);
  for (double side : {-1.0, 1.0})  // ears behind the head first
    if (seen({side, 0, 0}) < 0) p.Ball(surface({side, -0.05, 0}, 0.95), 3.2, skin);
  if (h.bald) {
    p.Ball(c, r, skin);
    p.Cap(c, r, {0, -0.35, -1}, 1.2, b.hair);
    p.Cap(c, r, {0, 1, -0.15}, 0.95, skin);
  } else {
    p.Ball(c, r, skin);
    p.Cap(c, r, {0, 0.8, -0.6}, 1.45, b.hair);
  }
  for (double side : {-1.0, 1.0})
    if (seen({side, 0, 0}) >= 0) p.Ball(surface({side, -0.05, 0}, 0.95), 3.2, skin);

  // Eyes, seen edge-on they narrow and then vanish.
  for (double side : {-1.0, 1.0}) {
    P3 d{side * 0.38, 0.02, 0.92};
    double f = seen(d);
    if (f < 0.2) continue;
    P2 e = p.At(surface(d));
    cairo_t* cr = p.Context();
    cairo_save(cr);
    cairo_translate(cr, e.x, e.y);
    cairo_scale(cr, 0.4 + 0.6 * f, 1);
    cairo_arc(cr, 0, 0, 1.9, 0, 2 * pi);
    cairo_restore(cr);
    p.FillFlat(ink, 0);
    if (h.glasses || (h.monocle && side < 0)) {
      cairo_save(cr);
      cairo_translate(cr, e.x, e.y);
      cairo_scale(cr, 0.3 + 0.7 * f, 1);
      cairo_arc(cr, 0, 0, 4.2, 0, 2 * pi);
      cairo_restore(cr);
      p.Source(h.monocle ? gold : ink);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  }
  if (h.glasses && seen({0, 0, 1}) > 0.2)
    p.Line(surface({-0.12, 0.02, 1}, 1.02), surface({0.12, 0.02, 1}, 1.02), 1.4, ink);
  if (h.glasses)  // the arms of the glasses show from the side
    for (double side : {-1.0, 1.0})
      if (seen({side, 0, 0}) > 0.3)
        p.Line(surface({side * 0.7, 0.02, 0.7}, 1.02), surface({side, 0.02, -0.15}, 1.0), 1.4, ink);
  if (h.monocle && seen({-0.38, 0, 0.92}) > 0.2)
    p.Line(surface({-0.38, -0.25, 0.92}, 1.02), {-b.chestX * 0.35, b.shoulderY - 6, b.chestZ}, 0.9, gold);
  // The nose shows in profile too.
  P3 nose{0, -0.18, 1};
  if (seen(nose) > -0.35) p.Ball(surface(nose, 1.02), 2.5, Darker(skin, 0.06));
  if (h.moustache && seen({0, -0.4, 0.9}) > -0.1) {
    for (double side : {-1.0, 1.0})
      p.Capsule(surface({side * 0.05, -0.38, 1}, 1.05), surface({side * 0.45, -0.3, 0.85}, 1.04), 2.4,
                b.hair);
  }
  P3 mouth{0, -0.55, 0.83};
  if (seen(mouth) > 0.25 && !h.moustache)
    p.Line(surface({-0.18, -0.52, 0.83}), surface({0.18, -0.52, 0.83}), 1.3, Darker(skin, 0.45));
}

// The ring a player's figure stands on; a neutral figure has a soft shadow instead.
void DrawRing(Painter& p, int colour) {
  p.Disc({0, 0, 0}, 24, 24);
  if (colour == 0) {
    p.Source(ink, 0.35);
    cairo_fill(p.Context());
    return;
  }
  p.Source(ring[colour], 0.85);
  cairo_fill_preserve(p.Context());
  p.Ink(1.6);
  p.Disc({0, 0, 0}, 17, 17);
  p.Source(Lighter(ring[colour], 0.55), 0.9);
  cairo_fill(p.Context());
}

// Something a class carries or wears, drawn in turn with the body parts by the nearness of the
// point it hangs from (plus a bias).
struct Extra {
  P3 anchor;
  double bias;
  std::function<void(Painter&)> draw;
};

// Draws a person, farthest parts first: legs, torso with the class's details on it, arms, head,
// and what the class carries.
void DrawPeople(Painter& p, const Body& b, const Head& head, const std::vector<Extra>& extras,
                const std::function<void(Painter&)>& torsoDetails) {
  const View& v = p.Seen();
  std::vector<Part> parts;
  for (double side : {-1.0, 1.0})
    parts.push_back({-1000 + v.Point({side * b.legX, b.hipY / 2, 0}).near, [&b, side](Painter& q) {
                       q.Capsule({side * b.legX, b.hipY, 0}, {side * b.legX, 8, 0}, b.legWidth, b.trousers);
                       q.Capsule({side * b.legX, 4, -3}, {side * b.legX, 4, 6}, b.legWidth, b.shoes);
                     }});
  parts.push_back({0, [&](Painter& q) {
                     DrawTorso(q, b);
                     torsoDetails(q);
                   }});
  for (double side : {-1.0, 1.0}) {
    double near = v.Point(ArmAt(b, side).elbow).near;
    parts.push_back({near < -2 ? near - 100 : near, [&b, side](Painter& q) { DrawArm(q, b, side); }});
  }
  parts.push_back({500, [&](Painter& q) { DrawHead(q, b, head); }});
  for (const Extra& e : extras) {
    double near = v.Point(e.anchor).near + e.bias;
    parts.push_back({near, e.draw});
  }
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& c) { return a.near < c.near; });
  for (const Part& part : parts) part.draw(p);
}

// A box in figure space (a book, a briefcase), drawn as its faces that face the viewer.
void DrawBox(Painter& p, P3 centre, P3 half, Rgb colour) {
  const View& v = p.Seen();
  for (P3 n : {P3{1, 0, 0}, P3{-1, 0, 0}, P3{0, 1, 0}, P3{0, -1, 0}, P3{0, 0, 1}, P3{0, 0, -1}}) {
    double f = v.Facing(n);
    if (f <= 1e-6) continue;
    // The four corners of the face with this normal.
    P3 u = n.x != 0 ? P3{0, 1, 0} : P3{1, 0, 0};
    P3 w = n.z != 0 ? P3{0, 1, 0} : P3{0, 0, 1};
    P3 c{centre.x + n.x * half.x, centre.y + n.y * half.y, centre.z + n.z * half.z};
    auto scaled = [&](P3 d) { return P3{d.x * half.x, d.y * half.y, d.z * half.z}; };
    P3 su = scaled(u), sw = scaled(w);
    p.Polygon({c + su + sw, c + su + sw * -1, c + su * -1 + sw * -1, c + su * -1 + sw});
    p.FillFlat(n.y > 0 ? Lighter(colour, 0.25) : Mix(Darker(colour, 0.3), colour, f), 1.2);
  }
}

Body BodyOf(int socialClass, Rgb clothes) {
  Body b;
  b.shirt = b.sleeve = clothes;
  switch (socialClass) {
    case 1:  // worker: stocky, overalls, hard hat
      b.chestX = 15, b.chestZ = 9, b.waistX = 13, b.waistZ = 8, b.legX = 6.5, b.legWidth = 10,
      b.armWidth = 8.5;
      b.trousers = clothes;
      b.sleeve = Bytes(236, 228, 206);
      b.shoes = darkBrown;
      b.hair = Bytes(92, 60, 36);
      break;
    case 2:  // teacher: jacket, grey hair, mortarboard
      b.trousers = Bytes(96, 88, 80);
      b.hair = Bytes(170, 168, 160);
      b.shoes = brown;
      break;
    case 3:  // employee: shirt and tie
      b.trousers = charcoal;
      b.shoes = black;
      b.hair = Bytes(60, 42, 28);
      break;
    case 4:  // noble: slim, long coat, top hat
      b.chestX = 12, b.chestZ = 7, b.waistX = 10, b.waistZ = 6.5, b.legX = 5, b.legWidth = 8, b.armWidth = 7;
      b.headY = 88;
      b.trousers = Bytes(196, 196, 200);
      b.shoes = black;
      b.hair = Bytes(74, 50, 34);
      break;
    default:  // chairman: round, suit, bald
      b.chestX = 16, b.chestZ = 12, b.waistX = 17, b.waistZ = 13, b.legX = 7, b.legWidth = 10.5,
      b.armWidth = 8.5;
      b.hipY = 36, b.shoulderY = 66, b.headY = 82, b.headRadius = 13.5;
      b.trousers = Darker(clothes, 0.2);
      b.shoes = black;
      b.hair = Bytes(120, 110, 100);
      break;
  }
  b.torso = {{b.hipY - 3, b.waistX, b.waistZ, 0},
             {b.hipY + 10, b.waistX + 0.5, b.waistZ + 0.5, 0},
             {b.shoulderY - 5, b.chestX, b.chestZ, 0},
             {b.shoulderY + 1, b.chestX - 3, b.chestZ - 1, 0}};
  if (socialClass == 4)  // the coat reaches the knees and opens a little
    b.torso.push_back({20, b.waistX + 3, b.waistZ + 2, -0.5});
  if (socialClass == 5)  // the belly
    b.torso.push_back({b.hipY + 12, b.waistX + 3, b.waistZ + 2, 4});
  return b;
}

void DrawWorker(Painter& p, int colour) {
  Rgb clothes = cloth[colour];
  Body b = BodyOf(1, clothes);
  const View& v = p.Seen();
  Arm right = ArmAt(b, 1);
  std::vector<Extra> extras;
  // A hammer hanging from the right hand.
  extras.push_back({right.hand, 0.5, [right](Painter& q) {
                      P3 grip = right.hand;
                      q.Capsule(grip + P3{0, 2, 0}, grip + P3{0, -20, 2}, 3.2, brown);
                      q.Capsule(grip + P3{0, -21, -3}, grip + P3{0, -21, 8}, 5.5, steel);
                    }});
  auto details = [&b, &v, clothes](Painter& q) {
    // The bib of the overalls with its two buttons, the straps over the shirt behind.
    Surface tl = OnTorso(b, v, b.shoulderY - 8, -0.55), tr = OnTorso(b, v, b.shoulderY - 8, 0.55);
    Surface bl = OnTorso(b, v, b.hipY + 4, -0.75), br = OnTorso(b, v, b.hipY + 4, 0.75);
    if (OnTorso(b, v, b.hipY + 14, 0).facing > 0.05) {
      // The shirt shows above the bib.
      Surface sl = OnTorso(b, v, b.shoulderY, -0.7), sr = OnTorso(b, v, b.shoulderY, 0.7);
      q.Polygon({sl.point, sr.point, tr.point, tl.point});
      q.FillFlat(b.sleeve, 0);
      q.Polygon({tl.point, tr.point, br.point, bl.point});
      q.FillAcross(Lighter(clothes, 0.1));
      for (double side : {-0.45, 0.45}) {
        Surface s = OnTorso(b, v, b.shoulderY - 11, side);
        if (s.facing > 0.1) q.Ball(s.point, 1.8, gold);
      }
      Surface pocket = OnTorso(b, v, b.shoulderY - 17, 0);
      if (pocket.facing > 0.2) {
        Surface a = OnTorso(b, v, b.shoulderY - 14, -0.25), c = OnTorso(b, v, b.shoulderY - 14, 0.25);
        Surface d = OnTorso(b, v, b.shoulderY - 21, 0.25), e = OnTorso(b, v, b.shoulderY - 21, -0.25);
        q.Polygon({a.point, c.point, d.point, e.point});
        q.FillFlat(Darker(clothes, 0.15), 1.0);
      }
    }
    for (double side : {-0.5, 0.5}) {  // straps over the shoulders
      Surface front = OnTorso(b, v, b.shoulderY - 8, side), top = OnTorso(b, v, b.shoulderY + 1, side * 0.9);
      if (front.facing > 0.05) q.Capsule(front.point, top.point, 3.2, Darker(clothes, 0.1));
      Surface back = OnTorso(b, v, b.shoulderY - 10, -side, false),
              over = OnTorso(b, v, b.shoulderY + 1, -side * 0.9, false);
      if (back.facing > 0.05) q.Capsule(back.point, over.point, 3.2, Darker(clothes, 0.1));
    }
  };
  DrawPeople(p, b, Head{}, extras, details);
  // The hard hat: a dome with a ridge and a brim that juts out in front.
  P3 c{0, b.headY + 3, 0};
  Rgb hat = Bytes(250, 142, 24);
  P3 brim = c + P3{0, 0, 3};
  double brimX = b.headRadius + 2.5, brimZ = b.headRadius + 5;
  p.Disc(brim, brimX, brimZ);
  p.FillFlat(Darker(hat, 0.1));
  p.Cap(c, b.headRadius + 1.5, {0, 1, 0}, 1.5, hat, true);
  if (v.Facing({0, 1, 0}) > 0) {  // the ridge from front to back over the top
    double r = b.headRadius + 1.5;
    P3 front = c + Unit({0, 0.3, 1}) * r, top = c + P3{0, r, 0}, back = c + Unit({0, 0.3, -1}) * r;
    if (v.Facing({0, 0.3, 1}) > -0.2) p.Line(front, top, 2.2, Lighter(hat, 0.4));
    if (v.Facing({0, 0.3, -1}) > -0.2) p.Line(top, back, 2.2, Lighter(hat, 0.4));
  }
  p.Disc(brim, brimX, brimZ, true);
  p.FillFlat(hat);
}

void DrawTeacher(Painter& p, int colour) {
  Rgb clothes = cloth[colour];
  Body b = BodyOf(2, clothes);
  const View& v = p.Seen();
  Arm right = ArmAt(b, 1), left = ArmAt(b, -1);
  std::vector<Extra> extras;
  // A book held against the left hip, a pointer in the right hand.
  extras.push_back({left.hand + P3{-2, 4, 0}, 0.6, [left](Painter& q) {
                      DrawBox(q, left.hand + P3{-3, 6, 0}, {2.5, 9, 7}, Bytes(150, 40, 40));
                    }});
  extras.push_back(
      {right.hand, 0.7, [right](Painter& q) {
         q.Capsule(right.hand + P3{0, -4, -6}, right.hand + P3{1, 22, 18}, 2.2, Bytes(196, 150, 90));
       }});
  auto details = [&b, &v](Painter& q) {
    // The open jacket over a white shirt and a bow tie.
    Surface top = OnTorso(b, v, b.shoulderY + 1, 0), bottom = OnTorso(b, v, b.hipY + 8, 0);
    if (top.facing > 0.05) {
      Surface l = OnTorso(b, v, b.shoulderY, -0.45), r = OnTorso(b, v, b.shoulderY, 0.45);
      Surface ml = OnTorso(b, v, b.hipY + 14, -0.1), mr = OnTorso(b, v, b.hipY + 14, 0.1);
      q.Polygon({l.point, r.point, mr.point, bottom.point, ml.point});
      q.FillFlat(white, 1.0);
      Surface bow = OnTorso(b, v, b.shoulderY - 3, 0);
      if (bow.facing > 0.2) {
        Surface bl = OnTorso(b, v, b.shoulderY - 1, -0.25), br = OnTorso(b, v, b.shoulderY - 1, 0.25);
        Surface dl = OnTorso(b, v, b.shoulderY - 5, -0.25), dr = OnTorso(b, v, b.shoulderY - 5, 0.25);
        q.Polygon({bl.point, bow.point, dl.point});
        q.FillFlat(Bytes(140, 30, 40), 0.8);
        q.Polygon({br.point, bow.point, dr.point});
        q.FillFlat(Bytes(140, 30, 40), 0.8);
      }
      for (double y : {b.hipY + 10.0, b.hipY + 3.0}) {
        Surface s = OnTorso(b, v, y, 0.18);
        if (s.facing > 0.1) q.Ball(s.point, 1.5, Darker(white, 0.4));
      }
    }
  };
  Head head;
  head.glasses = true;
  DrawPeople(p, b, head, extras, details);
  // The mortarboard: a skull cap under a flat square board with a tassel.
  P3 c{0, b.headY, 0};
  double r = b.headRadius;
  p.Cap(c, r + 1, {0, 1, 0.1}, 1.0, black, true);
  double y = b.headY + r - 1, s = r + 6;
  std::vector<P3> board{{s, y, 0}, {0, y, s}, {-s, y, 0}, {0, y, -s}};
  std::vector<P3> under;
  for (P3 q : board) under.push_back(q + P3{0, -2.5, 0});
  p.Polygon(under);
  p.FillFlat(Darker(black, 0.3));
  p.Polygon(board);
  p.FillShaded(black, groundX - s, 0, groundX + s, 0);
  p.Line({0, y + 0.5, 0}, {s * 0.95, y, 0}, 1.6, gold);
  p.Line({s * 0.95, y, 0}, {s * 0.95, y - 9, 0}, 1.8, gold);
  p.Ball({s * 0.95, y - 10, 0}, 1.8, gold);
}

void DrawEmployee(Painter& p, int colour) {
  Rgb clothes = cloth[colour];
  Body b = BodyOf(3, clothes);
  const View& v = p.Seen();
  Arm right = ArmAt(b, 1);
  std::vector<Extra> extras;
  // A briefcase in the right hand.
  extras.push_back({right.hand + P3{2, -8, 0}, 0.6, [right](Painter& q) {
                      P3 c = right.hand + P3{1.5, -9, 0};
                      q.Capsule(right.hand + P3{1.5, -1, -3}, right.hand + P3{1.5, -1, 3}, 1.8, black);
                      DrawBox(q, c, {3, 7, 11}, Bytes(110, 66, 36));
                      if (q.Seen().Facing({1, 0, 0}) > 0.2) q.Ball(c + P3{3.2, 4, 0}, 1.3, gold);
                    }});
  auto details = [&b, &v](Painter& q) {
    // A white collar, a dark tie and a name badge.
    Surface top = OnTorso(b, v, b.shoulderY + 1, 0);
    if (top.facing > 0.05) {
      Surface l = OnTorso(b, v, b.shoulderY + 1, -0.4), r = OnTorso(b, v, b.shoulderY + 1, 0.4);
      Surface low = OnTorso(b, v, b.shoulderY - 5, 0);
      q.Polygon({l.point, r.point, low.point});
      q.FillFlat(white, 1.0);
      Surface k = OnTorso(b, v, b.shoulderY - 4, 0), kl = OnTorso(b, v, b.shoulderY - 7, -0.12),
              kr = OnTorso(b, v, b.shoulderY - 7, 0.12);
      Surface tl = OnTorso(b, v, b.hipY + 6, -0.14), tr = OnTorso(b, v, b.hipY + 6, 0.14),
              tip = OnTorso(b, v, b.hipY + 2, 0);
      q.Polygon({k.point, kr.point, tr.point, tip.point, tl.point, kl.point});
      q.FillFlat(Bytes(36, 40, 70), 1.0);
      Surface badge = OnTorso(b, v, b.shoulderY - 12, -0.55);
      if (badge.facing > 0.2) {
        Surface a = OnTorso(b, v, b.shoulderY - 10, -0.75), c = OnTorso(b, v, b.shoulderY - 10, -0.4);
        Surface d = OnTorso(b, v, b.shoulderY - 15, -0.4), e = OnTorso(b, v, b.shoulderY - 15, -0.75);
        q.Polygon({a.point, c.point, d.point, e.point});
        q.FillFlat(white, 0.9);
      }
    }
    // A belt.
    Surface bl = OnTorso(b, v, b.hipY + 1, -0.95), br = OnTorso(b, v, b.hipY + 1, 0.95);
    if (OnTorso(b, v, b.hipY + 1, 0).facing > 0.05) q.Line(bl.point, br.point, 2.5, black);
  };
  DrawPeople(p, b, Head{}, extras, details);
  // Neatly combed hair with a parting.
  P3 c{0, b.headY, 0};
  if (v.Facing({0, 1, 0.2}) > 0)
    p.Line(c + Unit({-0.35, 0.8, 0.5}) * (b.headRadius + 0.3),
           c + Unit({-0.35, 0.9, -0.4}) * (b.headRadius + 0.3), 1.2, Lighter(b.hair, 0.35));
}

void DrawNoble(Painter& p, int colour) {
  Rgb clothes = cloth[colour];
  Body b = BodyOf(4, clothes);
  const View& v = p.Seen();
  Arm right = ArmAt(b, 1);
  std::vector<Extra> extras;
  // A cane with a golden knob.
  extras.push_back({right.hand + P3{0, 0, 4}, 0.7, [right](Painter& q) {
                      q.Capsule(right.hand + P3{0, 2, 4}, {right.hand.x + 2, 1, 10}, 2.6, black);
                      q.Ball(right.hand + P3{0, 3, 4}, 3, gold);
                    }});
  auto details = [&b, &v](Painter& q) {
    // The coat's lapels over a white waistcoat and cravat, and its row of buttons.
    Surface top = OnTorso(b, v, b.shoulderY + 1, 0);
    if (top.facing > 0.05) {
      Surface l = OnTorso(b, v, b.shoulderY + 1, -0.5), r = OnTorso(b, v, b.shoulderY + 1, 0.5);
      Surface low = OnTorso(b, v, b.hipY + 6, 0);
      q.Polygon({l.point, r.point, low.point});
      q.FillFlat(white, 1.0);
      Surface c = OnTorso(b, v, b.shoulderY - 3, 0);
      if (c.facing > 0.2) q.Ball(c.point, 3.2, white);
      for (double y : {b.hipY + 4.0, b.hipY - 3.0, b.hipY - 10.0}) {
        Surface s = OnTorso(b, v, y, 0.25);
        if (s.facing > 0.1) q.Ball(s.point, 1.6, gold);
      }
    }
  };
  Head head;
  head.monocle = true;
  head.moustache = true;
  DrawPeople(p, b, head, extras, details);
  // The top hat with a band in the player's colour.
  double r = b.headRadius, y0 = b.headY + r * 0.55, y1 = y0 + 19, rh = r - 2.5;
  Rgb band = colour == 0 ? Bytes(120, 120, 120) : clothes;
  p.Disc({0, y0, 0}, r + 4.5, r + 4.5);
  p.FillFlat(black);
  p.Hull({{y0, rh, rh, 0}, {y1, rh + 0.8, rh + 0.8, 0}});
  p.FillAcross(black);
  // The band: the ring between y0 and y0 + 5, the part facing the viewer.
  std::vector<P3> front, back;
  for (int i = 0; i < 48; ++i) {
    double t = 2 * pi * i / 48;
    P3 d{std::cos(t), 0, std::sin(t)};
    if (v.Direction(d).near < 0) continue;
    front.push_back(P3{d.x * rh, y0 + 0.5, d.z * rh});
    back.push_back(P3{d.x * (rh + 0.2), y0 + 5.5, d.z * (rh + 0.2)});
  }
  // Order the visible arc from one end to the other.
  std::sort(front.begin(), front.end(), [&](P3 a, P3 c) { return v.Direction(a).x < v.Direction(c).x; });
  std::sort(back.begin(), back.end(), [&](P3 a, P3 c) { return v.Direction(a).x > v.Direction(c).x; });
  std::vector<P3> bandShape = front;
  bandShape.insert(bandShape.end(), back.begin(), back.end());
  p.Polygon(bandShape);
  p.FillAcross(band);
  p.Disc({0, y1, 0}, rh + 0.8, rh + 0.8);
  p.FillFlat(Lighter(black, 0.2));
  p.Disc({0, y0, 0}, r + 4.5, r + 4.5, true);
  p.FillFlat(black);
}

// A dollar sign drawn as strokes, centred on a point of the picture.
void DrawDollar(cairo_t* cr, P2 at) {
  const double r = 2.8;
  cairo_new_path(cr);
  cairo_arc_negative(cr, at.x, at.y - r, r, -pi / 4, pi / 2);
  cairo_arc(cr, at.x, at.y + r, r, -pi / 2, 3 * pi / 4);
  cairo_move_to(cr, at.x, at.y - 2.7 * r);
  cairo_line_to(cr, at.x, at.y + 2.7 * r);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.2);
  cairo_set_source_rgb(cr, 30 / 255.0, 110 / 255.0, 40 / 255.0);
  cairo_stroke(cr);
}

void DrawChairman(Painter& p, int colour) {
  Rgb clothes = cloth[colour];
  Body b = BodyOf(5, clothes);
  const View& v = p.Seen();
  Arm left = ArmAt(b, -1);
  P3 head{0, b.headY, 0};
  std::vector<Extra> extras;
  // A money bag in the left hand.
  extras.push_back({left.hand + P3{0, -8, 0}, 0.6, [left](Painter& q) {
                      P3 c = left.hand + P3{-1, -10, 0};
                      Rgb sack = Bytes(214, 184, 120);
                      q.Ball(c, 9.5, sack);
                      q.Capsule(c + P3{0, 8, 0}, c + P3{0, 12, 0}, 4, Darker(sack, 0.15));
                      DrawDollar(q.Context(), q.At(c));
                    }});
  // A cigar with a glowing end and a puff of smoke.
  P3 lips = head + Unit({0.25, -0.55, 0.8}) * (b.headRadius * 0.98);
  P3 tip = lips + P3{4, -1, 10};
  extras.push_back({tip, 600, [lips, tip, &v](Painter& q) {
                      if (v.Facing({0.25, -0.55, 0.8}) < -0.45) return;
                      q.Capsule(lips, tip, 3.2, Bytes(124, 72, 40));
                      q.Ball(tip, 1.9, Bytes(250, 90, 30));
                      cairo_t* cr = q.Context();
                      P2 s = q.At(tip + P3{1, 4, 0});
                      for (int i = 0; i < 3; ++i) {
                        cairo_new_path(cr);
                        cairo_arc(cr, s.x + i * 2.5, s.y - i * 5, 2.2 + i * 0.9, 0, 2 * pi);
                        q.Source(Bytes(220, 220, 224), 0.75 - i * 0.18);
                        cairo_fill(cr);
                      }
                    }});
  auto details = [&b, &v](Painter& q) {
    // White shirt, a red tie resting on the belly, a golden watch chain.
    Surface top = OnTorso(b, v, b.shoulderY + 1, 0);
    if (top.facing > 0.05) {
      Surface l = OnTorso(b, v, b.shoulderY + 1, -0.35), r = OnTorso(b, v, b.shoulderY + 1, 0.35);
      Surface low = OnTorso(b, v, b.hipY + 14, 0);
      auto belly = [&](Surface s) { return s.point + P3{0, 0, 3.2}; };
      q.Polygon({l.point, r.point, belly(low)});
      q.FillFlat(white, 1.0);
      Surface k = OnTorso(b, v, b.shoulderY - 3, 0), kl = OnTorso(b, v, b.shoulderY - 6, -0.1),
              kr = OnTorso(b, v, b.shoulderY - 6, 0.1);
      Surface tl = OnTorso(b, v, b.hipY + 14, -0.1), tr = OnTorso(b, v, b.hipY + 14, 0.1),
              tip = OnTorso(b, v, b.hipY + 10, 0);
      q.Polygon({k.point, kr.point, belly(tr), belly(tip), belly(tl), kl.point});
      q.FillFlat(Bytes(180, 28, 36), 1.0);
      Surface a = OnTorso(b, v, b.hipY + 8, 0.2), c = OnTorso(b, v, b.hipY + 5, 0.75);
      if (c.facing > 0.05) {
        q.Line(belly(a), c.point + P3{0, 0, 1.5}, 1.4, gold);
        q.Ball(c.point + P3{0, 0, 1.5}, 1.8, gold);
      }
    }
  };
  Head h;
  h.bald = true;
  DrawPeople(p, b, h, extras, details);
}

// The figure of a social class (1..5) with its ring.
void DrawClass(Painter& painter, int socialClass, int colour) {
  DrawRing(painter, colour);
  switch (socialClass) {
    case 1:
      DrawWorker(painter, colour);
      break;
    case 2:
      DrawTeacher(painter, colour);
      break;
    case 3:
      DrawEmployee(painter, colour);
      break;
    case 4:
      DrawNoble(painter, colour);
      break;
    default:
      DrawChairman(painter, colour);
      break;
  }
}

ArtPicture ToPicture(cairo_surface_t* surface);

// Draws the picture made for artSide x artSide pixels at side x side.
template <class Draw>
ArtPicture Render(Draw draw, int side = artSide) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, static_cast<double>(side) / artSide, static_cast<double>(side) / artSide);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  ArtPicture picture = ToPicture(surface);
  cairo_surface_destroy(surface);
  return picture;
}

// Straight alpha from Cairo's premultiplied pixels. Fully transparent pixels take the colour of
// their nearest drawn neighbours, so that filtering at the picture's edges blends in the
// figure's own colours rather than black.
ArtPicture ToPicture(cairo_surface_t* surface) {
  ArtPicture picture;
  picture.width = cairo_image_surface_get_width(surface);
  picture.height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int w = picture.width, h = picture.height;
  picture.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t argb;
      std::memcpy(&argb, data + y * stride + x * 4, 4);
      int a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
      uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * w + x) * 4];
      auto straight = [a](int c) { return a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a); };
      out[0] = static_cast<uint8_t>(straight(r));
      out[1] = static_cast<uint8_t>(straight(g));
      out[2] = static_cast<uint8_t>(straight(b));
      out[3] = static_cast<uint8_t>(a);
    }
  std::vector<uint8_t> filled(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < filled.size(); ++i) filled[i] = picture.rgba[i * 4 + 3] != 0;
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<uint8_t> next = filled;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = static_cast<size_t>(y) * w + x;
        if (filled[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t j = static_cast<size_t>(ny) * w + nx;
            if (!filled[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += picture.rgba[j * 4 + c];
            ++n;
          }
        if (n == 0) continue;
        for (int c = 0; c < 3; ++c) picture.rgba[i * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        next[i] = 1;
      }
    filled = next;
  }
  return picture;
}

// ---------------------------------------------------------------------------------------------
// Icons

void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void Gradient(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb base) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  Rgb light = Lighter(base, 0.45), dark = Darker(base, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

void Stroke(cairo_t* cr, Rgb colour, double width) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A golden padlock: a protected zone.
void DrawLock(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  cairo_arc(cr, 64, 52, 24, pi, 2 * pi);
  cairo_line_to(cr, 88, 64);
  cairo_move_to(cr, 40, 64);
  cairo_line_to(cr, 40, 52);
  cairo_set_line_width(cr, 16);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 11);
  cairo_set_source_rgb(cr, steel.r, steel.g, steel.b);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  Rgb shine = Lighter(steel, 0.6);
  cairo_set_source_rgb(cr, shine.r, shine.g, shine.b);
  cairo_stroke(cr);
  RoundedRectangle(cr, 26, 60, 76, 58, 10);
  Gradient(cr, 26, 60, 102, 118, gold);
  Stroke(cr, ink, 3.5);
  cairo_new_path(cr);
  cairo_arc(cr, 64, 83, 8, 0, 2 * pi);
  cairo_move_to(cr, 60, 86);
  cairo_line_to(cr, 57, 104);
  cairo_line_to(cr, 71, 104);
  cairo_line_to(cr, 68, 86);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_fill(cr);
}

// A speech bubble with lines of writing: a message.
void DrawText(cairo_t* cr) {
  RoundedRectangle(cr, 10, 16, 108, 76, 18);
  cairo_new_path(cr);
  cairo_move_to(cr, 28, 16);
  cairo_line_to(cr, 100, 16);
  cairo_arc(cr, 100, 34, 18, -pi / 2, 0);
  cairo_arc(cr, 100, 74, 18, 0, pi / 2);
  cairo_line_to(cr, 56, 92);
  cairo_line_to(cr, 30, 116);
  cairo_line_to(cr, 36, 92);
  cairo_arc(cr, 28, 74, 18, pi / 2, pi);
  cairo_arc(cr, 28, 34, 18, pi, 3 * pi / 2);
  cairo_close_path(cr);
  Gradient(cr, 10, 16, 118, 116, white);
  Stroke(cr, ink, 4);
  Rgb lines = Bytes(70, 90, 150);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 30, 38 + i * 17);
    cairo_line_to(cr, i == 2 ? 74 : 98, 38 + i * 17);
  }
  Stroke(cr, lines, 7);
}

// A page with a folded corner and an arrow: the way to another level.
void DrawFile(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 8);
  cairo_line_to(cr, 80, 8);
  cairo_line_to(cr, 106, 34);
  cairo_line_to(cr, 106, 120);
  cairo_line_to(cr, 22, 120);
  cairo_close_path(cr);
  Gradient(cr, 22, 8, 106, 120, Bytes(244, 240, 226));
  Stroke(cr, ink, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 80, 8);
  cairo_line_to(cr, 80, 34);
  cairo_line_to(cr, 106, 34);
  cairo_close_path(cr);
  Gradient(cr, 80, 8, 106, 34, Bytes(200, 196, 180));
  Stroke(cr, ink, 3);
  cairo_new_path(cr);
  cairo_move_to(cr, 34, 64);
  cairo_line_to(cr, 62, 64);
  cairo_line_to(cr, 62, 48);
  cairo_line_to(cr, 94, 76);
  cairo_line_to(cr, 62, 104);
  cairo_line_to(cr, 62, 88);
  cairo_line_to(cr, 34, 88);
  cairo_close_path(cr);
  Gradient(cr, 34, 48, 94, 104, Bytes(60, 180, 70));
  Stroke(cr, ink, 3.5);
}

}  // namespace

ArtPicture DrawFigure(int socialClass, int colour, int frame) {
  colour = std::clamp(colour, 0, artColours);
  View view(frame);
  return Render([&](cairo_t* cr) {
    Painter painter(cr, view);
    DrawClass(painter, socialClass, colour);
  });
}

namespace {

// Up to this side the icon shows the worker alone, larger: two figures would be a few pixels each.
constexpr int smallIconSide = 32;

void DrawGameIconOn(cairo_t* cr, bool small) {
  RoundedRectangle(cr, 4, 4, 120, 120, 22);
  Gradient(cr, 4, 4, 124, 124, Bytes(96, 168, 92));
  Stroke(cr, ink, small ? 8 : 4);
  struct Standing {
    double x, y, scale;
    int socialClass, colour, frame;
  };
  // The chairman stands behind, turned towards the worker; the worker in front faces the viewer.
  static const Standing both[] = {{44, 4, 0.68, 5, 2, 2}, {2, 30, 0.68, 1, 1, 1}};
  static const Standing workerAlone[] = {{2, -8, 0.98, 1, 1, 1}};
  for (Standing s : small ? std::span<const Standing>(workerAlone) : std::span<const Standing>(both)) {
    cairo_save(cr);
    cairo_translate(cr, s.x, s.y);
    cairo_scale(cr, s.scale, s.scale);
    View view(s.frame);
    Painter painter(cr, view);
    DrawClass(painter, s.socialClass, s.colour);
    cairo_restore(cr);
  }
}

}  // namespace

ArtPicture DrawGameIcon(int side) {
  return Render([side](cairo_t* cr) { DrawGameIconOn(cr, side <= smallIconSide); }, side);
}

bool WriteGameIconSvg(const std::string& path) {
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), artSide, artSide);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  DrawGameIconOn(cr, false);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

ArtPicture DrawIcon(ArtIcon icon) {
  return Render([icon](cairo_t* cr) {
    switch (icon) {
      case ArtIcon::lock:
        DrawLock(cr);
        break;
      case ArtIcon::text:
        DrawText(cr);
        break;
      case ArtIcon::file:
        DrawFile(cr);
        break;
    }
  });
}

std::string FigureStem(int socialClass, int colour) {
  static const char* const classWord[artClasses + 1] = {"",        "worker",    "fonction",
                                                        "salarie", "bourgeois", "patron"};
  static const char* const colourWord[artColours + 1] = {"", "blue", "red", "green", "viol", "yell"};
  return std::string(classWord[std::clamp(socialClass, 1, artClasses)]) +
         colourWord[std::clamp(colour, 0, artColours)];
}

std::string IconStem(ArtIcon icon) {
  switch (icon) {
    case ArtIcon::lock:
      return "lock";
    case ArtIcon::text:
      return "text";
    case ArtIcon::file:
      return "file";
  }
  return "";
}
