// The probe: runs one simulation headless and answers queries. The command
// line tool astrolume-probe and the simulation tests share this code path.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QTextStream;

namespace frame {

class SimWindow;

struct ProbeOptions {
  QString simClass;              // "Tcaduta"
  QSize client{1000, 600};       // the window's exact client size
  QSize screen{1280, 1024};      // the screen size the window sees
  int seed = -1;                 // >= 0: reseed the random generator
  int language = 1;              // 0..2
};

// One headless session: the window is created, shown and activated as the
// menu would open it. Needs a QApplication (offscreen platform).
class ProbeSession {
 public:
  explicit ProbeSession(const ProbeOptions& options);
  ~ProbeSession();
  ProbeSession(const ProbeSession&) = delete;
  ProbeSession& operator=(const ProbeSession&) = delete;

  // False (with a message) if the simulation is unknown or not built.
  bool ok() const;
  QString error() const;
  SimWindow* window() const;

  // Runs one command ("tick 51", "click via", "pixel 10 20", ...), then lets
  // pending events run. Queries append one line (without newline) to *output.
  // Returns false with *error set for an unknown command, control or timer.
  bool run(const QString& command, QString* output = nullptr, QString* error = nullptr);
  // Convenience for tests: runs the command and returns its output line
  // (empty for actions); fails the process on an error.
  QString operator()(const QString& command);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Sets panelHeight, controlHeight and controlTop from the height of "I" in
// the form font, as the main window does.
void setLayoutGlobalsFromFormFont();

// The command line: astrolume-probe --sim CLASS [--client WxH] [--screen WxH]
// [--seed N] [--lang L] COMMAND...  Returns the exit code (2 on bad input).
int runProbe(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace frame
