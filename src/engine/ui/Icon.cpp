#include "engine/ui/Icon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/UiCanvas.h"

namespace rubble {
namespace {

constexpr float kPi = 3.14159265f;

// Icons are drawn in a unit square (0..1, y up) mapped onto the target square.
struct Pen {
  UiCanvas& canvas;
  Vector2 origin;
  float side;
  Color colour;

  Vector2 P(float x, float y) const { return {origin.x + x * side, origin.y + y * side}; }
  float L(float length) const { return length * side; }
  Color Tone(float alpha) const { return {colour.r, colour.g, colour.b, colour.a * alpha}; }

  void Disc(float x, float y, float r, float alpha = 1) const { canvas.FillCircle(P(x, y), L(r), Tone(alpha)); }
  void Ring(float x, float y, float r, float width) const { canvas.StrokeCircle(P(x, y), L(r), colour, L(width)); }
  void Bar(float x0, float y0, float x1, float y1, float round = 0.03f) const {
    canvas.FillRect({origin.x + x0 * side, origin.y + y0 * side, (x1 - x0) * side, (y1 - y0) * side}, colour, L(round));
  }
  void Segment(float x0, float y0, float x1, float y1, float width) const {
    canvas.Line(P(x0, y0), P(x1, y1), colour, L(width));
  }
  void Shape(std::initializer_list<Vector2> unitPoints, float alpha = 1) const {
    std::vector<Vector2> points;
    for (Vector2 u : unitPoints) points.push_back(P(u.x, u.y));
    canvas.FillConvex(points, Tone(alpha));
  }
  void Stroke(std::initializer_list<Vector2> unitPoints, float width, bool closed = false) const {
    std::vector<Vector2> points;
    for (Vector2 u : unitPoints) points.push_back(P(u.x, u.y));
    canvas.Polyline(points, colour, L(width), closed);
  }
  void Arc(float x, float y, float r, float a0, float a1, float width) const {
    canvas.Arc(P(x, y), L(r), a0, a1, colour, L(width));
  }
};

// A bold chevron pointing along (dx, dy): the arrows (set apart from Play's solid triangle).
void Arrow(const Pen& pen, float dx, float dy) {
  auto at = [&](float along, float across) { return Vector2{0.5f + dx * along - dy * across, 0.5f + dy * along + dx * across}; };
  pen.Shape({at(0.30f, 0.0f), at(0.02f, 0.34f), at(-0.16f, 0.34f), at(0.12f, 0.0f)});
  pen.Shape({at(0.30f, 0.0f), at(0.12f, 0.0f), at(-0.16f, -0.34f), at(0.02f, -0.34f)});
}

void Speaker(const Pen& pen) {
  pen.Bar(0.12f, 0.38f, 0.30f, 0.62f, 0.02f);
  pen.Shape({{0.26f, 0.38f}, {0.50f, 0.18f}, {0.50f, 0.82f}, {0.26f, 0.62f}});
}

void Gear(const Pen& pen) {
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    const float a = 2 * kPi * float(i) / kTeeth;
    const float c = std::cos(a), s = std::sin(a);
    const float half = 0.075f;
    auto at = [&](float along, float across) { return Vector2{0.5f + c * along - s * across, 0.5f + s * along + c * across}; };
    pen.Shape({at(0.26f, -half * 1.2f), at(0.44f, -half), at(0.44f, half), at(0.26f, half * 1.2f)});
  }
  pen.Ring(0.5f, 0.5f, 0.22f, 0.14f);
}

void Rocket(const Pen& pen) {
  // Drawn pointing up and to the right, flying.
  const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
  auto at = [&](float x, float y) {  // rocket space: x across, y along, centred at (0, 0)
    return Vector2{0.5f + x * c + y * s, 0.5f - x * s + y * c};
  };
  pen.Shape({at(-0.11f, -0.22f), at(0.11f, -0.22f), at(0.11f, 0.18f), at(0.0f, 0.40f), at(-0.11f, 0.18f)});
  pen.Shape({at(-0.11f, -0.08f), at(-0.24f, -0.28f), at(-0.11f, -0.22f)}, 0.85f);
  pen.Shape({at(0.11f, -0.08f), at(0.11f, -0.22f), at(0.24f, -0.28f)}, 0.85f);
  pen.Shape({at(-0.07f, -0.26f), at(0.07f, -0.26f), at(0.0f, -0.44f)}, 0.6f);
  const Vector2 window = at(0, 0.08f);
  pen.canvas.FillCircle(window, pen.L(0.05f), {0, 0, 0, 0.45f * pen.colour.a});
}

void Robot(const Pen& pen) {
  pen.Segment(0.5f, 0.80f, 0.5f, 0.90f, 0.05f);
  pen.Disc(0.5f, 0.92f, 0.05f);
  pen.Bar(0.24f, 0.50f, 0.76f, 0.80f, 0.08f);  // head
  const Color eye{0, 0, 0, 0.55f * pen.colour.a};
  pen.canvas.FillCircle(pen.P(0.38f, 0.66f), pen.L(0.055f), eye);
  pen.canvas.FillCircle(pen.P(0.62f, 0.66f), pen.L(0.055f), eye);
  pen.Bar(0.30f, 0.10f, 0.70f, 0.45f, 0.06f);  // body
  pen.Bar(0.14f, 0.16f, 0.25f, 0.42f, 0.04f);  // arms
  pen.Bar(0.75f, 0.16f, 0.86f, 0.42f, 0.04f);
}

void C4(const Pen& pen) {
  // Three sticks strapped together with a timer on top.
  for (int i = 0; i < 3; ++i) {
    const float x0 = 0.14f + float(i) * 0.245f;
    pen.Bar(x0, 0.16f, x0 + 0.22f, 0.64f, 0.06f);
  }
  const Color strap{0, 0, 0, 0.4f * pen.colour.a};
  pen.canvas.FillRect({pen.P(0.10f, 0.30f).x, pen.P(0, 0.30f).y, pen.L(0.80f), pen.L(0.07f)}, strap);
  pen.Bar(0.32f, 0.68f, 0.68f, 0.86f, 0.03f);
  pen.canvas.FillRect({pen.P(0.37f, 0).x, pen.P(0, 0.72f).y, pen.L(0.26f), pen.L(0.10f)}, strap);
  pen.Stroke({{0.68f, 0.80f}, {0.80f, 0.86f}, {0.86f, 0.94f}}, 0.04f);
}

void Earthquake(const Pen& pen) {
  // A seismograph trace over cracked ground.
  pen.Stroke({{0.04f, 0.62f}, {0.22f, 0.62f}, {0.32f, 0.84f}, {0.44f, 0.36f}, {0.56f, 0.92f}, {0.66f, 0.44f},
              {0.74f, 0.70f}, {0.80f, 0.62f}, {0.96f, 0.62f}},
             0.075f);
  pen.Bar(0.04f, 0.10f, 0.44f, 0.26f, 0.02f);
  pen.Bar(0.56f, 0.10f, 0.96f, 0.26f, 0.02f);
  pen.Shape({{0.44f, 0.26f}, {0.50f, 0.18f}, {0.44f, 0.10f}}, 1);
  pen.Shape({{0.56f, 0.26f}, {0.56f, 0.10f}, {0.52f, 0.16f}}, 1);
}

void BrickWall(const Pen& pen) {
  // Three courses of bricks, the middle one laid half a brick over.
  for (float y : {0.12f, 0.66f}) {
    pen.Bar(0.06f, y, 0.47f, y + 0.22f, 0.03f);
    pen.Bar(0.53f, y, 0.94f, y + 0.22f, 0.03f);
  }
  pen.Bar(0.06f, 0.39f, 0.25f, 0.61f, 0.03f);
  pen.Bar(0.31f, 0.39f, 0.69f, 0.61f, 0.03f);
  pen.Bar(0.75f, 0.39f, 0.94f, 0.61f, 0.03f);
}

void Ball(const Pen& pen) {
  // A wrecking ball on its chain.
  pen.Segment(0.5f, 0.98f, 0.5f, 0.78f, 0.05f);
  pen.Ring(0.5f, 0.76f, 0.05f, 0.035f);
  pen.Disc(0.5f, 0.40f, 0.34f);
  pen.canvas.FillCircle(pen.P(0.38f, 0.52f), pen.L(0.09f), {1, 1, 1, 0.35f * pen.colour.a});
}

}  // namespace

std::string_view IconName(Icon icon) {
  static constexpr std::string_view kNames[kIconCount] = {
      "Ball", "Rocket", "C4", "Earthquake", "Robot", "SoundOn", "SoundOff", "Left", "Right", "Up",
      "Down", "Plus", "Minus", "Play", "Restart", "Menu", "Settings", "Help", "Close", "Check",
      "Pause", "Replay", "Build"};
  const int i = int(icon);
  return i >= 0 && i < kIconCount ? kNames[i] : std::string_view("?");
}

void DrawIcon(UiCanvas& canvas, Icon icon, const UiRect& rect, const Color& color) {
  const float side = std::min(rect.width, rect.height);
  if (side <= 0) return;
  const Pen pen{canvas, {rect.center().x - side / 2, rect.center().y - side / 2}, side, color};
  const float stroke = 0.13f;
  switch (icon) {
    case Icon::Ball: Ball(pen); break;
    case Icon::Rocket: Rocket(pen); break;
    case Icon::C4: C4(pen); break;
    case Icon::Earthquake: Earthquake(pen); break;
    case Icon::Robot: Robot(pen); break;
    case Icon::SoundOn:
      Speaker(pen);
      pen.Arc(0.52f, 0.5f, 0.18f, -kPi / 4, kPi / 4, 0.07f);
      pen.Arc(0.52f, 0.5f, 0.33f, -kPi / 4, kPi / 4, 0.07f);
      break;
    case Icon::SoundOff:
      Speaker(pen);
      pen.Segment(0.62f, 0.36f, 0.90f, 0.64f, 0.08f);
      pen.Segment(0.62f, 0.64f, 0.90f, 0.36f, 0.08f);
      break;
    case Icon::Left: Arrow(pen, -1, 0); break;
    case Icon::Right: Arrow(pen, 1, 0); break;
    case Icon::Up: Arrow(pen, 0, 1); break;
    case Icon::Down: Arrow(pen, 0, -1); break;
    case Icon::Plus:
      pen.Bar(0.16f, 0.5f - stroke / 2, 0.84f, 0.5f + stroke / 2, stroke / 2);
      pen.Bar(0.5f - stroke / 2, 0.16f, 0.5f + stroke / 2, 0.84f, stroke / 2);
      break;
    case Icon::Minus: pen.Bar(0.16f, 0.5f - stroke / 2, 0.84f, 0.5f + stroke / 2, stroke / 2); break;
    case Icon::Play: pen.Shape({{0.26f, 0.14f}, {0.84f, 0.5f}, {0.26f, 0.86f}}); break;
    case Icon::Pause:
      pen.Bar(0.22f, 0.14f, 0.42f, 0.86f, 0.04f);
      pen.Bar(0.58f, 0.14f, 0.78f, 0.86f, 0.04f);
      break;
    case Icon::Replay:
      // Turning back (anticlockwise, the arrow head at the top left) round a small play triangle.
      pen.Arc(0.5f, 0.5f, 0.34f, -kPi * 0.95f, kPi * 0.65f, 0.10f);
      pen.Shape({{0.40f, 0.92f}, {0.40f, 0.56f}, {0.14f, 0.74f}});
      pen.Shape({{0.42f, 0.34f}, {0.68f, 0.5f}, {0.42f, 0.66f}});
      break;
    case Icon::Restart:
      pen.Arc(0.5f, 0.5f, 0.30f, kPi * 0.35f, kPi * 1.95f, 0.11f);
      pen.Shape({{0.60f, 0.92f}, {0.60f, 0.56f}, {0.86f, 0.74f}});
      break;
    case Icon::Menu:
      for (float y : {0.24f, 0.5f, 0.76f}) pen.Bar(0.14f, y - stroke / 2, 0.86f, y + stroke / 2, stroke / 2);
      break;
    case Icon::Settings: Gear(pen); break;
    case Icon::Help:
      pen.Arc(0.5f, 0.64f, 0.18f, kPi * 1.0f, kPi * -0.45f, 0.11f);
      pen.Stroke({{0.56f, 0.48f}, {0.5f, 0.42f}, {0.5f, 0.32f}}, 0.11f);
      pen.Disc(0.5f, 0.15f, 0.075f);
      break;
    case Icon::Close:
      pen.Segment(0.2f, 0.2f, 0.8f, 0.8f, stroke);
      pen.Segment(0.2f, 0.8f, 0.8f, 0.2f, stroke);
      break;
    case Icon::Check: pen.Stroke({{0.14f, 0.52f}, {0.40f, 0.26f}, {0.86f, 0.76f}}, stroke); break;
    case Icon::Build: BrickWall(pen); break;
  }
}

}  // namespace rubble
