// One table of all thirty-one simulations, used by the main window's open
// handlers, the probe and the tick benchmark.
#pragma once

#include <QString>

#include <span>

namespace frame {

class SimWindow;

struct SimInfo {
  int index;                 // position in simulationClosed
  const char* className;     // "Tcaduta"
  const char* module;        // "gravi"
  const char* subsystem;     // "rotation"
  const char* menuItem;      // "E4" (empty when no item opens it)
  int helpContext;           // 114
  int title;                 // window title message, -1: keeps its own caption
  const char* timerName;     // "tempo" or "cadenza"
  int startInterval;         // ms after FormCreate
  const char* speedControl;  // "cadenza", "velo", "andamento" or ""
  int speedPosition;         // after FormCreate
  bool timerEnabledInForm;
  SimWindow* (*create)();    // nullptr until the window is built
};

std::span<const SimInfo> simulations();
const SimInfo* findSimulation(int index);
const SimInfo* findSimulation(const QString& className);

// The open handler shared by every menu item: creates the window when its
// flag in simulationClosed is 1, else brings the existing one to the front.
// Returns the window (nullptr if the simulation is not built).
SimWindow* openSimulation(int index);
// The window of a simulation while it is open, else nullptr.
SimWindow* openWindow(int index);
// Closes every open simulation window (as "Chiude tutte").
void closeAllSimulations();

// Replaces the factory of one simulation (tests); nullptr restores the
// table's own.
using SimFactory = SimWindow* (*)();
void overrideFactory(int index, SimFactory factory);
// The factory openSimulation uses (nullptr: not built).
SimFactory simulationFactory(int index);

}  // namespace frame
