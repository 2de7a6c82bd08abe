#include "sims/misc/simuldopbis.h"

#include "frame/probe.h"
#include "frame/simwindow.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProgressBar>

#include <set>
#include <vector>

namespace {

namespace colors = canvas::colors;

constexpr int W = 1000, H = 600;
constexpr int viewLeft = W / 4, viewRight = W / 4 + W / 2;
constexpr int row = H / 4 + H / 4;  // the window row through the source
constexpr int sourceX = (3 * W) / 5;

// The ages of the oldest front and of the oldest front drawn whole.
int oldestAge(int s) {
  const int span = (3 * W) / 5;
  const int o[] = {0, span / 4, span / 3, span / 2, span, span / 2, span, span / 2};
  return o[s];
}
int arcFromAge(int s) {
  const int span = (3 * W) / 5;
  const int a[] = {0, span / 6, span / 7, span / 8, span / 9, span / 8, span / 9, span / 8};
  return a[s];
}

// What the window row through the source shows at tick t (counted from 0
// after a rebuild): the picture t mod 8, shifted so that picture x px is at
// window x = W/4 + px - ((13W) div 20 - s t). A front of age n crosses that
// row at its leading edge (3W) div 5 + (5 - s) n - 1 and, when drawn whole,
// at its trailing edge (3W) div 5 - (s + 5) n. A whole circle is an arc whose
// rays meet at that leading-edge pixel, and such an arc leaves out exactly
// that one pixel: on this row only the arcs show their leading edge (the row
// above shows every front's). Blue ages are n = t (mod 8),
// aqua ages n = t + 4 (mod 8); aqua is drawn over blue.
// The source disc's columns in the window at tick t.
int sourceLeft(int s, int t) { return W / 4 + sourceX - 2 - s - ((13 * W) / 20 - s * t); }

// Four columns from sourceLeft are the source disc, drawn over the fronts.
struct RowColours {
  std::set<int> blue, aqua;
};

RowColours expectedRow(int s, int t) {
  const int L = (13 * W) / 20 - s * t;
  auto toWindow = [&](int px) { return W / 4 + px - L; };
  std::set<int> blue, aqua;
  for (int n = 1; n <= oldestAge(s); ++n) {
    std::set<int>* into = nullptr;
    if (n % 8 == t % 8) into = &blue;
    if ((n + 4) % 8 == t % 8) into = &aqua;
    if (!into) continue;
    if (n >= arcFromAge(s)) into->insert(toWindow(sourceX + (5 - s) * n - 1));
    else into->insert(toWindow(sourceX - (s + 5) * n));
  }
  RowColours r;
  const int disc = sourceLeft(s, t);
  auto shown = [&](int x) { return x >= viewLeft && x < viewRight && (x < disc || x > disc + 3); };
  for (int x : aqua)
    if (shown(x)) r.aqua.insert(x);
  for (int x : blue)
    if (shown(x) && !aqua.count(x)) r.blue.insert(x);
  return r;
}


struct Session {
  frame::ProbeSession probe{{.simClass = "Tdopsimul", .client = {W, H}}};
  Tdopsimul* dop() const { return qobject_cast<Tdopsimul*>(probe.window()); }
  const QImage& shown() const { return probe.window()->surface().image(); }
  void tick(int n = 1) { probe(QString("tick %1").arg(n)); }
  void speed(int s) {
    probe(QString("set plonda %1").arg(s));
    probe("click disegna");
  }
  std::set<int> columns(canvas::Color c, int s, int t, int y = row) const {
    std::set<int> xs;
    const int disc = sourceLeft(s, t);
    for (int x = viewLeft; x < viewRight; ++x)
      if (canvas::fromPixel(shown().pixel(x, y)) == c && (x < disc || x > disc + 3)) xs.insert(x);
    return xs;
  }
};

std::vector<int> gaps(const std::set<int>& xs, int from, int to) {
  std::vector<int> g;
  int last = -1;
  for (int x : xs) {
    if (x < from || x >= to) continue;
    if (last >= 0) g.push_back(x - last);
    last = x;
  }
  return g;
}

}  // namespace

TEST(Tdopsimul, AgeTable) {
  // For W = 800: s = 1 gives 120 and 80, s = 2 160 and 68, s = 4 480 and 53.
  const simuldopbis::Ages a = simuldopbis::agesFor(800);
  EXPECT_EQ(a.oldest[1], 120);
  EXPECT_EQ(a.arcFrom[1], 80);
  EXPECT_EQ(a.oldest[2], 160);
  EXPECT_EQ(a.arcFrom[2], 68);
  EXPECT_EQ(a.oldest[4], 480);
  EXPECT_EQ(a.arcFrom[4], 53);
  for (int s : {5, 7}) {
    EXPECT_EQ(a.oldest[s], a.oldest[3]) << s;
    EXPECT_EQ(a.arcFrom[s], a.arcFrom[3]) << s;
  }
  EXPECT_EQ(a.oldest[6], a.oldest[4]);
  EXPECT_EQ(a.arcFrom[6], a.arcFrom[4]);
}

TEST(Tdopsimul, FrontsCrossTheSourceRowWhereTheyWereEmitted) {
  struct Case {
    int s, ticks;
  } cases[] = {{2, 121}, {2, 126}, {5, 61}, {7, 41}, {1, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "s = " << c.s << ", ticks = " << c.ticks);
    Session s;
    if (c.s != 2) s.speed(c.s);
    s.tick(c.ticks);
    const int t = c.ticks - 1;
    const RowColours want = expectedRow(c.s, t);
    EXPECT_EQ(s.columns(colors::blue, c.s, t), want.blue);
    EXPECT_EQ(s.columns(colors::aqua, c.s, t), want.aqua);
    EXPECT_EQ(canvas::fromPixel(s.shown().pixel(sourceLeft(c.s, t) + 2, row)), colors::white);
  }
}

TEST(Tdopsimul, FrontsCrowdAheadOfASlowSourceAndSpreadBehindIt) {
  // Speed 2: a blue front every 8 ticks, so 8 (5 - 2) = 24 pixels apart
  // ahead of the source and 8 (5 + 2) = 56 behind it. Counted on the row
  // just above the source's, where whole circles show their leading edge.
  Session s;
  s.tick(121);
  const int disc = sourceLeft(2, 120);
  const std::set<int> blue = s.columns(colors::blue, 2, 120, row - 1);
  const std::vector<int> ahead = gaps(blue, disc + 4, viewRight);
  const std::vector<int> behind = gaps(blue, viewLeft, disc);
  ASSERT_GE(ahead.size(), 5u);
  ASSERT_GE(behind.size(), 2u);
  for (int g : ahead) EXPECT_EQ(g, 24);
  for (int g : behind) EXPECT_EQ(g, 56);
  // The source moves right by its speed each tick; the fronts grow by 5.
  s.tick();
  EXPECT_EQ(canvas::fromPixel(s.shown().pixel(sourceLeft(2, 121) + 2, row)), colors::white);
  EXPECT_EQ(sourceLeft(2, 121) - disc, 2);
}

TEST(Tdopsimul, LoopOfEightPicturesAndTheWrapOfTheView) {
  Session s;
  s.speed(7);
  const int period = (7 * W) / (11 * 7);  // 90 ticks, then the source starts again at the left
  ASSERT_EQ(s.dop()->loopTicks(), period);
  for (int k = 0; k < 8; ++k) {
    const canvas::Picture* p = s.dop()->framePicture(k);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width(), (6 * W) / 5);
    EXPECT_EQ(p->height(), H / 2);
  }
  auto white = [&] {
    std::set<int> xs;
    for (int x = viewLeft; x < viewRight; ++x)
      if (canvas::fromPixel(s.shown().pixel(x, row)) == colors::white) xs.insert(x);
    return xs;
  };
  // The source enters from the left of the view; at tick 10 it is inside.
  s.tick(11);
  const std::set<int> start = white();
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(*start.begin(), sourceLeft(7, 10));
  s.tick(period - 12);
  EXPECT_EQ(s.dop()->tickCount(), period - 1);
  EXPECT_EQ(s.dop()->frameIndex(), (period - 1) % 8);
  s.tick();  // shows the last view of the loop
  EXPECT_EQ(s.dop()->tickCount(), 0);
  EXPECT_EQ(s.dop()->frameIndex(), period % 8);
  EXPECT_GE(sourceLeft(7, period - 1), viewRight);
  EXPECT_TRUE(white().empty());  // it has left the view at the right
  s.tick(11);  // round again: the same place at tick 10 of the new loop
  EXPECT_EQ(white(), start);
}

TEST(Tdopsimul, RebuildShowsItsProgressThenRunsFromTheStart) {
  Session s;
  auto* bar = qobject_cast<QProgressBar*>(s.probe.window()->control("progressione"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(s.probe("visible progressione"), "0");
  EXPECT_EQ(s.probe("visible barrasotto"), "1");
  EXPECT_EQ(s.probe("running tempo"), "1");
  EXPECT_EQ(s.probe("enabled disegna"), "0");
  s.tick(30);

  std::vector<int> values;
  bool alwaysVisible = true, busy = true, stopped = true;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
    values.push_back(v);
    alwaysVisible = alwaysVisible && (v == 0 || bar->isVisibleTo(s.probe.window()));
    const QCursor* c = QApplication::overrideCursor();
    busy = busy && c && c->shape() == Qt::WaitCursor;
    stopped = stopped && s.probe.window()->timer("tempo")->Enabled() == false;
  });
  s.probe("set plonda 3");
  EXPECT_EQ(s.probe("enabled disegna"), "1");
  s.probe("click disegna");

  // One step per front, oldestAge + 1 fronts per colour; the bar's maximum
  // is 2 oldestAge.
  const int max = 2 * oldestAge(3);
  EXPECT_EQ(bar->maximum(), max);
  ASSERT_EQ(values.size(), size_t(max + 1));  // 0, then 1 .. max
  for (int i = 0; i <= max; ++i) EXPECT_EQ(values[i], i);
  EXPECT_TRUE(alwaysVisible);
  EXPECT_TRUE(busy);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(platform::lastPointerMove(), QPoint(W / 2, H / 10));
  EXPECT_EQ(s.probe("visible progressione"), "0");
  EXPECT_EQ(s.probe("enabled disegna"), "0");
  EXPECT_EQ(s.probe("running tempo"), "1");
  EXPECT_EQ(s.dop()->tickCount(), 0);
  EXPECT_EQ(s.dop()->frameIndex(), 0);
  EXPECT_TRUE(s.probe("text Panel4").endsWith("  v = 3"));
}

TEST(Tdopsimul, SpeedChoiceWrapsAndWaitsForANewRun) {
  Session s;
  auto* plonda = qobject_cast<frame::UpDown*>(s.probe.window()->control("plonda"));
  ASSERT_NE(plonda, nullptr);
  EXPECT_EQ(s.probe("text Panel4"), "source speed  v = 2");
  EXPECT_EQ(s.probe("text Panel3"), "wave speed = 5");
  plonda->Click(frame::UpDown::Button::Down);
  plonda->Click(frame::UpDown::Button::Down);  // 1 wraps to 7
  EXPECT_EQ(s.probe("text londa"), "7");
  EXPECT_EQ(s.probe("enabled disegna"), "1");
  s.tick(3);
  EXPECT_EQ(s.dop()->sourceSpeed(), 2);  // still the old run
  plonda->Click(frame::UpDown::Button::Up);  // 7 wraps to 1
  EXPECT_EQ(s.probe("text londa"), "1");
  s.probe("click disegna");
  EXPECT_EQ(s.dop()->sourceSpeed(), 1);
  EXPECT_EQ(s.probe("text Panel4"), "source speed  v = 1");
}

TEST(Tdopsimul, PauseFreezesTheLoopButKeepsRefreshingTheView) {
  Session s;
  s.tick(5);
  s.probe("down pausa");
  s.probe.window()->canvas().SetPixel(W / 2, row, colors::red);
  s.tick(3);
  EXPECT_EQ(s.dop()->tickCount(), 5);
  EXPECT_EQ(s.dop()->frameIndex(), 5);
  EXPECT_NE(canvas::fromPixel(s.shown().pixel(W / 2, row)), colors::red);
  s.probe("up pausa");
  s.tick();
  EXPECT_EQ(s.dop()->tickCount(), 6);
}

TEST(Tdopsimul, EveryActivationRestartsTheRun) {
  Session s;
  s.tick(12);
  s.probe("deactivate");
  EXPECT_EQ(s.probe("running tempo"), "0");
  s.probe("activate");
  EXPECT_EQ(s.probe("running tempo"), "1");
  EXPECT_EQ(s.dop()->tickCount(), 0);
  EXPECT_EQ(s.dop()->frameIndex(), 0);
  EXPECT_EQ(s.probe("interval tempo"), "100");
  s.probe("set andamento 195");
  EXPECT_EQ(s.probe("interval tempo"), "5");
  s.probe("click guida");
  EXPECT_EQ(s.probe("help"), "152");
  EXPECT_EQ(s.probe("caption"), "Doppler");
}
