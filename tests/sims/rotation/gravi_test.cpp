#include "sims/rotation/gravi.h"

#include "frame/probe.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

namespace {

constexpr long double pi = 3.14159265358979323846264338327950288L;
constexpr unsigned white = 0x00FFFFFF, yellow = 0x0000FFFF;

// The scene's geometry, worked out here from the drawing rules: the Earth's
// centre is (W div 2, 6H); a point at phi degrees on radius kH lies at
// (W div 2 + round(kH cos phi), 6H - round(kH sin phi)).
struct Scene {
  int W, H;
  int x(long double k, long double deg) const {
    return W / 2 + static_cast<int>(std::nearbyintl(k * H * std::cos(deg * pi / 180)));
  }
  int y(long double k, long double deg) const {
    return 6 * H - static_cast<int>(std::nearbyintl(k * H * std::sin(deg * pi / 180)));
  }
  static long double top(int h) { return 5.122L + 0.25L * h; }
  // Falls by 0.25hH u^2 along the radius, u running 0..1 over 3h degrees.
  int bodyY(int h, float theta) const {
    const long double u = ((2 * h + 89) - static_cast<long double>(theta)) / (3 * h);
    return 6 * H - static_cast<int>(std::nearbyintl((top(h) * H - 0.25L * h * H * u * u) *
                                                    std::sin(theta * pi / 180)));
  }
};

// The tower's angle before falling tick k (single precision, as the model
// keeps it).
float angleBefore(int h, int k) {
  float theta = static_cast<float>(2 * h + 89);
  for (int i = 0; i < k; ++i) theta = static_cast<float>(theta - 0.03L * h);
  return theta;
}

unsigned pixel(frame::ProbeSession& s, int x, int y) {
  return s("pixel " + QString::number(x) + " " + QString::number(y)).toUInt(nullptr, 16);
}

Tcaduta* window(frame::ProbeSession& s) { return dynamic_cast<Tcaduta*>(s.window()); }

// Chooses a height and draws its scene.
void drawScene(frame::ProbeSession& s, int h) {
  s("set altez " + QString::number(h));
  s("click disegna");
}

// Ticks until the timer stops; returns the number of ticks that drew the
// falling body (the last tick only lands it).
int fall(frame::ProbeSession& s) {
  s("click via");
  int ticks = 0;
  while (s("running tempo") == "1" && ticks < 1000) {
    s("tick 1");
    ++ticks;
  }
  return ticks - 1;
}

TEST(Caduta, FallLengthDependsOnlyOnTheDrawnHeight) {
  struct Case {
    int chosen;  // altez position
    bool draw;   // disegna pressed
    int ticks;
  };
  // (2h + 89) - 0.03h n <= (89 - h) - 0.05 first holds at n = 102, 101, 101;
  // a height chosen but not drawn leaves the scene's height (1).
  for (const Case c : {Case{1, true, 102}, Case{2, true, 101}, Case{3, true, 101},
                       Case{3, false, 102}}) {
    SCOPED_TRACE(testing::Message() << "altez " << c.chosen << " drawn " << c.draw);
    frame::ProbeSession s({.simClass = "Tcaduta", .client = {1000, 600}});
    if (c.draw)
      drawScene(s, c.chosen);
    else
      s("set altez " + QString::number(c.chosen));
    EXPECT_EQ(fall(s), c.ticks);
    EXPECT_EQ(s("enabled disegna"), "1");
    EXPECT_EQ(s("enabled via"), "0");
    EXPECT_EQ(s("enabled traiet"), "1");
  }
}

TEST(Caduta, LandingMarkLiesEastOfTheFootUnderTheBody) {
  const Scene g{1000, 600};
  for (int h = 1; h <= 3; ++h) {
    SCOPED_TRACE(h);
    frame::ProbeSession s({.simClass = "Tcaduta", .client = {g.W, g.H}});
    drawScene(s, h);
    const int plumbX = g.x(5.122L, 2 * h + 89), plumbY = g.y(5.122L, 2 * h + 89);
    EXPECT_EQ(pixel(s, plumbX, plumbY + 10), white);
    const int n = fall(s);

    // The body's last drawn position: the angle after n - 1 steps.
    const float last = angleBefore(h, n - 1);
    const int xT = g.x(Scene::top(h), last);
    const int yB = g.bodyY(h, last);
    EXPECT_EQ(pixel(s, xT + 5, yB + 1), white);
    EXPECT_EQ(pixel(s, xT + 5, yB + 20), white);
    EXPECT_NE(pixel(s, xT + 5, yB + 21), white);

    // The body landed east of the tower's foot, which itself has moved east
    // of the plumb mark; the plumb mark is still where it was drawn.
    const int footX = g.x(5.122L, last);
    EXPECT_GT(xT, footX);
    EXPECT_NEAR(xT - footX, 0.25L * h * g.H * std::cos(last * pi / 180), 1.0);
    EXPECT_GT(footX, plumbX);
    EXPECT_EQ(pixel(s, plumbX, plumbY + 10), white);
  }
}

TEST(Caduta, TrailDotsEveryEighthFourthOrSecondTick) {
  // On a tall client the top moves over 4h pixels a tick, so a dot never
  // covers the centre of a neighbouring tick's place.
  const Scene g{3000, 1500};
  for (int h = 1; h <= 3; ++h) {
    SCOPED_TRACE(h);
    const int period = 8 / h;
    frame::ProbeSession s({.simClass = "Tcaduta", .client = {g.W, g.H}});
    drawScene(s, h);
    s("down traiet");
    s("click via");
    s("tick " + QString::number(4 * period + 2));
    for (int k = 0; k <= 3 * period; ++k) {
      const float theta = angleBefore(h, k);
      const int xT = g.x(Scene::top(h), theta), yT = g.y(Scene::top(h), theta);
      EXPECT_EQ(pixel(s, xT + 5, yT) == yellow, k % period == 0) << "tick " << k;
    }
  }
  // Without the trail only the moving markers are drawn.
  frame::ProbeSession s({.simClass = "Tcaduta", .client = {1000, 600}});
  s("click via");
  s("tick 10");
  const Scene small{1000, 600};
  EXPECT_NE(pixel(s, small.x(Scene::top(1), 91) + 5, small.y(Scene::top(1), 91)), yellow);
}

TEST(Caduta, PauseFreezesTheAngleDeactivationDoesNot) {
  frame::ProbeSession s({.simClass = "Tcaduta", .client = {1000, 600}});
  s("click via");
  s("tick 2");
  s("deactivate");  // a fall goes on while another window is active
  EXPECT_EQ(s("running tempo"), "1");
  s("tick 3");
  const float theta = window(s)->rotationAngle();
  EXPECT_EQ(theta, angleBefore(1, 5));
  s("down pausa");
  s("tick 20");
  EXPECT_EQ(window(s)->rotationAngle(), theta);
  EXPECT_EQ(window(s)->tickCount(), 5);
  EXPECT_EQ(s("running tempo"), "1");
  s("up pausa");
  s("tick 1");
  EXPECT_EQ(window(s)->rotationAngle(), angleBefore(1, 6));
}

TEST(Caduta, RepaintRestartsTheFallFromTheTop) {
  frame::ProbeSession s({.simClass = "Tcaduta", .client = {1000, 600}});
  drawScene(s, 2);
  s("click via");
  s("tick 30");
  s("paint");
  EXPECT_EQ(window(s)->rotationAngle(), 93.0f);
  EXPECT_EQ(window(s)->tickCount(), 0);
  EXPECT_EQ(s("running tempo"), "1");
}

// Between ticks nothing of the tower, the marker or the body is left behind:
// every white or yellow pixel on the window is either in the background
// (plumb mark, trail dots) or part of what the current tick drew.
TEST(Caduta, MovingPartsLeaveNoTrace) {
  const Scene g{1200, 700};
  const int h = 3;
  frame::ProbeSession s({.simClass = "Tcaduta", .client = {g.W, g.H}});
  drawScene(s, h);
  s("down traiet");
  s("click via");
  int done = 0;
  for (int upTo : {1, 2, 37, 80}) {
    s("tick " + QString::number(upTo - done));
    done = upTo;
    SCOPED_TRACE(done);
    const float theta = angleBefore(h, done - 1);  // the angle drawn last
    const int fx = g.x(5.122L, theta), fy = g.y(5.122L, theta);
    const int tx = g.x(Scene::top(h), theta), ty = g.y(Scene::top(h), theta);
    const int yB = g.bodyY(h, theta);
    auto nearTower = [&](int x, int y) {
      if (y < ty - 2 || y > fy + 2) return false;
      const long double along = fy == ty ? 0 : (long double)(y - ty) / (fy - ty);
      return std::fabs(x - (tx + along * (fx - tx))) <= 2.5L;
    };
    auto inMarker = [&](int x, int y, int cy) {
      return x >= tx + 2 && x < tx + 8 && y >= cy - 3 && y < cy + 3;
    };
    const QImage& win = s.window()->surface().image();
    const canvas::Picture& bg = *window(s)->backgroundPicture();
    int stray = 0;
    for (int y = 0; y < g.H; ++y)
      for (int x = 0; x < g.W; ++x) {
        const unsigned c = canvas::fromPixel(win.pixel(x, y)), b = bg.canvas().Pixel(x, y);
        if (c == b) continue;
        const bool ok = (c == white && nearTower(x, y)) ||
                        (c == yellow && (inMarker(x, y, ty) || inMarker(x, y, yB)));
        if (!ok) ++stray;
      }
    EXPECT_EQ(stray, 0);
  }
}

// Reactivating the window keeps the height of the drawn scene and the trail
// switch of the traiet button.
TEST(Caduta, ReactivationKeepsHeightAndTrail) {
  const Scene g{2000, 1000};
  frame::ProbeSession s({.simClass = "Tcaduta", .client = {g.W, g.H}});
  drawScene(s, 3);
  s("down traiet");
  s("deactivate");
  s("activate");
  EXPECT_EQ(window(s)->towerHeight(), 3);
  EXPECT_TRUE(window(s)->trailOn());
  EXPECT_EQ(fall(s), 101);
  EXPECT_TRUE(window(s)->trailLatched());
  // The first dot pair was left where the h = 3 tower's top started.
  EXPECT_EQ(pixel(s, g.x(Scene::top(3), 95) + 5, g.y(Scene::top(3), 95)), yellow);
}

TEST(Caduta, SpeedControlSetsTheInterval) {
  frame::ProbeSession s({.simClass = "Tcaduta", .client = {1000, 600}});
  EXPECT_EQ(s("interval tempo"), "90");
  EXPECT_EQ(s("running tempo"), "0");
  s("set cadenza 195");
  EXPECT_EQ(s("interval tempo"), "5");
  s("set cadenza 5");
  EXPECT_EQ(s("interval tempo"), "195");
}

TEST(Caduta, HelpButtonOpensItsTopicInEveryLanguage) {
  frame::ProbeSession s({.simClass = "Tcaduta", .client = {1000, 600}});
  s("click guida");
  EXPECT_EQ(s("help"), "114");
  for (const char* folder : {"it", "en", "fr"})
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/%1/114.html").arg(QLatin1String(folder)))) << folder;
}

}  // namespace
