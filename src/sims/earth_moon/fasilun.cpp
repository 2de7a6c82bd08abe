#include "sims/earth_moon/fasilun.h"

#include "frame/controls.h"
#include "frame/numeric.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fasilun {

using canvas::Point;
using canvas::Rect;
namespace colors = canvas::colors;

// ---- the model ----

namespace {

Point polar(Point c, frame::Extended d, frame::Extended a) {
  return {c.x + frame::Round(d * std::cos(a)), c.y - frame::Round(d * std::sin(a))};
}

}  // namespace

void placeEarth(float t, int w, int h, float rExact, BodyPoints& earth) {
  using frame::Extended;
  const Extended theta = (Extended(t) + 542) * frame::Pi / 400;
  const Extended psi = (Extended(t) + 542) * frame::Pi / 40;
  const Extended phi = psi * 28;
  // The orbit: radius 2h round (w div 2, -3h div 2), far above the scene.
  earth[0] = {w / 2 + frame::Round(2 * Extended(h) * std::cos(theta)),
              (-3 * h) / 2 - frame::Round(2 * Extended(h) * std::sin(theta))};
  earth[1] = polar(earth[0], rExact, phi);
  earth[4] = polar(earth[0], rExact, phi + frame::Pi / 2);
  earth[5] = polar(earth[0], rExact, phi + frame::Pi);
  earth[6] = polar(earth[0], rExact, phi + 3 * frame::Pi / 2);
  earth[2] = polar(earth[0], rExact, psi + frame::Pi);
  earth[3] = polar(earth[0], rExact, psi);
}

void placeMoon(float t, int w, Point earthCentre, BodyPoints& moon) {
  using frame::Extended;
  const Extended psi = (Extended(t) + 542) * frame::Pi / 40;
  const Extended arm = Extended(w) / 85;
  moon[0] = polar(earthCentre, Extended(w) / 14, psi + frame::Pi / 2);
  moon[1] = polar(moon[0], arm, psi + 3 * frame::Pi / 2);  // toward the Earth
  moon[4] = polar(moon[0], arm, psi + frame::Pi / 2);
  moon[5] = polar(moon[0], arm, psi + frame::Pi);
  moon[6] = polar(moon[0], arm, psi);
  moon[2] = polar(moon[0], arm, psi + frame::Pi);
  moon[3] = polar(moon[0], arm, psi);
}

// ---- the window ----

namespace {

// The four glyphs of the trail button (up, disabled, clicked, down): a dotted
// arc behind a small disc.
std::vector<QPixmap> trailGlyphs() {
  std::vector<QPixmap> glyphs;
  const QColor arcColors[4] = {QColor(0, 0, 128), QColor(128, 128, 128), QColor(200, 0, 0),
                               QColor(200, 0, 0)};
  const QColor discColors[4] = {QColor(0, 128, 128), QColor(160, 160, 160), QColor(0, 160, 160),
                                QColor(0, 160, 160)};
  for (int i = 0; i < 4; ++i) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    QPen pen(arcColors[i]);
    pen.setStyle(Qt::DotLine);
    g.setPen(pen);
    g.drawArc(1, 3, 22, 22, 90 * 16, 90 * 16);
    g.setPen(Qt::NoPen);
    g.setBrush(discColors[i]);
    g.drawEllipse(QPoint(3, 12), 3, 3);
    glyphs.push_back(p);
  }
  return glyphs;
}

// What a line edit takes round its text (2 pixels each side, and the cursor).
constexpr int editTextMargins = 6;

}  // namespace

Tfaslun::Tfaslun() : frame::SimWindow(6) {
  auto* tb = addToolBar("ToolBar1");
  paus = tb->addButton("paus", 0, frame::ToolButton::Style::Check);
  cadenza = tb->addTrackBar("cadenza");
  cadenza->setPosition(90);
  cadenza->onChange = [this] { cadenzaChange(); };
  tb->addSeparator();
  traiet = tb->addSpeedButton("traiet", 7, true, trailGlyphs());
  traiet->onClick = [this] { traietClick(); };
  fasit = tb->addButton("fasit", 3);
  fasit->onClick = [this] { fasitClick(); };
  fasit->setEnabled(false);
  partenza = tb->addButton("partenza", 6);
  partenza->onClick = [this] { partenzaClick(); };
  fine = tb->addButton("fine", 1);
  fine->onClick = [this] { fineClick(); };
  fine->setEnabled(false);
  tb->addSeparator();
  guida = tb->addButton("guida", 2);
  guida->onClick = [this] { guidaClick(); };

  for (int i = 0; i < 5; ++i) {
    auto* e = new frame::Edit(QStringLiteral("Edit%1").arg(i + 1), this);
    e->setFrame(false);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setColors(colors::black, colors::white, false);
    e->hide();
    phaseLabels[i] = e;
  }

  Label1 = new frame::Label("Label1", QString(), sotto());
  Label1->hide();
  statusText = new frame::Label("statusText", QString(), sotto());
  statusText->setAlignment(Qt::AlignCenter);

  // The control bar's pop-up menu: two checked items that do nothing here.
  barrasotto()->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const char* caption : {"&Mostra suggerimenti", "&Aspetto piatto"}) {
    auto* item = new QAction(QString::fromUtf8(caption), barrasotto());
    item->setObjectName(caption[1] == 'M' ? QStringLiteral("mostra") : QStringLiteral("piatto"));
    item->setCheckable(true);
    item->setChecked(true);
    QObject::connect(item, &QAction::toggled, item, [item] { item->setChecked(true); });
    barrasotto()->addAction(item);
  }

  tempo = addTimer("tempo", 90, true, [this] { tempoTimer(); });
}

Tfaslun::~Tfaslun() { frame::clearApplicationHintHandler(this); }

Rect Tfaslun::earthBox(Point c) const {
  const int d = earthRadius + 4;
  return {c.x - d, c.y - d, c.x + d, c.y + d};
}

Rect Tfaslun::moonBox(Point c) const {
  const int d = earthRadius / 2 + 4;
  return {c.x - d, c.y - d, c.x + d, c.y + d};
}

// The square round the Earth that holds both bodies.
Rect Tfaslun::phaseSquare(Point c) const {
  const int d = clientWidth() / 10;
  return {c.x - d, c.y - d, c.x + d, c.y + d};
}

// Black everywhere: a border fill up to a colour the picture never holds.
void Tfaslun::clearToBlack(canvas::Picture& pic) {
  pic.canvas().brush.color = colors::black;
  pic.canvas().FloodFill(0, 0, colors::teal, canvas::FillStyle::Border);
}

void Tfaslun::hidePhaseLabels() {
  for (auto* e : phaseLabels) e->hide();
}

void Tfaslun::FormCreate() {
  frame::SimWindow::FormCreate();
  const int w = clientWidth();
  const int h = clientHeight();

  earthRadius = w / 40;
  earthRadiusExact = float(w) / 40;
  tempo->setInterval(90);
  tempo->setEnabled(false);

  // Phase labels, centred on their design widths (57 and 73).
  const Point labelAt[5] = {{w / 8 - 28, h / 3},
                            {(5 * w) / 16 - 36, h / 2},
                            {w / 2 - 28, (7 * h) / 12},
                            {(17 * w) / 24 - 36, h / 2},
                            {(11 * w) / 12 - 28, h / 3}};
  for (int i = 0; i < 5; ++i) phaseLabels[i]->move(labelAt[i].x, labelAt[i].y);

  const int r = earthRadius;
  moonPicture = canvas::newPicture(r, r);
  moonBackground = canvas::newPicture(r + 8, r + 8);
  earthPicture = canvas::newPicture(2 * r, 2 * r);
  earthBackground = canvas::newPicture(2 * r + 8, 2 * r + 8);

  // The visibility lines are drawn with the window's pen.
  canvas().pen.color = colors::white;

  setHint(paus, shell::controlText(0));
  setHint(cadenza, shell::controlText(1));
  setHint(partenza, shell::controlText(2));
  setHint(fine, shell::controlText(3));
  setHint(guida, shell::controlText(4));
  setHint(traiet, shell::controlText(6));
  setHint(fasit, shell::controlText(32));
  const int names[5] = {85, 86, 87, 88, 85};
  for (int i = 0; i < 5; ++i) {
    const QString text = shell::controlText(names[i]);
    phaseLabels[i]->setText(text);
    Label1->setText(text);
    Label1->adjustSize();
    // Plus the edit's own inner margins, so the whole name shows.
    phaseLabels[i]->resize(Label1->width() + editTextMargins, phaseLabels[i]->height());
  }

  scenePicture = canvas::newPicture(w, (3 * h) / 4);
  clearToBlack(*scenePicture);

  for (auto& p : phasePictures) p = canvas::newPicture(w / 5, w / 5);

  // The Earth: aqua disc with its lower (night) half blackened.
  {
    canvas::Canvas& c = earthPicture->canvas();
    clearToBlack(*earthPicture);
    c.pen.color = colors::aqua;
    c.brush.color = colors::aqua;
    c.Ellipse(0, 0, 2 * r, 2 * r);
    c.brush.color = colors::black;
    c.Pie(0, 0, 2 * r, 2 * r, 0, r, 2 * r, r);
  }
  // The Moon: silver disc of radius r div 2, lower half dark.
  {
    canvas::Canvas& c = moonPicture->canvas();
    clearToBlack(*moonPicture);
    c.pen.color = colors::silver;
    c.brush.color = colors::silver;
    c.Ellipse(0, 0, r, r);
    c.brush.color = colors::black;
    c.Pie(0, 0, r, r, 0, r / 2, r, r / 2);
  }

  frame::setApplicationHintHandler(this, [this](const QString& hint) { hintChanged(hint); });
  phasesAvailable = false;
  runTime = 130;
}

void Tfaslun::FormActivate() {
  frame::SimWindow::FormActivate();
  // A run stopped with `fine` stays stopped; otherwise the timer runs (the
  // first tick of an idle window only settles the buttons and stops it).
  tempo->setEnabled(!stoppedByUser);
}

void Tfaslun::FormDeactivate() {
  frame::SimWindow::FormDeactivate();
  tempo->setEnabled(false);
}

void Tfaslun::FormPaint() {
  frame::SimWindow::FormPaint();
  if (scenePicture) canvas().Draw(0, clientHeight() / 4, *scenePicture);
}

void Tfaslun::FormClose() {
  frame::clearApplicationHintHandler(this);
  tempo->setEnabled(false);
  scenePicture.reset();
  earthPicture.reset();
  moonPicture.reset();
  earthBackground.reset();
  moonBackground.reset();
  for (auto& p : phasePictures) p.reset();
  frame::SimWindow::FormClose();
}

// ---- tick ----

void Tfaslun::tempoTimer() {
  if (!scenePicture) return;
  const int w = clientWidth();
  const int h = clientHeight();
  const float t = runTime;
  canvas::Canvas& scene = scenePicture->canvas();

  if (!paus->Down()) {
    if (t > runEnd) {
      fasit->setEnabled(phasesAvailable);
      traiet->setEnabled(true);
      tempo->setEnabled(false);
      partenza->setEnabled(true);
    } else {
      const int r = earthRadius;
      const int m = r / 2;
      const Rect earthBg{0, 0, 2 * r + 8, 2 * r + 8};
      const Rect moonBg{0, 0, r + 8, r + 8};

      // The Earth: restore what lay under it, trail, save, draw, radii.
      scene.CopyRect(earthBox(earthPoints[0]), earthBackground->canvas(), earthBg);
      scene.MoveTo(earthPoints[0].x, earthPoints[0].y);
      placeEarth(t, w, h, earthRadiusExact, earthPoints);
      const Point e = earthPoints[0];
      if (showOrbits) {
        scene.pen.color = colors::white;
        scene.LineTo(e.x, e.y);
      }
      earthBackground->canvas().CopyRect(earthBg, scene, earthBox(e));
      scene.Draw(e.x - r, e.y - r, *earthPicture);
      // White on the night half, navy on the day half.
      for (int k : {1, 4, 5, 6}) {
        scene.pen.color = earthPoints[k].y > e.y ? colors::white : colors::navy;
        scene.MoveTo(e.x, e.y);
        scene.LineTo(earthPoints[k].x, earthPoints[k].y);
      }

      // The Moon, likewise.
      scene.CopyRect(moonBox(moonPoints[0]), moonBackground->canvas(), moonBg);
      scene.MoveTo(moonPoints[0].x, moonPoints[0].y);
      placeMoon(t, w, e, moonPoints);
      const Point c = moonPoints[0];
      for (int i = 0; i < 5; ++i)
        if (std::fabs(t - phaseTimes[i]) < 0.1f) phaseLabels[i]->show();
      if (showOrbits) {
        scene.pen.color = colors::red;
        scene.LineTo(c.x, c.y);
      }
      moonBackground->canvas().CopyRect(moonBg, scene, moonBox(c));
      scene.Draw(c.x - m, c.y - m, *moonPicture);
      // The arm 1-4 lies on the Earth-Moon line: yellow/maroon; 5-6 white/black.
      for (int k : {1, 4}) {
        scene.pen.color = moonPoints[k].y > c.y ? colors::yellow : colors::maroon;
        scene.MoveTo(c.x, c.y);
        scene.LineTo(moonPoints[k].x, moonPoints[k].y);
      }
      for (int k : {5, 6}) {
        scene.pen.color = moonPoints[k].y > c.y ? colors::white : colors::black;
        scene.MoveTo(c.x, c.y);
        scene.LineTo(moonPoints[k].x, moonPoints[k].y);
      }

      // Keep the Earth-Moon pair at each phase moment.
      for (int i = 0; i < 5; ++i) {
        if (std::fabs(t + 2 - 20 * (i + 1)) < 0.1f) {
          phaseCentres[i] = e;
          phasePictures[i]->canvas().CopyRect({0, 0, w / 5, w / 5}, scene, phaseSquare(e));
        }
      }
      runTime = t + 0.25f;
    }
  }

  canvas().Draw(0, h / 4, *scenePicture);
  if (paus->Down() && t <= runEnd) {
    // The band in which the two bodies see each other.
    const int dy = h / 4;
    for (int k : {2, 3}) {
      canvas().MoveTo(earthPoints[k].x, earthPoints[k].y + dy);
      canvas().LineTo(moonPoints[k].x, moonPoints[k].y + dy);
    }
  }
}

// ---- handlers ----

void Tfaslun::cadenzaChange() { tempo->setInterval(200 - cadenza->Position()); }

void Tfaslun::traietClick() { showOrbits = !showOrbits; }

void Tfaslun::fasitClick() {
  canvas::Canvas& scene = scenePicture->canvas();
  const int side = clientWidth() / 5;
  scene.copyMode = canvas::CopyMode::Or;
  fasit->setEnabled(false);
  for (int i = 0; i < 5; ++i)
    scene.CopyRect(phaseSquare(phaseCentres[i]), phasePictures[i]->canvas(), {0, 0, side, side});
  scene.copyMode = canvas::CopyMode::Copy;
  tempo->setEnabled(true);
}

void Tfaslun::partenzaClick() {
  const int w = clientWidth();
  const int h = clientHeight();
  stoppedByUser = false;
  runTime = 0;
  phasesAvailable = true;
  fasit->setEnabled(false);
  hidePhaseLabels();
  for (auto& p : phasePictures) clearToBlack(*p);
  // All points of t = 0, so that a pause before the first tick draws the
  // visibility lines of the start position.
  placeEarth(0, w, h, earthRadiusExact, earthPoints);
  placeMoon(0, w, earthPoints[0], moonPoints);
  clearToBlack(*scenePicture);
  const int r = earthRadius;
  earthBackground->canvas().CopyRect({0, 0, 2 * r + 8, 2 * r + 8}, scenePicture->canvas(),
                                     earthBox(earthPoints[0]));
  moonBackground->canvas().CopyRect({0, 0, r + 8, r + 8}, scenePicture->canvas(),
                                    moonBox(moonPoints[0]));
  traiet->setEnabled(false);
  tempo->setEnabled(true);
  partenza->setEnabled(false);
  fine->setEnabled(true);
}

void Tfaslun::fineClick() {
  stoppedByUser = true;
  fine->setEnabled(false);
  partenza->setEnabled(true);
  tempo->setEnabled(false);
  traiet->setEnabled(true);
  hidePhaseLabels();
}

void Tfaslun::guidaClick() { showHelpTopic(); }

// The application's long hint goes to the status panel (not at 8 bits per
// pixel, where the panel stays empty).
void Tfaslun::hintChanged(const QString& longHint) {
  statusText->setGeometry(sotto()->contentsRect());
  statusText->setText(longHint);
  if (shell::colourDepth == 8) statusText->setText(QString());
}

}  // namespace fasilun

namespace frame {
SimWindow* createTfaslun();
}
frame::SimWindow* frame::createTfaslun() { return new fasilun::Tfaslun; }
