// The thin layer that stands in for the desktop services the program uses:
// help viewer, links, locale identifier, beep, pointer moves, cursors, screen
// facts and the shared image list.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QPoint>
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
// The help file name the program announces ("Orbivista.hlp"); the viewer
// shows it in its caption. The pages themselves are compiled in.
void setHelpFile(const QString& name);
QString helpFile();
// The HTML the viewer shows for a context (-1: the contents) in a language
// folder ("it", "en", "fr"): the topic page, or the contents page headed by a
// line saying the topic is not written yet.
QString helpPageHtml(int context, const QString& languageFolder);
// The help folder of a language index (0 it, 1 en, 2 fr, 3 the loaded
// language, which has no pages of its own: en).
QString helpLanguageFolder(int languageIndex);

// Opens a link (mailto: or a web page) through the desktop's link handler.
bool openLink(const QString& url);
// Replaces the link handler (nullptr restores the real one).
void setLinkHook(std::function<bool(const QString&)> hook);

// The system default locale as a classic numeric locale identifier
// (1040 Italian, 1033 English, ...), read from the Qt system locale.
int systemLocaleId();
// The identifier of a language and territory (1024 when it has none).
int localeIdFor(QLocale::Language language, QLocale::Territory territory);
// Makes systemLocaleId() answer id (0 restores the system's).
void overrideSystemLocaleId(int id);

// System beep of a kind (0, 1 or 2).
void beep(int kind);
// Replaces the beep (nullptr restores the real one).
void setBeepHook(std::function<void(int)> hook);

// Moves the mouse pointer to a screen point. Headless runs record the point.
void movePointer(int x, int y);
QPoint lastPointerMove();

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
