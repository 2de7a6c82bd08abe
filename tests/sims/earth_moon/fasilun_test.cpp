// Lunar phases window: run timeline, colours of the lit and dark halves and
// of the turning arms, trails, pause lines, phase overlay, the status line,
// and the stop/trail/hint faults of earlier versions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStatusTipEvent>

#include <cmath>

#include "canvas/canvas.h"
#include "frame/controls.h"
#include "frame/probe.h"
#include "frame/simwindow.h"
#include "platform/platform.h"
#include "shell/globals.h"

namespace {

namespace colors = canvas::colors;
using canvas::Color;

constexpr int W = 1000;
constexpr int H = 600;
constexpr int R = W / 40;  // Earth radius; the Moon's is R div 2
constexpr long double pi = 3.14159265358979323846264338327950288L;

int rnd(long double v) { return static_cast<int>(std::nearbyintl(v)); }

struct Pt {
  int x, y;
};

// Expected centres in window coordinates (the scene is drawn H div 4 down).
Pt earthAt(float t) {
  const long double theta = (static_cast<long double>(t) + 542) * pi / 400;
  return {W / 2 + rnd(2.0L * H * std::cos(theta)),
          (-3 * H) / 2 - rnd(2.0L * H * std::sin(theta)) + H / 4};
}
Pt moonAt(float t) {
  const long double psi = (static_cast<long double>(t) + 542) * pi / 40;
  const Pt e = earthAt(t);
  const long double d = static_cast<long double>(W) / 14;
  return {e.x + rnd(d * std::cos(psi + pi / 2)), e.y - rnd(d * std::sin(psi + pi / 2))};
}
// The tick (counted from the start button, first tick = 1) that draws time t.
int tickOf(float t) { return static_cast<int>(t * 4) + 1; }

class Faslun {
 public:
  Faslun() : s_({.simClass = "Tfaslun", .client = {W, H}}) {}

  frame::SimWindow* w() { return s_.window(); }
  frame::Timer* tempo() { return w()->timer("tempo"); }
  // Fires the timer as the event loop would: only while it is enabled.
  int tick(int n) {
    int fired = 0;
    while (fired < n && tempo()->Enabled()) {
      tempo()->fire();
      ++fired;
    }
    return fired;
  }
  void click(const char* name) {
    if (auto* b = qobject_cast<frame::ToolButton*>(w()->control(QLatin1String(name)))) b->Click();
    else if (auto* sb = qobject_cast<frame::SpeedButton*>(w()->control(QLatin1String(name)))) sb->Click();
    else ADD_FAILURE() << "no button " << name;
  }
  bool enabled(const char* name) { return w()->control(QLatin1String(name))->isEnabled(); }
  bool shown(const char* name) { return !w()->control(QLatin1String(name))->isHidden(); }
  Color pixel(int x, int y) { return w()->canvas().Pixel(x, y); }
  Color pixel(Pt p, int dx = 0, int dy = 0) { return pixel(p.x + dx, p.y + dy); }
  // Starts a run and plays it to its end (481 drawing ticks, then the stop).
  void fullRun() {
    click("partenza");
    ASSERT_EQ(tick(1000), 482);
  }

 private:
  frame::ProbeSession s_;
};

TEST(Faslun, OpensIdleOnABlackScene) {
  Faslun f;
  // The activation starts the timer; its first tick only settles the buttons.
  EXPECT_TRUE(f.tempo()->Enabled());
  EXPECT_EQ(f.tick(10), 1);
  EXPECT_TRUE(f.enabled("partenza"));
  EXPECT_TRUE(f.enabled("traiet"));
  EXPECT_FALSE(f.enabled("fasit"));
  for (Pt p : {Pt{0, H / 4}, Pt{W / 2, H / 2}, Pt{W - 1, H - 40}})
    EXPECT_EQ(f.pixel(p), colors::black) << p.x << "," << p.y;

  int helpContext = 0;
  platform::setHelpHook([&](int c) { helpContext = c; });
  f.click("guida");
  platform::setHelpHook(nullptr);
  EXPECT_EQ(helpContext, 122);

  auto* speed = qobject_cast<frame::TrackBar*>(f.w()->control("cadenza"));
  EXPECT_EQ(f.tempo()->Interval(), 90);
  speed->setPosition(5);
  EXPECT_EQ(f.tempo()->Interval(), 195);
  speed->setPosition(195);
  EXPECT_EQ(f.tempo()->Interval(), 5);
}

TEST(Faslun, PhaseLabelsAppearOnTheirTicksAndTheRunEnds) {
  Faslun f;
  f.tick(1);
  f.click("partenza");
  EXPECT_FALSE(f.enabled("partenza"));
  EXPECT_FALSE(f.enabled("traiet"));
  EXPECT_TRUE(f.enabled("fine"));

  struct Label {
    const char* name;
    int tick;
    int left, top;  // design-width centring
  };
  const Label labels[] = {{"Edit1", 73, W / 8 - 28, H / 3},
                          {"Edit2", 153, (5 * W) / 16 - 36, H / 2},
                          {"Edit3", 233, W / 2 - 28, (7 * H) / 12},
                          {"Edit4", 313, (17 * W) / 24 - 36, H / 2},
                          {"Edit5", 393, (11 * W) / 12 - 28, H / 3}};
  int done = 0;
  for (const Label& l : labels) {
    ASSERT_EQ(f.tick(l.tick - 1 - done), l.tick - 1 - done);
    EXPECT_FALSE(f.shown(l.name)) << l.name;
    f.tick(1);
    done = l.tick;
    EXPECT_TRUE(f.shown(l.name)) << l.name;
    EXPECT_EQ(f.w()->control(l.name)->pos(), QPoint(l.left, l.top)) << l.name;
  }
  for (const Label& l : labels) EXPECT_TRUE(f.shown(l.name)) << l.name;

  // t = 0 .. 120 in steps of 0.25 is 481 ticks; the 482nd ends the run.
  EXPECT_EQ(f.tick(481 - done), 481 - done);
  EXPECT_TRUE(f.tempo()->Enabled());
  EXPECT_FALSE(f.enabled("fasit"));
  EXPECT_EQ(f.tick(10), 1);
  EXPECT_TRUE(f.enabled("fasit"));
  EXPECT_TRUE(f.enabled("partenza"));
  EXPECT_TRUE(f.enabled("traiet"));
  EXPECT_TRUE(f.shown("Edit3"));

  // A new start hides every label again.
  f.click("partenza");
  for (const Label& l : labels) EXPECT_FALSE(f.shown(l.name)) << l.name;
}

// At the four phase moments the Earth's rotation angle is a whole number of
// turns, so its arms are horizontal and vertical; the Moon's position and its
// arms follow from its orbital angle.
TEST(Faslun, BodiesAreLitFromAboveAndTheMoonFacesTheEarth) {
  struct Phase {
    float t;
    int moonDx, moonDy;  // Moon centre minus Earth centre (W / 14 = 71.4)
    // Arms of the Moon, 4 pixels out: below, above, left, right.
    Color below, above, left, right;
  };
  const Phase phases[] = {
      // new moon: Moon toward the Sun; its arm to the Earth points down (yellow)
      {18, 0, -71, colors::yellow, colors::maroon, colors::black, colors::black},
      // first quarter: Moon to the left; arm to the Earth horizontal (maroon)
      {38, -71, 0, colors::white, colors::black, colors::maroon, colors::maroon},
      // full moon: Moon below; its arm to the Earth points up (maroon)
      {58, 0, 71, colors::yellow, colors::maroon, colors::black, colors::black},
      {78, 71, 0, colors::white, colors::black, colors::maroon, colors::maroon},
  };
  Faslun f;
  f.tick(1);
  f.click("partenza");
  int done = 0;
  Pt previous{};
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.t);
    f.tick(tickOf(p.t) - done);
    done = tickOf(p.t);
    const Pt e = earthAt(p.t);
    const Pt m = moonAt(p.t);
    EXPECT_EQ(m.x - e.x, p.moonDx);
    EXPECT_EQ(m.y - e.y, p.moonDy);

    // Earth: lit upper half, dark lower half; arms navy on the day side and
    // white on the night side.
    EXPECT_EQ(f.pixel(e, -R / 2, -R / 2), colors::aqua);
    EXPECT_EQ(f.pixel(e, R / 2, -R / 2), colors::aqua);
    EXPECT_EQ(f.pixel(e, -R / 2, R / 2), colors::black);
    EXPECT_EQ(f.pixel(e, 0, 5), colors::white);
    EXPECT_EQ(f.pixel(e, 0, -5), colors::navy);
    EXPECT_EQ(f.pixel(e, -5, 0), colors::navy);
    EXPECT_EQ(f.pixel(e, 5, 0), colors::navy);

    // Moon: lit upper half, dark lower half, then its four arms.
    EXPECT_EQ(f.pixel(m, -5, -5), colors::silver);
    EXPECT_EQ(f.pixel(m, 5, -5), colors::silver);
    EXPECT_EQ(f.pixel(m, -5, 5), colors::black);
    EXPECT_EQ(f.pixel(m, 0, 4), p.below);
    EXPECT_EQ(f.pixel(m, 0, -4), p.above);
    EXPECT_EQ(f.pixel(m, -4, 0), p.left);
    EXPECT_EQ(f.pixel(m, 4, 0), p.right);

    // The Earth moves left to right and leaves no trace behind.
    if (previous.x != 0) {
      EXPECT_GT(e.x, previous.x + 2 * R);
      EXPECT_EQ(f.pixel(previous, -R / 2, -R / 2), colors::black);
    }
    previous = e;
  }
}

// The trail switch draws a white Earth track and a red Moon track; a window
// opened afterwards starts with the switch off, in step with its button.
TEST(Faslun, TrailsFollowTheButtonOfEachNewWindow) {
  const float earthTimes[] = {10, 50, 100};
  const float moonTimes[] = {20, 58, 95};
  {
    Faslun f;
    f.tick(1);
    f.click("traiet");
    ASSERT_TRUE(qobject_cast<frame::SpeedButton*>(f.w()->control("traiet"))->Down());
    f.fullRun();
    for (float t : earthTimes) EXPECT_EQ(f.pixel(earthAt(t)), colors::white) << "earth " << t;
    for (float t : moonTimes) EXPECT_EQ(f.pixel(moonAt(t)), colors::red) << "moon " << t;
    // The switch cannot change during a run.
    f.click("partenza");
    EXPECT_FALSE(f.enabled("traiet"));
  }
  Faslun g;
  g.tick(1);
  EXPECT_FALSE(qobject_cast<frame::SpeedButton*>(g.w()->control("traiet"))->Down());
  g.fullRun();
  for (float t : earthTimes) EXPECT_EQ(g.pixel(earthAt(t)), colors::black) << "earth " << t;
  for (float t : moonTimes) EXPECT_EQ(g.pixel(moonAt(t)), colors::black) << "moon " << t;
}

TEST(Faslun, SecondRunStartsOnAClearedScene) {
  Faslun f;
  f.tick(1);
  f.click("traiet");
  f.fullRun();
  ASSERT_EQ(f.pixel(earthAt(10)), colors::white);
  f.click("traiet");
  f.click("partenza");
  f.tick(tickOf(30));
  EXPECT_EQ(f.pixel(earthAt(10)), colors::black);
  EXPECT_EQ(f.pixel(earthAt(100), -R / 2, -R / 2), colors::black);
  EXPECT_EQ(f.pixel(earthAt(30), -R / 2, -R / 2), colors::aqua);
}

TEST(Faslun, PauseFreezesAndShowsTheVisibilityLines) {
  Faslun f;
  f.tick(1);
  f.click("partenza");
  f.tick(tickOf(18));
  // At t = 18 the Moon is straight above: the lines start at the left and
  // right ends of the Earth's horizontal diameter.
  const Pt e = earthAt(18);
  const Pt m = moonAt(18);
  const QImage before = f.w()->surface().image().copy();
  f.click("paus");
  EXPECT_EQ(f.tick(20), 20);
  EXPECT_EQ(f.pixel(e, -R, 0), colors::white);
  EXPECT_EQ(f.pixel(e, R, 0), colors::white);
  EXPECT_NE(f.pixel(m, -12, 0), colors::white);  // the end point is left out
  EXPECT_FALSE(f.shown("Edit2"));
  // Nothing moved: only the line pixels differ from the picture before.
  const QImage& now = f.w()->surface().image();
  EXPECT_EQ(now.pixel(e.x - R / 2, e.y - R / 2), before.pixel(e.x - R / 2, e.y - R / 2));
  EXPECT_EQ(now.pixel(m.x, m.y + 4), before.pixel(m.x, m.y + 4));

  f.click("paus");
  f.tick(1);
  EXPECT_NE(f.pixel(e, -R, 0), colors::white);
  EXPECT_NE(f.pixel(e, R, 0), colors::white);
}

TEST(Faslun, PhaseOverlayShowsTheFivePairsOverTheFinalScene) {
  Faslun f;
  f.tick(1);
  f.fullRun();
  const float phaseTimes[] = {18, 38, 58, 78, 98};
  for (float t : phaseTimes) ASSERT_EQ(f.pixel(earthAt(t), -R / 2, -R / 2), colors::black) << t;

  f.click("fasit");
  EXPECT_FALSE(f.enabled("fasit"));
  EXPECT_EQ(f.tick(10), 1);  // the end-of-run tick shows it and stops again
  EXPECT_TRUE(f.enabled("fasit"));
  for (float t : phaseTimes) {
    EXPECT_EQ(f.pixel(earthAt(t), -R / 2, -R / 2), colors::aqua) << t;
    EXPECT_EQ(f.pixel(moonAt(t), -5, -5), colors::silver) << t;
  }
  // Laying the same pictures over again changes nothing.
  const QImage once = f.w()->surface().image().copy();
  f.click("fasit");
  f.tick(10);
  EXPECT_TRUE(f.w()->surface().image() == once);
}

// `fine` stops the run for good: activating the window again must not let
// the interrupted run go on behind buttons that say it is stopped.
TEST(Faslun, FineStaysStoppedAcrossActivation) {
  Faslun f;
  f.tick(1);
  f.click("partenza");
  f.tick(tickOf(18) + 5);
  ASSERT_TRUE(f.shown("Edit1"));
  f.click("fine");
  EXPECT_FALSE(f.tempo()->Enabled());
  EXPECT_FALSE(f.enabled("fine"));
  EXPECT_TRUE(f.enabled("partenza"));
  EXPECT_TRUE(f.enabled("traiet"));
  EXPECT_FALSE(f.shown("Edit1"));

  f.w()->deactivate();
  f.w()->activate();
  EXPECT_FALSE(f.tempo()->Enabled());
  EXPECT_EQ(f.tick(5), 0);
  EXPECT_FALSE(f.enabled("fasit"));

  // A new start runs again, and a plain deactivation resumes on activation.
  f.click("partenza");
  EXPECT_EQ(f.tick(10), 10);
  f.w()->deactivate();
  EXPECT_FALSE(f.tempo()->Enabled());
  f.w()->activate();
  EXPECT_TRUE(f.tempo()->Enabled());
}

// The window shows the application's long hint in its bottom panel while it
// is open, and stops listening when it closes.
TEST(Faslun, StatusLineShowsLongHintsUntilClosed) {
  Faslun f;
  QPointer<QLabel> status = f.w()->findChild<QLabel*>("statusText");
  ASSERT_TRUE(status);
  auto hint = [&](const QString& text) {
    QStatusTipEvent e(text);
    QApplication::sendEvent(f.w(), &e);
  };
  hint("the long part");
  EXPECT_EQ(status->text(), "the long part");

  const auto depth = shell::colourDepth;
  shell::colourDepth = 8;
  hint("at 8 bits");
  shell::colourDepth = depth;
  EXPECT_EQ(status->text(), "");

  // The window's own close handler lets go of the hint handler (the frame's
  // clean-up after it is a second line of defence, not exercised here).
  hint("before closing");
  f.w()->FormClose();
  hint("after closing");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->text(), "before closing");
}

}  // namespace
