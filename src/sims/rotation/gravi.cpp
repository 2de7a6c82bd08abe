#include "sims/rotation/gravi.h"

#include "shell/globals.h"
#include "shell/messages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using frame::Extended;
using frame::Pi;
using frame::Round;

namespace colors = canvas::colors;

// ---------------------------------------------------------------- the model

namespace gravi {

canvas::Point pointAt(int W, int H, Extended k, Extended phiDegrees) {
  const Extended r = k * H;
  const Extended phi = phiDegrees * Pi / 180;
  return {W / 2 + Round(r * std::cos(phi)), 6 * H - Round(r * std::sin(phi))};
}

int bodyY(int H, int h, float theta) {
  const Extended u = (Extended(2 * h + 89) - theta) / (3 * h);
  const Extended r = topRadius(h) * H - 0.25L * h * H * u * u;
  return 6 * H - Round(r * std::sin(Extended(theta) * Pi / 180));
}

bool landed(int h, float theta) { return Extended(89 - h) - 0.05L >= theta; }

}  // namespace gravi

// ----------------------------------------------------------------- creation

namespace {

// The trail button's glyphs: a curved row of dots falling from a short
// tower (up), greyed (disabled), and with the dots lit (clicked, down).
QPixmap trailGlyph(QColor tower, QColor dots) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(tower, 2));
  p.drawLine(3, 15, 3, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(dots);
  const QPoint dotsAt[] = {{5, 2}, {8, 3}, {10, 5}, {12, 8}, {13, 11}};
  for (const QPoint& d : dotsAt) p.drawRect(QRect(d, QSize(2, 2)));
  return pm;
}

std::vector<QPixmap> traietGlyphs() {
  const QColor navy(0, 0, 128), grey(128, 128, 128), gold(224, 160, 0);
  return {trailGlyph(navy, navy), trailGlyph(grey, grey), trailGlyph(navy, gold),
          trailGlyph(navy, gold)};
}

}  // namespace

Tcaduta::Tcaduta() : frame::SimWindow(9) {
  setFormColor(colors::black);

  auto* tb1 = addToolBar("ToolBar1");
  pausa = tb1->addButton("pausa", 0, frame::ToolButton::Style::Check);
  cadenza = tb1->addTrackBar("cadenza", 5, 195);
  cadenza->setPosition(90);  // the form's value: no handler yet
  cadenza->onChange = [this] { cadenzaChange(); };

  auto* tb2 = addToolBar("ToolBar2");
  Edit1 = tb2->addEdit("Edit1", 22);
  Edit1->setReadOnly(true);
  Edit1->setColors(colors::black, colors::white, true);
  Edit1->setText(QStringLiteral("1"));
  altez = tb2->addUpDown("altez", 1, 3, 1, Edit1);
  altez->wrap = false;
  altez->onClick = [this](frame::UpDown::Button) { altezClick(); };
  traiet = tb2->addSpeedButton("traiet", 6, true, traietGlyphs());
  traiet->onClick = [this] { traietClick(); };
  via = tb2->addButton("via", 6);
  via->onClick = [this] { viaClick(); };
  disegna = tb2->addButton("disegna", 1);
  disegna->onClick = [this] { disegnaClick(); };

  auto* tb3 = addToolBar("ToolBar3");
  guida = tb3->addButton("guida", 2);
  guida->onClick = [this] { guidaClick(); };

  // A black strip of 20 pixels under the tool bars.
  Panel1 = new frame::Panel("Panel1", frame::Panel::Bevel::None, this);
  Panel1->setColor(colors::black);
  sotto();

  tempo = addTimer("tempo", 90, false, [this] { tempoTimer(); });
}

void Tcaduta::FormCreate() {
  frame::SimWindow::FormCreate();
  W_ = clientWidth();
  H_ = clientHeight();
  tempo->setInterval(90);
  sotto()->resize(W_, shell::panelHeight);
  relayout();
  setHint(pausa, shell::controlText(0));
  setHint(cadenza, shell::controlText(1));
  setHint(via, shell::controlText(2));
  setHint(disegna, shell::controlText(3));
  setHint(guida, shell::controlText(4));
  setHint(traiet, shell::controlText(6));
  setHint(Edit1, shell::controlText(27));
  setHint(altez, shell::controlText(27));

  workPicture_ = canvas::newPicture(W_, H_, colors::white, colors::black);
  backgroundPicture_ = canvas::newPicture(W_, H_, colors::yellow, colors::yellow);

  // The first scene is drawn with the height the up-down starts at.
  towerHeight_ = 1;
  rotationAngle_ = gravi::startAngle(towerHeight_);
  tickCount_ = 0;
  trailOn_ = traiet->Down();
  trailLatched_ = false;
  placeSpacer();
}

// Activation only applies the hint switch: the height is the one the drawn
// scene was made with, and the trail switch follows the traiet button, so a
// fall started after the window was reactivated matches what is on screen.
void Tcaduta::FormActivate() { frame::SimWindow::FormActivate(); }

void Tcaduta::resizeEvent(QResizeEvent* e) {
  frame::SimWindow::resizeEvent(e);
  placeSpacer();
}

void Tcaduta::showEvent(QShowEvent* e) {
  frame::SimWindow::showEvent(e);
  placeSpacer();
}

void Tcaduta::placeSpacer() {
  if (!Panel1) return;
  const int top = barrasotto()->isHidden() ? 0 : barrasotto()->geometry().bottom() + 1;
  Panel1->setGeometry(0, top, width(), 20);
  Panel1->raise();
}

// ------------------------------------------------------------------- scene

namespace {

// The box round what a tick draws over the background: the tower from its
// foot to its top (pen width 2), the top marker and the body (6 x 6 boxes
// 2..8 pixels right of the top), with a margin for the thick pen.
canvas::Rect partsBox(canvas::Point foot, canvas::Point top, int yB) {
  return {std::min(foot.x, top.x) - 3, std::min({foot.y, top.y, yB}) - 5,
          std::max(foot.x, top.x) + 10, std::max({foot.y, top.y, yB}) + 5};
}

canvas::Rect unite(const canvas::Rect& a, const canvas::Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

void Tcaduta::FormPaint() {
  frame::SimWindow::FormPaint();
  if (!workPicture_) return;
  const int W = W_, H = H_;
  const int h = towerHeight_;
  canvas::Canvas& c = workPicture_->canvas();

  c.pen = {colors::black, 1, canvas::PenStyle::Solid};
  c.brush.color = colors::black;
  c.Rectangle(0, 0, W, H);

  // Meridian grid.
  c.pen.color = colors::grey;
  for (int i = 1; i <= 20; ++i) {
    c.MoveTo(i * (W / 20), 0);
    c.LineTo(i * (W / 20), (17 * H) / 20);
  }

  // The ground: 22 chords from 78 to 100 degrees.
  canvas::Point p = gravi::pointAt(W, H, gravi::arcRadius, 78);
  c.MoveTo(p.x, p.y);
  for (int a = 79; a <= 100; ++a) {
    p = gravi::pointAt(W, H, gravi::arcRadius, a);
    c.LineTo(p.x, p.y);
  }

  // The plumb mark under the tower's foot at the start.
  const canvas::Point foot = gravi::pointAt(W, H, gravi::groundRadius, 2 * h + 89);
  c.MoveTo(foot.x, foot.y);
  c.pen.color = colors::white;
  c.LineTo(foot.x, foot.y + 20);

  backgroundPicture_->canvas().Draw(0, 0, *workPicture_);

  // The tower.
  c.pen.width = 2;
  const canvas::Point top = gravi::pointAt(W, H, gravi::topRadius(h), 2 * h + 89);
  c.MoveTo(foot.x, foot.y);
  c.LineTo(top.x, top.y);
  partsBox_ = partsBox(foot, top, top.y);

  canvas().Draw(0, 0, *workPicture_);
  tickCount_ = 0;
  rotationAngle_ = gravi::startAngle(h);
}

// -------------------------------------------------------------------- tick


// Each tick shows the background with the trail dots, the tower, the top
// marker and the body. Only the box round the previous and the new moving
// parts changes from one tick to the next, so only that box is restored from
// the background and copied to the window; everywhere else the work picture
// and the window already hold the background.
void Tcaduta::tempoTimer() {
  if (!workPicture_) return;
  if (pausa->Down()) {
    canvas().Draw(0, 0, *workPicture_);
    return;
  }
  const int h = towerHeight_;
  if (gravi::landed(h, rotationAngle_)) {
    land();
    return;
  }
  canvas::Canvas& c = workPicture_->canvas();
  c.pen = {colors::yellow, 1, canvas::PenStyle::Solid};
  c.brush.color = colors::yellow;

  const canvas::Point foot = gravi::pointAt(W_, H_, gravi::groundRadius, rotationAngle_);
  c.MoveTo(foot.x, foot.y);
  const canvas::Point top = gravi::pointAt(W_, H_, gravi::topRadius(h), rotationAngle_);
  const int yB = gravi::bodyY(H_, h, rotationAngle_);

  // The trail: a pair of dots every 8th, 4th or 2nd tick for h = 1, 2, 3.
  if (trailLatched_ && tickCount_ % (8 / h) == 0) {
    canvas::Canvas& b = backgroundPicture_->canvas();
    b.Ellipse(top.x + 2, top.y - 3, top.x + 8, top.y + 3);
    b.Ellipse(top.x + 2, yB - 3, top.x + 8, yB + 3);
  }
  const canvas::Rect box = partsBox(foot, top, yB);
  const canvas::Rect dirty = unite(partsBox_, box);
  c.CopyRect(dirty, backgroundPicture_->canvas(), dirty);
  c.Ellipse(top.x + 2, top.y - 3, top.x + 8, top.y + 3);  // the top marker
  c.Ellipse(top.x + 2, yB - 3, top.x + 8, yB + 3);        // the body
  c.pen.width = 2;
  c.pen.color = colors::white;
  c.LineTo(top.x, top.y);  // the tower, from its foot
  partsBox_ = box;

  ++tickCount_;
  rotationAngle_ = static_cast<float>(rotationAngle_ - 0.03L * h);
  canvas().CopyRect(dirty, c, dirty);
}

// The body is on the ground: mark where it landed, under its last position.
void Tcaduta::land() {
  const int h = towerHeight_;
  rotationAngle_ = static_cast<float>(rotationAngle_ + 0.03L * h);
  canvas::Canvas& c = workPicture_->canvas();
  c.pen.width = 1;
  const canvas::Point top = gravi::pointAt(W_, H_, gravi::topRadius(h), rotationAngle_);
  const int yB = gravi::bodyY(H_, h, rotationAngle_);
  c.pen.color = colors::white;
  c.MoveTo(top.x + 5, yB + 20);
  c.LineTo(top.x + 5, yB);
  traiet->setEnabled(true);
  tempo->setEnabled(false);
  disegna->setEnabled(true);
  canvas().Draw(0, 0, *workPicture_);
}

// ---------------------------------------------------------------- handlers

void Tcaduta::cadenzaChange() { tempo->setInterval(200 - cadenza->Position()); }

void Tcaduta::altezClick() { disegna->setEnabled(true); }

void Tcaduta::traietClick() { trailOn_ = traiet->Down(); }

void Tcaduta::viaClick() {
  trailLatched_ = trailOn_;
  tempo->setEnabled(true);
  via->setEnabled(false);
}

void Tcaduta::disegnaClick() {
  via->setEnabled(true);
  towerHeight_ = static_cast<std::uint8_t>(altez->Position());
  disegna->setEnabled(false);
  tempo->setEnabled(false);
  Invalidate();
}

void Tcaduta::guidaClick() { showHelpTopic(); }

void Tcaduta::FormClose() {
  workPicture_.reset();
  backgroundPicture_.reset();
  frame::SimWindow::FormClose();
}

namespace frame {
SimWindow* createTcaduta();
}
frame::SimWindow* frame::createTcaduta() { return new Tcaduta; }
