// astrolume-probe: runs one simulation headless and answers queries; see
// README.md.
#include <QApplication>
#include <QTextStream>

#include <cstdio>

#include "frame/probe.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return frame::runProbe(app.arguments().mid(1), out, err);
}
