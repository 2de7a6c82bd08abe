// The simulation window base, the controls and the registry operations,
// driven through a small window of the usual shape.
#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QStatusTipEvent>
#include <gtest/gtest.h>

#include <memory>

#include "frame/headless_host.h"
#include "frame/registry.h"
#include "frame/simwindow.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace {

constexpr int kIndexA = 2;  // a slot no built window uses
constexpr int kIndexB = 3;

// Shared by every TestWindow, so each FormCreate gets a distinct serial and a rebuilt window can
// be told from the freed one.
int picturesBuilt = 0;

// A window of pattern (b): remembers whether its timer ran when deactivated.
class TestWindow : public frame::SimWindow {
 public:
  explicit TestWindow(int index) : frame::SimWindow(index) {
    auto* tb = addToolBar("ToolBar1");
    pausa = tb->addButton("pausa", 0, frame::ToolButton::Style::Check);
    cadenza = tb->addTrackBar("cadenza");
    // Set before onChange is assigned, so no handler runs and the timer keeps the interval of 90
    // given to it below.
    cadenza->setPosition(90);
    cadenza->onChange = [this] { tempo->setInterval(200 - cadenza->Position()); };
    guida = tb->addButton("guida", 2);
    guida->onClick = [this] { showHelpTopic(); };
    tempo = addTimer("tempo", 90, false, [this] { ++ticks; });
  }

  void FormCreate() override {
    SimWindow::FormCreate();
    // Sized from the client area at creation, which the host fixes at 400x300.
    picture = std::make_unique<canvas::Picture>(clientWidth(), clientHeight());
    pictureSerial = ++picturesBuilt;
  }
  void FormActivate() override {
    SimWindow::FormActivate();
    // Restarts the timer only when it was running at deactivation, so a stopped timer stays
    // stopped across a switch of windows.
    if (wasRunning) tempo->setEnabled(true);
  }
  void FormDeactivate() override {
    SimWindow::FormDeactivate();
    // Read before disabling; in the reverse order it would always record false.
    wasRunning = tempo->Enabled();
    tempo->setEnabled(false);
  }
  void FormPaint() override {
    SimWindow::FormPaint();
    ++paints;
    // Captures pixel (5, 5) as FormPaint sees it, so a test can tell whether the surface was
    // erased to the form colour first.
    colourSeenByPaint = canvas().Pixel(5, 5);
  }
  void FormClose() override {
    picture.reset();
    ++closes;
    SimWindow::FormClose();
  }

  frame::ToolButton* pausa;
  frame::ToolButton* guida;
  frame::TrackBar* cadenza;
  frame::Timer* tempo;
  std::unique_ptr<canvas::Picture> picture;
  int pictureSerial = 0;
  bool wasRunning = false;
  int ticks = 0;
  int paints = 0;
  int closes = 0;
  canvas::Color colourSeenByPaint = 0;
};

frame::SimWindow* makeA() { return new TestWindow(kIndexA); }
frame::SimWindow* makeB() { return new TestWindow(kIndexB); }

// Three passes of the event loop, then the deferred deletes, so windows closed with a deferred
// delete are really gone and QPointers to them read null.
void drain() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::overrideFactory(kIndexA, makeA);
    frame::overrideFactory(kIndexB, makeB);
    frame::setHost(&host);
    shell::hintsEnabled = false;
    // Records the help context that would be shown, for the help-button test.
    platform::setHelpHook([this](int c) { helpShown = c; });
  }
  void TearDown() override {
    // Closes every window while the host is still set, and drains the deletes before the host and
    // factories are removed.
    frame::closeAllSimulations();
    drain();
    frame::setHost(nullptr);
    frame::overrideFactory(kIndexA, nullptr);
    frame::overrideFactory(kIndexB, nullptr);
    platform::setHelpHook(nullptr);
  }
  // A second open of an index that is already open returns the existing window, as the first test
  // checks.
  TestWindow* open(int index) { return static_cast<TestWindow*>(frame::openSimulation(index)); }

  frame::HeadlessHost host{QSize(400, 300)};
  int helpShown = -1;
};

TEST_F(FrameTest, OpenCloseReopenBuildsAFreshWindowAndFlagFollows) {
  EXPECT_EQ(shell::simulationClosed[kIndexA], 1);
  QPointer<TestWindow> w = open(kIndexA);
  ASSERT_TRUE(w);
  EXPECT_EQ(shell::simulationClosed[kIndexA], 0);
  EXPECT_EQ(w->size(), QSize(400, 300));
  EXPECT_EQ(w->surface().width(), 400);
  EXPECT_EQ(w->windowTitle(), shell::windowTitle(frame::findSimulation(kIndexA)->title));
  EXPECT_EQ(host.hideBackgroundCalls, 1);
  EXPECT_EQ(host.activeWindow(), w);
  EXPECT_EQ(w->pausa->cursor().shape(), platform::handCursor().shape());

  // A second open brings the same window forward.
  EXPECT_EQ(open(kIndexA), w);
  const int firstSerial = w->pictureSerial;

  // Closing resets the closed flag to 1, shows the background again and empties the open slot, but
  // the object lives until drain.
  host.closeWindow(w);
  EXPECT_EQ(shell::simulationClosed[kIndexA], 1);
  EXPECT_EQ(host.showBackgroundCalls, 1);
  EXPECT_EQ(frame::openWindow(kIndexA), nullptr);
  drain();
  EXPECT_FALSE(w);  // freed

  TestWindow* again = open(kIndexA);
  ASSERT_TRUE(again);
  EXPECT_EQ(shell::simulationClosed[kIndexA], 0);
  // A reopened window runs FormCreate again, so it gets a new serial and a new picture.
  EXPECT_NE(again->pictureSerial, firstSerial);
  EXPECT_TRUE(again->picture);
}

// Both windows are destroyed exactly once after the deferred deletes, even though
// closeAllSimulations closes them together.
TEST_F(FrameTest, CloseAllClosesEveryWindowOnce) {
  TestWindow* a = open(kIndexA);
  TestWindow* b = open(kIndexB);
  ASSERT_TRUE(a && b);
  int aGone = 0, bGone = 0;
  QObject::connect(a, &QObject::destroyed, [&aGone] { ++aGone; });
  QObject::connect(b, &QObject::destroyed, [&bGone] { ++bGone; });
  frame::closeAllSimulations();
  EXPECT_EQ(shell::simulationClosed[kIndexA], 1);
  EXPECT_EQ(shell::simulationClosed[kIndexB], 1);
  EXPECT_EQ(frame::openWindow(kIndexA), nullptr);
  EXPECT_EQ(frame::openWindow(kIndexB), nullptr);
  EXPECT_GE(host.showBackgroundCalls, 1);
  drain();
  EXPECT_EQ(aGone, 1);
  EXPECT_EQ(bGone, 1);
}

TEST_F(FrameTest, HintSwitchTakesEffectAtActivationOnly) {
  TestWindow* w = open(kIndexA);
  // Counts the tool-tip events that reach the control (after the
  // application's filter).
  struct Spy : QObject {
    int tips = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::ToolTip) ++tips;
      return false;
    }
  } spy;
  w->pausa->installEventFilter(&spy);
  auto askTip = [&] {
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->pausa->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w->pausa, &e);
  };

  // Hints were switched off in SetUp, so tool-tip events are filtered out before they reach the
  // spy on the control.
  EXPECT_FALSE(w->ShowHint());
  askTip();
  EXPECT_EQ(spy.tips, 0);

  // Turning the switch on while the window is active does nothing yet; ShowHint follows it only
  // after deactivate and activate.
  shell::hintsEnabled = true;  // switched on while the window is active
  askTip();
  EXPECT_EQ(spy.tips, 0);
  w->deactivate();
  w->activate();
  EXPECT_TRUE(w->ShowHint());
  askTip();
  EXPECT_EQ(spy.tips, 1);
  w->pausa->removeEventFilter(&spy);
}

TEST_F(FrameTest, SpeedControlEndsAndHelpButton) {
  TestWindow* w = open(kIndexA);
  // Position 5 gives an interval of 200 - 5 = 195, and position 195 gives 5.
  w->cadenza->setPosition(5);
  EXPECT_EQ(w->tempo->Interval(), 195);
  w->cadenza->setPosition(195);
  EXPECT_EQ(w->tempo->Interval(), 5);
  // Out-of-range positions clamp to the ends.
  w->cadenza->setPosition(500);
  EXPECT_EQ(w->tempo->Interval(), 5);
  w->guida->Click();
  EXPECT_EQ(helpShown, frame::findSimulation(kIndexA)->helpContext);
}

TEST_F(FrameTest, PatternBTimerRemembersItsStateAcrossDeactivation) {
  TestWindow* w = open(kIndexA);
  EXPECT_FALSE(w->tempo->Enabled());
  w->deactivate();
  w->activate();
  EXPECT_FALSE(w->tempo->Enabled());  // stopped before: stays stopped

  w->tempo->setEnabled(true);
  w->deactivate();
  EXPECT_FALSE(w->tempo->Enabled());
  w->activate();
  EXPECT_TRUE(w->tempo->Enabled());

  // Switching windows deactivates the one left behind.
  TestWindow* b = open(kIndexB);
  EXPECT_EQ(host.activeWindow(), b);
  EXPECT_FALSE(w->tempo->Enabled());
  open(kIndexA);
  EXPECT_TRUE(w->tempo->Enabled());
}

TEST_F(FrameTest, FormPaintRunsOnShowInvalidateAndResizeButNotOnPresent) {
  TestWindow* w = open(kIndexA);
  w->setFormColor(canvas::colors::navy);
  drain();
  EXPECT_EQ(w->paints, 1);

  w->canvas().SetPixel(5, 5, canvas::colors::red);
  // present and repaint show the retained surface without calling FormPaint, so the red pixel
  // survives.
  w->present();
  w->repaint();
  drain();
  EXPECT_EQ(w->paints, 1);
  EXPECT_EQ(w->canvas().Pixel(5, 5), canvas::colors::red);  // retained

  w->Invalidate();
  // The two requests give one FormPaint, and the surface is erased to navy before it runs.
  w->Invalidate();  // requests coalesce
  drain();
  EXPECT_EQ(w->paints, 2);
  EXPECT_EQ(w->colourSeenByPaint, canvas::colors::navy);  // erased first

  w->canvas().pen.color = canvas::colors::lime;
  w->canvas().MoveTo(7, 8);
  // A resize reallocates the surface at the new size, keeps the pen and pen position, and paints
  // once more.
  w->resize(500, 320);
  drain();
  EXPECT_EQ(w->canvas().pen.color, canvas::colors::lime);  // the canvas keeps its state
  EXPECT_EQ(w->canvas().penPos(), (canvas::Point{7, 8}));
  EXPECT_EQ(w->paints, 3);
  EXPECT_EQ(w->surface().width(), 500);
  EXPECT_EQ(w->surface().height(), 320);

  // A tick presents but does not paint.
  int presented = 0;
  QObject::connect(w, &frame::SimWindow::presented, [&presented] { ++presented; });
  // A tick draws and presents the surface once, but it is not a paint request.
  w->tempo->fire();
  drain();
  EXPECT_EQ(w->ticks, 1);
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(w->paints, 3);
}

TEST_F(FrameTest, ClosedWindowIgnoresTicksAndPaintRequests) {
  TestWindow* w = open(kIndexA);
  frame::Timer* t = w->tempo;
  w->tempo->setEnabled(true);
  QPointer<TestWindow> p = w;
  w->Invalidate();
  // Closing disables the timer; after that a manual fire does not reach the tick handler, and a
  // pending invalidate paints nothing.
  host.closeWindow(w);
  EXPECT_FALSE(t->Enabled());
  t->fire();
  EXPECT_EQ(w->ticks, 0);
  const int paints = w->paints;
  QCoreApplication::processEvents();
  // The window may already be deleted here, so the paint count is checked only if it still exists.
  if (p) {
    EXPECT_EQ(p->paints, paints);
  }
}

TEST_F(FrameTest, HintHandlerGetsLongHintsAndIsDroppedWithItsOwner) {
  TestWindow* w = open(kIndexA);
  // The text before the bar becomes the tool tip and the text after it the status tip.
  frame::SimWindow::setHint(w->pausa, "Pause|Stops the animation");
  EXPECT_EQ(w->pausa->toolTip(), "Pause");
  EXPECT_EQ(w->pausa->statusTip(), "Stops the animation");

  QStringList seen;
  // The handler is tied to w as owner; closing w drops it, so later status tips, even those sent
  // to w's controls, add nothing to seen.
  frame::setApplicationHintHandler(w, [&seen](const QString& h) { seen << h; });
  QStatusTipEvent tip(w->pausa->statusTip());
  QApplication::sendEvent(w->pausa, &tip);
  ASSERT_EQ(seen, QStringList{"Stops the animation"});
  // The pointer entering a control without a hint clears the line.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(w->guida, &enter);
  ASSERT_EQ(seen, (QStringList{"Stops the animation", ""}));

  host.closeWindow(w);
  QStatusTipEvent later("after close");
  QApplication::sendEvent(w->pausa, &later);  // still alive until the deferred delete
  drain();
  QStatusTipEvent elsewhere("elsewhere");
  QApplication::sendEvent(qApp, &elsewhere);
  EXPECT_EQ(seen.size(), 2);

  // Destroying an owner that never closed also drops its handler.
  auto* owner = new QObject;
  int calls = 0;
  frame::setApplicationHintHandler(owner, [&calls](const QString&) { ++calls; });
  delete owner;
  QStatusTipEvent third("x");
  QApplication::sendEvent(qApp, &third);
  EXPECT_EQ(calls, 0);
}

// ---- controls

TEST(Controls, SpeedButtonGroups) {
  QWidget parent;
  // Buttons sharing a group index of 1 act as a radio group; group 2 allows all buttons up, and
  // group 0 has no group.
  auto* a = new frame::SpeedButton("a", 1, false, &parent);
  auto* b = new frame::SpeedButton("b", 1, false, &parent);
  auto* c = new frame::SpeedButton("c", 2, true, &parent);
  auto* plain = new frame::SpeedButton("p", 0, false, &parent);
  int clicks = 0;
  a->onClick = b->onClick = c->onClick = plain->onClick = [&clicks] { ++clicks; };

  a->Click();
  EXPECT_TRUE(a->Down());
  b->Click();
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  b->Click();  // a radio group without all-up keeps one down
  EXPECT_TRUE(b->Down());
  c->Click();
  EXPECT_TRUE(c->Down());
  EXPECT_TRUE(b->Down());  // other group untouched
  c->Click();              // all-up allowed
  EXPECT_FALSE(c->Down());
  plain->Click();
  EXPECT_FALSE(plain->Down());
  // Every user click runs the handler, even b's second click that leaves the state unchanged: a,
  // b, b, c, c and plain make 6.
  EXPECT_EQ(clicks, 6);

  // Setting a button down from code still releases the others in its group, but runs no handler.
  a->setDown(true);  // from code: group updated, no handler
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(clicks, 6);
  a->setEnabled(false);
  b->Click();
  EXPECT_TRUE(b->Down());
  // A disabled button ignores the click, so only b's click adds to the count: 7.
  a->Click();  // disabled: nothing
  EXPECT_EQ(clicks, 7);
}

TEST(Controls, PositionSettersFireHandlersOnlyWhereTheUserWould) {
  QWidget parent;
  // Range 5 to 195; setting a position that equals the current one runs no handler, and 1 clamps
  // to 5.
  auto* track = new frame::TrackBar("t", 5, 195, &parent);
  track->setPosition(100);
  int changes = 0;
  track->onChange = [&changes] { ++changes; };
  track->setPosition(100);  // same value: nothing
  EXPECT_EQ(changes, 0);
  track->setPosition(120);
  EXPECT_EQ(changes, 1);
  track->setPosition(1);
  EXPECT_EQ(track->Position(), 5);

  auto* edit = new frame::Edit("e", &parent);
  // Range 1 to 3 starting at 2; the associated edit shows the position as text.
  auto* ud = new frame::UpDown("u", 1, 3, 2, edit, &parent);
  EXPECT_EQ(edit->Text(), "2");
  std::vector<frame::UpDown::Button> seen;
  ud->onClick = [&seen](frame::UpDown::Button b) { seen.push_back(b); };
  ud->setPosition(7);  // clamps, no handler
  EXPECT_EQ(ud->Position(), 3);
  EXPECT_TRUE(seen.empty());
  // At the top without wrap the position stays at 3, but the handler still receives the button.
  ud->Click(frame::UpDown::Button::Up);  // at the top: stays, still reports
  EXPECT_EQ(ud->Position(), 3);
  ud->wrap = true;
  // With wrap on, Up at the top goes to the bottom of 1, and the edit follows.
  ud->Click(frame::UpDown::Button::Up);
  EXPECT_EQ(ud->Position(), 1);
  EXPECT_EQ(edit->Text(), "1");
  EXPECT_EQ(seen.size(), 2u);

  auto* combo = new frame::ComboBox("c", &parent);
  combo->addItems({"x", "y", "z"});
  int selects = 0;
  combo->onChange = [&selects] { ++selects; };
  // Setting the index from code is silent; Select behaves like a user choice and runs onChange.
  combo->setItemIndex(2);
  EXPECT_EQ(selects, 0);
  combo->Select(1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(selects, 1);

  auto* check = new frame::ToolButton("k", 0, frame::ToolButton::Style::Check, &parent);
  int toggles = 0;
  check->onClick = [&toggles] { ++toggles; };
  check->setDown(true);
  EXPECT_EQ(toggles, 0);
  check->Click();
  EXPECT_FALSE(check->Down());
  EXPECT_EQ(toggles, 1);
}

TEST_F(FrameTest, BarsLieOverTheClientAreaAndWrapWhenNarrow) {
  TestWindow* w = open(kIndexA);
  auto* tb2 = w->addToolBar("ToolBar2");
  for (int i = 0; i < 8; ++i) tb2->addButton(QString("b%1").arg(i), 1);
  w->sotto();
  w->relayout();
  frame::ControlBar* bar = w->barrasotto();
  const int oneRow = bar->height();
  EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
  // The bottom panel covers the last shell::panelHeight rows of the client area, and the surface
  // still spans all 300 rows under both bars.
  EXPECT_EQ(w->sotto()->geometry(), QRect(0, 300 - shell::panelHeight, 400, shell::panelHeight));
  EXPECT_EQ(w->surface().height(), 300);  // the surface stays the whole client area

  w->resize(200, 300);
  drain();
  // At 200 wide the eight extra buttons no longer fit in one row, so the bar grows taller while
  // the panel stays at the bottom.
  EXPECT_GT(bar->height(), oneRow);
  EXPECT_EQ(w->sotto()->geometry().bottom(), 299);

  bar->hide();
  tb2->hide();
  w->relayout();
  // With both the bar and tb2 hidden, their buttons are no longer visible in the window after the
  // relayout.
  EXPECT_FALSE(w->control("b0")->isVisibleTo(w));
}

}  // namespace
