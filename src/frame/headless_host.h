// A host without a main window, for the probe, the tests and the tick
// benchmark: windows are top-level widgets of an exact client size on the
// offscreen platform; the background calls are counted.
#pragma once

#include "frame/simwindow.h"

#include <QPointer>
#include <QSize>

#include <vector>

namespace frame {

class HeadlessHost : public Host {
 public:
  // An invalid client size means childWidth x childHeight.
  explicit HeadlessHost(QSize client = QSize());

  void HideBackground() override { ++hideBackgroundCalls; }
  void ShowBackgroundIfIdle() override { ++showBackgroundCalls; }
  void adoptWindow(SimWindow* w) override;
  void showWindow(SimWindow* w) override;
  void bringToFront(SimWindow* w) override;
  void closeWindow(SimWindow* w) override;

  SimWindow* activeWindow() const { return active_; }
  void setClientSize(QSize s) { client_ = s; }

  int hideBackgroundCalls = 0;
  int showBackgroundCalls = 0;

 private:
  void activateWindow(SimWindow* w);
  QSize client_;
  QPointer<SimWindow> active_;
  std::vector<QPointer<SimWindow>> windows_;  // in the order they were shown
};

}  // namespace frame
