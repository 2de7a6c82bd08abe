// astrolume-canvas SCRIPT OUT.pix: performs a drawing script and writes its
// picture 0 as gdipix text.
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include "canvas/script.h"

// Reads the drawing script named by the first argument, performs it, and writes picture 0 of the
// result as gdipix text to the file named by the second. Exit status 2 means a wrong argument
// count, 1 means any read, script, missing-picture or write failure, and 0 means success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: astrolume-canvas SCRIPT OUT.pix\n");
    return 2;
  }
  // A platform the caller already chose is kept, and offscreen is used only when none is set, so
  // the tool runs without a display.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);  // fonts need it
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const canvas::script::Run run = canvas::script::perform(QString::fromUtf8(in.readAll()));
  if (!run.ok()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(run.error));
    return 1;
  }
  if (!run.pictures[0]) {
    std::fprintf(stderr, "%s: no picture 0\n", argv[1]);
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly) || out.write(canvas::script::writeGdipix(run.pictures[0]->image())) < 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
