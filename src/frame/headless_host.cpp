#include "frame/headless_host.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

#include "shell/globals.h"

namespace frame {

HeadlessHost::HeadlessHost(QSize client) : client_(client) {}

void HeadlessHost::adoptWindow(SimWindow* w) {
  const QSize s = client_.isValid() ? client_ : QSize(shell::childWidth, shell::childHeight);
  w->resize(s);
}

void HeadlessHost::activateWindow(SimWindow* w) {
  if (active_ == w) return;
  if (active_ && !active_->closed()) active_->deactivate();
  active_ = w;
  if (w) w->activate();
}

void HeadlessHost::showWindow(SimWindow* w) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), nullptr), windows_.end());
  windows_.push_back(w);
  // The offscreen pointer rests at (0, 0), over the first tool button: park
  // it outside, so no control starts hovered and no hint is pending.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) QCursor::setPos(-10000, -10000);
  w->show();  // FormShow runs from the show event
  w->runPendingPaint();
  activateWindow(w);
}

void HeadlessHost::bringToFront(SimWindow* w) {
  w->raise();
  auto it = std::find(windows_.begin(), windows_.end(), w);
  if (it != windows_.end()) windows_.erase(it);
  windows_.push_back(w);
  activateWindow(w);
}

void HeadlessHost::closeWindow(SimWindow* w) {
  if (!w) return;
  if (active_ == w) active_ = nullptr;
  auto it = std::find(windows_.begin(), windows_.end(), w);
  if (it != windows_.end()) windows_.erase(it);
  w->close();  // FormClose runs from the close event
  w->closeWindow();
  w->hide();
  w->deleteLater();
  // As an MDI area does, the most recent remaining window becomes active.
  windows_.erase(std::remove(windows_.begin(), windows_.end(), nullptr), windows_.end());
  if (!active_ && !windows_.empty() && !windows_.back()->closed()) activateWindow(windows_.back());
}

}  // namespace frame
