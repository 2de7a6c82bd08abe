#include "sims/celestial/centrali.h"

#include "frame/probe.h"
#include "frame/simwindow.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <vector>

namespace {

namespace colors = canvas::colors;

constexpr int W = 1000, H = 600;
constexpr int top = H / 8;              // the picture's top in the window
constexpr double a = (4 * W) / 16;      // 250
constexpr double b = (7 * W) / 32;      // 218
constexpr double cx = W / 2.0;          // orbit centre, window coordinates
constexpr double cy = top + 3 * H / 8.0;
constexpr double pullX = cx - W / 15.0;  // the centre of force
const double pi = std::acos(-1.0);

struct Vec {
  double x, y;  // y upward
};
Vec operator+(Vec p, Vec q) { return {p.x + q.x, p.y + q.y}; }
Vec operator-(Vec p, Vec q) { return {p.x - q.x, p.y - q.y}; }
Vec operator*(double k, Vec p) { return {k * p.x, k * p.y}; }
double dot(Vec p, Vec q) { return p.x * q.x + p.y * q.y; }
double length(Vec p) { return std::hypot(p.x, p.y); }

// The arrows at step k from plain vector geometry: an inverse-square pull
// of strength 900000 towards the centre of force, split along and across
// the counter-clockwise tangent of the ellipse; the speed is 0.7 of the
// circular speed sqrt(a_n r) for the centripetal part a_n.
struct Arrows {
  Vec body;  // offset from the orbit centre
  Vec force, velocity, tangential, normal;
};

Arrows arrowsAt(int k) {
  const double t = k * pi / 8;
  Arrows r;
  r.body = {a * std::cos(t), b * std::sin(t)};
  const Vec toPull = Vec{-W / 15.0, 0} - r.body;
  const double dist = length(toPull);
  r.force = (900000 / (dist * dist * dist)) * toPull;
  const Vec along{-a * std::sin(t), b * std::cos(t)};
  const Vec unit = (1 / length(along)) * along;
  r.tangential = dot(r.force, unit) * unit;
  r.normal = r.force - r.tangential;
  r.velocity = (0.7 * std::sqrt(length(r.normal) * dist)) * unit;
  return r;
}

// Window pixel of a point given as an offset from the orbit centre.
QPoint onScreen(Vec offset) {
  return {int(std::lround(cx + offset.x)), int(std::lround(cy - offset.y))};
}

canvas::Color pixel(const QImage& img, QPoint p) { return canvas::fromPixel(img.pixel(p)); }

bool colourNear(const QImage& img, QPoint p, canvas::Color c) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (pixel(img, p + QPoint(dx, dy)) == c) return true;
  return false;
}

struct Session {
  frame::ProbeSession probe{{.simClass = "Tfcen", .client = {W, H}}};
  Tfcen* fcen() const { return qobject_cast<Tfcen*>(probe.window()); }
  const QImage& shown() const { return probe.window()->surface().image(); }
  void tick(int n = 1) { probe(QString("tick %1").arg(n)); }
};

}  // namespace

TEST(Tfcen, EachArrowPointsAsTheForceSplitsAlongAndAcrossThePath) {
  struct Case {
    const char* button;
    canvas::Color colour;
    std::function<Vec(const Arrows&)> vector;
  } cases[] = {
      {"forza", colors::red, [](const Arrows& r) { return r.force; }},
      {"velo", colors::lime, [](const Arrows& r) { return r.velocity; }},
      {"accet", colors::fuchsia, [](const Arrows& r) { return r.tangential; }},
      {"accec", colors::aqua, [](const Arrows& r) { return r.normal; }},
  };
  for (const Case& c : cases) {
    Session s;
    s.probe(QString("down %1").arg(c.button));
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(QString("%1, step %2").arg(c.button).arg(k).toStdString());
      s.tick();
      const Arrows r = arrowsAt(k);
      const Vec v = c.vector(r);
      // Arrows shorter than a couple of pixels collapse onto the body.
      if (length(v) >= 2) {
        EXPECT_TRUE(colourNear(s.shown(), onScreen(r.body + v), c.colour));
      }
      if (length(v) >= 4) {
        EXPECT_FALSE(colourNear(s.shown(), onScreen(r.body - v), c.colour));
      }
    }
  }
}

TEST(Tfcen, ArrowLengthsAtTheEndsOfTheOrbit) {
  // At the right end the pull is 900000 / (W/15 + a)^2, the body moves
  // straight up and has no tangential acceleration.
  const Arrows right = arrowsAt(0);
  EXPECT_NEAR(length(right.force), 900000 / std::pow(W / 15.0 + a, 2), 1e-9);
  EXPECT_NEAR(right.velocity.x, 0, 1e-9);
  EXPECT_GT(right.velocity.y, 0);
  Session s;
  s.probe("down accet");
  s.tick();
  const QPoint body = onScreen(right.body);
  const QImage& img = s.shown();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (pixel(img, {x, y}) == colors::fuchsia) {
        EXPECT_LE(std::abs(x - body.x()), 1);
        EXPECT_LE(std::abs(y - body.y()), 1);
      }
  const centrali::Position& p = s.fcen()->position();
  EXPECT_EQ(p.halfSign, -1);
  EXPECT_LT(std::fabs(p.tangentialLength), 1e-3);
  // The left end (sin theta is not exactly 0 there) still points the pull
  // right, towards the centre of force, and the motion down.
  s.probe("up accet");
  s.probe("down forza");
  s.probe("down velo");
  s.tick(8);
  const Arrows left = arrowsAt(8);
  EXPECT_TRUE(colourNear(s.shown(), onScreen(left.body + left.velocity), colors::lime));
  EXPECT_TRUE(colourNear(s.shown(), onScreen(left.body + left.force), colors::red));
  EXPECT_GT(left.force.x, 0);
  EXPECT_LT(left.velocity.y, 0);
}

TEST(Tfcen, SixteenTicksMakeOneCounterclockwiseRevolution) {
  Session s;
  EXPECT_EQ(s.probe("running tempo"), "1");
  s.tick();
  const QImage first = s.shown().copy();
  for (int k = 1; k < 16; ++k) {
    s.tick();
    EXPECT_NE(s.shown(), first) << k;
  }
  s.tick();
  EXPECT_EQ(s.shown(), first);  // the 17th tick shows the first position again
  EXPECT_EQ(s.fcen()->stepIndex(), 1);

  // With perman down every position stays: 16 white dots, step k at angle
  // k pi / 8 counter-clockwise from the right end.
  Session p;
  p.probe("down perman");
  p.tick(16);
  for (int k = 0; k < 16; ++k) {
    const QPoint dot = onScreen(arrowsAt(k).body);
    EXPECT_EQ(pixel(p.shown(), dot), colors::white) << k;
  }
  EXPECT_LT(onScreen(arrowsAt(1).body).y(), onScreen(arrowsAt(0).body).y());
  // The central body: yellow at (7W div 16, 3H div 8) of the picture.
  EXPECT_EQ(pixel(p.shown(), {(7 * W) / 16, top + (3 * H) / 8}), colors::yellow);
}

TEST(Tfcen, WithoutPermanOnlyTheCurrentPositionShows) {
  Session s;
  for (const char* b : {"forza", "velo", "accet", "accec"}) s.probe(QString("down %1").arg(b));
  for (int k = 0; k < 16; ++k) {
    s.tick();
    const QPoint body = onScreen(arrowsAt(k).body);
    const QImage& img = s.shown();
    int stray = 0;
    for (int y = top; y < top + (3 * H) / 4; ++y)
      for (int x = 0; x < W; ++x) {
        const canvas::Color c = pixel(img, {x, y});
        if (c == colors::black || c == colors::yellow) continue;
        if (std::hypot(x - body.x(), y - body.y()) > 70) ++stray;
      }
    EXPECT_EQ(stray, 0) << k;
  }
}

TEST(Tfcen, ButtonsActAtTheNextTickAndPauseFreezes) {
  Session s;
  s.probe("down forza");
  s.tick(3);
  s.probe("down pausa");
  s.probe("down velo");  // pressed while paused: nothing until the run resumes
  const QImage paused = s.shown().copy();
  s.tick(4);
  EXPECT_EQ(s.shown(), paused);
  EXPECT_EQ(s.fcen()->stepIndex(), 3);
  s.probe("up pausa");
  s.tick();
  const Arrows r = arrowsAt(3);
  EXPECT_TRUE(colourNear(s.shown(), onScreen(r.body + r.velocity), colors::lime));
  // Released, its last arrow is erased at the next tick.
  s.probe("up velo");
  s.tick();
  const QImage& img = s.shown();
  bool lime = false;
  for (int y = 0; y < H && !lime; ++y)
    for (int x = 0; x < W && !lime; ++x) lime = pixel(img, {x, y}) == colors::lime;
  EXPECT_FALSE(lime);
}

TEST(Tfcen, WindowFacts) {
  Session s;
  EXPECT_EQ(s.probe("caption"), "Satellite motions");
  EXPECT_EQ(s.probe("interval tempo"), "90");
  EXPECT_EQ(s.probe("position cadenza"), "110");
  s.probe("set cadenza 195");
  EXPECT_EQ(s.probe("interval tempo"), "5");
  s.probe("set cadenza 5");
  EXPECT_EQ(s.probe("interval tempo"), "195");
  s.probe("click guida");
  EXPECT_EQ(s.probe("help"), "141");
  EXPECT_EQ(s.probe("text Panel2"), "force");
  EXPECT_EQ(s.probe("text Panel10"), "centripetal ac.");
  // Deactivation stops the timer; the body goes on from where it was.
  s.tick(5);
  s.probe("deactivate");
  EXPECT_EQ(s.probe("running tempo"), "0");
  s.probe("activate");
  EXPECT_EQ(s.probe("running tempo"), "1");
  EXPECT_EQ(s.fcen()->stepIndex(), 5);
  EXPECT_EQ(s.fcen()->orbitPicture()->height(), (3 * H) / 4);
}

TEST(Tfcen, TheWholeOrbitStaysInThePictureOnAWideWindow) {
  // 1916 x 1000: an orbit 7W/16 high would leave the picture (3H/4 high) at
  // the top and bottom. Every one of the 16 positions must show as its own
  // dot inside the picture.
  frame::ProbeSession s({.simClass = "Tfcen", .client = {1916, 1000}});
  s("down perman");
  s("tick 16");
  const QImage pic = s.window()->surface().image().copy(0, 1000 / 8, 1916, (3 * 1000) / 4);
  QImage seen(pic.size(), QImage::Format_Mono);
  seen.fill(0);
  int dots = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      if (pixel(pic, {x, y}) != colors::white || seen.pixelIndex(x, y)) continue;
      ++dots;
      std::vector<QPoint> todo{{x, y}};
      seen.setPixel(x, y, 1);
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (q.x() < 0 || q.y() < 0 || q.x() >= pic.width() || q.y() >= pic.height()) continue;
          if (seen.pixelIndex(q) || pixel(pic, q) != colors::white) continue;
          seen.setPixel(q, 1);
          todo.push_back(q);
        }
      }
      // A dot touching the picture's edge was cut off.
      EXPECT_GT(y, 0);
    }
  EXPECT_EQ(dots, 16);
}
