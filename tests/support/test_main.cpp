// Every test program runs headless on the Qt offscreen platform, with timers
// in manual mode: ticks come only from the tests.
#include <QApplication>
#include <gtest/gtest.h>

#include "frame/simwindow.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  frame::Timer::setManualMode(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
