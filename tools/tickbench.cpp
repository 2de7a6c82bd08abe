// astrolume-tickbench: the cost of one animation tick of every built
// simulation, presentation included, against the cost of one memcpy of a
// client-size picture. See README.md.
//
//   astrolume-tickbench [--client WxH] [--ticks N] [--sim CLASS]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "canvas/canvas.h"
#include "frame/headless_host.h"
#include "frame/probe.h"
#include "frame/registry.h"
#include "frame/simwindow.h"
#include "platform/platform.h"
#include "shell/globals.h"

namespace {

// Nearest-rank percentile on a sorted copy: the index is p*(n-1) rounded and clamped to the last
// element. For example, with 400 samples and p=0.99, 0.99*399+0.5 = 395.51 gives index 395. An
// empty vector yields 0.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
  return v[i];
}

// Returns the median time in milliseconds of `runs` copies of a w*h picture at 4 bytes per pixel.
double memcpyMs(int w, int h, int runs) {
  const size_t bytes = static_cast<size_t>(w) * h * 4;
  std::vector<unsigned char> a(bytes, 1), b(bytes, 2);
  std::vector<double> t;
  QElapsedTimer clock;
  for (int i = 0; i < runs; ++i) {
    // One source byte changes each run and is checked after the copy, so every copy has an
    // observable effect and cannot be dropped as redundant.
    a[static_cast<size_t>(i) % bytes] = static_cast<unsigned char>(i);
    clock.start();
    std::memcpy(b.data(), a.data(), bytes);
    t.push_back(clock.nsecsElapsed() / 1e6);
    if (b[static_cast<size_t>(i) % bytes] != a[static_cast<size_t>(i) % bytes]) std::abort();
  }
  return percentile(t, 0.5);
}

// Starts the run the way a user would: the first enabled start button.
void startRun(frame::SimWindow* w, frame::Timer* t) {
  // A running timer means the run is already going. Buttons are tried in the listed order,
  // stopping once one starts the timer; if none does, the timer is enabled directly.
  if (t->Enabled()) return;
  for (const char* name : {"via", "partenza", "disegna", "nuovo", "avvia", "start"}) {
    if (auto* b = qobject_cast<QAbstractButton*>(w->control(QLatin1String(name))); b && b->isEnabled()) {
      b->click();
      if (t->Enabled()) return;
    }
  }
  t->setEnabled(true);
}

// Accepts only "WxH" with exactly two integer parts, both positive.
bool parseSize(const QString& s, QSize* out) {
  const QStringList p = s.split(QLatin1Char('x'));
  bool ok1 = false, ok2 = false;
  if (p.size() != 2) return false;
  *out = QSize(p[0].toInt(&ok1), p[1].toInt(&ok2));
  return ok1 && ok2 && out->width() > 0 && out->height() > 0;
}

// Counts the paint events a window receives, to be sure every timed tick
// really presented.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false passes the paint on to the window, so the filter only counts.
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  QSize client(1916, 1000);
  int ticks = 400;
  QString only;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Every option needs a following value; an unknown option, a missing value, a bad size or a
    // non-positive tick count ends with the usage line and status 2.
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--client") && hasValue && parseSize(args[i + 1], &client)) {
      ++i;
    } else if (a == QLatin1String("--ticks") && hasValue && args[i + 1].toInt() > 0) {
      ticks = args[++i].toInt();
    } else if (a == QLatin1String("--sim") && hasValue) {
      only = args[++i];
    } else {
      err << "usage: astrolume-tickbench [--client WxH] [--ticks N] [--sim CLASS]\n";
      return 2;
    }
  }

  frame::Timer::setManualMode(true);
  platform::setHelpHook([](int) {});
  // The screen is at least 1280x1024 and is 4 pixels wider and 80 taller than the client, e.g.
  // 1916x1000 gives 1920x1080.
  platform::overrideScreen(std::max(1280, client.width() + 4), std::max(1024, client.height() + 80));
  shell::childWidth = client.width();
  shell::childHeight = client.height();
  frame::setLayoutGlobalsFromFormFont();

  frame::HeadlessHost host(client);
  frame::setHost(&host);
  // The memcpy baseline is measured once and used in every simulation's ratio.
  const double copy = memcpyMs(client.width(), client.height(), 200);
  bool found = false;

  for (const frame::SimInfo& info : frame::simulations()) {
    // Entries without a factory are skipped without a message.
    if (!frame::simulationFactory(info.index)) continue;
    if (!only.isEmpty() && only != QLatin1String(info.className)) continue;
    found = true;
    QElapsedTimer clock;
    clock.start();
    frame::SimWindow* w = frame::openSimulation(info.index);
    const double buildMs = clock.nsecsElapsed() / 1e6;
    if (!w) {
      err << info.className << ": could not be opened\n";
      continue;
    }
    // Pending events and a first paint are handled before timing, so setup work stays out of the
    // samples.
    QCoreApplication::processEvents();
    w->repaint();
    frame::Timer* t = w->animationTimer();
    if (!t) {
      err << info.className << ": no animation timer\n";
      frame::closeAllSimulations();
      continue;
    }
    // The QPointer becomes null if a tick destroys the window, which ends the loop and skips
    // removing the filter.
    QPointer<frame::SimWindow> alive = w;
    PaintCounter counter;
    w->installEventFilter(&counter);
    std::vector<double> samples;
    samples.reserve(ticks);
    // The first ten ticks run but are not recorded.
    const int warmUp = 10;
    for (int i = 0; i < ticks + warmUp && alive; ++i) {
      startRun(w, t);  // a run that ended starts again, outside the timing
      clock.start();
      // Each sample is one timer tick plus a synchronous repaint.
      t->fire();
      w->repaint();
      const double ms = clock.nsecsElapsed() / 1e6;
      if (i >= warmUp) samples.push_back(ms);
      QCoreApplication::processEvents();
    }
    if (alive) w->removeEventFilter(&counter);
    // The filter was installed before the warm-up, so warm-up paints count too.
    if (counter.paints < ticks)
      err << info.className << ": only " << counter.paints << " of " << ticks << " ticks were presented\n";
    const double median = percentile(samples, 0.5);
    out << info.className << QStringLiteral(" tick_median_ms=%1 tick_p99_ms=%2 build_ms=%3 memcpy_ms=%4 ratio=%5")
                                 .arg(median, 0, 'f', 3)
                                 .arg(percentile(samples, 0.99), 0, 'f', 3)
                                 .arg(buildMs, 0, 'f', 1)
                                 .arg(copy, 0, 'f', 3)
                                 .arg(copy > 0 ? median / copy : 0.0, 0, 'f', 2)
        << "\n";
    out.flush();
    frame::closeAllSimulations();
    // Delivering deferred deletes now destroys the closed windows before the next simulation
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Only a --sim name matching no built simulation fails the run; windows that would not open or
  // lacked a timer just warn.
  if (!only.isEmpty() && !found) {
    err << "astrolume-tickbench: no built simulation \"" << only << "\"\n";
    return 2;
  }
  frame::setHost(nullptr);
  return 0;
}
