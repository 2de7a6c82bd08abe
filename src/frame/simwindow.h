// The simulation window base that all thirty-one windows share: life cycle,
// sizing, the retained window surface, timers, toolbar, hints and help.
//
// A window is opened by openSimulation() (frame/registry.h):
//   1. the factory constructs the window (the constructor builds its controls,
//      as a form would);
//   2. the host adopts it (an MDI child sized childWidth x childHeight, or a
//      headless window of the probe's client size), so its client size is
//      known;
//   3. create(): the common steps, then FormCreate();
//   4. the host shows it: FormShow(), then a paint request, then activation.
//
// Life-cycle methods are virtual; an override calls the base version first
// (the base does the common steps of every window), then its own.
#pragma once

#include "canvas/canvas.h"
#include "frame/controls.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace frame {

struct SimInfo;

// A timer with the classic properties. fire() runs the handler once; the
// probe and the tests tick through it. In manual mode (tests, probe) no
// QTimer ever runs: ticks come only from fire().
class Timer : public QObject {
  Q_OBJECT
 public:
  Timer(const QString& name, int interval, bool enabled, QObject* parent);

  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  int Interval() const { return interval_; }
  void setInterval(int ms);

  // Runs the handler (then the window presents its surface).
  void fire();
  std::function<void()> onTimer;

  static void setManualMode(bool manual);
  static bool manualMode();

 private:
  void sync();
  bool enabled_;
  int interval_;
  QTimer qtimer_;
};

// Called by the windows; implemented by the main window (or the probe's
// headless host).
class Host {
 public:
  virtual ~Host() = default;
  virtual void HideBackground() = 0;
  virtual void ShowBackgroundIfIdle() = 0;
  // Makes the window a child and gives it its size (step 2 above).
  virtual void adoptWindow(class SimWindow* w) = 0;
  // Shows an adopted window (its FormShow runs from the show event), lets
  // the first paint request run, then activates it.
  virtual void showWindow(class SimWindow* w) = 0;
  // Brings an existing window to the front (and activates it).
  virtual void bringToFront(class SimWindow* w) = 0;
  // Closes a window as its system menu would (FormClose, then freed).
  virtual void closeWindow(class SimWindow* w) = 0;
};
void setHost(Host* host);
Host* host();

class SimWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SimWindow(int simIndex, QWidget* parent = nullptr);
  ~SimWindow() override;

  int simIndex() const { return simIndex_; }
  const SimInfo& info() const;

  // ---- life cycle (override and call the base first) ----
  // Base: flag := 0, caption := the window's title in the current language.
  // Sizing is the host's (adoptWindow) and is done before.
  virtual void FormCreate();
  // Base: host()->HideBackground(). Runs from the show event, each time the
  // window becomes visible; hosts only show the window.
  virtual void FormShow();
  // Base: ShowHint := hintsEnabled.
  virtual void FormActivate();
  // Base: nothing (each window stops its own timers).
  virtual void FormDeactivate();
  // Runs on a paint request, after the surface was erased to the form colour.
  virtual void FormPaint();
  // Base: flag := 1, host()->ShowBackgroundIfIdle(). Free pictures in the
  // override before calling the base.
  virtual void FormClose();

  // ---- driving (the host, the probe and the tests call these) ----
  void create();      // common steps + FormCreate + cursor 5 on the toolbar
  void activate();    // FormActivate, then present
  void deactivate();  // FormDeactivate
  void closeWindow(); // FormClose once (idempotent)
  bool closed() const { return closed_; }

  // ---- the retained surface ----
  canvas::Canvas& canvas() { return surface_.canvas(); }
  canvas::Picture& surface() { return surface_; }
  int clientWidth() const { return width(); }
  int clientHeight() const { return height(); }
  // The form colour the surface is erased to before FormPaint (default black).
  canvas::Color formColor() const { return formColor_; }
  void setFormColor(canvas::Color c) { formColor_ = c; }
  // Asks for a paint request: erase to the form colour, then FormPaint.
  void Invalidate();
  // Runs a pending paint request now (the probe's 'paint' asks for one and
  // then lets events run; tests may call this directly).
  void runPendingPaint();
  // Presents the surface (schedules a Qt repaint; no FormPaint).
  void present();

  // ---- hints ----
  bool ShowHint() const { return showHint_; }
  void setShowHint(bool on) { showHint_ = on; }
  // "short|long": tool tip = short part, status tip = long part.
  static void setHint(QWidget* control, const QString& hint);

  // ---- controls and timers ----
  // The top control bar `barrasotto` (created on first use; visible unless
  // hidden by the window).
  ControlBar* barrasotto();
  ToolBar* addToolBar(const QString& name);
  // The bottom panel `sotto`, height panelHeight (created on first use).
  Panel* sotto();
  Timer* addTimer(const QString& name, int interval, bool enabled, std::function<void()> handler);
  // The window's animation timer (the table's timer name).
  Timer* animationTimer() const;
  Timer* timer(const QString& name) const;
  QWidget* control(const QString& name) const;
  // Re-lays out the bars and panels (after showing or hiding one).
  void relayout();

  // Opens the help viewer at the window's help context.
  void showHelpTopic();

  // Runs fn as a handler of this window, then presents the surface.
  void handle(const std::function<void()>& fn);

 signals:
  void presented();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  int simIndex_;
  canvas::Picture surface_;
  canvas::Color formColor_ = canvas::colors::black;
  bool showHint_ = true;
  bool paintPending_ = false;
  bool paintPosted_ = false;
  bool shownOnce_ = false;
  bool closed_ = false;
  ControlBar* barrasotto_ = nullptr;
  Panel* sotto_ = nullptr;
  void syncSurfaceSize();
};

// The application-wide hint handler: gets the long part of the hint of the
// control under the pointer. The handler is bound to its owner and dropped
// when the owner is destroyed, so it can never call into a closed window.
void setApplicationHintHandler(QObject* owner, std::function<void(const QString&)> handler);
void clearApplicationHintHandler(QObject* owner);

}  // namespace frame
