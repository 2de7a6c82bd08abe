/*
 * Drives one simulation window headlessly from text commands, for scripts and tests. ProbeSession
 * sets up manual timers, an overridden screen, the layout globals, the language, an optional fixed
 * random seed and a help hook, then installs its own HeadlessHost and opens the simulation. run
 * parses one command, acts on a named control or timer, may report one output line, then lets
 * pending events settle. operator() aborts on any failure. runProbe turns a command line into
 * options plus a list of commands, runs them in order and stops with exit code 2 at the first
 * error.
 */
#include "frame/probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#include "canvas/canvas.h"
#include "frame/headless_host.h"
#include "frame/random.h"
#include "frame/registry.h"
#include "frame/simwindow.h"
#include "platform/platform.h"
#include "shell/globals.h"

namespace frame {

namespace {

// Runs after the session opens and after every successful command, so a query sees the state left
// by handlers and their repaints. Only three rounds are processed; a longer chain is left pending.
void settle() {
  // Paint requests may post further events (a FormPaint that invalidates);
  // a few rounds let such chains finish.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Accepts "WxH", e.g. "640x480" gives 640 by 480. It rejects a missing or extra 'x', non-numbers,
// zero or negative sides and sides over 20000, and leaves *out untouched on failure.
bool parseSize(const QString& s, QSize* out) {
  const QStringList p = s.split(QLatin1Char('x'));
  if (p.size() != 2) return false;
  bool ok1 = false, ok2 = false;
  const int w = p[0].toInt(&ok1), h = p[1].toInt(&ok2);
  if (!ok1 || !ok2 || w <= 0 || h <= 0 || w > 20000 || h > 20000) return false;
  *out = QSize(w, h);
  return true;
}

struct KeyName {
  const char* name;
  int key;
};
// Names for the key command, matched case-insensitively; Enter/Return and Escape/Esc are aliases.
// Only Space and Return carry event text.
constexpr KeyName keyNames[] = {
    {"Enter", Qt::Key_Return}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space},
    {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},    {"Escape", Qt::Key_Escape}, {"Esc", Qt::Key_Escape},
    {"Tab", Qt::Key_Tab},      {"Backspace", Qt::Key_Backspace}, {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},      {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
    {"Plus", Qt::Key_Plus},    {"Minus", Qt::Key_Minus},
};

// Named keys are tried first. A single character is then a letter (e.g. "q" gives Key_Q with text
// "q"), a digit (e.g. "7" gives Key_7), or any other character, whose Unicode value becomes the
// key code. Last come F1 to F12 with no text: "F5" gives Key_F1 + 4.
bool parseKey(const QString& k, int* key, QString* text) {
  for (const KeyName& n : keyNames)
    if (k.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
      *key = n.key;
      *text = n.key == Qt::Key_Space ? QStringLiteral(" ") : n.key == Qt::Key_Return ? QStringLiteral("\r") : QString();
      return true;
    }
  if (k.size() == 1) {
    const QChar c = k[0];
    if (c.isLetter() && c.toLatin1()) {
      *key = Qt::Key_A + (c.toUpper().toLatin1() - 'A');
      *text = k;
      return true;
    }
    if (c.isDigit()) {
      *key = Qt::Key_0 + (c.toLatin1() - '0');
      *text = k;
      return true;
    }
    *key = c.unicode();
    *text = k;
    return true;
  }
  // A lone "F" has already been taken as a letter, so this branch needs at least two characters.
  if (k.size() >= 2 && (k[0] == QLatin1Char('F') || k[0] == QLatin1Char('f'))) {
    bool ok = false;
    const int n = k.mid(1).toInt(&ok);
    if (ok && n >= 1 && n <= 12) {
      *key = Qt::Key_F1 + n - 1;
      return true;
    }
  }
  return false;
}

}  // namespace

// Measures the height h of "I" in the form font at height -11 and derives the bar metrics from it.
// With h = 13 this gives panelHeight 26 and controlHeight 17, and controlTop = (26 - 17) / 2 = 4
// by integer division, which centres the control in the panel.
void setLayoutGlobalsFromFormFont() {
  canvas::Picture measure(1, 1);
  canvas::Font font = canvas::defaultFont();
  font.face = platform::formFontFamily();
  font.height = -11;
  measure.canvas().font = font;
  const int h = measure.canvas().TextHeight(QStringLiteral("I"));
  shell::panelHeight = 2 * h;
  shell::controlHeight = h + 4;
  shell::controlTop = (shell::panelHeight - shell::controlHeight) / 2;
}

// The window is held by QPointer, so it reads null once the window is deleted; lastHelp stays -1
// until the help hook reports a context.
struct ProbeSession::Impl {
  ProbeOptions options;
  HeadlessHost host;
  QPointer<SimWindow> window;
  QString error;
  int lastHelp = -1;
  Host* previousHost = nullptr;
};

// Stops at the first failure with error set and leaves the rest of the setup undone, so ok() is
// false. The globals, the seed and the host are all set before openSimulation, so the new window
// sees them. A negative seed leaves the generator unseeded and unfrozen.
ProbeSession::ProbeSession(const ProbeOptions& options) : d(std::make_unique<Impl>()) {
  d->options = options;
  if (!qApp) {
    d->error = QStringLiteral("no application object");
    return;
  }
  const SimInfo* info = findSimulation(options.simClass);
  if (!info) {
    d->error = QStringLiteral("unknown simulation \"%1\"").arg(options.simClass);
    return;
  }
  if (!simulationFactory(info->index)) {
    d->error = QStringLiteral("simulation \"%1\" is not built").arg(options.simClass);
    return;
  }
  Timer::setManualMode(true);
  platform::overrideScreen(options.screen.width(), options.screen.height());
  shell::childWidth = options.client.width();
  shell::childHeight = options.client.height();
  setLayoutGlobalsFromFormFont();
  shell::languageIndex = static_cast<std::uint8_t>(std::clamp(options.language, 0, 2));
  if (options.seed >= 0) {
    setRandSeed(static_cast<std::uint32_t>(options.seed));
    freezeRandomize(true);
  }
  // The hook holds a raw Impl pointer; the destructor clears the hook before Impl goes away.
  platform::setHelpHook([impl = d.get()](int context) { impl->lastHelp = context; });

  // Set before the window opens, so adoptWindow gives it exactly options.client; an invalid size
  // falls back to childWidth x childHeight.
  d->host.setClientSize(options.client);
  setHost(&d->host);
  d->window = openSimulation(info->index);
  if (!d->window) {
    d->error = QStringLiteral("simulation \"%1\" could not be opened").arg(options.simClass);
    return;
  }
  settle();
}

// closeWindow ends in deleteLater, so sending DeferredDelete runs that deletion now. The QPointer
// is then null, and deleting it does nothing. The host is reset only if it is still this
// session's, and randomisation is unfrozen only if the constructor froze it.
ProbeSession::~ProbeSession() {
  if (d->window && !d->window->closed()) d->host.closeWindow(d->window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete d->window.data();
  if (host() == &d->host) setHost(nullptr);
  if (d->options.seed >= 0) freezeRandomize(false);
  platform::setHelpHook(nullptr);
}

bool ProbeSession::ok() const { return d->error.isEmpty() && d->window; }
QString ProbeSession::error() const { return d->error; }
SimWindow* ProbeSession::window() const { return d->window; }

// The command splits on spaces with empty parts skipped, so control names cannot hold spaces. On
// failure it returns false and sets *error if one is given. Only reporting commands write *output;
// the others leave it untouched, and runProbe prints nothing when it stays null.
bool ProbeSession::run(const QString& command, QString* output, QString* error) {
  auto fail = [&](const QString& msg) {
    if (error) *error = msg;
    return false;
  };
  if (!ok()) return fail(d->error.isEmpty() ? QStringLiteral("no window") : d->error);
  SimWindow* w = d->window;
  const QStringList a = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (a.isEmpty()) return fail(QStringLiteral("empty command"));
  const QString& cmd = a[0];

  auto argInt = [&](int i, int* v) {
    if (i >= a.size()) return false;
    bool okv = false;
    *v = a[i].toInt(&okv);
    return okv;
  };
  auto usage = [&](const char* form) { return fail(QStringLiteral("usage: %1").arg(QLatin1String(form))); };
  auto findControl = [&](const QString& name) -> QWidget* { return w->control(name); };
  auto noControl = [&](const QString& name) { return fail(QStringLiteral("unknown control \"%1\"").arg(name)); };
  auto noTimer = [&](const QString& name) { return fail(QStringLiteral("unknown timer \"%1\"").arg(name)); };
  // A null result becomes an empty, non-null string, so a reporting command always yields a
  // printed line, even an empty one.
  auto put = [&](const QString& line) {
    if (output) *output = line.isNull() ? QStringLiteral("") : line;
  };

  // With one argument the window's animation timer is used; with two, the named timer. A disabled
  // timer still uses up an iteration: if a handler disables the timer after 3 fires, "tick 10"
  // fires it 3 times. The loop ends early if the timer or window is deleted or the window closes.
  if (cmd == QLatin1String("tick")) {
    Timer* t = nullptr;
    int n = 0;
    if (a.size() == 2) {
      t = w->animationTimer();
      if (!t) return fail(QStringLiteral("the window has no timer"));
      if (!argInt(1, &n)) return usage("tick [TIMER] N");
    } else if (a.size() == 3) {
      t = w->timer(a[1]);
      if (!t) return noTimer(a[1]);
      if (!argInt(2, &n)) return usage("tick [TIMER] N");
    } else {
      return usage("tick [TIMER] N");
    }
    QPointer<Timer> tp = t;
    for (int i = 0; i < n && tp && d->window && !d->window->closed(); ++i) {
      if (!tp->Enabled()) continue;
      tp->fire();
      QCoreApplication::processEvents();
    }
  } else if (cmd == QLatin1String("click") || cmd == QLatin1String("down") || cmd == QLatin1String("up")) {
    if (a.size() != 2) return usage("click|down|up NAME");
    QWidget* c = findControl(a[1]);
    if (!c) return noControl(a[1]);
    // Clicking an up-down steps it up. A label runs its handler through the window only when it
    // has one and is enabled.
    if (cmd == QLatin1String("click")) {
      if (auto* b = qobject_cast<ToolButton*>(c)) b->Click();
      else if (auto* s = qobject_cast<SpeedButton*>(c)) s->Click();
      else if (auto* u = qobject_cast<UpDown*>(c)) u->Click(UpDown::Button::Up);
      else if (auto* q = qobject_cast<QAbstractButton*>(c)) q->click();
      else if (auto* l = qobject_cast<Label*>(c)) {
        if (l->onClick && l->isEnabled()) w->handle(l->onClick);
      } else
        return fail(QStringLiteral("control \"%1\" cannot be clicked").arg(a[1]));
    } else {
      // down and up click only when the state differs, so the handler runs only on a real change;
      // "down X" on a button that is already down does nothing.
      const bool want = cmd == QLatin1String("down");
      if (auto* b = qobject_cast<ToolButton*>(c)) {
        if (b->Down() != want) b->Click();
      } else if (auto* s = qobject_cast<SpeedButton*>(c)) {
        if (s->Down() != want) s->Click();
      } else if (auto* q = qobject_cast<QAbstractButton*>(c); q && q->isCheckable()) {
        if (q->isChecked() != want) q->click();
      } else {
        return fail(QStringLiteral("control \"%1\" has no down state").arg(a[1]));
      }
    }
  } else if (cmd == QLatin1String("set")) {
    int v = 0;
    if (a.size() != 3 || !argInt(2, &v)) return usage("set NAME VALUE");
    QWidget* c = findControl(a[1]);
    if (!c) return noControl(a[1]);
    // TrackBar::setPosition fires onChange by itself. UpDown::setPosition does not, so the probe
    // calls onClick itself: Up when the value is at or above the old one, otherwise Down (old 5,
    // set 3 gives Down). A disabled track bar or up-down is skipped without error.
    if (auto* t = qobject_cast<TrackBar*>(c)) {
      if (t->isEnabled()) t->setPosition(v);
    } else if (auto* u = qobject_cast<UpDown*>(c)) {
      if (u->isEnabled()) {
        const int old = u->Position();
        u->setPosition(v);
        const auto button = v >= old ? UpDown::Button::Up : UpDown::Button::Down;
        if (u->onClick) w->handle([u, button] { u->onClick(button); });
      }
    } else if (auto* cb = qobject_cast<ComboBox*>(c)) {
      // Unlike select, set passes the index to the combo box without a range check.
      cb->Select(v);
    } else {
      return fail(QStringLiteral("control \"%1\" has no position").arg(a[1]));
    }
  } else if (cmd == QLatin1String("select")) {
    int v = 0;
    if (a.size() != 3 || !argInt(2, &v)) return usage("select NAME INDEX");
    QWidget* c = findControl(a[1]);
    if (!c) return noControl(a[1]);
    auto* cb = qobject_cast<ComboBox*>(c);
    if (!cb) return fail(QStringLiteral("control \"%1\" is not a combo box").arg(a[1]));
    // Allowed indices run from -1, which means no selection, to count - 1.
    if (v < -1 || v >= cb->count()) return fail(QStringLiteral("item %1 out of range").arg(v));
    cb->Select(v);
  } else if (cmd == QLatin1String("key")) {
    if (a.size() != 2) return usage("key KEY");
    int key = 0;
    QString text;
    if (!parseKey(a[1], &key, &text)) return fail(QStringLiteral("unknown key \"%1\"").arg(a[1]));
    // Both events are sent at once. The release is skipped if handling the press deleted the
    // window.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    if (d->window) QCoreApplication::sendEvent(w, &release);
  } else if (cmd == QLatin1String("deactivate") && a.size() == 1) {
    w->deactivate();
  } else if (cmd == QLatin1String("activate") && a.size() == 1) {
    w->activate();
  } else if (cmd == QLatin1String("paint") && a.size() == 1) {
    w->Invalidate();
  } else if (cmd == QLatin1String("pixel")) {
    int x = 0, y = 0;
    if (a.size() != 3 || !argInt(1, &x) || !argInt(2, &y)) return usage("pixel X Y");
    // Reported as 0x followed by eight zero-padded uppercase hex digits.
    const canvas::Color c = w->canvas().Pixel(x, y);
    put(QStringLiteral("0x") + QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper());
  } else if (cmd == QLatin1String("running") || cmd == QLatin1String("interval")) {
    if (a.size() != 2) return usage("running|interval TIMER");
    Timer* t = w->timer(a[1]);
    if (!t) return noTimer(a[1]);
    put(cmd == QLatin1String("running") ? QString::number(t->Enabled() ? 1 : 0) : QString::number(t->Interval()));
  } else if (cmd == QLatin1String("enabled") || cmd == QLatin1String("visible")) {
    if (a.size() != 2) return usage("enabled|visible NAME");
    QWidget* c = findControl(a[1]);
    if (!c) {
      // Only enabled falls back to a timer of that name when no control matches.
      if (Timer* t = w->timer(a[1]); t && cmd == QLatin1String("enabled")) {
        put(QString::number(t->Enabled() ? 1 : 0));
        return true;
      }
      return noControl(a[1]);
    }
    // Visibility is judged relative to the window, so a control counts as visible even while the
    // window itself is hidden.
    const bool v = cmd == QLatin1String("enabled") ? c->isEnabled() : c->isVisibleTo(w);
    put(QString::number(v ? 1 : 0));
  } else if (cmd == QLatin1String("position")) {
    if (a.size() != 2) return usage("position NAME");
    QWidget* c = findControl(a[1]);
    if (!c) return noControl(a[1]);
    if (auto* t = qobject_cast<TrackBar*>(c)) put(QString::number(t->Position()));
    else if (auto* u = qobject_cast<UpDown*>(c)) put(QString::number(u->Position()));
    else if (auto* cb = qobject_cast<ComboBox*>(c)) put(QString::number(cb->ItemIndex()));
    else if (auto* p = qobject_cast<ProgressBar*>(c)) put(QString::number(p->Position()));
    else if (auto* b = qobject_cast<ToolButton*>(c)) put(QString::number(b->Down() ? 1 : 0));
    else if (auto* s = qobject_cast<SpeedButton*>(c)) put(QString::number(s->Down() ? 1 : 0));
    else return fail(QStringLiteral("control \"%1\" has no position").arg(a[1]));
  } else if (cmd == QLatin1String("text")) {
    if (a.size() != 2) return usage("text NAME");
    QWidget* c = findControl(a[1]);
    if (!c) return noControl(a[1]);
    // Tried in this order: a line edit's text, a label's text, a combo box's current item, then
    // the widget's window title.
    if (auto* e = qobject_cast<QLineEdit*>(c)) put(e->text());
    else if (auto* l = qobject_cast<QLabel*>(c)) put(l->text());
    else if (auto* cb = qobject_cast<QComboBox*>(c)) put(cb->currentText());
    else put(c->windowTitle());
  } else if (cmd == QLatin1String("caption") && a.size() == 1) {
    put(w->windowTitle());
  } else if (cmd == QLatin1String("help") && a.size() == 1) {
    put(QString::number(d->lastHelp));
  } else if (cmd == QLatin1String("save") || cmd == QLatin1String("shot")) {
    // The rest of the command is the file name (it may hold spaces).
    const QString file = command.trimmed().mid(cmd.size()).trimmed();
    if (file.isEmpty()) return usage("save|shot FILE.png");
    // save writes the window's drawing surface; shot grabs the widget as rendered, with its
    // controls.
    const bool saved = cmd == QLatin1String("save") ? w->surface().image().save(file, "PNG")
                                                    : w->grab().save(file, "PNG");
    if (!saved) return fail(QStringLiteral("cannot write \"%1\"").arg(file));
  } else {
    // Also reached by known commands given the wrong number of words, such as "paint x".
    return fail(QStringLiteral("unknown command \"%1\"").arg(command));
  }
  // Reached only on success; failed commands return before settling.
  settle();
  return true;
}

// Convenience form for tests: it returns the output line and aborts the process with a message on
// stderr if the command fails.
QString ProbeSession::operator()(const QString& command) {
  QString out, err;
  if (!run(command, &out, &err)) {
    std::fprintf(stderr, "probe: %s: %s\n", qPrintable(command), qPrintable(err));
    std::abort();
  }
  return out;
}

// Every argument that does not start with "--" becomes one command, run in the given order; an
// unknown "--" option is rejected. Usage, session and command errors all give exit code 2, and
// success gives 0.
int runProbe(const QStringList& args, QTextStream& out, QTextStream& err) {
  ProbeOptions opt;
  QStringList commands;
  auto bad = [&](const QString& msg) {
    err << "astrolume-probe: " << msg << "\n"
        << "usage: astrolume-probe --sim CLASS [--client WxH] [--screen WxH] [--seed N] [--lang 0..2] COMMAND...\n";
    err.flush();
    return 2;
  };
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    auto value = [&](QString* v) {
      if (i + 1 >= args.size()) return false;
      *v = args[++i];
      return true;
    };
    QString v;
    if (a == QLatin1String("--sim")) {
      if (!value(&v)) return bad(QStringLiteral("--sim needs a class name"));
      opt.simClass = v;
    } else if (a == QLatin1String("--client")) {
      if (!value(&v) || !parseSize(v, &opt.client)) return bad(QStringLiteral("--client needs WIDTHxHEIGHT"));
    } else if (a == QLatin1String("--screen")) {
      if (!value(&v) || !parseSize(v, &opt.screen)) return bad(QStringLiteral("--screen needs WIDTHxHEIGHT"));
    } else if (a == QLatin1String("--seed")) {
      bool okv = false;
      // The comma expression stores the parsed value first, then tests the parse result.
      if (!value(&v) || (opt.seed = v.toInt(&okv), !okv) || opt.seed < 0)
        return bad(QStringLiteral("--seed needs a number >= 0"));
    } else if (a == QLatin1String("--lang")) {
      bool okv = false;
      if (!value(&v) || (opt.language = v.toInt(&okv), !okv) || opt.language < 0 || opt.language > 2)
        return bad(QStringLiteral("--lang needs 0, 1 or 2"));
    } else if (a.startsWith(QLatin1String("--"))) {
      return bad(QStringLiteral("unknown option %1").arg(a));
    } else {
      commands << a;
    }
  }
  if (opt.simClass.isEmpty()) return bad(QStringLiteral("--sim is missing"));
  ProbeSession session(opt);
  if (!session.ok()) {
    err << "astrolume-probe: " << session.error() << "\n";
    err.flush();
    return 2;
  }
  for (const QString& c : commands) {
    QString line, error;
    if (!session.run(c, &line, &error)) {
      // Flushing out first puts every earlier output line ahead of the error message.
      out.flush();
      err << "astrolume-probe: " << c << ": " << error << "\n";
      err.flush();
      return 2;
    }
    if (!line.isNull()) {
      out << line << "\n";
      out.flush();
    }
  }
  return 0;
}

}  // namespace frame
