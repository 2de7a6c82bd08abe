/*
 * Implements timers, the window host hook, the application-wide tool tip and hint filter, and the
 * SimWindow base. A timer tick goes through its owning window's handle(), which skips closed
 * windows and presents afterwards. A global manual mode stops every QTimer, so that ticks come
 * only from fire(). Painting is deferred: Invalidate posts at most one private event, whose
 * arrival erases the retained surface to the form colour and calls FormPaint, while paintEvent
 * only copies the surface to the screen. closeWindow marks the window dead, disables its timers
 * and drops its hint handler; the simulationClosed flag follows FormCreate, FormClose and
 * destruction.
 */
#include "frame/simwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStatusTipEvent>

#include "frame/headless_host.h"
#include "frame/registry.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace frame {

// ---------------------------------------------------------------- Timer

namespace {
// Process-wide and read by every Timer::sync. Changing it alone does not stop timers that are
// already running, so setManualMode resyncs them.
bool g_manualMode = false;

// Walks up the QObject parents, so a timer parented to a child control still belongs to the
// enclosing SimWindow. Returns nullptr when there is none.
SimWindow* owningWindow(QObject* o) {
  for (; o; o = o->parent())
    if (auto* w = qobject_cast<SimWindow*>(o)) return w;
  return nullptr;
}
}  // namespace

Timer::Timer(const QString& name, int interval, bool enabled, QObject* parent)
    : QObject(parent), enabled_(enabled), interval_(interval) {
  setObjectName(name);
  qtimer_.setTimerType(Qt::PreciseTimer);
  connect(&qtimer_, &QTimer::timeout, this, &Timer::fire);
  sync();
}

void Timer::setEnabled(bool on) {
  // An unchanged value returns early, so setting the same state again never restarts a running
  // countdown.
  if (on == enabled_) return;
  enabled_ = on;
  sync();
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  sync();
}

void Timer::sync() {
  // As the classic timer: an interval of 0 never fires; changing the
  // interval of a running timer restarts its countdown.
  if (g_manualMode || !enabled_ || interval_ <= 0) {
    qtimer_.stop();
    return;
  }
  qtimer_.start(interval_);
}

void Timer::fire() {
  // With an owning window, a closed window ignores the tick, and a timer without a handler still
  // presents the surface. A timer with no window runs its bare handler and presents nothing.
  SimWindow* w = owningWindow(parent());
  if (w) {
    if (w->closed()) return;
    if (onTimer) w->handle(onTimer);
    else w->present();
  } else if (onTimer) {
    onTimer();
  }
}

void Timer::setManualMode(bool manual) {
  g_manualMode = manual;
  // Without an application there are no widgets to scan; the flag alone then governs timers
  // created later.
  if (!qApp) return;
  // Existing timers follow the new mode.
  for (QWidget* top : QApplication::allWidgets())
    if (qobject_cast<SimWindow*>(top))
      for (Timer* t : top->findChildren<Timer*>()) t->sync();
}

bool Timer::manualMode() { return g_manualMode; }

// ---------------------------------------------------------------- Host

namespace {
Host* g_host = nullptr;

Host* fallbackHost() {
  static HeadlessHost h;
  return &h;
}
}  // namespace

void setHost(Host* h) { g_host = h; }
// Falls back to a static HeadlessHost while none is set, so windows always have a host;
// setHost(nullptr) returns to it.
Host* host() { return g_host ? g_host : fallbackHost(); }

// ------------------------------------------------- application-wide hooks

namespace {

// Private event type for deferred paint requests. Invalidate and showEvent post it, and event()
// consumes it.
const QEvent::Type paintRequestEvent = static_cast<QEvent::Type>(QEvent::User + 0x5A1);

// The single installed handler. owner is a QPointer, so a destroyed owner reads as null, and
// onDestroyed clears the handler together with its owner.
struct HintHandler {
  QPointer<QObject> owner;
  std::function<void(const QString&)> fn;
  QMetaObject::Connection onDestroyed;
};

HintHandler& hintHandler() {
  static HintHandler h;
  return h;
}

void deliverHint(const QString& text) {
  HintHandler& h = hintHandler();
  if (!h.owner || !h.fn) return;
  auto fn = h.fn;  // the handler may replace itself
  fn(text);
}

// Returns the first non-empty status tip from w upward. It stops at a top-level widget or
// SimWindow, so a hint never comes from an enclosing window, and returns empty when nothing is
// found.
QString longHintAt(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (!w->statusTip().isEmpty()) return w->statusTip();
    if (w->isWindow() || qobject_cast<SimWindow*>(w)) break;
  }
  return QString();
}

// One filter on the application: hides tool tips in windows whose ShowHint
// is off, and feeds the long hint of the control under the pointer to the
// installed hint handler.
class AppFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ToolTip: {
        if (auto* w = o->isWidgetType() ? owningWindow(o) : nullptr)
          if (!w->ShowHint()) return true;
        break;
      }
      case QEvent::StatusTip:
        // The event climbs the parent chain until accepted: the handler,
        // when there is one, takes it at the first step.
        if (hintHandler().owner) {
          deliverHint(static_cast<QStatusTipEvent*>(e)->tip());
          e->accept();
          return true;
        }
        break;
      // Controls with a status tip send their own StatusTip on entering and
      // leaving; these two cover the controls without one.
      case QEvent::Enter:
        if (o->isWidgetType() && hintHandler().owner)
          deliverHint(longHintAt(static_cast<QWidget*>(o)));
        break;
      case QEvent::Leave:
        if (o->isWidgetType() && hintHandler().owner)
          if (auto* w = static_cast<QWidget*>(o); !w->isWindow()) deliverHint(longHintAt(w->parentWidget()));
        break;
      default:
        break;
    }
    return false;
  }
};

void ensureAppFilter() {
  // The QPointer makes installation happen once per application. The filter is parented to qApp
  // and dies with it, after which a later call installs it again.
  static QPointer<AppFilter> filter;
  if (filter || !qApp) return;
  filter = new AppFilter;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

// Lays the window out again when its bar or bottom panel is shown or hidden.
class RelayoutOnShowHide : public QObject {
 public:
  // Parented to the window, so window_ stays valid for as long as this filter can be called.
  explicit RelayoutOnShowHide(SimWindow* w) : QObject(w), window_(w) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) window_->relayout();
    return false;
  }

 private:
  SimWindow* window_;
};

}  // namespace

void setApplicationHintHandler(QObject* owner, std::function<void(const QString&)> handler) {
  ensureAppFilter();
  HintHandler& h = hintHandler();
  // Drops the previous owner's destroyed connection before replacing the owner. A null owner
  // installs no function and leaves hints off.
  QObject::disconnect(h.onDestroyed);
  h.owner = owner;
  h.fn = owner ? std::move(handler) : nullptr;
  if (owner)
    h.onDestroyed = QObject::connect(owner, &QObject::destroyed, [owner] { clearApplicationHintHandler(owner); });
}

void clearApplicationHintHandler(QObject* owner) {
  HintHandler& h = hintHandler();
  // A destroyed owner reads as null through the QPointer: clear then too.
  if (h.owner && h.owner != owner) return;
  QObject::disconnect(h.onDestroyed);
  h.owner = nullptr;
  h.fn = nullptr;
}

// ---------------------------------------------------------------- SimWindow

SimWindow::SimWindow(int simIndex, QWidget* parent) : QWidget(parent), simIndex_(simIndex) {
  ensureAppFilter();
  // The object name becomes the table's class name; an index that is not in the table leaves the
  // name unset.
  if (const SimInfo* si = findSimulation(simIndex)) setObjectName(QLatin1String(si->className));
  // The surface covers the whole client area, so Qt need not erase the background before
  // paintEvent.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
}

SimWindow::~SimWindow() {
  clearApplicationHintHandler(this);
  // Freed without closing (its parent went first): the slot is free again.
  if (!closed_ && simIndex_ >= 0 && simIndex_ < shell::simulationCount) shell::simulationClosed[simIndex_] = 1;
}

const SimInfo& SimWindow::info() const {
  const SimInfo* si = findSimulation(simIndex_);
  // Debug builds assert here, so an index missing from the table must not reach info() or
  // showHelpTopic().
  Q_ASSERT(si);
  return *si;
}

void SimWindow::FormCreate() {
  // Flag 0 marks the slot open, and from then on openSimulation brings this window to the front
  // instead of building another.
  if (simIndex_ >= 0 && simIndex_ < shell::simulationCount) shell::simulationClosed[simIndex_] = 0;
  if (const SimInfo* si = findSimulation(simIndex_); si && si->title >= 0)
    setWindowTitle(shell::windowTitle(si->title));
  if (sotto_) sotto_->resize(sotto_->width(), shell::panelHeight);
}

void SimWindow::FormShow() { host()->HideBackground(); }

void SimWindow::FormActivate() { showHint_ = shell::hintsEnabled; }

void SimWindow::FormDeactivate() {}

void SimWindow::FormPaint() {}

void SimWindow::FormClose() {
  if (simIndex_ >= 0 && simIndex_ < shell::simulationCount) shell::simulationClosed[simIndex_] = 1;
  host()->ShowBackgroundIfIdle();
}

// The order matters. The surface first takes the client size set in adoptWindow, so FormCreate
// draws at the right size. relayout then runs after FormCreate, which places the controls it added
// or hid.
void SimWindow::create() {
  syncSurfaceSize();
  FormCreate();
  if (barrasotto_)
    for (QWidget* c : barrasotto_->findChildren<QWidget*>()) c->setCursor(platform::handCursor());
  relayout();
  present();
}

void SimWindow::activate() {
  // activate and deactivate do nothing after closeWindow, so no life-cycle method runs on a closed
  // window.
  if (closed_) return;
  FormActivate();
  present();
}

void SimWindow::deactivate() {
  if (closed_) return;
  FormDeactivate();
  present();
}

void SimWindow::closeWindow() {
  // Closing is idempotent: both closeEvent and the host may reach here, and FormClose runs only
  // once.
  if (closed_) return;
  closed_ = true;
  FormClose();
  // A closed window is dead: no tick, no hint may reach it any more.
  for (Timer* t : findChildren<Timer*>()) {
    t->setEnabled(false);
  }
  clearApplicationHintHandler(this);
  paintPending_ = false;
}

void SimWindow::syncSurfaceSize() {
  if (surface_.width() != width() || surface_.height() != height()) surface_.setSize(width(), height());
}

// Coalesces requests: calls made before the event loop runs post a single event. For example,
// three Invalidate calls in one handler give one erase and one FormPaint.
void SimWindow::Invalidate() {
  paintPending_ = true;
  if (!paintPosted_) {
    paintPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(paintRequestEvent));
  }
}

void SimWindow::runPendingPaint() {
  if (!paintPending_ || closed_) return;
  paintPending_ = false;
  syncSurfaceSize();
  // The whole surface is erased before FormPaint, so each paint draws a complete frame from the
  // form colour up.
  surface_.image().fill(canvas::toPixel(canvas::resolve(formColor_)));
  FormPaint();
  present();
}

void SimWindow::present() {
  update();
  emit presented();
}

void SimWindow::handle(const std::function<void()>& fn) {
  if (closed_) return;
  // A null fn still presents, so handle(nullptr) simply shows the surface again.
  if (fn) fn();
  present();
}

void SimWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // Copies only the part of the damaged area that overlaps the surface.
  const QRect r = e->rect() & QRect(0, 0, surface_.width(), surface_.height());
  if (!r.isEmpty()) p.drawImage(r.topLeft(), surface_.image(), r);
}

void SimWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  syncSurfaceSize();
  relayout();
  Invalidate();
}

void SimWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (e->spontaneous()) return;
  relayout();
  // The first show always requests a paint. Later shows only repost a request that is still
  // pending, because event() drops a paint for a hidden window without clearing paintPending_.
  if (!shownOnce_) {
    shownOnce_ = true;
    Invalidate();
  } else if (paintPending_ && !paintPosted_) {
    paintPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(paintRequestEvent));
  }
  // Runs synchronously on each programmatic show, so FormShow comes before the posted paint.
  if (!closed_) FormShow();
}

void SimWindow::closeEvent(QCloseEvent* e) {
  closeWindow();
  e->accept();
}

bool SimWindow::event(QEvent* e) {
  if (e->type() == paintRequestEvent) {
    // Cleared first, so an Invalidate called from inside FormPaint can post the next request.
    paintPosted_ = false;
    if (isVisible()) runPendingPaint();
    return true;
  }
  if (e->type() == QEvent::ToolTip && !showHint_) return true;
  const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
  const bool r = QWidget::event(e);
  // Presents after every key event, so keyboard handlers that draw become visible without calling
  // present themselves.
  if (key && !closed_) present();
  return r;
}

// ---- hints

void SimWindow::setHint(QWidget* control, const QString& hint) {
  if (!control) return;
  control->setToolTip(shell::hintShort(hint));
  control->setStatusTip(shell::hintLong(hint));
}

// ---- controls and timers

ControlBar* SimWindow::barrasotto() {
  // Created on first use. The relayout filter means that later showing or hiding the bar moves the
  // layout without an explicit call.
  if (!barrasotto_) {
    barrasotto_ = new ControlBar(QStringLiteral("barrasotto"), this);
    barrasotto_->installEventFilter(new RelayoutOnShowHide(this));
    relayout();
  }
  return barrasotto_;
}

ToolBar* SimWindow::addToolBar(const QString& name) { return barrasotto()->addToolBar(name); }

Panel* SimWindow::sotto() {
  if (!sotto_) {
    sotto_ = new Panel(QStringLiteral("sotto"), Panel::Bevel::Lowered, this);
    sotto_->resize(width(), shell::panelHeight);
    sotto_->installEventFilter(new RelayoutOnShowHide(this));
    relayout();
  }
  return sotto_;
}

Timer* SimWindow::addTimer(const QString& name, int interval, bool enabled, std::function<void()> handler) {
  // Parented to the window, so timer() finds it, closeWindow disables it, setManualMode resyncs
  // it, and it is freed with the window.
  auto* t = new Timer(name, interval, enabled, this);
  t->onTimer = std::move(handler);
  return t;
}

Timer* SimWindow::animationTimer() const {
  const SimInfo* si = findSimulation(simIndex_);
  if (si) {
    // If the table's timer name matches no child, the first Timer child is used; the result is
    // nullptr when the window has no timers.
    if (Timer* t = timer(QLatin1String(si->timerName))) return t;
  }
  return findChild<Timer*>();
}

Timer* SimWindow::timer(const QString& name) const { return findChild<Timer*>(name); }

QWidget* SimWindow::control(const QString& name) const { return findChild<QWidget*>(name); }

void SimWindow::relayout() {
  const int w = width();
  if (barrasotto_) {
    // Laid out even while hidden, so a window can read where it will be.
    const int h = barrasotto_->layoutFor(w);
    // For example, width 1000 with layoutFor returning 28 places the bar at 0,0 with size 1000x28.
    barrasotto_->setGeometry(0, 0, w, h);
    barrasotto_->raise();
  }
  if (sotto_) {
    // A panel with height 0 gets panelHeight. For example, client height 600 with a 30-pixel panel
    // spans y 570 to 599.
    const int h = sotto_->height() > 0 ? sotto_->height() : shell::panelHeight;
    sotto_->setGeometry(0, height() - h, w, h);
    sotto_->raise();
  }
}

void SimWindow::showHelpTopic() { platform::showHelpContext(info().helpContext); }

}  // namespace frame
