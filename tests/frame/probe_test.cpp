// The probe's command line: queries, actions and its error paths.
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "frame/probe.h"
#include "frame/random.h"
#include "frame/registry.h"
#include "frame/simwindow.h"

namespace {

// The registry slot whose factory SetUp replaces with makeProbeWindow, so that "--sim" with the
// slot's registered class name builds this test window instead.
constexpr int kIndex = 2;

// The controls are added by name because probe commands address them by name, e.g. "click via",
// "set cadenza 195", "visible nascosto".
class ProbeWindow : public frame::SimWindow {
 public:
  ProbeWindow() : frame::SimWindow(kIndex) {
    auto* tb = addToolBar("ToolBar1");
    via = tb->addButton("via", 6);
    // Clicking via is the only way the timer starts: "running tempo" reports 0 before the click
    // and 1 after it.
    via->onClick = [this] { tempo->setEnabled(true); };
    pausa = tb->addButton("pausa", 0, frame::ToolButton::Style::Check);
    cadenza = tb->addTrackBar("cadenza");
    // The interval is 200 minus the track bar position, so "set cadenza 195" makes "interval
    // tempo" answer 5.
    cadenza->onChange = [this] { tempo->setInterval(200 - cadenza->Position()); };
    hidden = tb->addButton("nascosto", 1);
    // Hidden so that "visible nascosto" answers 0 while "visible pausa" answers 1.
    hidden->hide();
    // Interval 90 and created stopped, as the first "running tempo" answer of 0 shows.
    tempo = addTimer("tempo", 90, false, [this] {
      // With pausa down a tick paints nothing: the down/up test sees pixel (1, 0) still black
      // after five such ticks.
      if (pausa->Down()) return;
      // Paints one more column of pixels each tick; stops after 3.
      ++x;
      canvas().SetPixel(x, 0, canvas::colors::yellow);
      // Stopping at x == 3 leaves pixel (4, 0) black after "tick 10" and makes "running tempo"
      // answer 0 again.
      if (x == 3) tempo->setEnabled(false);
    });
  }
  void FormCreate() override {
    SimWindow::FormCreate();
    // Randomize runs on every creation, yet the seed test expects the same colour twice, so a
    // "--seed" run must not depend on it.
    frame::Randomize();
    randomColour = static_cast<canvas::Color>(frame::Random(0x1000000));
  }
  void FormPaint() override {
    SimWindow::FormPaint();
    // Pixel (0, 1) proves FormPaint ran before the first query; pixel (0, 2) carries the random
    // colour for the seed test.
    canvas().SetPixel(0, 1, canvas::colors::blue);
    canvas().SetPixel(0, 2, randomColour);
  }

  frame::ToolButton *via, *pausa, *hidden;
  frame::TrackBar* cadenza;
  frame::Timer* tempo;
  int x = 0;
  canvas::Color randomColour = 0;
};

frame::SimWindow* makeProbeWindow() { return new ProbeWindow; }

struct Result {
  int code;
  QString out;
  QString err;
};

// Runs the probe with both streams captured in strings and returns the exit code with everything
// written to each.
Result probe(QStringList args) {
  QString out, err;
  QTextStream o(&out), e(&err);
  const int code = frame::runProbe(args, o, e);
  return {code, out, err};
}

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override { frame::overrideFactory(kIndex, makeProbeWindow); }
  void TearDown() override { frame::overrideFactory(kIndex, nullptr); }
  // Read through the registry entry of kIndex, so the tests need no literal class name.
  QString cls = frame::findSimulation(kIndex)->className;
};

TEST_F(ProbeTest, AnswersQueriesInOrder) {
  // Each query writes one answer line, in command order. "pixel 300 0" lies just outside the
  // 300-wide client and reads 0xFFFFFFFF.
  const Result r = probe({"--sim", cls, "--client", "300x200", "pixel 0 1", "running tempo", "click via",
                          "running tempo", "tick 10", "running tempo", "pixel 3 0", "pixel 4 0", "set cadenza 195",
                          "interval tempo", "enabled via", "visible nascosto", "visible pausa", "pixel 300 0"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  // The timer stops itself after three ticks: the other seven never fire.
  EXPECT_EQ(r.out,
            "0x00FF0000\n0\n1\n0\n0x0000FFFF\n0x00000000\n5\n1\n0\n1\n0xFFFFFFFF\n");
}

TEST_F(ProbeTest, DownAndUpOnlyClickWhenTheStateDiffers) {
  // The second "down pausa" finds the button already down and clicks nothing. After "up pausa" a
  // single tick paints pixel (1, 0), because x starts at 0.
  const Result r = probe({"--sim", cls, "click via", "down pausa", "down pausa", "tick 5", "pixel 1 0",
                          "up pausa", "tick 1", "pixel 1 0"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "0x00000000\n0x0000FFFF\n");
}

TEST_F(ProbeTest, SeedMakesRunsReproducibleEvenWhenTheWindowRandomizes) {
  frame::setRandSeed(7);
  // Draws the value the window will draw after seed 7 and formats it as the probe does: "0x"
  // followed by eight uppercase hex digits.
  const QString expected = QString("0x%1\n").arg(frame::Random(0x1000000), 8, 16, QChar('0')).toUpper().replace("0X", "0x");
  EXPECT_EQ(probe({"--sim", cls, "--seed", "7", "pixel 0 2"}).out, expected);
  EXPECT_EQ(probe({"--sim", cls, "--seed", "7", "pixel 0 2"}).out, expected);
}

TEST_F(ProbeTest, SavesTheSurfaceAndTheWindow) {
  QTemporaryDir dir;
  const QString surface = dir.filePath("s.png"), shot = dir.filePath("w.png");
  const Result r = probe({"--sim", cls, "--client", "320x240", "save " + surface, "shot " + shot});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QImage s(surface), w(shot);
  EXPECT_EQ(s.size(), QSize(320, 240));
  EXPECT_EQ(w.size(), QSize(320, 240));
  EXPECT_EQ(s.pixel(0, 1) & 0xFFFFFF, 0x0000FFu);  // blue, as stored
  // The surface save has only the picture, while the window shot also shows the tool bar over it,
  // so the two files differ at (1, 1).
  EXPECT_NE(w.pixel(1, 1), s.pixel(1, 1));           // the tool bar lies over the picture
}

TEST_F(ProbeTest, BadInputExitsWithCodeTwoAndAMessage) {
  struct Case {
    QStringList args;
    const char* message;
  };
  const Case cases[] = {
      {{"--sim", "Tnessuno"}, "unknown simulation"},
      {{"--sim", "Tmomento"}, "not built"},
      {{"pixel 0 0"}, "--sim"},
      {{"--sim", cls, "--client", "12"}, "--client"},
      {{"--sim", cls, "--bogus"}, "unknown option"},
      {{"--sim", cls, "click nessuno"}, "unknown control"},
      {{"--sim", cls, "running nessuno"}, "unknown timer"},
      {{"--sim", cls, "tick nessuno 3"}, "unknown timer"},
      {{"--sim", cls, "fly away"}, "unknown command"},
      {{"--sim", cls, "pixel 1"}, "usage"},
      {{"--sim", cls, "select cadenza 1"}, "not a combo box"},
      {{"--sim", cls, "save /nonexistent-folder/x.png"}, "cannot write"},
  };
  for (const Case& c : cases) {
    const Result r = probe(c.args);
    EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
  }
  // Output before the failing command is kept.
  const Result r = probe({"--sim", cls, "running tempo", "fly"});
  // The answer to "running tempo" is kept even though the next command fails.
  EXPECT_EQ(r.out, "0\n");
}

}  // namespace
