/*
 * Builds the notice dialog `Tversione`: a fixed-size, silver window with a warning picture, a
 * message line, the rejected file's bare name in bold and a default OK button. The constructor
 * creates the widgets, fills them from the message tables, then sizes the window to fit both
 * labels, centres them and places the window in the middle of the primary screen. A mouse press
 * anywhere on the dialog beeps before the normal handling.
 */
#include "shell/notice.h"

#include "platform/platform.h"
#include "shell/messages.h"
#include "shell/pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace shell {

Tversione::Tversione(const QString& languageFileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("versione"));
  QFont f(platform::formFontFamily());
  f.setPixelSize(11);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));  // silver
  setPalette(pal);
  setAutoFillBackground(true);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap::fromImage(warningPicture()));
  Image1->setGeometry(16, 18, 32, 32);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  QFont bold = f;
  bold.setBold(true);
  Label2->setFont(bold);

  BitBtn1 = new QPushButton(QStringLiteral(" "), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setIcon(okGlyph());
  BitBtn1->setDefault(true);
  // The button ends the dialog with Accepted; being the default button, Enter also triggers it.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  // FormCreate
  setWindowTitle(shell::windowTitle(0));
  Label1->setText(controlText(73));
  // Each label must be fitted to its text before the width below is computed, since that width
  // reads the labels' sizes.
  Label1->adjustSize();
  Label2->setText(QFileInfo(languageFileName).fileName());
  Label2->adjustSize();

  // The window is wide enough for both lines beside the picture; the labels
  // are centred in it.
  const int width = std::max({360, Label1->width() + 2 * 60, Label2->width() + 2 * 60});
  const int height = 128;
  setFixedSize(width, height);
  // With Label1 300 px wide the window is max(360, 420, ...) = 420 wide and Label1 sits at x =
  // (420 - 300) / 2 = 60.
  Label1->move((width - Label1->width()) / 2, 22);
  Label2->move((width - Label2->width()) / 2, 46);
  BitBtn1->setGeometry((width - 75) / 2, height - 38, 75, 25);

  // With no primary screen the window keeps its default position.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->geometry();
    move(g.x() + (g.width() - width) / 2, g.y() + (g.height() - height) / 2);
  }
}

// Every press beeps, then falls through to the usual dialog handling.
void Tversione::mousePressEvent(QMouseEvent* e) {
  platform::beep(1);
  QDialog::mousePressEvent(e);
}

}  // namespace shell
