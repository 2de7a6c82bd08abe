#include "sims/seismology/primarie.h"

#include "frame/headless_host.h"
#include "frame/probe.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <cmath>
#include <set>

namespace {

constexpr long double pi = 3.14159265358979323846264338327950288L;
constexpr unsigned white = 0x00FFFFFF, red = 0x000000FF, maroon = 0x00000080,
                   black = 0x00000000;

// Where the picture sits on a W x H window: (W div 4, 5H div 16), W div 2 by
// 3H div 8.
struct Layout {
  int W, H;
  int left() const { return W / 4; }
  int top() const { return (5 * H) / 16; }
  int width() const { return W / 2; }
  int height() const { return (3 * H) / 8; }
  // Grid line j of frame i rests at w - 11j and swings by 5 sin(pi (i + j) / 5).
  int lineX(int i, int j) const {
    return static_cast<int>(std::nearbyintl(width() - 11 * j + 5 * std::sin(pi * (i + j) / 5)));
  }
  // The highlight fill starts 5 pixels left of line 20, on row 110.
  int markX(int i) const { return lineX(i, 20) - 5; }
};

Tondep* window(frame::ProbeSession& s) { return dynamic_cast<Tondep*>(s.window()); }

unsigned at(frame::ProbeSession& s, int x, int y) { return s.window()->canvas().Pixel(x, y); }

TEST(OndeP, TheLoopHasNineteenFrames) {
  const Layout g{1000, 600};
  frame::ProbeSession s({.simClass = "Tondep", .client = {g.W, g.H}});
  EXPECT_EQ(s("running tempo"), "1");
  EXPECT_EQ(window(s)->frameIndex(), 0);
  s("tick 1");
  const QImage first = s.window()->surface().image().copy();
  // The wave's phase repeats every 10 frames, so frame 10 looks like frame
  // 0; after frame 18 the loop jumps back to frame 0.
  for (int n = 2; n <= 21; ++n) {
    s("tick 1");
    EXPECT_EQ(window(s)->frameIndex(), n % 19);
    const int shown = (n - 1) % 19;
    EXPECT_EQ(s.window()->surface().image() == first, shown % 10 == 0) << "tick " << n;
  }
}

TEST(OndeP, GridLinesSwingAboutTheirRestPlaces) {
  // Row 118 of the front face crosses only the vertical grid lines; lines
  // left of the picture are clipped. A narrow window shows fewer lines.
  for (const Layout g : {Layout{1000, 600}, Layout{1600, 900}}) {
    for (int i : {0, 7, 18}) {
      SCOPED_TRACE(testing::Message() << g.W << "x" << g.H << " frame " << i);
      frame::ProbeSession s({.simClass = "Tondep", .client = {g.W, g.H}});
      s("tick " + QString::number(i + 1));  // tick n shows frame n - 1
      std::set<int> expected;
      for (int j = 0; j <= 50; ++j)
        if (int x = g.lineX(i, j); x >= 0 && x < g.width()) expected.insert(x);
      std::set<int> found;
      for (int x = 0; x < g.width(); ++x) {
        const unsigned c = at(s, g.left() + x, g.top() + 118);
        if (c == red) found.insert(x);
        else EXPECT_EQ(c, maroon) << "x " << x;
      }
      EXPECT_EQ(found, expected);
    }
  }
}

TEST(OndeP, HighlightFollowsTheButtonWhilePaused) {
  const Layout g{1000, 600};
  frame::ProbeSession s({.simClass = "Tondep", .client = {g.W, g.H}});
  s("tick 3");
  s("down pausa");
  s("tick 1");  // frame 3, and it stays
  const int cell = g.left() + g.markX(3), row = g.top() + 110;
  EXPECT_EQ(at(s, cell, row), maroon);
  s("down eviden");
  s("tick 1");
  EXPECT_EQ(window(s)->frameIndex(), 3);
  // The whole cell between lines 21 and 20 and rows 106..114 turns white,
  // its neighbours do not.
  EXPECT_EQ(at(s, g.left() + g.lineX(3, 21) + 1, g.top() + 107), white);
  EXPECT_EQ(at(s, g.left() + g.lineX(3, 20) - 1, g.top() + 113), white);
  EXPECT_EQ(at(s, g.left() + g.lineX(3, 20), row), red);
  EXPECT_EQ(at(s, g.left() + g.lineX(3, 20) + 1, row), maroon);
  EXPECT_EQ(at(s, cell, g.top() + 104), maroon);
  EXPECT_EQ(at(s, cell, g.top() + 116), maroon);
  s("up eviden");
  s("tick 1");
  EXPECT_EQ(at(s, cell, row), maroon);
  EXPECT_EQ(window(s)->frameIndex(), 3);
}

// In small windows the highlight's start point may lie outside the picture,
// or the cell may be cut open by the picture's edge: the fill never reaches
// the window round the picture.
TEST(OndeP, HighlightStaysInsideThePicture) {
  struct Case {
    Layout g;
    bool cellInside;  // the start point lies inside the picture
  };
  for (const Case c : {Case{{1000, 280}, false},   // picture 105 high: row 110 below it
                       Case{{1000, 296}, true},    // 111 high: the cell's lower edge is cut off
                       Case{{460, 600}, true}}) {  // 230 wide: line 21 at times left of it
    const Layout g = c.g;
    SCOPED_TRACE(testing::Message() << g.W << "x" << g.H);
    frame::ProbeSession s({.simClass = "Tondep", .client = {g.W, g.H}});
    s("down eviden");
    for (int n = 0; n < 19; ++n) {
      s("tick 1");
      const QImage& img = s.window()->surface().image();
      int outside = 0;
      bool whiteInside = false;
      for (int y = 0; y < g.H; ++y)
        for (int x = 0; x < g.W; ++x) {
          const bool in = x >= g.left() && x < g.left() + g.width() && y >= g.top() &&
                          y < g.top() + g.height();
          const bool isBlack = (img.pixel(x, y) & 0xFFFFFF) == black;
          if (!in && !isBlack) ++outside;
          if (in && (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) whiteInside = true;
        }
      EXPECT_EQ(outside, 0) << "frame " << n;
      EXPECT_EQ(whiteInside, c.cellInside) << "frame " << n;
    }
  }
}

TEST(OndeP, ToolbarAppearsWhenTheFramesAreReady) {
  frame::HeadlessHost host(QSize(800, 480));
  frame::Host* previous = frame::host();
  frame::setHost(&host);
  QPointer<Tondep> w = new Tondep;
  host.adoptWindow(w);
  w->create();
  EXPECT_TRUE(w->barrasotto()->isHidden());
  EXPECT_TRUE(w->framesPending());
  EXPECT_FALSE(w->animationTimer()->Enabled());
  w->activate();
  EXPECT_FALSE(w->barrasotto()->isHidden());
  EXPECT_FALSE(w->framesPending());
  EXPECT_TRUE(w->animationTimer()->Enabled());
  EXPECT_EQ(w->framePicture(0)->width(), 400);
  EXPECT_EQ(w->framePicture(0)->height(), 180);
  host.closeWindow(w);
  EXPECT_EQ(shell::simulationClosed[18], 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete w.data();
  frame::setHost(previous);
}

TEST(OndeP, DeactivationStopsAndReactivationResumes) {
  const Layout g{1000, 600};
  frame::ProbeSession s({.simClass = "Tondep", .client = {g.W, g.H}});
  s("tick 5");
  s("deactivate");
  EXPECT_EQ(s("running tempo"), "0");
  s("tick 3");
  EXPECT_EQ(window(s)->frameIndex(), 5);
  s("activate");
  EXPECT_EQ(s("running tempo"), "1");
  s("tick 1");
  EXPECT_EQ(window(s)->frameIndex(), 6);
}

TEST(OndeP, SpeedControlSetsTheInterval) {
  frame::ProbeSession s({.simClass = "Tondep", .client = {1000, 600}});
  EXPECT_EQ(s("interval tempo"), "100");
  EXPECT_EQ(s("position cadenza"), "100");
  s("set cadenza 195");
  EXPECT_EQ(s("interval tempo"), "5");
  s("set cadenza 5");
  EXPECT_EQ(s("interval tempo"), "195");
}

TEST(OndeP, HelpButtonOpensItsTopicInEveryLanguage) {
  frame::ProbeSession s({.simClass = "Tondep", .client = {1000, 600}});
  s("click guida");
  EXPECT_EQ(s("help"), "101");
  for (const char* folder : {"it", "en", "fr"})
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/%1/101.html").arg(QLatin1String(folder)))) << folder;
}

}  // namespace
