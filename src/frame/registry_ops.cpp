/*
 * Keeps per-slot state beside the static simulation table: a guarded pointer to each open window
 * and an optional test factory. openSimulation reuses the open window when its simulationClosed
 * flag is 0. Otherwise it builds a window through the effective factory, then runs host adoption,
 * create() and showing, in that order. closeAllSimulations closes every window that is still open.
 */
#include <QPointer>

#include <array>
#include <vector>

#include "frame/registry.h"
#include "frame/simwindow.h"
#include "shell/globals.h"

namespace frame {

namespace {
// A QPointer slot reads as null once its window is destroyed, so openWindow never hands back a
// freed window.
std::array<QPointer<SimWindow>, shell::simulationCount>& openWindows() {
  static std::array<QPointer<SimWindow>, shell::simulationCount> w;
  return w;
}
std::array<SimFactory, shell::simulationCount>& factoryOverrides() {
  static std::array<SimFactory, shell::simulationCount> f{};
  return f;
}
}  // namespace

void overrideFactory(int index, SimFactory factory) {
  if (index >= 0 && index < shell::simulationCount) factoryOverrides()[index] = factory;
}

SimFactory simulationFactory(int index) {
  const SimInfo* info = findSimulation(index);
  if (!info) return nullptr;
  // An override set for the slot wins over the table's create function; a null override falls
  // through to it.
  return factoryOverrides()[index] ? factoryOverrides()[index] : info->create;
}

SimWindow* openWindow(int index) {
  if (index < 0 || index >= shell::simulationCount) return nullptr;
  SimWindow* w = openWindows()[index];
  return (w && !w->closed()) ? w : nullptr;
}

SimWindow* openSimulation(int index) {
  const SimInfo* info = findSimulation(index);
  if (!info) return nullptr;
  // Flag 0 alone is not enough: the window must also still exist and not be closed, otherwise a
  // new one is built.
  if (shell::simulationClosed[index] == 0) {
    if (SimWindow* w = openWindow(index)) {
      host()->bringToFront(w);
      return w;
    }
  }
  SimFactory factory = simulationFactory(index);
  if (!factory) return nullptr;
  SimWindow* w = factory();
  if (!w) return nullptr;
  // The window is recorded before create() and showing run, so openWindow already finds it during
  // its life cycle.
  openWindows()[index] = w;
  host()->adoptWindow(w);
  w->create();
  host()->showWindow(w);
  return w;
}

void closeAllSimulations() {
  // The list is taken once: closing a window may activate another.
  std::vector<QPointer<SimWindow>> list;
  for (int i = 0; i < shell::simulationCount; ++i)
    if (SimWindow* w = openWindow(i)) list.emplace_back(w);
  for (const QPointer<SimWindow>& w : list)
    if (w && !w->closed()) host()->closeWindow(w);
  // Runs once after every window is closed, not once per window.
  host()->ShowBackgroundIfIdle();
}

}  // namespace frame
