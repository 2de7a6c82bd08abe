// The main window headless: start-up language resolution, captions, the
// splash ticks, child windows and the configuration written at close.
#include <gtest/gtest.h>

#include "frame/registry.h"
#include "frame/simwindow.h"
#include "platform/platform.h"
#include "shell/about.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/langfile.h"
#include "shell/mainwindow.h"
#include "shell/messages.h"
#include "shell/notice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include <memory>
#include <optional>
#include <vector>

using shell::TAstrolume;

namespace {

// A minimal simulation window that counts its life-cycle calls.
class CountingWindow : public frame::SimWindow {
 public:
  using SimWindow::SimWindow;
  // Calls the base first so its activation work still runs, then counts; the tests compare this
  // count with how often the window was brought forward.
  void FormActivate() override {
    SimWindow::FormActivate();
    ++activations;
  }
  void FormDeactivate() override {
    SimWindow::FormDeactivate();
    ++deactivations;
  }
  // Counters start at zero in each new window, so a reopened simulation gets a fresh
  // CountingWindow with its own counts.
  int activations = 0;
  int deactivations = 0;
};

// The simulation number is a template argument, so each simulation gets its own plain function
// with no captured state, which can be stored as a frame::SimFactory and cleared again with
// nullptr.
template <int N>
frame::SimWindow* makeCounting() {
  return new CountingWindow(N);
}

// Simulations 0 (G5), 1 (H1) and 2 (E1) are replaced by counting windows.
constexpr int testSims[] = {0, 1, 2};
// Parallel to testSims: item i opens simulation testSims[i], so triggering all three names opens
// all three counting windows.
const char* const testItems[] = {"G5", "H1", "E1"};

// A language file of the right shape; tag marks its texts.
QStringList languageLines(const QString& tag, int count = shell::languageFileLines) {
  QStringList lines;
  for (int i = 0; i < count; ++i)
    lines << QStringLiteral("%1 %2 line %3").arg(i % 100, 2, 10, QLatin1Char('0')).arg(tag).arg(i);
  // Each rewrite is guarded by the count, so the shorter files built here, such as the 278-line
  // one, stay in range.
  if (count > 82) lines[82] = QStringLiteral("82 xmcheck");  // fifth character: m
  if (count > 86)
    for (int k = 0; k < 4; ++k) lines[83 + k] = QStringLiteral("%1 %2-name%3").arg(83 + k).arg(tag).arg(k);
  // The tests expect A3 to read "de &load", so the shown caption is this line without its "93 "
  // prefix.
  if (count > 93) lines[93] = QStringLiteral("93 %1 &load").arg(tag);  // menu caption 6
  return lines;
}

// Lines are joined with CRLF and end with one more CRLF. On a failed open, ASSERT_TRUE leaves only
// this helper, not the calling test.
void writeLines(const QString& path, const QStringList& lines) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

// Returns an empty array when the file cannot be opened, so a missing configuration shows up as
// size 0 and fails the size check.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test runs with a fresh temporary directory as the current directory, so files written or
// read by relative name, such as the configuration, live only for that test.
class MainWindowTest : public ::testing::Test {
 protected:
  // Every test starts in language 1 with hints off, every simulation marked closed, and a fixed
  // locale. The 800x600 screen is what the splash geometry check computes from.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    oldCwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    shell::languageIndex = 1;
    shell::hintsEnabled = false;
    shell::simulationClosed.fill(1);
    shell::clearLoadedSlot();
    platform::overrideSystemLocaleId(1033);
    platform::overrideScreen(800, 600);
    // The hooks capture this and only record calls, so help, links and beeps never reach the
    // platform; the link hook reports success by returning true.
    platform::setHelpHook([this](int c) { helpCalls.push_back(c); });
    platform::setLinkHook([this](const QString& url) {
      links << url;
      return true;
    });
    platform::setBeepHook([this](int kind) { beeps.push_back(kind); });
    // Records each modal dialog's object name, then lets the running test act on the dialog, for
    // example by reading or clicking it, before the modal call returns.
    TAstrolume::setModalHook([this](QDialog* d) {
      dialogs << d->objectName();
      if (onDialog) onDialog(d);
    });
    // i steps through factories in step with testSims, so simulation 0 gets makeCounting<0>, and
    // so on.
    int i = 0;
    for (int sim : testSims) frame::overrideFactory(sim, factories[i++]);
  }

  // The window goes first, and the deferred deletes are then flushed so sub-windows closed with
  // WA_DeleteOnClose are gone before their factories are cleared. The working directory is
  // restored here, before the QTemporaryDir member is destroyed and removes its folder.
  void TearDown() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int sim : testSims) frame::overrideFactory(sim, nullptr);
    TAstrolume::setModalHook(nullptr);
    TAstrolume::setFileChooser(nullptr);
    platform::setHelpHook(nullptr);
    platform::setLinkHook(nullptr);
    platform::setBeepHook(nullptr);
    platform::overrideSystemLocaleId(0);
    platform::overrideScreen(0, 0);
    shell::clearLoadedSlot();
    QDir::setCurrent(oldCwd);
  }

  // Constructing TAstrolume runs the whole start-up resolution, so globals, locale and files must
  // be set before this is called.
  TAstrolume& start() {
    window = std::make_unique<TAstrolume>();
    return *window;
  }

  // 41 Timer3 ticks show the credits and hand over to Timer2; 25 Timer2 ticks then reach
  // splashTicks 66, the working state checked in the splash test.
  static void toWorkingState(TAstrolume& w) {
    for (int i = 0; i < 41; ++i) w.Timer3Timer();
    for (int i = 0; i < 25; ++i) w.Timer2Timer();
  }

  // Counts only SimWindow children that are not closed. Closed sub-windows stay in subWindowList
  // until deferred deletion runs, so the list size alone would count too many.
  static int openChildren(TAstrolume& w) {
    int n = 0;
    for (QMdiSubWindow* s : w.mdiArea()->subWindowList())
      if (auto* sim = qobject_cast<frame::SimWindow*>(s->widget()); sim && !sim->closed()) ++n;
    return n;
  }

  QTemporaryDir dir;
  QString oldCwd;
  std::unique_ptr<TAstrolume> window;
  std::vector<int> helpCalls;
  QStringList links;
  std::vector<int> beeps;
  QStringList dialogs;
  std::function<void(QDialog*)> onDialog;
  frame::SimFactory factories[3] = {&makeCounting<0>, &makeCounting<1>, &makeCounting<2>};
};

// ---------------------------------------------------------------- start-up

struct StartupCase {
  const char* name;
  int locale;
  // std::nullopt means no configuration file is written for the case.
  std::optional<shell::ConfigRecord> config;
  const char* languageFile;  // written into the current directory, or nullptr
  // Language index: 0, 1 and 2 give the Italian, English and French captions, and 3 means a loaded
  // language file.
  int expectedLanguage;
  bool expectedHints;
  const char* expectedA3;    // nullptr: the loaded file's caption
};

TEST_F(MainWindowTest, StartupResolvesLocaleThenConfigThenLanguageFile) {
  // Builds a configuration record; hints and language are narrowed to single bytes.
  auto record = [](int hints, int language, const char* name) {
    shell::ConfigRecord r;
    r.hints = static_cast<std::uint8_t>(hints);
    r.language = static_cast<std::uint8_t>(language);
    r.name = QByteArray(name);
    return r;
  };
  const StartupCase cases[] = {
      {"italian locale", 1040, std::nullopt, nullptr, 0, false, "Carica un'altra &versione"},
      {"swiss french locale", 4108, std::nullopt, nullptr, 2, false, "Charger une autre &version"},
      {"unknown locale keeps english", 1049, std::nullopt, nullptr, 1, false, "Load another &version"},
      {"german locale without its file", 1031, std::nullopt, nullptr, 1, false, "Load another &version"},
      {"german locale with deutsch.lng", 1031, std::nullopt, "deutsch.lng", 3, false, nullptr},
      {"stored language beats locale", 1040, record(1, 2, ""), nullptr, 2, true, "Charger une autre &version"},
      {"stored language file", 1033, record(0, 3, "mine.lng"), "mine.lng", 3, false, nullptr},
      {"stored file missing", 1040, record(0, 3, "gone.lng"), nullptr, 1, false, "Load another &version"},
  };
  // All cases share one directory and one fixture, so the previous window, globals and files are
  // cleared first; nothing left by one case can decide the next.
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    shell::languageIndex = 1;
    shell::hintsEnabled = false;
    shell::clearLoadedSlot();
    QFile::remove(QString::fromLatin1(shell::configFileName));
    QFile::remove(QStringLiteral("deutsch.lng"));
    QFile::remove(QStringLiteral("mine.lng"));
    platform::overrideSystemLocaleId(c.locale);
    if (c.config) {
      QFile f(QString::fromLatin1(shell::configFileName));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.config->toBytes());
    }
    // Every written file is tagged "de", so any loaded file gives A3 the caption "de &load",
    // whatever the file's name.
    if (c.languageFile) writeLines(QString::fromUtf8(c.languageFile), languageLines(QStringLiteral("de")));

    TAstrolume& w = start();
    EXPECT_EQ(shell::languageIndex, c.expectedLanguage);
    EXPECT_EQ(shell::hintsEnabled, c.expectedHints);
    EXPECT_EQ(w.item("A1")->isChecked(), c.expectedHints);
    const QString a3 = c.expectedA3 ? QString::fromUtf8(c.expectedA3) : QStringLiteral("de &load");
    EXPECT_EQ(w.item("A3")->text(), a3);
    EXPECT_EQ(w.item("A24")->isVisible(), c.expectedLanguage == 3);
    if (c.expectedLanguage == 3) {
      EXPECT_EQ(w.item("A24")->text(), QStringLiteral("de-name3"));
      EXPECT_EQ(w.languageLines.size(), shell::languageFileLines);
    }
    // In every case, the title and the help file name both come from window title 0.
    EXPECT_EQ(w.windowTitle(), shell::windowTitle(0));
    EXPECT_EQ(w.helpFileName(), shell::windowTitle(0) + QStringLiteral(".hlp"));
  }
}

// ---------------------------------------------------------------- captions

TEST_F(MainWindowTest, LanguageItemsRecaptionTheMenu) {
  TAstrolume& w = start();
  struct Case {
    void (TAstrolume::*click)();
    int language;
    int a2Image;
    const char* a3;
    const char* e4;
  };
  const Case cases[] = {
      {&TAstrolume::A23Click, 0, 34, "Carica un'altra &versione", "&Spostamento dalla verticale"},
      {&TAstrolume::A21Click, 2, 35, "Charger une autre &version", nullptr},
      {&TAstrolume::A22Click, 1, 33, "Load another &version", nullptr},
  };
  // Each language's E4 caption is collected; three distinct captions show that E4 is recaptioned
  // too, not only A3.
  QStringList e4Captions;
  for (const Case& c : cases) {
    (w.*c.click)();
    EXPECT_EQ(shell::languageIndex, c.language);
    EXPECT_EQ(w.a2ImageIndex(), c.a2Image);
    EXPECT_EQ(w.item("A3")->text(), QString::fromUtf8(c.a3));
    if (c.e4) {
      EXPECT_EQ(w.item("E4")->text(), QString::fromUtf8(c.e4));
    }
    e4Captions << w.item("E4")->text();
    // Product name and help file follow title 0; the fixed items keep theirs.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orbivista"));
    EXPECT_EQ(w.helpFileName(), QStringLiteral("Orbivista.hlp"));
    EXPECT_EQ(w.item("email1")->text(), QStringLiteral("&e-mail"));
    EXPECT_EQ(w.item("C")->text(), QStringLiteral("   ?   "));
  }
  e4Captions.removeDuplicates();
  EXPECT_EQ(e4Captions.size(), 3);
}

// ------------------------------------------------------------------ splash

TEST_F(MainWindowTest, SplashShowsCreditsAtTick41AndWorksAtTick66) {
  TAstrolume& w = start();
  // Worked example: x = (800 - 445) / 2 = 177 and y = (320 * 5) / 12 = 133 by integer division, so
  // the splash sits five twelfths of the way down the free height.
  EXPECT_EQ(w.geometry(), QRect((800 - 445) / 2, ((600 - 280) * 5) / 12, 445, 280));
  ASSERT_NE(w.label(1), nullptr);
  EXPECT_EQ(w.label(1)->text(), shell::windowTitle(32));
  EXPECT_EQ(w.label(2)->text(), shell::windowTitle(33));
  EXPECT_TRUE(w.label(3)->isHidden());
  EXPECT_TRUE(w.Timer3()->Enabled());

  // After 40 ticks the credits are still hidden. The 41st tick shows labels 3 and 4, deletes
  // Timer3 and starts Timer2.
  for (int i = 0; i < 40; ++i) w.Timer3Timer();
  EXPECT_TRUE(w.label(3)->isHidden());
  w.Timer3Timer();
  EXPECT_FALSE(w.label(3)->isHidden());
  EXPECT_FALSE(w.label(4)->isHidden());
  EXPECT_EQ(w.label(3)->y(), w.label(3)->height() / 2);
  EXPECT_EQ(w.Timer3(), nullptr);
  ASSERT_NE(w.Timer2(), nullptr);
  EXPECT_TRUE(w.Timer2()->Enabled());

  // After 24 more ticks (65 in all) the splash is still up; the 25th tick reaches 66 and removes
  // the splash pieces and Timer2.
  for (int i = 0; i < 24; ++i) w.Timer2Timer();
  EXPECT_FALSE(w.inWorkingState());
  EXPECT_NE(w.imvelarno(), nullptr);
  w.Timer2Timer();
  EXPECT_EQ(w.splashTicks, 66);
  EXPECT_TRUE(w.inWorkingState());
  EXPECT_EQ(w.imvelarno(), nullptr);
  EXPECT_EQ(w.label(1), nullptr);
  EXPECT_EQ(w.Timer2(), nullptr);
  EXPECT_TRUE(w.item("A")->isVisible());
  EXPECT_TRUE(w.item("I")->isVisible());
  EXPECT_TRUE(w.backgroundVisible());

  // The globals: the height of "I" in the 11-pixel form font.
  EXPECT_GE(shell::controlHeight, 14);
  EXPECT_LE(shell::controlHeight, 20);
  // Worked example: a controlHeight of 16 gives a panelHeight of 24 and a controlTop of 4.
  EXPECT_EQ(shell::panelHeight, 2 * (shell::controlHeight - 4));
  EXPECT_EQ(shell::controlTop, (shell::panelHeight - shell::controlHeight) / 2);
  EXPECT_EQ(shell::childWidth, 800 - 4);
  // Activating the layout gives the MDI viewport its final size before childHeight is compared
  // with it.
  w.layout()->activate();
  EXPECT_EQ(shell::childHeight, w.mdiArea()->viewport()->height() - 4);
  EXPECT_EQ(w.imterra()->pixmap().size(), QSize(shell::childWidth, shell::childHeight + 1));
  // The pointer is moved to the horizontal middle of the child area and a tenth of its height,
  // both including the 4-pixel margin; a childWidth of 796 gives x = 400.
  EXPECT_EQ(platform::lastPointerMove(), QPoint((shell::childWidth + 4) / 2, (shell::childHeight + 4) / 10));
}

// ---------------------------------------------------------- child windows

TEST_F(MainWindowTest, OpenItemsCreateOneWindowEachAndDriveActivation) {
  TAstrolume& w = start();
  toWorkingState(w);
  EXPECT_TRUE(w.item("E1")->isEnabled());

  // Opening simulation 0 marks it open, hides the background and activates the new window once.
  w.item("G5")->trigger();
  auto* first = dynamic_cast<CountingWindow*>(frame::openWindow(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(shell::simulationClosed[0], 0);
  EXPECT_FALSE(w.backgroundVisible());
  EXPECT_EQ(first->activations, 1);
  // The window is placed at the origin with the outer size of a child; its
  // own size is the client part of it.
  QMdiSubWindow* sub = w.mdiArea()->subWindowList().first();
  EXPECT_EQ(sub->geometry(), QRect(0, 0, shell::childWidth, shell::childHeight));
  EXPECT_EQ(first->size(), sub->contentsRect().size());
  // Closed sub-windows are deleted later, which is why the fixture flushes DeferredDelete before
  // clearing factories.
  EXPECT_TRUE(sub->testAttribute(Qt::WA_DeleteOnClose));

  w.item("H1")->trigger();
  auto* second = dynamic_cast<CountingWindow*>(frame::openWindow(1));
  ASSERT_NE(second, nullptr);
  // Opening a second window deactivates the first.
  EXPECT_EQ(first->deactivations, 1);
  EXPECT_EQ(second->activations, 1);

  // The item of an open simulation brings it forward; no second window.
  w.item("G5")->trigger();
  EXPECT_EQ(openChildren(w), 2);
  EXPECT_EQ(frame::openWindow(0), first);
  EXPECT_EQ(first->activations, 2);
  EXPECT_EQ(second->deactivations, 1);

  // In creation order: "&Precedente" (B1) activates the NEXT window,
  // "&Successiva" (B2) the previous one.
  w.item("E1")->trigger();
  auto active = [&] { return w.mdiArea()->activeSubWindow()->widget(); };
  ASSERT_EQ(active(), frame::openWindow(2));
  // With the windows in the order first, second, E1, B1 from the last window wraps to first, then
  // goes on to second, and B2 returns to first. first's four activations come from opening it, G5
  // again, B1 and B2.
  w.item("B1")->trigger();
  EXPECT_EQ(active(), first);
  w.item("B1")->trigger();
  EXPECT_EQ(active(), second);
  w.item("B2")->trigger();
  EXPECT_EQ(active(), first);
  EXPECT_EQ(first->activations, 4);
}

TEST_F(MainWindowTest, CloseAllAndLanguageChangeCloseEveryChild) {
  TAstrolume& w = start();
  toWorkingState(w);
  for (const char* name : testItems) w.item(name)->trigger();
  ASSERT_EQ(openChildren(w), 3);
  EXPECT_FALSE(w.backgroundVisible());

  // Closing all marks every simulation closed and shows the background again.
  w.B3Click();
  EXPECT_EQ(openChildren(w), 0);
  for (int sim : testSims) EXPECT_EQ(shell::simulationClosed[sim], 1);
  EXPECT_TRUE(w.backgroundVisible());
  // The closed sub-windows leave the list only once the deferred deletes run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());

  // Reopened windows are fresh ones; a language change closes them too.
  w.item("E1")->trigger();
  w.item("G5")->trigger();
  ASSERT_EQ(openChildren(w), 2);
  // A23 switches to language 0 and closes both children as it does.
  w.A23Click();
  EXPECT_EQ(openChildren(w), 0);
  EXPECT_TRUE(w.backgroundVisible());
  EXPECT_EQ(shell::languageIndex, 0);

  // Closing one through its frame runs its FormClose and leaves the other.
  w.item("E1")->trigger();
  w.item("G5")->trigger();
  QMdiSubWindow* sub = w.mdiArea()->subWindowList().first();
  // The list is in creation order, so this closes the E1 window; G5's window stays open and the
  // background stays hidden.
  sub->close();
  EXPECT_EQ(openChildren(w), 1);
  EXPECT_FALSE(w.backgroundVisible());
}

// ------------------------------------------------------------ language files

TEST_F(MainWindowTest, LoadingALanguageFileSwitchesToItOrShowsTheNotice) {
  TAstrolume& w = start();
  toWorkingState(w);
  w.item("E1")->trigger();
  // The count before loading lets the flag image be measured as exactly one addition.
  const int imagesBefore = platform::imageCount();

  // A rejected file (278 lines) in another folder: the notice names the
  // file without its folder and the language stays.
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  const QString shortFile = dir.filePath(QStringLiteral("sub/short.lng"));
  writeLines(shortFile, languageLines(QStringLiteral("xx"), 278));
  QString noticeName, noticeText;
  // Reads the notice's two labels, then sends it a left-button press, as a user's click on it
  // would.
  onDialog = [&](QDialog* d) {
    if (auto* n = qobject_cast<shell::Tversione*>(d)) {
      noticeName = n->Label2->text();
      noticeText = n->Label1->text();
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(n, &press);
    }
  };
  TAstrolume::setFileChooser([&] { return shortFile; });
  w.A3Click();
  // The rejection shows one notice, beeps once with kind 1, and leaves both the language and the
  // open child alone.
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("versione")});
  EXPECT_EQ(noticeName, QStringLiteral("short.lng"));
  EXPECT_EQ(noticeText, shell::controlText(73));
  EXPECT_EQ(beeps, std::vector<int>{1});
  EXPECT_EQ(shell::languageIndex, 1);
  EXPECT_EQ(openChildren(w), 1);

  // A wrong extension or a cancelled dialog changes nothing.
  TAstrolume::setFileChooser([] { return QString(); });
  w.A3Click();
  w.loadLanguageFile(dir.filePath(QStringLiteral("sub/short.txt")));
  // Still one dialog: neither the cancelled choice nor the .txt file produced a notice.
  EXPECT_EQ(dialogs.size(), 1);

  // A good file with its flag: language 3, A24 shown with the file's name,
  // one more image, every child closed.
  const QString good = dir.filePath(QStringLiteral("sub/nuovo.lng"));
  writeLines(good, languageLines(QStringLiteral("nv")));
  // The flag is saved beside the language file with the same base name and a .bmp extension.
  // Loading adds it as one image, and both A24 and A2 then use index imagesBefore.
  QImage flag(16, 11, QImage::Format_RGB32);
  flag.fill(Qt::green);
  ASSERT_TRUE(flag.save(dir.filePath(QStringLiteral("sub/nuovo.bmp")), "BMP"));
  w.loadLanguageFile(good);
  EXPECT_EQ(shell::languageIndex, 3);
  EXPECT_TRUE(w.item("A24")->isVisible());
  EXPECT_EQ(w.item("A24")->text(), QStringLiteral("nv-name3"));
  EXPECT_EQ(w.item("A3")->text(), QStringLiteral("nv &load"));
  EXPECT_EQ(platform::imageCount(), imagesBefore + 1);
  EXPECT_EQ(w.a24ImageIndex(), imagesBefore);
  EXPECT_EQ(w.a2ImageIndex(), imagesBefore);
  EXPECT_EQ(openChildren(w), 0);
  EXPECT_TRUE(w.backgroundVisible());

  // The about window in language 3 shows the file's lines 0..81.
  QStringList memo;
  onDialog = [&](QDialog* d) {
    if (auto* info = qobject_cast<shell::Tinfo*>(d)) memo = info->Memo1->toPlainText().split(QLatin1Char('\n'));
  };
  w.C2Click();
  ASSERT_EQ(memo.size(), shell::aboutLineCount);
  EXPECT_EQ(memo[0], QStringLiteral("nv line 0"));
  EXPECT_EQ(memo[81], QStringLiteral("nv line 81"));
  EXPECT_EQ(memo[82], shell::aboutText()[82].slot[0]);
}

// -------------------------------------------------------- other menu items

TEST_F(MainWindowTest, HelpAboutAndLinkItems) {
  TAstrolume& w = start();
  toWorkingState(w);
  // Help is requested with -1.
  w.C1Click();
  EXPECT_EQ(helpCalls, std::vector<int>{-1});

  // About window, English: the built-in lines; the link closes it, opens
  // the page and minimises the main window.
  int result = -1;
  QStringList memo;
  onDialog = [&](QDialog* d) {
    auto* info = qobject_cast<shell::Tinfo*>(d);
    ASSERT_NE(info, nullptr);
    memo = info->Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(info->ProductName->text(), shell::windowTitle(32));
    EXPECT_EQ(info->Label1->text(), shell::controlText(95));
    // The link is clicked inside the modal hook, so the dialog's result can be read before the
    // modal call returns.
    info->Label1Click();
    result = info->result();
  };
  w.C2Click();
  ASSERT_EQ(memo.size(), shell::aboutLineCount);
  EXPECT_EQ(memo[5], shell::aboutText()[5].slot[1]);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(links, QStringList{TAstrolume::otherWorkPage()});
  EXPECT_TRUE(w.isMinimized());

  w.showNormal();
  // The e-mail item also opens a mailto link and minimises the window.
  w.email1Click();
  EXPECT_TRUE(links.last().startsWith(QStringLiteral("mailto:")));
  EXPECT_TRUE(w.isMinimized());
  w.showNormal();
  w.OrbivistaHomepage1Click();
  EXPECT_EQ(links.last(), TAstrolume::homePage());
}

// ------------------------------------------------------------ configuration

TEST_F(MainWindowTest, ConfigurationIsWrittenAtCloseOnlyWhenNeeded) {
  const QString cfg = QString::fromLatin1(shell::configFileName);
  {
    // Nothing touched: nothing written.
    TAstrolume& w = start();
    // Re-choosing English and closing with A4 leaves no file, because nothing differs from the
    // start-up state.
    w.A22Click();
    w.A4Click();
    EXPECT_FALSE(QFile::exists(cfg));
  }
  {
    // Hints on and the default language checked while Italian is active.
    platform::overrideSystemLocaleId(1036);
    TAstrolume& w = start();
    EXPECT_EQ(shell::languageIndex, 2);
    w.A1Click();
    w.A5Click();
    EXPECT_TRUE(w.item("A5")->isChecked());
    // The stored language is the one active at close, Italian (0), not the French the window
    // started in.
    w.A23Click();
    w.A4Click();
    const QByteArray bytes = readBytes(cfg);
    ASSERT_EQ(bytes.size(), shell::configRecordSize);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
  }
  {
    // The next start (French locale) comes up in Italian with hints on.
    shell::hintsEnabled = false;
    TAstrolume& w = start();
    EXPECT_EQ(shell::languageIndex, 0);
    EXPECT_TRUE(shell::hintsEnabled);
    EXPECT_TRUE(w.item("A1")->isChecked());
    EXPECT_EQ(w.item("A3")->text(), QStringLiteral("Carica un'altra &versione"));

    // A loaded language kept as the default is stored with its file name.
    const QString file = dir.filePath(QStringLiteral("tongue.lng"));
    writeLines(file, languageLines(QStringLiteral("tg")));
    w.loadLanguageFile(file);
    w.A5Click();
    w.A4Click();
  }
  {
    // Globals are reset so the loaded language can only come back through the file name kept in
    // the configuration.
    shell::clearLoadedSlot();
    shell::languageIndex = 1;
    TAstrolume& w = start();
    EXPECT_EQ(shell::languageIndex, 3);
    EXPECT_EQ(w.item("A3")->text(), QStringLiteral("tg &load"));
    EXPECT_TRUE(w.item("A24")->isVisible());
  }
}

TEST_F(MainWindowTest, UnwritableConfigurationStillCloses) {
  // A directory where the file should be: the write fails, the close goes on.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(shell::configFileName)));
  TAstrolume& w = start();
  w.A1Click();
  // The window must be shown for the visibility check after close to mean anything.
  w.show();
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
