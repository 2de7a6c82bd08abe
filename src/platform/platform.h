// The thin layer that stands in for the desktop services the program uses:
// help viewer, links, locale identifier, beep, pointer moves, cursors, screen
// facts and the shared image list.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

// Help viewer: shows the page of a numeric context, or the contents, in the
// current language. Tests and the probe replace the viewer with a recorder.
void showHelpContext(int context);
void showHelpContents();
// Replaces the help viewer (nullptr restores the real one). The hook gets the
// context, or -1 for the contents.
void setHelpHook(std::function<void(int)> hook);

// Opens a link (mailto: or a web page) through the desktop's link handler.
bool openLink(const QString& url);

// The system default locale as a classic numeric locale identifier
// (1040 Italian, 1033 English, ...), read from the Qt system locale.
int systemLocaleId();

// System beep of a kind (0, 1 or 2).
void beep(int kind);

// Moves the mouse pointer to a screen point. Headless runs record the point.
void movePointer(int x, int y);

// Screen facts (the probe can override them).
int screenWidth();
int screenHeight();
int screenDepth();
void overrideScreen(int width, int height);

// Cursors: the custom hand pointer registered as cursor 5, and the hourglass.
QCursor handCursor();
void setBusyCursor(bool busy);

// The shared image list: 38 images of 16 x 16 (plus loaded flags).
int imageCount();
QPixmap image(int index);
QIcon icon(int index);
// Appends an image (a loaded language's flag); returns its index.
int appendImage(const QPixmap& pixmap);

// The forms' small sans-serif font and the Arial-metric font families.
QString formFontFamily();   // "DejaVu Sans"
QString arialFontFamily();  // "Liberation Sans"

}  // namespace platform
