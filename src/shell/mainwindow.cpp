/*
 * The main window: it builds its menu bar from a table, plays a frameless start-up splash driven
 * by two timers, and then becomes a maximised window whose MDI area holds the simulation windows.
 * The constructor builds the menu and the timers and calls FormCreate. FormCreate chooses the
 * language (locale first, then the configuration file, then a language file) and starts Timer3.
 * Timer3 hands over to Timer2, which ends the splash, sets the layout globals and enters the
 * working state. Language items change languageIndex, close every child and re-caption the menus;
 * FormClose decides once whether the configuration record is written.
 */
#include "shell/mainwindow.h"

#include "canvas/canvas.h"
#include "frame/registry.h"
#include "platform/platform.h"
#include "shell/about.h"
#include "shell/globals.h"
#include "shell/langfile.h"
#include "shell/messages.h"
#include "shell/notice.h"
#include "shell/pictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <vector>

namespace shell {

namespace {

// Process-wide hooks, empty by default. When set, runModal and A3Click call them instead of
// running a real dialog.
std::function<void(QDialog*)>& modalHook() {
  static std::function<void(QDialog*)> h;
  return h;
}
std::function<QString()>& fileChooser() {
  static std::function<QString()> h;
  return h;
}

// One row of the menu tree `principale`, in menu-bar order.
enum class Kind { Menu, Item, Check, Separator };
// One menu row. A row whose msg is -1 keeps its form caption in every language.
struct MenuRow {
  const char* name;
  const char* parent;   // "" for the top-level items
  const char* caption;  // the form's caption (UTF-8)
  int msg;              // menu caption message, -1 none, -2 the loaded language's name
  int help;             // help context, 0 none
  int image;            // image index, -1 none
  Kind kind;
};

// A row's parent must come earlier in the table than the row itself. buildMenu only finds parents
// among the menus it has already created, and it adds separators and items to that parent without
// checking it.
const MenuRow menuRows[] = {
    {"A", "", " &Ambiente", 0, 0, -1, Kind::Menu},
    {"A1", "A", " &Funzione dei pulsanti", 1, 0, -1, Kind::Check},
    {"N3", "A", "-", -1, 0, -1, Kind::Separator},
    {"A2", "A", "&Lingua", 2, 4, -1, Kind::Menu},
    {"A21", "A2", " &Francese", 3, 0, 35, Kind::Item},
    {"A22", "A2", " &Inglese", 4, 0, 33, Kind::Item},
    {"A23", "A2", " I&taliano", 5, 0, 34, Kind::Item},
    {"A24", "A2", "", -2, 0, -1, Kind::Item},
    {"A3", "A", "&Versione", 6, 4, -1, Kind::Item},
    {"A5", "A", "Lingua &predefinita", 52, 4, -1, Kind::Check},
    {"N18", "A", "-", -1, 0, -1, Kind::Separator},
    {"A4", "A", "&Esci", 7, 1, -1, Kind::Item},
    {"D", "", "&Terremoti", 15, 0, -1, Kind::Menu},
    {"D1", "D", "Onde primarie  &P", 16, 101, 21, Kind::Item},
    {"D2", "D", "Onde secondarie  &S", 17, 102, 21, Kind::Item},
    {"D3", "D", "Onde di &Love", 18, 103, 21, Kind::Item},
    {"D4", "D", "Onde di &Rayleigh", 19, 104, 21, Kind::Item},
    {"N1", "D", "-", -1, 0, -1, Kind::Separator},
    {"D5", "D", "&Oscillazioni delda vuvid", 20, 105, -1, Kind::Item},
    {"N2", "D", "-", -1, 0, -1, Kind::Separator},
    {"D6", "D", "&Epicentro", 21, 106, -1, Kind::Item},
    {"E", "", "&Rotazione", 22, 0, -1, Kind::Menu},
    {"E1", "E", "&Forza  centrifuga", 23, 111, 25, Kind::Item},
    {"E2", "E", "&Legge di Ferrel", 24, 112, 28, Kind::Item},
    {"E3", "E", "&Pendolo di Foucault", 25, 113, 22, Kind::Item},
    {"N8", "E", "-", -1, 0, -1, Kind::Separator},
    {"E4", "E", "&Caduta dei gravi", 26, 114, -1, Kind::Item},
    {"E5", "E", "&Variazione del peso", 27, 115, 31, Kind::Item},
    {"N15", "E", "-", -1, 0, -1, Kind::Separator},
    {"E6", "E", "C&iclone", 28, 116, -1, Kind::Item},
    {"F", "", "Terra e &Luna", 29, 0, -1, Kind::Menu},
    {"F1", "F", "Moti &lunari", 30, 121, -1, Kind::Item},
    {"N9", "F", "-", -1, 0, -1, Kind::Separator},
    {"F2", "F", "&Fasi lunari", 31, 122, 23, Kind::Item},
    {"N10", "F", "-", -1, 0, -1, Kind::Separator},
    {"F3", "F", "&Maree", 32, 123, -1, Kind::Item},
    {"G", "", "&Sistema solare", 33, 0, -1, Kind::Menu},
    {"G1", "G", "&Prima legge di Keplero", 34, 131, 30, Kind::Item},
    {"G2", "G", "&Seconda legge di Keplero", 35, 132, 32, Kind::Item},
    {"G3", "G", "&Terza legge di Keplero", 36, 133, 30, Kind::Item},
    {"N4", "G", "-", -1, 0, -1, Kind::Separator},
    {"G4", "G", "&Moto relativo Terra - pianeta", 37, 134, -1, Kind::Item},
    {"N5", "G", "-", -1, 0, -1, Kind::Separator},
    {"G5", "G", "&Cammino apparente del sole", 38, 135, -1, Kind::Item},
    {"N17", "G", "-", -1, 0, -1, Kind::Separator},
    {"G6", "G", "&Irraggiamento", 39, 136, -1, Kind::Item},
    {"H", "", "&Meccanica celeste", 40, 0, -1, Kind::Menu},
    {"H1", "H", "&Forze centrali", 41, 141, 24, Kind::Item},
    {"N7", "H", "-", -1, 0, -1, Kind::Separator},
    {"H2", "H", "&Sistema di due corpi", 42, 142, -1, Kind::Item},
    {"N6", "H", "-", -1, 0, -1, Kind::Separator},
    {"H3", "H", "&Precessione e nutazione", 43, 143, 29, Kind::Item},
    {"H4", "H", "&Trottola", 44, 144, 27, Kind::Item},
    {"N14", "H", "-", -1, 0, -1, Kind::Separator},
    {"H5", "H", "&Espansione dell'universo", 45, 145, -1, Kind::Item},
    {"I", "", "&Varie", 46, 0, -1, Kind::Menu},
    {"I1", "I", "&Bottiglia magnetica", 47, 153, -1, Kind::Item},
    {"N11", "I", "-", -1, 0, -1, Kind::Separator},
    {"I2", "I", "&Antenna parabolica", 48, 154, -1, Kind::Item},
    {"N16", "I", "-", -1, 0, -1, Kind::Separator},
    {"I3", "I", "&Doppler", 49, 0, 26, Kind::Menu},
    {"I31", "I3", "&Simulazione", 50, 152, -1, Kind::Item},
    {"I32", "I3", "&Confronto tra onde", 51, 151, -1, Kind::Item},
    {"B", "", "&Finestre", 8, 0, -1, Kind::Menu},
    {"B1", "B", "&Precedente", 9, 0, 14, Kind::Item},
    {"B2", "B", "&Successiva", 10, 0, 15, Kind::Item},
    {"B3", "B", "&Chiude tutte", 11, 0, -1, Kind::Item},
    {"C", "", "    ?    ", 12, 0, -1, Kind::Menu},
    {"C1", "C", "&Guida", 13, 0, 13, Kind::Item},
    {"N12", "C", "-", -1, 0, -1, Kind::Separator},
    {"email1", "C", "&e-mail", -1, 0, -1, Kind::Item},
    {"OrbivistaHomepage1", "C", "&Orbivista Home page", -1, 0, -1, Kind::Item},
    {"N19", "C", "-", -1, 0, -1, Kind::Separator},
    {"C2", "C", "&Informazioni", 14, 0, -1, Kind::Item},
};

// The nine top-level menus. They are hidden during the splash and shown again by Timer2Timer.
const char* const topLevelItems[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};

// The simulation a menu item opens (-1: none).
int simulationOfItem(const QString& name) {
  // Linear search of the simulation list by menu-item name; a row with no simulation gives -1.
  for (const frame::SimInfo& s : frame::simulations())
    if (s.menuItem && name == QLatin1String(s.menuItem)) return s.index;
  return -1;
}

// The language a locale chooses (start-up step 6).
void chooseLanguageFromLocale() {
  // A locale missing from the table leaves languageIndex unchanged (1, English, unless set
  // earlier).
  if (auto l = languageForLocale(platform::systemLocaleId())) languageIndex = *l;
}

}  // namespace

// ------------------------------------------------------------- creation --

TAstrolume::TAstrolume(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Astrolume"));
  // Frameless for the splash; Timer2Timer sets a normal frame again.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowIcon(QIcon(QPixmap::fromImage(programIcon(32))));

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("clientArea"));
  mdi_->setFrameShape(QFrame::NoFrame);
  mdi_->setBackground(QColor(0x00, 0x30, 0xFF));  // the form colour 0x00FF3000
  // Creation order makes B1 and B2 cycle through the children in the order they were opened.
  mdi_->setActivationOrder(QMdiArea::CreationOrder);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &TAstrolume::subWindowActivated);
  // The filter sees viewport resizes so that the background picture can be laid out again.
  mdi_->viewport()->installEventFilter(this);

  // A child of the viewport, so it sits behind the subwindows; ShowBackgroundIfIdle also lowers it
  // each time it is shown.
  imterra_ = new QLabel(mdi_->viewport());
  imterra_->setObjectName(QStringLiteral("imterra"));
  imterra_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Disabled for input only: a disabled QLabel would grey its picture.
  imterra_->setAttribute(Qt::WA_TransparentForMouseEvents);
  imterra_->hide();

  buildMenu();

  // Both timers start disabled. FormCreate enables Timer3, and Timer3 enables Timer2 when its part
  // is done.
  timer3_ = new frame::Timer(QStringLiteral("Timer3"), 1, false, this);
  timer3_->onTimer = [this] { Timer3Timer(); };
  timer2_ = new frame::Timer(QStringLiteral("Timer2"), 1, false, this);
  timer2_->onTimer = [this] { Timer2Timer(); };

  frame::setHost(this);
  FormCreate();
}

TAstrolume::~TAstrolume() {
  // Disconnecting first means tearing down the children cannot call subWindowActivated on a window
  // being destroyed.
  disconnect(mdi_, nullptr, this, nullptr);
  // The children go with the main window; each still frees its pictures.
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (frame::SimWindow* w = simOf(sub)) w->closeWindow();
  // The host is cleared only when it is still this window.
  if (frame::host() == this) frame::setHost(nullptr);
}

void TAstrolume::buildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("principale"));
  // Pairs each menu name with the QMenu created for it so far; menuNamed gives null for the empty
  // parent "", so top-level menus go on the bar.
  std::vector<std::pair<QString, QMenu*>> menus;
  auto menuNamed = [&](const QString& name) -> QMenu* {
    for (auto& [n, m] : menus)
      if (n == name) return m;
    return nullptr;
  };
  for (const MenuRow& row : menuRows) {
    const QString name = QLatin1String(row.name);
    const QString caption = QString::fromUtf8(row.caption);
    QMenu* parentMenu = menuNamed(QLatin1String(row.parent));
    QAction* action = nullptr;
    switch (row.kind) {
      case Kind::Menu: {
        auto* menu = new QMenu(caption, this);
        menu->setObjectName(name);
        // The filter on every menu catches F1 for the highlighted item's help topic.
        menu->installEventFilter(this);
        menus.emplace_back(name, menu);
        action = parentMenu ? parentMenu->addMenu(menu) : bar->addMenu(menu);
        break;
      }
      case Kind::Separator:
        action = parentMenu->addSeparator();
        break;
      case Kind::Item:
      case Kind::Check:
        action = parentMenu->addAction(caption);
        if (row.kind == Kind::Check) action->setCheckable(true);
        break;
    }
    // item() finds actions and menus by this object name; menu actions share their menu's name.
    action->setObjectName(name);
    if (row.help) action->setProperty("helpContext", row.help);
    if (row.image >= 0) action->setIcon(platform::icon(row.image));
  }
  // Every top-level item is hidden until the working state.
  for (const char* top : topLevelItems) item(QLatin1String(top))->setVisible(false);
  // The initial mark; FormCreate sets it again from hintsEnabled.
  item(QStringLiteral("A1"))->setChecked(true);
  // The loaded-language item stays hidden until a language file passes its check.
  item(QStringLiteral("A24"))->setVisible(false);

  // Connects a named item's triggered signal to a member handler.
  auto on = [this](const char* name, void (TAstrolume::*handler)()) {
    connect(item(QLatin1String(name)), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  on("A1", &TAstrolume::A1Click);
  on("A21", &TAstrolume::A21Click);
  on("A22", &TAstrolume::A22Click);
  on("A23", &TAstrolume::A23Click);
  on("A24", &TAstrolume::A24Click);
  on("A3", &TAstrolume::A3Click);
  on("A4", &TAstrolume::A4Click);
  connect(item(QStringLiteral("A5")), &QAction::triggered, this, [this] {
    QAction* a5 = item(QStringLiteral("A5"));
    // Qt has already toggled the checkable action before triggered is emitted. Undoing that here
    // leaves A5Click's own toggle as the only change.
    a5->setChecked(!a5->isChecked());  // the handler toggles the mark itself
    A5Click();
  });
  on("B1", &TAstrolume::B1Click);
  on("B2", &TAstrolume::B2Click);
  on("B3", &TAstrolume::B3Click);
  on("C1", &TAstrolume::C1Click);
  on("C2", &TAstrolume::C2Click);
  on("email1", &TAstrolume::email1Click);
  on("OrbivistaHomepage1", &TAstrolume::OrbivistaHomepage1Click);

  // The open handlers: one per simulation, all alike. A simulation that
  // is not built has its item disabled.
  for (const MenuRow& row : menuRows) {
    const int index = simulationOfItem(QLatin1String(row.name));
    if (index < 0) continue;
    QAction* a = item(QLatin1String(row.name));
    // A simulation with no factory keeps its item, disabled.
    a->setEnabled(frame::simulationFactory(index) != nullptr);
    connect(a, &QAction::triggered, this, [this, index] { openSimulationItem(index); });
  }
}

void TAstrolume::FormCreate() {
  // 1. The custom pointer is cursor 5 (platform::handCursor()).
  // 2. Colour depth of the display.
  colourDepth = static_cast<std::uint8_t>(platform::screenDepth());

  // 3-4. The splash: 445 x 280, centred a little above the middle.
  splashTicks = 0;
  // Example: on a 1920 x 1080 screen the splash goes to x = (1920 − 445) / 2 = 737 and y = (800 ·
  // 5) / 12 = 333, which is above the vertical middle.
  const int sw = platform::screenWidth(), sh = platform::screenHeight();
  menuBar()->hide();
  setGeometry((sw - 445) / 2, ((sh - 280) * 5) / 12, 445, 280);

  // 5-6. The language of the system locale.
  languageLines.clear();
  // The locale is consulted first so that a stored configuration, read next, overrides it.
  chooseLanguageFromLocale();

  // 7.
  languageFileValid = true;
  flagPicture = QPixmap();

  // 8. The configuration file: a stored language overrides the locale.
  if (auto rec = readConfig()) {
    savedConfig = *rec;
    hintsEnabled = rec->hints != 0;
    languageFileName = decodeFileName(rec->name);
    languageIndex = rec->language;
  } else {
    savedConfig = ConfigRecord{};
    savedConfig.hints = hintsEnabled ? 1 : 0;
    savedConfig.language = languageIndex;
  }

  // 9. A locale or stored language file, or English.
  if (languageIndex > 2) {
    const StartupLanguage start = resolveStartupLanguage(languageIndex, languageFileName);
    languageIndex = start.languageIndex;
    languageFileName = start.fileName;
    if (start.loaded) {
      languageLines = readLanguageFile(languageFileName).value_or(QStringList());
      item(QStringLiteral("A24"))->setVisible(true);
      if (start.flag) {
        flagPicture = *start.flag;
        a24Image_ = platform::appendImage(flagPicture);
      }
      item(QStringLiteral("A24"))->setIcon(platform::icon(a24Image_));
    }
  }

  // 10-12.
  item(QStringLiteral("A1"))->setChecked(hintsEnabled);
  // The Language menu's icon follows the chosen language, using the same indices as items A21 to
  // A23 (34 Italian, 35 French, 33 English).
  switch (languageIndex) {
    case 0: setA2Image(34); break;
    case 2: setA2Image(35); break;
    case 3: setA2Image(a24Image_); break;
    default: setA2Image(33); break;
  }
  // Runs before the splash so that its banner texts and all captions already use the chosen
  // language.
  ApplyLanguage();

  // 13-14. The splash picture and its banner.
  imvelarno_ = new QLabel(this);
  imvelarno_->setObjectName(QStringLiteral("imvelarno"));
  imvelarno_->setGeometry(0, 0, width(), height());
  imvelarno_->setPixmap(QPixmap::fromImage(splashPicture(width(), height())));
  imvelarno_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  imvelarno_->setCursor(Qt::BlankCursor);
  imvelarno_->show();

  struct LabelStyle {
    const char* name;
    QString family;
    int pixels;
    bool italic;
    QColor colour;
  };
  const LabelStyle styles[4] = {
      {"Label1", platform::arialFontFamily(), 37, false, QColor(255, 255, 0)},
      {"Label2", platform::arialFontFamily(), 21, false, QColor(255, 0, 0)},
      {"Label3", platform::formFontFamily(), 19, true, QColor(0, 0, 128)},
      {"Label4", platform::formFontFamily(), 19, true, QColor(0, 0, 128)},
  };
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(imvelarno_);
    l->setObjectName(QLatin1String(styles[i].name));
    QFont f(styles[i].family);
    f.setPixelSize(styles[i].pixels);
    f.setBold(true);
    f.setItalic(styles[i].italic);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, styles[i].colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    labels_[i] = l;
  }
  // The credit lines (shown from the 41st tick).
  labels_[2]->setText(QStringLiteral("Earth science and astronomy in motion"));
  labels_[3]->setText(QStringLiteral("\u00A9 2026  made for the science classroom"));
  for (int i = 2; i < 4; ++i) {
    labels_[i]->adjustSize();
    labels_[i]->hide();
  }
  QLabel* l1 = labels_[0];
  QLabel* l2 = labels_[1];
  l1->setText(shell::windowTitle(32));
  l1->adjustSize();
  l2->setText(shell::windowTitle(33));
  l2->adjustSize();
  // The two title labels are centred horizontally; the first sits 20 px above the middle and the
  // second 20 px below the first.
  l1->move((width() - l1->width()) / 2, (height() - l1->height()) / 2 - 20);
  l2->move((width() - l2->width()) / 2, l1->y() + l1->height() + 20);
  l1->show();
  l2->show();

  // 15.
  timer3_->setEnabled(true);
}

// ------------------------------------------------------ start-up animation --

void TAstrolume::Timer3Timer() {
  // Ignores a tick that arrives after the timer has been released.
  if (!timer3_) return;
  ++splashTicks;
  if (splashTicks <= 40) return;
  QLabel* l3 = labels_[2];
  QLabel* l4 = labels_[3];
  // The first credit line sits half its own height below the top, the second one and a half of its
  // heights above the bottom.
  l3->move((width() - l3->width()) / 2, l3->height() / 2);
  l4->move((width() - l4->width()) / 2, height() - (l4->height() * 3) / 2);
  l3->show();
  l4->show();
  timer3_->setEnabled(false);
  // deleteLater, because this runs inside the timer's own tick.
  timer3_->deleteLater();
  timer3_ = nullptr;
  // splashTicks keeps counting from 41, so Timer2 ends the splash at its 66th tick overall, 25
  // ticks after Timer3.
  timer2_->setEnabled(true);
}

void TAstrolume::Timer2Timer() {
  if (!timer2_) return;
  ++splashTicks;
  if (splashTicks <= 65) return;

  hide();
  for (QLabel*& l : labels_) {
    delete l;
    l = nullptr;
  }
  delete imvelarno_;
  imvelarno_ = nullptr;

  const int sw = platform::screenWidth(), sh = platform::screenHeight();
  // Changing the flags hides the window; the show() below brings it back with a frame.
  setWindowFlags(Qt::Window);  // a sizeable frame
  setGeometry(0, 0, sw, sh - 28);
  setWindowState(Qt::WindowMaximized);
  mdi_->setBackground(QColor(0, 0, 0));

  // The layout globals, from the height of "I" in the form font.
  canvas::Picture probe(1, 1);
  canvas::Font font = canvas::defaultFont();
  font.face = platform::formFontFamily();
  font.height = -11;
  probe.canvas().font = font;
  const int h = probe.canvas().TextHeight(QStringLiteral("I"));
  panelHeight = 2 * h;
  controlHeight = h + 4;
  controlTop = (panelHeight - controlHeight) / 2;

  menuBar()->show();
  for (const char* top : topLevelItems) item(QLatin1String(top))->setVisible(true);
  show();

  // The client area is the window less the menu bar.
  const int clientWidth = width();
  // The larger of the two height estimates is used, so a menu bar that wraps onto two rows is
  // counted in full.
  const int barHeight = std::max(menuBar()->heightForWidth(clientWidth), menuBar()->sizeHint().height());
  const int clientHeight = height() - barHeight;
  // Children are 4 px smaller than the client area in each direction, e.g. a client area 1920 wide
  // gives childWidth 1916.
  childHeight = clientHeight - 4;
  childWidth = clientWidth - 4;
  // The picture is one row taller than childHeight; layoutBackground uses the same height.
  backgroundImage_ = backgroundPicture(childWidth, childHeight + 1);
  imterra_->setPixmap(QPixmap::fromImage(backgroundImage_));
  layoutBackground();

  timer2_->setEnabled(false);
  timer2_->deleteLater();
  timer2_ = nullptr;
  // From now on, viewport resizes lay out the background again.
  working_ = true;

  platform::movePointer(clientWidth / 2, clientHeight / 10);
  ShowBackgroundIfIdle();
}

QLabel* TAstrolume::label(int n) const { return n >= 1 && n <= 4 ? labels_[n - 1] : nullptr; }

// ------------------------------------------------------------ languages --

void TAstrolume::ApplyLanguage() {
  // The window title in the current language also names the help file, e.g. a title "X" gives
  // "X.hlp".
  const QString title = shell::windowTitle(0);
  setWindowTitle(title);
  QGuiApplication::setApplicationDisplayName(title);
  helpFile_ = title + QStringLiteral(".hlp");
  platform::setHelpFile(helpFile_);
  for (const MenuRow& row : menuRows) {
    if (row.msg == -1) continue;
    QAction* a = item(QLatin1String(row.name));
    if (row.msg == -2)
      a->setText(loadedLanguageName().slot[languageIndex < 4 ? languageIndex : 1]);
    else
      a->setText(menuCaption(row.msg));
  }
}

void TAstrolume::setA2Image(int index) {
  a2Image_ = index;
  item(QStringLiteral("A2"))->setIcon(platform::icon(index));
}

// All four language items work the same way: set the index and the icon, close every child window,
// then re-caption the menus.
void TAstrolume::A21Click() {
  languageIndex = 2;
  setA2Image(35);
  B3Click();
  ApplyLanguage();
}

void TAstrolume::A22Click() {
  languageIndex = 1;
  setA2Image(33);
  B3Click();
  ApplyLanguage();
}

void TAstrolume::A23Click() {
  languageIndex = 0;
  setA2Image(34);
  B3Click();
  ApplyLanguage();
}

void TAstrolume::A24Click() {
  languageIndex = 3;
  setA2Image(a24Image_);
  B3Click();
  ApplyLanguage();
}

void TAstrolume::A3Click() {
  QString chosen;
  // An empty result means the choice was cancelled, whichever route produced it.
  if (fileChooser()) {
    chosen = fileChooser()();
  } else {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Textfile (*.lng)"));
    dialog.setDefaultSuffix(QStringLiteral("lng"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) chosen = dialog.selectedFiles().first();
  }
  if (chosen.isEmpty()) return;  // cancelled
  loadLanguageFile(chosen);
}

void TAstrolume::loadLanguageFile(const QString& chosenName) {
  // A name not ending in ".lng" is ignored without any message.
  if (!hasLanguageExtension(chosenName)) return;
  // Only the first 250 characters of the name are kept.
  languageFileName = chosenName.left(250);
  languageLines = readLanguageFile(languageFileName).value_or(QStringList());
  if (languageLinesValid(languageLines)) {
    languageIndex = 3;
    applyLanguageLines(languageLines);
    QAction* a24 = item(QStringLiteral("A24"));
    a24->setText(loadedLanguageName().slot[3]);
    a24->setVisible(true);
    // A missing or unreadable flag leaves a24Image_ at -1.
    if (auto flag = loadFlag(languageFileName)) {
      flagPicture = *flag;
      a24Image_ = platform::appendImage(flagPicture);
    } else {
      a24Image_ = -1;
    }
    a24->setIcon(platform::icon(a24Image_));
    // A24Click switches to the loaded language and closes every child window.
    A24Click();
    return;
  }
  // An invalid file shows the notice with its name. The notice is freed once the modal run
  // returns.
  auto* notice = new Tversione(languageFileName, this);
  notice->BitBtn1->setCursor(platform::handCursor());
  runModal(notice);
  delete notice;
}

// ---------------------------------------------------------- other items --

void TAstrolume::A1Click() {
  hintsEnabled = !hintsEnabled;
  item(QStringLiteral("A1"))->setChecked(hintsEnabled);
}

void TAstrolume::A4Click() { close(); }

// Only the mark changes here; FormClose reads it to decide whether the language is stored.
void TAstrolume::A5Click() {
  QAction* a5 = item(QStringLiteral("A5"));
  a5->setChecked(!a5->isChecked());
}

void TAstrolume::B1Click() { mdi_->activateNextSubWindow(); }
void TAstrolume::B2Click() { mdi_->activatePreviousSubWindow(); }

void TAstrolume::B3Click() {
  // The list is taken once; closed children are released after the handler.
  const QList<QMdiSubWindow*> children = mdi_->subWindowList();
  for (QMdiSubWindow* sub : children) {
    if (frame::SimWindow* w = simOf(sub))
      closeWindow(w);
    else
      sub->close();
  }
  // The background returns only if every simulation window is now closed.
  ShowBackgroundIfIdle();
}

void TAstrolume::C1Click() { platform::showHelpContents(); }

void TAstrolume::C2Click() {
  // The about window gets the loaded file's lines for the language-3 text.
  auto* about = new Tinfo(languageLines, this, this);
  about->BitBtn1->setCursor(platform::handCursor());
  runModal(about);
  delete about;
}

QString TAstrolume::mailAddress() { return QStringLiteral("mailto:info@astrolume.example"); }
QString TAstrolume::homePage() { return QStringLiteral("https://astrolume.example/"); }
QString TAstrolume::otherWorkPage() { return QStringLiteral("https://astrolume.example/more/"); }

void TAstrolume::email1Click() {
  platform::openLink(mailAddress());
  // The main window is minimised after the link opens.
  showMinimized();
}

void TAstrolume::OrbivistaHomepage1Click() {
  platform::openLink(homePage());
  showMinimized();
}

void TAstrolume::openSimulationItem(int index) { frame::openSimulation(index); }

void TAstrolume::setModalHook(std::function<void(QDialog*)> hook) { modalHook() = std::move(hook); }
void TAstrolume::setFileChooser(std::function<QString()> chooser) { fileChooser() = std::move(chooser); }

// A hook replaces exec entirely. The caller still owns the dialog and deletes it.
void TAstrolume::runModal(QDialog* dialog) {
  if (modalHook()) {
    modalHook()(dialog);
    return;
  }
  dialog->exec();
}

QAction* TAstrolume::item(const QString& name) const {
  // Menus are looked up first, because a menu and its menu action share one object name.
  if (QMenu* m = findChild<QMenu*>(name)) return m->menuAction();
  const auto actions = findChildren<QAction*>(name);
  return actions.isEmpty() ? nullptr : actions.first();
}

// ----------------------------------------------------------- background --

bool TAstrolume::backgroundVisible() const { return !imterra_->isHidden(); }

void TAstrolume::HideBackground() { imterra_->hide(); }

void TAstrolume::ShowBackgroundIfIdle() {
  // Any simulation with an open window keeps the background hidden.
  for (std::uint8_t closed : simulationClosed)
    if (!closed) return;
  imterra_->show();
  // lower() keeps the picture behind every subwindow.
  imterra_->lower();
}

void TAstrolume::layoutBackground() {
  // Aligned to the top: as wide as the client area, the picture centred.
  imterra_->setGeometry(0, 0, mdi_->viewport()->width(), childHeight + 1);
}

// -------------------------------------------------------- child windows --

QMdiSubWindow* TAstrolume::subOf(frame::SimWindow* w) const {
  // Each simulation window sits directly inside its subwindow; a widget that is not wrapped gives
  // null.
  return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

frame::SimWindow* TAstrolume::simOf(QMdiSubWindow* sub) const {
  return sub ? qobject_cast<frame::SimWindow*>(sub->widget()) : nullptr;
}

void TAstrolume::adoptWindow(frame::SimWindow* w) {
  // Only a title bar, system menu and close button are shown; the subwindow deletes itself when
  // closed.
  auto* sub = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setObjectName(QStringLiteral("child_") + w->objectName());
  sub->setWidget(w);
  sub->setWindowIcon(QIcon(QPixmap::fromImage(programIcon(16))));
  mdi_->addSubWindow(sub);
  sub->installEventFilter(this);
  // A single-line border: the outer size is fixed at childWidth x
  // childHeight, the window's client size is what the frame leaves.
  sub->setFixedSize(childWidth, childHeight);
  sub->move(0, 0);
  sub->ensurePolished();
  const QMargins m = sub->contentsMargins();
  w->resize(std::max(1, childWidth - m.left() - m.right()), std::max(1, childHeight - m.top() - m.bottom()));
}

void TAstrolume::showWindow(frame::SimWindow* w) {
  QMdiSubWindow* sub = subOf(w);
  if (!sub) return;
  // showing_ silences subWindowActivated while the window appears. Activation waits until after
  // its pending first paint.
  showing_ = true;
  sub->show();  // FormShow runs from the window's show event
  showing_ = false;
  w->runPendingPaint();
  mdi_->setActiveSubWindow(sub);
  activateSub(sub);
}

void TAstrolume::bringToFront(frame::SimWindow* w) {
  QMdiSubWindow* sub = subOf(w);
  if (!sub) return;
  // A minimised child is restored before it is raised.
  if (sub->isMinimized()) sub->showNormal();
  sub->raise();
  mdi_->setActiveSubWindow(sub);
  activateSub(sub);
}

void TAstrolume::closeWindow(frame::SimWindow* w) {
  if (!w) return;
  QMdiSubWindow* sub = subOf(w);
  w->closeWindow();  // FormClose, once
  // A window without a subwindow is freed later instead of being closed.
  if (sub)
    sub->close();  // freed after the handler (delete on close)
  else
    w->deleteLater();
}

void TAstrolume::subWindowActivated(QMdiSubWindow* sub) {
  if (showing_) return;  // the window being shown is activated after its first paint
  activateSub(sub);
}

void TAstrolume::activateSub(QMdiSubWindow* sub) {
  // Activating the already active subwindow does nothing. A closed window is neither deactivated
  // nor activated.
  if (sub == activeSub_) return;
  if (frame::SimWindow* old = simOf(activeSub_))
    if (!old->closed()) old->deactivate();
  activeSub_ = sub;
  if (frame::SimWindow* w = simOf(sub))
    if (!w->closed()) w->activate();
}

// --------------------------------------------------------------- events --

bool TAstrolume::eventFilter(QObject* watched, QEvent* e) {
  if (watched == mdi_->viewport() && e->type() == QEvent::Resize) {
    // Before the working state, the background has no size to follow.
    if (working_) layoutBackground();
    return false;
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
    // The system menu's close runs the window's FormClose before the
    // subwindow goes.
    if (e->type() == QEvent::Close)
      if (frame::SimWindow* w = simOf(sub)) w->closeWindow();
    // Returning false lets the subwindow close as usual after FormClose.
    return false;
  }
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    // F1 on a highlighted item opens its help topic.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
      if (QAction* a = menu->activeAction()) {
        const int context = a->property("helpContext").toInt();
        if (context > 0) {
          menu->close();
          platform::showHelpContext(context);
          // Consuming the key stops the menu from handling F1 itself; items without a help context
          // let it through.
          return true;
        }
      }
    }
    return false;
  }
  return QMainWindow::eventFilter(watched, e);
}

void TAstrolume::closeEvent(QCloseEvent* e) {
  FormClose();
  QMainWindow::closeEvent(e);
}

void TAstrolume::FormClose() {
  // FormClose runs at most once, however many close events arrive.
  if (closed_) return;
  closed_ = true;
  // Example: with the A5 mark cleared and hints unchanged, nothing is written; with the mark set
  // and language 3, the file name is stored too.
  const CloseDecision d = decideConfigAtClose(savedConfig, item(QStringLiteral("A5"))->isChecked(), hintsEnabled,
                                              languageIndex, languageFileName);
  if (!d.write) return;
  savedConfig = d.record;
  writeConfig(savedConfig);  // a failure is reported on standard error
}

}  // namespace shell
