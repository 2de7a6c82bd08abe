#include "sims/solar_system/pkeplero.h"

#include "frame/probe.h"
#include "frame/registry.h"
#include "frame/simwindow.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using Extended = long double;

constexpr int W = 1000, H = 600;
constexpr int radius = W / 70;   // planet radius, 14
constexpr int h8 = H / 8;        // 75
constexpr Extended cx = 150;     // 3W/20
constexpr int cy = 3 * h8;       // 225
constexpr int spacing = W / 40;  // wipe strips, 25

// The orbit integrated here from the formulas, in single precision:
// v := v - 1400 r/|r|^3, then r := r + 0.335 v.
struct Body {
  float x, y, vx, vy;
};

void advance(Body& b) {
  const float r2 = float(Extended(b.x) * b.x + Extended(b.y) * b.y);
  const float r3 = float(std::sqrt(Extended(float(Extended(r2) * r2 * r2))));
  b.vx = float(b.vx - 1400 * Extended(b.x) / r3);
  b.vy = float(b.vy - 1400 * Extended(b.y) / r3);
  b.x = float(b.x + 0.335L * b.vx);
  b.y = float(b.y + 0.335L * b.vy);
}

// The dotted trace: one dot before every step, from perihelion until the
// first step back below the horizontal with x >= -64 after the upper right
// quarter.
struct Trace {
  std::vector<Body> dots;
  Body end;
};

Trace orbitTrace() {
  Trace t;
  Body b{-64, 0, 0, 10};
  bool upperRight = false;
  do {
    t.dots.push_back(b);
    advance(b);
    upperRight = upperRight || (b.y < 0 && b.x > 0);
  } while (!(upperRight && b.x >= -64 && b.y > 0));
  t.end = b;
  return t;
}

using PixelSet = std::set<std::pair<int, int>>;

PixelSet dotPixels(const Trace& t, bool oblique) {
  PixelSet set;
  for (const Body& b : t.dots)
    set.insert({frame::Round(cx + b.x), frame::Round(cy + (oblique ? Extended(b.y) / 3 : b.y))});
  return set;
}

PixelSet pixelsOf(const QImage& img, canvas::Color c) {
  PixelSet set;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (canvas::fromPixel(img.pixel(x, y)) == c) set.insert({x, y});
  return set;
}

// Bounding box of the pixels where two pictures differ (empty: none).
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

Box differences(const QImage& a, const QImage& b) {
  Box box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

double distanceToTrace(const Trace& t, double px, double py) {
  double best = 1e9;
  const size_t n = t.dots.size();
  for (size_t i = 0; i < n; ++i) {
    const Body& a = t.dots[i];
    const Body& b = t.dots[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double u = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(px - a.x - u * dx, py - a.y - u * dy));
  }
  return best;
}

struct Session {
  frame::ProbeSession probe{{.simClass = "Tkuno", .client = {W, H}}};
  Tkuno* kuno() const { return qobject_cast<Tkuno*>(probe.window()); }
  void tick(int n = 1) { probe(QString("tick %1").arg(n)); }
  void click(const char* name) { probe(QString("click %1").arg(name)); }
  frame::SpeedButton* prono() const {
    return qobject_cast<frame::SpeedButton*>(probe.window()->control("prono"));
  }
  // The window's picture area (W div 4, h8), the size of a view.
  QImage shown() const {
    return probe.window()->surface().image().copy(W / 4, h8, W / 2, (3 * H) / 4);
  }
};

}  // namespace

TEST(Kepler1Orbit, TraceHas465DotsWithinThePartsExtremes) {
  const Trace t = orbitTrace();
  EXPECT_EQ(t.dots.size(), 465u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Body& b : t.dots) {
    minX = std::min(minX, b.x), maxX = std::max(maxX, b.x);
    minY = std::min(minY, b.y), maxY = std::max(maxY, b.y);
  }
  EXPECT_NEAR(minX, -64, 0.05);
  EXPECT_NEAR(maxX, 209.5, 0.05);
  EXPECT_NEAR(minY, -119.4, 0.05);
  EXPECT_NEAR(maxY, 112.3, 0.05);
  // It closes just past perihelion, near where it began.
  EXPECT_GT(t.end.y, 0);
  EXPECT_LT(t.end.y, 3.4);
  EXPECT_NEAR(t.end.x, -64, 0.1);
}

TEST(Kepler1Orbit, BothViewsHoldExactlyTheTracedDotsAndTheSun) {
  Session s;
  const Trace t = orbitTrace();
  for (bool oblique : {false, true}) {
    SCOPED_TRACE(oblique ? "oblique" : "from above");
    const QImage& pic =
        (oblique ? s.kuno()->obliquePicture() : s.kuno()->faceOnPicture())->image();
    ASSERT_EQ(pic.size(), QSize(W / 2, (3 * H) / 4));
    EXPECT_EQ(pixelsOf(pic, canvas::colors::white), dotPixels(t, oblique));
    // The Sun is centred W/20 to the right of the centre of attraction.
    EXPECT_EQ(canvas::fromPixel(pic.pixel(W / 5, cy)), canvas::colors::yellow);
    EXPECT_EQ(canvas::fromPixel(pic.pixel(W / 5 - radius - 2, cy)), canvas::colors::black);
    EXPECT_EQ(canvas::fromPixel(pic.pixel(W / 5 + radius + 1, cy)), canvas::colors::black);
  }
  // The extremes on screen: x from 150 - 64 to 150 + 209.5, y from
  // 225 - 119.4 to 225 + 112.3.
  const PixelSet dots = pixelsOf(s.kuno()->faceOnPicture()->image(), canvas::colors::white);
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  for (auto [x, y] : dots) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  EXPECT_EQ(minX, 86);
  EXPECT_EQ(maxX, 360);
  EXPECT_EQ(minY, 106);
  EXPECT_EQ(maxY, 337);
  // The planet starts where the second trace ended.
  EXPECT_EQ(s.kuno()->planet().x, t.end.x);
  EXPECT_EQ(s.kuno()->planet().y, t.end.y);
  EXPECT_EQ(s.kuno()->viewMode(), 0);
  EXPECT_TRUE(s.probe.window()->barrasotto()->isVisible());
}

TEST(Kepler1Orbit, LitAngle) {
  // The lit side lies along (sin a, -cos a) on the screen, towards (40, 0).
  const Extended pi = frame::Pi;
  struct Case {
    float x, y;
    Extended alpha;
  } cases[] = {
      {0, 0, pi / 2},            // light to the right
      {80, 0, -pi / 2},          // light to the left
      {0, 40, pi / 4},           // light up and to the right
      {80, -40, -3 * pi / 4},    // light down and to the left
      {40, 25, 0},               // straight above or below the light: up
      {40, -25, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(double(pkeplero::litAngle(c.x, c.y)), double(c.alpha), 1e-12) << c.x << "," << c.y;
}

TEST(Kepler1Motion, CounterClockwiseRevolutionsOf464Or465TicksOnTheDots) {
  Session s;
  const Trace t = orbitTrace();
  Body b = t.end;
  Extended lastAngle = std::atan2(-Extended(b.y), Extended(b.x));
  Extended turned = 0;
  std::vector<int> crossings;
  for (int tick = 1; tick <= 5 * 465; ++tick) {
    s.tick();
    advance(b);
    const pkeplero::Planet& p = s.kuno()->planet();
    ASSERT_EQ(p.x, b.x) << "tick " << tick;
    ASSERT_EQ(p.y, b.y) << "tick " << tick;
    // Counter-clockwise on the screen: the angle with y up always grows.
    Extended a = std::atan2(-Extended(b.y), Extended(b.x));
    Extended d = a - lastAngle;
    if (d < -frame::Pi) d += 2 * frame::Pi;
    ASSERT_GT(d, 0) << "tick " << tick;
    turned += d;
    lastAngle = a;
    if (turned >= 2 * frame::Pi * (crossings.size() + 1)) crossings.push_back(tick);
  }
  ASSERT_EQ(crossings.size(), 5u);
  for (size_t i = 1; i < crossings.size(); ++i) {
    const int period = crossings[i] - crossings[i - 1];
    EXPECT_TRUE(period == 464 || period == 465) << period;
  }
  // After five revolutions the planet still keeps to the dots.
  EXPECT_LT(distanceToTrace(t, s.kuno()->planet().x, s.kuno()->planet().y), 0.5);
}

TEST(Kepler1Motion, PlanetIsLitTowardsTheLightAndLeavesTheTraceIntact) {
  Session s;
  const QImage clean = s.kuno()->faceOnPicture()->image().copy();
  const int probeRadius = radius - 4;
  for (int round = 0; round < 12; ++round) {
    s.tick(77);
    const float x = s.kuno()->planet().x, y = s.kuno()->planet().y;
    s.tick();  // draws the planet at (x, y)
    SCOPED_TRACE(QString("planet at %1,%2").arg(x).arg(y).toStdString());
    const QImage& pic = s.kuno()->faceOnPicture()->image();
    const Extended px = cx + x, py = cy + y;
    const Extended dx = 40 - x, dy = -y, len = std::hypot(dx, dy);
    const int lx = frame::Round(px + probeRadius * dx / len), ly = frame::Round(py + probeRadius * dy / len);
    const int nx = frame::Round(px - probeRadius * dx / len), ny = frame::Round(py - probeRadius * dy / len);
    EXPECT_EQ(canvas::fromPixel(pic.pixel(lx, ly)), canvas::colors::aqua);
    EXPECT_EQ(canvas::fromPixel(pic.pixel(nx, ny)), canvas::colors::black);
    // Only the planet's box differs from the freshly traced picture.
    const Box changed = differences(pic, clean);
    EXPECT_LE(changed.width(), 3 * radius + 1);
    EXPECT_LE(changed.height(), 3 * radius + 1);
    EXPECT_LE(std::abs(changed.left + changed.right - 2 * frame::Round(px)), 2);
    // The window shows the view at (W div 4, h8).
    EXPECT_EQ(s.shown(), pic);
  }
}

// Each view puts back the background under its own last planet, also when
// the planet last drawn there is many ticks old.
TEST(Kepler1Views, ChangesOfViewEraseTheOldPlanetInEachView) {
  Session s;
  const QImage cleanFace = s.kuno()->faceOnPicture()->image().copy();
  const QImage cleanOblique = s.kuno()->obliquePicture()->image().copy();
  auto expectOnePlanet = [&](const QImage& pic, const QImage& clean, const char* what) {
    const Box changed = differences(pic, clean);
    EXPECT_FALSE(changed.empty()) << what;
    EXPECT_LE(changed.width(), 3 * radius + 1) << what;
    EXPECT_LE(changed.height(), 3 * radius + 1) << what;
  };
  s.tick(100);
  for (int change = 0; change < 4; ++change) {
    SCOPED_TRACE(change);
    s.click("prono");
    EXPECT_EQ(s.kuno()->viewMode(), 1);
    EXPECT_FALSE(s.prono()->isEnabled());
    s.tick(spacing);
    EXPECT_EQ(s.kuno()->viewMode(), 1);
    s.tick();
    EXPECT_EQ(s.kuno()->viewMode(), change % 2 == 0 ? 2 : 0);
    EXPECT_EQ(s.kuno()->stripWidth(), 0);
    EXPECT_TRUE(s.prono()->isEnabled());
    s.tick(120 + 37 * change);
    expectOnePlanet(s.kuno()->faceOnPicture()->image(), cleanFace, "from above");
    expectOnePlanet(s.kuno()->obliquePicture()->image(), cleanOblique, "oblique");
    EXPECT_EQ(s.shown(), (change % 2 == 0 ? s.kuno()->obliquePicture() : s.kuno()->faceOnPicture())->image());
  }
}

TEST(Kepler1Views, WipeRevealsStripsAndFreezesWhilePaused) {
  Session s;
  s.tick(10);
  s.click("prono");
  s.tick(7);
  // Seven ticks: strips 6 pixels wide of the oblique view at every 25th column.
  auto expectStrips = [&](int width) {
    const QImage shown = s.shown();
    const QImage& entering = s.kuno()->obliquePicture()->image();
    const QImage& leaving = s.kuno()->faceOnPicture()->image();
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QImage& from = x % spacing < width ? entering : leaving;
        ASSERT_EQ(shown.pixel(x, y), from.pixel(x, y)) << x << "," << y;
      }
  };
  expectStrips(6);
  ASSERT_NE(s.kuno()->obliquePicture()->image(), s.kuno()->faceOnPicture()->image());

  s.click("pausa");
  const pkeplero::Planet before = s.kuno()->planet();
  s.tick(40);
  EXPECT_EQ(s.kuno()->stripWidth(), 7);
  EXPECT_EQ(s.kuno()->viewMode(), 1);
  EXPECT_EQ(s.kuno()->planet().x, before.x);
  EXPECT_EQ(s.kuno()->planet().y, before.y);
  expectStrips(7);

  s.click("pausa");
  s.tick(spacing - 7);
  EXPECT_EQ(s.kuno()->viewMode(), 1);
  // Paused on the tick that ends the change: the view changes all the same,
  // and the next change still runs its full course.
  s.click("pausa");
  s.tick();
  EXPECT_EQ(s.kuno()->viewMode(), 2);
  s.click("pausa");
  s.tick(5);
  s.click("prono");
  s.tick(spacing + 2);
  EXPECT_EQ(s.kuno()->viewMode(), 0);
  s.tick();
  EXPECT_EQ(s.shown(), s.kuno()->faceOnPicture()->image());
}

TEST(Kepler1Window, ControlsAndTimer) {
  Session s;
  frame::SimWindow* w = s.probe.window();
  frame::Timer* tempo = w->timer("tempo");
  ASSERT_NE(tempo, nullptr);
  EXPECT_EQ(tempo->Interval(), 80);
  EXPECT_TRUE(tempo->Enabled());
  auto* cadenza = qobject_cast<frame::TrackBar*>(w->control("cadenza"));
  ASSERT_NE(cadenza, nullptr);
  EXPECT_EQ(cadenza->Position(), 120);
  for (auto [position, interval] : {std::pair{5, 195}, {195, 5}, {150, 50}}) {
    cadenza->setPosition(position);
    EXPECT_EQ(tempo->Interval(), interval);
  }
  EXPECT_EQ(s.prono()->toolTip(), "point of view");
  EXPECT_EQ(cadenza->toolTip(), QString::fromUtf8("velocità d'esecuzione"));

  s.click("guida");
  EXPECT_EQ(s.probe("help"), "131");

  w->deactivate();
  EXPECT_FALSE(tempo->Enabled());
  w->activate();
  EXPECT_TRUE(tempo->Enabled());
  // A second activation does not trace the orbit again.
  EXPECT_EQ(s.kuno()->planet().x, orbitTrace().end.x);
}
