/*
 * Builds and runs the frameless about dialog: a blue heading panel with the program name, version,
 * two caption lines, the icon and a checkable button, a read-only memo about other works, a link
 * panel and an OK button. The constructor places every widget at fixed pixel positions and then
 * calls FormCreate, which fills in the texts for the current language and centres the labels;
 * centring must follow the text because each width comes from adjustSize. An event filter
 * underlines the link on hover and, on release, closes the dialog, opens the other-work page and
 * minimises the main window. Presses on the panels, memo or bare form beep, and moving over the
 * form removes the underline.
 */
#include "shell/about.h"

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/langfile.h"
#include "shell/mainwindow.h"
#include "shell/messages.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace shell {

namespace {

constexpr int formWidth = 436;
constexpr int formHeight = 430;

// Pixel sizes rather than point sizes, so the fixed layout below keeps its measurements whatever
// the screen's DPI.
QFont formFont(int pixels, bool bold = false) {
  QFont f(platform::formFontFamily());
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Window and Base both get the background so plain frames and the text edit take the same colour;
// autoFillBackground is needed for a child widget to paint it at all.
void setColours(QWidget* w, const QColor& background, const QColor& text) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, background);
  pal.setColor(QPalette::Base, background);
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::ButtonText, text);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, const QColor& colour) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, colour);
  l->setPalette(pal);
  // A translucent background lets the parent panel's colour show through the label.
  l->setAttribute(Qt::WA_TranslucentBackground);
  return l;
}

// Sets the text and sizes the label to it, as an auto-size label does.
void setCaption(QLabel* l, const QString& text) {
  l->setText(text);
  l->adjustSize();
}

// Keeps y and centres x, e.g. a 100 px label in the 420 px panel (436 - 16) lands at x 160.
void centreIn(QLabel* l, int parentWidth) { l->move((parentWidth - l->width()) / 2, l->y()); }

}  // namespace

Tinfo::Tinfo(const QStringList& languageLines, QWidget* mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("info"));
  setFont(formFont(11));
  setFixedSize(formWidth, formHeight);
  setColours(this, QColor(0x80, 0x80, 0x00), Qt::black);  // olive
  // Tracking delivers mouseMoveEvent without a button held, which is what clears the link
  // underline once the pointer leaves the label.
  setMouseTracking(true);

  // The heading panel: blue with white text.
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);
  Panel1->setGeometry(8, 8, formWidth - 16, 118);
  setColours(Panel1, QColor(0, 0, 255), Qt::white);

  ProductName = makeLabel(Panel1, "ProductName", formFont(16, true), Qt::white);
  ProductName->setAlignment(Qt::AlignCenter);
  ProductName->move(0, 12);
  Version = makeLabel(Panel1, "Version", formFont(11, true), Qt::white);
  Version->move(0, 40);
  Label2 = makeLabel(Panel1, "Label2", formFont(11, true), Qt::white);
  Label2->move(0, 60);
  Label3 = makeLabel(Panel1, "Label3", formFont(11, true), Qt::white);

  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(14, 14, 32, 32);
  Image1->setPixmap(QPixmap::fromImage(programIcon(32)));

  SpeedButton1 = new QToolButton(Panel1);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setCheckable(true);
  SpeedButton1->setAutoRaise(true);
  QIcon glyph;
  glyph.addPixmap(speedButtonGlyph(false), QIcon::Normal, QIcon::Off);
  glyph.addPixmap(speedButtonGlyph(true), QIcon::Normal, QIcon::On);
  SpeedButton1->setIcon(glyph);
  SpeedButton1->setGeometry(0, 14, 25, 25);

  // The text about other works.
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFont(formFont(11, true));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setGeometry(8, 134, formWidth - 16, 190);
  setColours(Memo1, QColor(0xC8, 0xC8, 0xC8), Qt::black);  // the scroll-bar colour
  // The filter sits on the viewport because a QPlainTextEdit receives its mouse presses there, not
  // on the edit itself.
  Memo1->viewport()->installEventFilter(this);

  // The link panel: blue bold text on the button face.
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(1);
  Panel2->setGeometry(8, 332, formWidth - 16, 58);
  setColours(Panel2, QColor(0xD4, 0xD0, 0xC8), QColor(0, 0, 255));
  Label5 = makeLabel(Panel2, "Label5", formFont(11, true), QColor(0, 0, 255));
  Label5->move(8, 5);
  Label1 = makeLabel(Panel2, "Label1", formFont(12, true), QColor(0, 0, 255));
  Label1->move(0, 18);
  Label1->setCursor(Qt::PointingHandCursor);
  // This filter drives the hover underline and the click.
  Label1->installEventFilter(this);
  Label4 = makeLabel(Panel2, "Label4", formFont(11, true), QColor(0, 0, 255));
  Label4->move(0, 37);

  BitBtn1 = new QPushButton(QStringLiteral(" "), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setIcon(okGlyph());
  // Centred along the bottom: x = (436 - 75) / 2 = 180, y = 430 - 33 = 397.
  BitBtn1->setGeometry((formWidth - 75) / 2, formHeight - 33, 75, 25);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  // Filtering the two panels makes presses on them beep.
  for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2)}) w->installEventFilter(this);

  FormCreate(languageLines);

  // Centres the dialog on the primary screen's geometry; with no screen it stays where Qt placed
  // it.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
}

void Tinfo::FormCreate(const QStringList& languageLines) {
  // Indexes 0 to 2 pick that slot of each about line, 3 means a loaded language file, and 4 or
  // above falls back to slot 1.
  const int L = languageIndex;
  QStringList lines;
  const auto& about = aboutText();
  for (int i = 0; i < aboutLineCount; ++i) {
    if (L == 3) {
      // The loaded file gives lines 0..81; the last line keeps the form's text.
      lines << (i < aboutLineCount - 1 ? aboutLineFromFile(languageLines, i) : about[i].slot[0]);
    } else {
      lines << about[i].slot[L < 4 ? L : 1];
    }
  }
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));

  setCaption(ProductName, shell::windowTitle(32));
  setCaption(Label2, shell::windowTitle(33));
  setCaption(Label3, shell::windowTitle(38));
  setCaption(Version, QStringLiteral("Version 1.0  (2026)"));

  // The button sits 2.5 widths in from the right: a 25 px button gives nearbyint(62.5) = 62 under
  // the default round-half-to-even mode, so x = 420 - 62 = 358.
  SpeedButton1->move(Panel1->width() - static_cast<int>(std::nearbyint(2.5 * SpeedButton1->width())),
                     SpeedButton1->y());

  for (QLabel* l : {Version, ProductName, Label2, Label3}) centreIn(l, Panel1->width());
  // Label3 is pinned 10 px above the bottom of the 118 px panel, after the centring loop has set
  // its x.
  Label3->move(Label3->x(), Panel1->height() - Label3->height() - 10);

  setCaption(Label1, controlText(95));
  setCaption(Label5, controlText(94));
  setCaption(Label4, controlText(96));
  // The link starts without underline; only the filter turns it on.
  setLinkStyle(false);
  centreIn(Label1, Panel2->width());
  centreIn(Label4, Panel2->width());
}

void Tinfo::setLinkStyle(bool underlined) {
  QFont f = Label1->font();
  f.setBold(true);
  f.setUnderline(underlined);
  Label1->setFont(f);
}

// done() ends the dialog first; the return value of openLink is ignored, so the main window is
// minimised even if no page opened.
void Tinfo::Label1Click() {
  done(QDialog::Accepted);
  platform::openLink(TAstrolume::otherWorkPage());
  if (mainWindow_) mainWindow_->showMinimized();
}

void Tinfo::mousePressEvent(QMouseEvent* e) {
  platform::beep(1);
  QDialog::mousePressEvent(e);
}

void Tinfo::mouseMoveEvent(QMouseEvent* e) {
  setLinkStyle(false);
  QDialog::mouseMoveEvent(e);
}

bool Tinfo::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label1) {
    // Both entry and movement underline, because mouseMoveEvent on the form clears it again.
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) setLinkStyle(true);
    // The press stays with the link (it must not reach the panel's beep).
    if (e->type() == QEvent::MouseButtonPress) return true;
    // The link acts on release; a press alone is swallowed above.
    if (e->type() == QEvent::MouseButtonRelease) {
      Label1Click();
      return true;
    }
    return false;
  }
  // Returning QDialog::eventFilter lets these presses carry on to their normal handling after the
  // beep.
  if (e->type() == QEvent::MouseButtonPress &&
      (watched == Panel1 || watched == Panel2 || watched == Memo1->viewport()))
    platform::beep(1);
  return QDialog::eventFilter(watched, e);
}

}  // namespace shell
