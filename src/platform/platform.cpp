/*
 * Puts the platform services the windows use behind replaceable hooks and overrides: help, links,
 * beeps, pointer moves, screen size, locale id, cursors, an image list and font names. Help, links
 * and beeps each call their installed hook when one is set and otherwise fall back to Qt. Help
 * falls back to a single text browser that loads pages from the :/help resources of one language
 * folder. The image list is painted once with QPainter, on first use, as 38 pixmaps of 16x16, and
 * appendImage can extend it. Screen size and locale id have overrides that win whenever they are
 * positive.
 */
#include "platform/platform.h"

#include "shell/globals.h"

#include <QApplication>
#include <QBitmap>
#include <QColor>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <cmath>
#include <vector>

namespace platform {

namespace {

// ---------------------------------------------------------------- hooks --

std::function<void(int)>& helpHook() {
  // Each hook is a function-local static, created on first use; an empty function means no hook is
  // installed.
  static std::function<void(int)> h;
  return h;
}
std::function<bool(const QString&)>& linkHook() {
  static std::function<bool(const QString&)> h;
  return h;
}
std::function<void(int)>& beepHook() {
  static std::function<void(int)> h;
  return h;
}
QString& helpFileName() {
  // Used only for the help viewer's title, after dropping a trailing .hlp.
  static QString name = QStringLiteral("Astrolume.hlp");
  return name;
}

// Zero means no override: screenWidth, screenHeight and systemLocaleId consult these only when
// they are positive.
int overrideW = 0;
int overrideH = 0;
int localeOverride = 0;
// Stored by movePointer even where the real cursor is not moved, so lastPointerMove can report it.
QPoint lastPointer;

// ----------------------------------------------------------- help viewer --

const char* missingTopicLine(const QString& folder) {
  // Any folder other than it or fr gets the English text, and viewerCaption follows the same rule.
  if (folder == QLatin1String("it")) return "Questo argomento non è ancora stato scritto.";
  if (folder == QLatin1String("fr")) return "Ce sujet n'est pas encore écrit.";
  return "This topic is not written yet.";
}

const char* viewerCaption(const QString& folder) {
  if (folder == QLatin1String("it")) return "Guida";
  if (folder == QLatin1String("fr")) return "Aide";
  return "Help";
}

QString readResource(const QString& path) {
  QFile f(path);
  // A missing or unreadable resource yields an empty string, which helpPageHtml treats as an
  // absent page.
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

class HelpViewer : public QTextBrowser {
 public:
  HelpViewer() {
    setObjectName(QStringLiteral("helpViewer"));
    // A top-level window of its own, not a child of any simulation window.
    setWindowFlag(Qt::Window);
    // Hidden rather than deleted when closed, so the one viewer is shown again on the next
    // request.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // An open help window never keeps the program alive after its main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setOpenExternalLinks(true);
    resize(640, 560);
  }
  void showPage(int context, const QString& folder) {
    const QString base = QStringLiteral(":/help/%1/").arg(folder);
    // Relative links and images in a page resolve against its language folder.
    setSearchPaths({base});
    const QString html = helpPageHtml(context, folder);
    setHtml(html);
    QString title = helpFileName();
    // For example, Astrolume.hlp in the en folder gives the title "Astrolume - Help".
    if (title.endsWith(QLatin1String(".hlp"))) title.chop(4);
    setWindowTitle(QStringLiteral("%1 - %2").arg(title, QString::fromUtf8(viewerCaption(folder))));
    show();
    // raise and activateWindow bring an already open viewer to the front.
    raise();
    activateWindow();
  }

 protected:
  // Links between pages are plain file names ("114.html") in the same folder.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override {
    const QString file = name.fileName();
    bool ok = false;
    // The text before the first dot is the context, so "114.html" gives 114. A non-numeric name
    // leaves ok false, which loads the contents page with context -1.
    const int context = file.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    // Only .html links without a scheme are resolved here; everything else goes to QTextBrowser's
    // own handling.
    if (name.scheme().isEmpty() && file.endsWith(QLatin1String(".html"))) {
      // Recovers the folder from the search path: for ":/help/en/" the second-to-last '/' section
      // is "en".
      const QString folder = searchPaths().value(0).section(QLatin1Char('/'), -2, -2);
      setHtml(helpPageHtml(ok ? context : -1, folder));
      return;
    }
    QTextBrowser::doSetSource(name, type);
  }
};

HelpViewer* viewer() {
  static QPointer<HelpViewer> v;
  // Built again only if the viewer was destroyed; otherwise every request reuses it.
  if (!v) v = new HelpViewer;
  return v;
}

// ------------------------------------------------------------ the images --

void arrowHead(QPainter& p, QPointF tip, double angleDeg, double size, const QColor& c) {
  // The angle is counter-clockwise from +x in screen terms, so y uses +sin because y grows
  // downward. Angle 90 puts the base below the tip and the head points up.
  const double a = angleDeg * M_PI / 180.0;
  QPointF back(tip.x() - size * std::cos(a), tip.y() + size * std::sin(a));
  // n is perpendicular to the arrow with length 0.55*size, giving a base 1.1*size wide. For
  // example, size 4 at angle 0 puts the base 4 px left of the tip, with corners 2.2 px above and
  // below it.
  QPointF n(-std::sin(a) * size * 0.55, -std::cos(a) * size * 0.55);
  QPolygonF tri{tip, back + n, back - n};
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(tri);
}

// Paints image i into a 16x16 box, where coordinates ending in .5 centre 1-pixel pens on whole
// pixels. Any index without its own case gets the star.
void drawImage(QPainter& p, int i) {
  const QColor ink(20, 20, 20);
  const QColor blue(0, 0, 200);
  const QColor darkBlue(0, 0, 128);
  p.setRenderHint(QPainter::Antialiasing, true);
  switch (i) {
    case 0:  // pause: two bars
      p.fillRect(QRectF(4, 3, 3, 10), darkBlue);
      p.fillRect(QRectF(9, 3, 3, 10), darkBlue);
      break;
    case 1: {  // new: a sheet with a folded corner
      QPolygonF sheet{{3, 1.5}, {10, 1.5}, {13.5, 5}, {13.5, 14.5}, {3, 14.5}};
      p.setPen(QPen(ink, 1));
      p.setBrush(Qt::white);
      p.drawPolygon(sheet);
      p.setBrush(QColor(200, 200, 200));
      p.drawPolygon(QPolygonF{{10, 1.5}, {10, 5}, {13.5, 5}});
      p.setPen(QPen(QColor(255, 200, 0), 1.5));
      p.drawLine(QPointF(5, 8), QPointF(9, 8));
      p.drawLine(QPointF(7, 6), QPointF(7, 10));
      break;
    }
    case 2:  // help: a question mark in a yellow disc
    // Cases 2 and 13 share the question mark; only the backing, the text colour and a one-pixel
    // shift for the book differ.
    case 13: {  // help book
      if (i == 13) {
        p.setPen(QPen(darkBlue, 1));
        p.setBrush(QColor(40, 90, 200));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 2.5, 1.5, 11));
        p.setPen(QPen(Qt::yellow));
      } else {
        p.setPen(QPen(QColor(120, 100, 0), 1));
        p.setBrush(QColor(255, 230, 60));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(blue));
      }
      QFont f(formFontFamily());
      f.setPixelSize(12);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(i == 13 ? 1 : 0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case 3:  // stop
      p.setPen(QPen(QColor(120, 0, 0), 1));
      p.setBrush(QColor(220, 30, 30));
      p.drawRect(QRectF(3.5, 3.5, 9, 9));
      break;
    case 4: {  // step: a small triangle and a bar
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 140, 0));
      p.drawPolygon(QPolygonF{{3, 3}, {10, 8}, {3, 13}});
      p.fillRect(QRectF(11, 3, 2.5, 10), QColor(0, 100, 0));
      break;
    }
    case 5: {  // trail: a dotted curve ending in a ball
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(90, 90, 90));
      // Five dots on a parabola, rising toward the ball: k=4 lands at (11.3, 5.8) and the ball
      // sits at (13, 4).
      for (int k = 0; k < 5; ++k) p.drawEllipse(QPointF(2.5 + k * 2.2, 13 - k * k * 0.45), 0.9, 0.9);
      p.setBrush(QColor(220, 40, 40));
      p.drawEllipse(QPointF(13, 4), 2.5, 2.5);
      break;
    }
    case 6: {  // start: a green triangle
      QPolygonF tri{{4, 2}, {13.5, 8}, {4, 14}};
      p.setPen(QPen(QColor(0, 90, 0), 1));
      p.setBrush(QColor(30, 180, 30));
      p.drawPolygon(tri);
      break;
    }
    case 7: {  // view: an eye
      QPainterPath eye;
      eye.moveTo(1, 8);
      eye.quadTo(8, 1, 15, 8);
      eye.quadTo(8, 15, 1, 8);
      p.setPen(QPen(ink, 1));
      p.setBrush(Qt::white);
      p.drawPath(eye);
      p.setBrush(QColor(40, 120, 200));
      p.drawEllipse(QPointF(8, 8), 3, 3);
      p.setBrush(Qt::black);
      p.drawEllipse(QPointF(8, 8), 1.2, 1.2);
      break;
    }
    case 8: {  // vectors: two arrows from one point
      p.setPen(QPen(QColor(200, 0, 0), 1.5));
      p.drawLine(QPointF(3, 13), QPointF(12, 13));
      arrowHead(p, {15, 13}, 0, 4, QColor(200, 0, 0));
      p.setPen(QPen(blue, 1.5));
      p.drawLine(QPointF(3, 13), QPointF(3, 4));
      arrowHead(p, {3, 1}, 90, 4, blue);
      break;
    }
    case 9: {  // clear: an eraser
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(240, 120, 140));
      p.drawPolygon(QPolygonF{{2, 10}, {9, 3}, {14, 8}, {7, 15}});
      p.setBrush(QColor(80, 120, 220));
      p.drawPolygon(QPolygonF{{2, 10}, {5, 7}, {10, 12}, {7, 15}});
      break;
    }
    case 10: {  // enter key
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(230, 230, 230));
      p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
      p.setPen(QPen(ink, 1.5));
      p.drawLine(QPointF(11.5, 5), QPointF(11.5, 9.5));
      p.drawLine(QPointF(11.5, 9.5), QPointF(6, 9.5));
      arrowHead(p, {3.5, 9.5}, 180, 3.5, ink);
      break;
    }
    case 11: {  // zoom: a magnifier
      p.setPen(QPen(QColor(90, 60, 20), 2.5));
      p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
      p.setPen(QPen(ink, 1.2));
      p.setBrush(QColor(200, 230, 255));
      p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
      break;
    }
    case 12: {  // sound: a loudspeaker with waves
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(90, 90, 90));
      p.drawPolygon(QPolygonF{{1.5, 6}, {4.5, 6}, {8.5, 2.5}, {8.5, 13.5}, {4.5, 10}, {1.5, 10}});
      p.setBrush(Qt::NoBrush);
      // Qt arc angles are in sixteenths of a degree, so a start of -50 with a span of 100 gives an
      // arc centred on the right-hand side.
      p.drawArc(QRectF(6, 5, 6, 6), -50 * 16, 100 * 16);
      p.drawArc(QRectF(5, 2.5, 10, 11), -50 * 16, 100 * 16);
      break;
    }
    case 14:
    case 15: {  // previous / next window: two frames and an arrow
      p.setPen(QPen(darkBlue, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 1.5, 9, 7));
      p.drawRect(QRectF(5.5, 5.5, 9, 7));
      // The top two pixels of each frame are filled as a title strip.
      p.fillRect(QRectF(1.5, 1.5, 9, 2), darkBlue);
      p.fillRect(QRectF(5.5, 5.5, 9, 2), darkBlue);
      const QColor g(0, 150, 0);
      p.setPen(QPen(g, 1.6));
      if (i == 14) {
        p.drawLine(QPointF(13, 14.5), QPointF(6, 14.5));
        arrowHead(p, {2, 14.5}, 180, 4.5, g);
      } else {
        p.drawLine(QPointF(3, 14.5), QPointF(10, 14.5));
        arrowHead(p, {14.5, 14.5}, 0, 4.5, g);
      }
      break;
    }
    case 16:
    case 17: {  // plus / minus
      p.setPen(Qt::NoPen);
      p.setBrush(i == 16 ? QColor(0, 140, 0) : QColor(200, 0, 0));
      p.drawRect(QRectF(2, 6.5, 12, 3));
      // Minus keeps only the horizontal bar; plus adds the vertical one across it.
      if (i == 16) p.drawRect(QRectF(6.5, 2, 3, 12));
      break;
    }
    case 18:
    case 19: {  // clockwise / counter-clockwise
      p.setPen(QPen(darkBlue, 1.6));
      p.setBrush(Qt::NoBrush);
      // The arcs mirror each other: a 120° start with +270° against a 60° start with -270°. This
      // leaves the gap upper right for case 18 and upper left for case 19, where each head is
      // drawn.
      p.drawArc(QRectF(2.5, 2.5, 11, 11), (i == 18 ? 120 : 60) * 16, (i == 18 ? 270 : -270) * 16);
      if (i == 18)
        arrowHead(p, {13.5, 6.5}, -70, 4.5, darkBlue);
      else
        arrowHead(p, {2.5, 6.5}, -110, 4.5, darkBlue);
      break;
    }
    case 20: {  // graph page
      p.setPen(QPen(ink, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setPen(QPen(QColor(180, 180, 180), 1));
      // Grid lines at x 4.5, 7.5, 10.5 and 13.5, for k 4, 7, 10 and 13.
      for (int k = 4; k < 14; k += 3) p.drawLine(QPointF(k + 0.5, 2), QPointF(k + 0.5, 14));
      p.setPen(QPen(QColor(200, 0, 0), 1.3));
      QPainterPath wave;
      wave.moveTo(2, 8);
      // One full sine period over x 2 to 14, amplitude 4.5 about y 8; it is subtracted because y
      // grows downward.
      for (double x = 2; x <= 14; x += 0.5) wave.lineTo(x, 8 - 4.5 * std::sin((x - 2) / 12 * 2 * M_PI));
      p.drawPath(wave);
      break;
    }
    case 21: {  // seismograph trace
      p.setPen(QPen(ink, 1));
      p.drawLine(QPointF(0.5, 14.5), QPointF(15.5, 14.5));
      p.setPen(QPen(QColor(200, 0, 0), 1.2));
      // A flat start and end with a burst of uneven swings between x 3 and 13.
      QPolygonF trace{{0.5, 8}, {3, 8}, {4, 5}, {5, 11}, {6, 2}, {7.5, 14}, {9, 4}, {10, 11}, {11, 6.5}, {12, 9}, {13, 8}, {15.5, 8}};
      p.drawPolyline(trace);
      break;
    }
    case 22: {  // pendulum
      p.setPen(QPen(ink, 1));
      p.drawLine(QPointF(3, 1.5), QPointF(13, 1.5));
      p.drawLine(QPointF(8, 1.5), QPointF(11.5, 11));
      p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      // The dotted swing arc spans -120 to -60 degrees of an ellipse centred at (8, 2.5), just
      // below the pivot line at y 1.5.
      p.drawArc(QRectF(-1, -7.5, 18, 20), -120 * 16, 60 * 16);
      p.setPen(QPen(QColor(120, 60, 0), 1));
      p.setBrush(QColor(230, 160, 40));
      p.drawEllipse(QPointF(11.8, 12), 2.6, 2.6);
      break;
    }
    case 23: {  // moon phase: a gibbous moon
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 40, 70));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      QPainterPath lit;
      lit.moveTo(8, 1.5);
      // Lit area: the right half of the disc from top to bottom, then back up the left half of a
      // narrower ellipse (x 4.5 to 11.5), so the light reaches past the centre line.
      lit.arcTo(QRectF(1.5, 1.5, 13, 13), 90, -180);
      lit.arcTo(QRectF(4.5, 1.5, 7, 13), 270, -180);
      p.setBrush(QColor(250, 240, 170));
      p.drawPath(lit);
      break;
    }
    case 24: {  // orbit: a planet and a satellite
      p.setPen(QPen(QColor(90, 90, 90), 1));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(1, 3.5, 14, 9));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 110, 220));
      p.drawEllipse(QPointF(8, 8), 3, 3);
      p.setBrush(QColor(220, 40, 40));
      p.drawEllipse(QPointF(13.5, 5.7), 1.8, 1.8);
      break;
    }
    case 25: {  // centrifugal: a disc with an outward arrow
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(200, 220, 255));
      p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
      p.setBrush(ink);
      p.drawEllipse(QPointF(6.5, 6.5), 1, 1);
      p.setPen(QPen(QColor(200, 0, 0), 1.6));
      p.drawLine(QPointF(6.5, 6.5), QPointF(12, 12));
      // Head at the lower right, pointing along the line: angle -45 means down and to the right on
      // screen.
      arrowHead(p, {15, 15}, -45, 4.5, QColor(200, 0, 0));
      break;
    }
    case 26: {  // waves: a source and wave fronts
      p.setBrush(Qt::NoBrush);
      for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(k % 2 ? QColor(0, 170, 170) : blue, 1.2));
        const double r = 4 + k * 4;
        // Three fronts of radius 4, 8 and 12 around the source at (2, 8). Each is a 120-degree arc
        // opening rightward, with the odd k drawn in cyan.
        p.drawArc(QRectF(2 - r, 8 - r, 2 * r, 2 * r), -60 * 16, 120 * 16);
      }
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 0, 0));
      p.drawEllipse(QPointF(2, 8), 1.8, 1.8);
      break;
    }
    case 27: {  // spinning top
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(220, 60, 40));
      p.drawPolygon(QPolygonF{{2.5, 6}, {13.5, 6}, {8, 15}});
      p.setBrush(QColor(250, 200, 60));
      p.drawEllipse(QRectF(2.5, 4, 11, 4));
      p.drawLine(QPointF(8, 0.5), QPointF(8, 5));
      break;
    }
    case 28: {  // deflected arrows
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(blue, 1.5));
      QPainterPath a;
      a.moveTo(2, 14);
      a.quadTo(4, 5, 11, 3.5);
      p.drawPath(a);
      // Both curved shafts stop short of their heads, which are placed and turned to continue each
      // curve.
      arrowHead(p, {14.5, 3}, 5, 4.5, blue);
      p.setPen(QPen(QColor(200, 0, 0), 1.5));
      QPainterPath b;
      b.moveTo(14, 14);
      b.quadTo(8, 13, 5.5, 8);
      p.drawPath(b);
      arrowHead(p, {4.5, 5}, 105, 4.5, QColor(200, 0, 0));
      break;
    }
    case 29: {  // precession: a tilted axis tracing a cone
      p.setPen(QPen(QColor(110, 110, 110), 1));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(3, 1, 10, 4));
      p.setPen(QPen(ink, 1.2));
      p.drawLine(QPointF(8, 15), QPointF(12, 2));
      p.setPen(QPen(QColor(30, 80, 200), 1));
      p.setBrush(QColor(80, 150, 240));
      p.drawEllipse(QPointF(9.3, 10.5), 3.2, 3.2);
      break;
    }
    case 30: {  // ellipse with the Sun at a focus
      p.setPen(QPen(darkBlue, 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(0.8, 3.5, 14.4, 9));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 190, 0));
      p.drawEllipse(QPointF(4.5, 8), 2, 2);
      p.setBrush(QColor(40, 110, 220));
      p.drawEllipse(QPointF(15, 8), 1.4, 1.4);
      break;
    }
    case 31: {  // weight
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(90, 90, 100));
      p.drawPolygon(QPolygonF{{4.5, 5}, {11.5, 5}, {14.5, 15}, {1.5, 15}});
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(5.5, 1, 5, 5));
      p.setPen(Qt::white);
      QFont f(formFontFamily());
      f.setPixelSize(6);
      f.setBold(true);
      p.setFont(f);
      // Six-pixel bold white text drawn over the weight's body.
      p.drawText(QRectF(0, 6, 16, 9), Qt::AlignCenter, QStringLiteral("kg"));
      break;
    }
    case 32: {  // equal areas: a swept sector of an orbit
      p.setPen(QPen(darkBlue, 1));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(0.8, 3.5, 14.4, 9));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 200, 60, 200));
      // The swept sector joins the Sun at (4.5, 8) to two points on the right of the orbit.
      p.drawPolygon(QPolygonF{{4.5, 8}, {15.2, 8}, {13.6, 11}});
      p.setBrush(QColor(255, 190, 0));
      p.drawEllipse(QPointF(4.5, 8), 1.8, 1.8);
      break;
    }
    case 33: {  // English flag
      // Antialiasing is off for the rectangle fills, so band edges land on whole pixels, and back
      // on for the diagonals.
      p.setRenderHint(QPainter::Antialiasing, false);
      p.fillRect(QRect(0, 3, 16, 10), QColor(1, 33, 105));
      p.setRenderHint(QPainter::Antialiasing, true);
      // The clip keeps the wide diagonal strokes inside the flag's band from y 3 to 12.
      p.setClipRect(QRect(0, 3, 16, 10));
      p.setPen(QPen(Qt::white, 2.4));
      p.drawLine(QPointF(0, 3), QPointF(16, 13));
      p.drawLine(QPointF(16, 3), QPointF(0, 13));
      p.setPen(QPen(QColor(200, 16, 46), 0.9));
      p.drawLine(QPointF(0, 3), QPointF(16, 13));
      p.drawLine(QPointF(16, 3), QPointF(0, 13));
      p.setRenderHint(QPainter::Antialiasing, false);
      p.fillRect(QRect(6, 3, 4, 10), Qt::white);
      p.fillRect(QRect(0, 6, 16, 4), Qt::white);
      p.fillRect(QRect(7, 3, 2, 10), QColor(200, 16, 46));
      p.fillRect(QRect(0, 7, 16, 2), QColor(200, 16, 46));
      p.setClipping(false);
      break;
    }
    case 34:
    case 35: {  // Italian / French flags: three vertical bands
      p.setRenderHint(QPainter::Antialiasing, false);
      const QColor left = i == 34 ? QColor(0, 146, 70) : QColor(0, 35, 149);
      const QColor right = i == 34 ? QColor(206, 43, 55) : QColor(237, 41, 57);
      p.fillRect(QRect(0, 3, 5, 10), left);
      p.fillRect(QRect(5, 3, 6, 10), Qt::white);
      p.fillRect(QRect(11, 3, 5, 10), right);
      p.setPen(QColor(90, 90, 90));
      p.setBrush(Qt::NoBrush);
      // Drawn without antialiasing: a 1-pixel outline of QRect(0,3,15,9) covers x 0 to 15 and y 3
      // to 12, the same pixels as the bands.
      p.drawRect(QRect(0, 3, 15, 9));
      break;
    }
    case 36: {  // the Sun
      p.setPen(QPen(QColor(230, 140, 0), 1.2));
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        // Eight rays at 45-degree steps, from radius 5 to 7.3 around (8, 8).
        p.drawLine(QPointF(8 + 5 * std::cos(a), 8 + 5 * std::sin(a)), QPointF(8 + 7.3 * std::cos(a), 8 + 7.3 * std::sin(a)));
      }
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 210, 0));
      p.drawEllipse(QPointF(8, 8), 4, 4);
      break;
    }
    case 37: {  // a ringed planet
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(210, 170, 100));
      p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
      p.setPen(QPen(QColor(120, 90, 40), 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(0.8, 6, 14.4, 4));
      break;
    }
    default: {  // spare slots: a small star
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 200, 0));
      QPolygonF star;
      for (int k = 0; k < 10; ++k) {
        // Ten points alternate between outer radius 7 and inner radius 2.8, starting straight up,
        // giving a five-pointed star centred at (8, 8.5).
        const double r = k % 2 ? 2.8 : 7;
        const double a = -M_PI / 2 + k * M_PI / 5;
        star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
      }
      p.drawPolygon(star);
      break;
    }
  }
}

std::vector<QPixmap>& images() {
  static std::vector<QPixmap> v;
  // Built on the first call, which needs a running application for QPixmap. The 38 drawn images
  // take indexes 0 to 37, and appendImage adds after them.
  if (v.empty()) {
    for (int i = 0; i < 38; ++i) {
      QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
      // Starts fully transparent, so undrawn pixels stay see-through.
      img.fill(Qt::transparent);
      QPainter p(&img);
      drawImage(p, i);
      // The painter is ended before conversion, so all drawing is in the image when the pixmap is
      // made from it.
      p.end();
      v.push_back(QPixmap::fromImage(img));
    }
  }
  return v;
}

// The custom pointer: a right hand with the index finger raised, black
// outline, white fill, hot spot at the finger tip.
QCursor makeHandCursor() {
  // 32x32 canvas; the outline stays within x 3 to 26 and y 0.8 to 29.5.
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath hand;
  hand.moveTo(9.5, 2.5);             // finger tip (left side)
  hand.cubicTo(9.5, 0.8, 13.5, 0.8, 13.5, 2.5);
  hand.lineTo(13.5, 12);              // index finger, right side
  hand.cubicTo(13.5, 10.3, 17.5, 10.3, 17.5, 12);   // middle finger knuckle
  hand.lineTo(17.5, 13);
  hand.cubicTo(17.5, 11.3, 21.5, 11.3, 21.5, 13);   // ring finger
  hand.lineTo(21.5, 14);
  hand.cubicTo(21.5, 12.3, 25.5, 12.3, 25.5, 14);   // little finger
  hand.lineTo(25.5, 21);
  hand.cubicTo(25.5, 25, 23.5, 27.5, 22.5, 29.5);    // heel of the hand
  hand.lineTo(11.5, 29.5);
  hand.cubicTo(10, 26.5, 8, 24.5, 4.5, 19.5);        // wrist to thumb
  hand.cubicTo(3, 17.5, 4.5, 15.5, 6.5, 16.8);       // thumb tip
  hand.lineTo(9.5, 19);
  hand.closeSubpath();
  p.setPen(QPen(Qt::black, 1.3));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  p.setPen(QPen(Qt::black, 1));
  // Short strokes mark the gaps between the fingers above the palm.
  p.drawLine(QPointF(17.5, 12.5), QPointF(17.5, 17));
  p.drawLine(QPointF(21.5, 13.5), QPointF(21.5, 17.5));
  p.drawLine(QPointF(13.5, 12), QPointF(13.5, 16.5));
  p.end();
  // Hot spot (11, 1) is at the top of the index finger, between its sides at x 9.5 and 13.5 and
  // just under the curve's peak near y 1.2.
  return QCursor(QPixmap::fromImage(img), 11, 1);
}

}  // namespace

// ----------------------------------------------------------------- help --

void showHelpContext(int context) {
  // An installed hook takes the request instead of the viewer; showHelpContents passes it -1 for
  // the contents page.
  if (helpHook()) {
    helpHook()(context);
    return;
  }
  // The folder follows shell::languageIndex at the time of the call.
  viewer()->showPage(context, helpLanguageFolder(shell::languageIndex));
}

void showHelpContents() {
  if (helpHook()) {
    helpHook()(-1);
    return;
  }
  viewer()->showPage(-1, helpLanguageFolder(shell::languageIndex));
}

void setHelpHook(std::function<void(int)> hook) { helpHook() = std::move(hook); }
void setHelpFile(const QString& name) { helpFileName() = name; }
QString helpFile() { return helpFileName(); }

QString helpLanguageFolder(int languageIndex) {
  // Index 0 gives it and 2 gives fr; every other value, 1 included, gives en.
  switch (languageIndex) {
    case 0: return QStringLiteral("it");
    case 2: return QStringLiteral("fr");
    default: return QStringLiteral("en");
  }
}

QString helpPageHtml(int context, const QString& languageFolder) {
  // An empty folder means English.
  const QString folder = languageFolder.isEmpty() ? QStringLiteral("en") : languageFolder;
  const QString contents = readResource(QStringLiteral(":/help/%1/contents.html").arg(folder));
  // A negative context returns the contents page alone, which is empty if that resource is
  // missing.
  if (context < 0) return contents;
  const QString page = readResource(QStringLiteral(":/help/%1/%2.html").arg(folder).arg(context));
  if (!page.isEmpty()) return page;
  const QString note = QStringLiteral("<p style=\"color:#800000\"><b>%1</b> (%2)</p>")
                           .arg(QString::fromUtf8(missingTopicLine(folder)))
                           .arg(context);
  // A missing page gives the contents page with a red note inserted right after the opening <body>
  // tag. For example, context 999 in fr opens the body with the French line and "(999)". Without a
  // <body> tag the note is put in front.
  const int body = contents.indexOf(QLatin1String("<body"));
  const int open = body >= 0 ? contents.indexOf(QLatin1Char('>'), body) : -1;
  if (open < 0) return note + contents;
  QString html = contents;
  html.insert(open + 1, note);
  return html;
}

// ---------------------------------------------------------------- links --

bool openLink(const QString& url) {
  // A link hook replaces the desktop service entirely, and its result is returned as is.
  if (linkHook()) return linkHook()(url);
  return QDesktopServices::openUrl(QUrl(url));
}

void setLinkHook(std::function<bool(const QString&)> hook) { linkHook() = std::move(hook); }

// --------------------------------------------------------------- locale --

int localeIdFor(QLocale::Language language, QLocale::Territory territory) {
  using L = QLocale;
  struct Entry {
    QLocale::Territory territory;
    int id;
  };
  // Returns the id of the first entry whose territory matches, else the language's fallback.
  auto pick = [territory](std::initializer_list<Entry> entries, int fallback) {
    for (const Entry& e : entries)
      if (e.territory == territory) return e.id;
    return fallback;
  };
  switch (language) {
    case L::Italian:
      return pick({{L::Italy, 1040}, {L::Switzerland, 2064}}, 1040);
    case L::English:
      return pick({{L::UnitedStates, 1033}, {L::UnitedKingdom, 2057}, {L::Australia, 3081}, {L::Canada, 4105},
                   {L::NewZealand, 5129}, {L::Ireland, 6153}, {L::SouthAfrica, 7177}, {L::Jamaica, 8201},
                   {L::Belize, 10249}, {L::TrinidadAndTobago, 11273}, {L::Zimbabwe, 12297}, {L::Philippines, 13321},
                   {L::India, 16393}, {L::Malaysia, 17417}, {L::Singapore, 18441}},
                  1033);
    case L::French:
      return pick({{L::France, 1036}, {L::Belgium, 2060}, {L::Canada, 3084}, {L::Switzerland, 4108},
                   {L::Luxembourg, 5132}, {L::Monaco, 6156}},
                  1036);
    case L::Spanish:
      return pick({{L::Spain, 3082}, {L::Mexico, 2058}, {L::Guatemala, 4106}, {L::CostaRica, 5130},
                   {L::Panama, 6154}, {L::DominicanRepublic, 7178}, {L::Venezuela, 8202}, {L::Colombia, 9226},
                   {L::Peru, 10250}, {L::Argentina, 11274}, {L::Ecuador, 12298}, {L::Chile, 13322},
                   {L::Uruguay, 14346}, {L::Paraguay, 15370}, {L::Bolivia, 16394}, {L::ElSalvador, 17418},
                   {L::Honduras, 18442}, {L::Nicaragua, 19466}, {L::PuertoRico, 20490}},
                  3082);
    case L::Portuguese:
      return pick({{L::Brazil, 1046}, {L::Portugal, 2070}}, 2070);
    case L::German:
      return pick({{L::Germany, 1031}, {L::Switzerland, 2055}, {L::Austria, 3079}, {L::Luxembourg, 4103},
                   {L::Liechtenstein, 5127}},
                  1031);
    case L::Dutch: return pick({{L::Belgium, 2067}}, 1043);
    case L::Danish: return 1030;
    case L::Swedish: return pick({{L::Finland, 2077}}, 1053);
    case L::NorwegianBokmal: return 1044;
    case L::Finnish: return 1035;
    case L::Greek: return 1032;
    case L::Polish: return 1045;
    case L::Czech: return 1029;
    case L::Hungarian: return 1038;
    case L::Russian: return 1049;
    case L::Turkish: return 1055;
    case L::Japanese: return 1041;
    case L::Korean: return 1042;
    case L::Chinese: return pick({{L::Taiwan, 1028}, {L::HongKong, 3076}, {L::Singapore, 4100}}, 2052);
    case L::Arabic: return 1025;
    case L::Hebrew: return 1037;
    case L::Catalan: return 1027;
    case L::Romanian: return 1048;
    // Any language without a case gets 1024.
    default: return 1024;
  }
}

int systemLocaleId() {
  // A positive override wins over the system locale; 0 or a negative value returns to it.
  if (localeOverride > 0) return localeOverride;
  const QLocale sys = QLocale::system();
  return localeIdFor(sys.language(), sys.territory());
}

void overrideSystemLocaleId(int id) { localeOverride = id; }

// ----------------------------------------------------- beep and pointer --

void beep(int kind) {
  if (beepHook()) {
    beepHook()(kind);
    return;
  }
  // Without a hook, every kind gives the same system beep.
  QApplication::beep();
}

void setBeepHook(std::function<void(int)> hook) { beepHook() = std::move(hook); }

void movePointer(int x, int y) {
  lastPointer = QPoint(x, y);
  // On the offscreen platform the real cursor is left alone; lastPointerMove still reports the
  // requested point.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  QCursor::setPos(x, y);
}

QPoint lastPointerMove() { return lastPointer; }

// --------------------------------------------------------------- screen --

int screenWidth() {
  if (overrideW > 0) return overrideW;
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen, 1280x1024 is assumed, the same as ProbeOptions' default screen.
  return s ? s->geometry().width() : 1280;
}

int screenHeight() {
  if (overrideH > 0) return overrideH;
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 1024;
}

int screenDepth() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Depth has no override; 32 is assumed when there is no screen.
  return s ? s->depth() : 32;
}

// Passing 0 for either value clears that override.
void overrideScreen(int width, int height) {
  overrideW = width;
  overrideH = height;
}

// -------------------------------------------------------------- cursors --

QCursor handCursor() {
  // The hand is drawn once, on the first call, and copies are returned after that.
  static const QCursor c = makeHandCursor();
  return c;
}

void setBusyCursor(bool busy) {
  // Qt keeps override cursors on a stack, so each setBusyCursor(true) needs its own
  // setBusyCursor(false).
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// ----------------------------------------------------------- image list --

int imageCount() { return static_cast<int>(images().size()); }

QPixmap image(int index) {
  // Out-of-range indexes give a null pixmap, which icon() turns into an empty icon.
  if (index < 0 || index >= imageCount()) return QPixmap();
  return images()[index];
}

QIcon icon(int index) {
  const QPixmap p = image(index);
  return p.isNull() ? QIcon() : QIcon(p);
}

int appendImage(const QPixmap& pixmap) {
  // Non-null pixmaps are scaled to 16x16 ignoring aspect ratio, and a null one is stored as is.
  // The returned index is the new slot, 38 for the first addition.
  images().push_back(pixmap.isNull() ? pixmap : pixmap.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return imageCount() - 1;
}

// ---------------------------------------------------------------- fonts --

QString formFontFamily() { return QStringLiteral("DejaVu Sans"); }
// Fixed family names; the image drawing uses formFontFamily for its text.
QString arialFontFamily() { return QStringLiteral("Liberation Sans"); }

}  // namespace platform
