#include "sims/celestial/centrali.h"

#include "shell/globals.h"
#include "shell/messages.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using frame::Extended;
using frame::Pi;
using frame::Round;

namespace colors = canvas::colors;

// ---------------------------------------------------------------- the model

namespace centrali {

Position positionAt(int stepIndex, int W, float semiAxisX, float semiAxisY) {
  Position p;
  const Extended theta = stepIndex * Pi / 8;
  const Extended sinT = std::sin(theta);  // the one value of sin(theta) of this step
  const Extended cosT = std::cos(theta);
  if (sinT == 0)
    p.halfSign = static_cast<std::int8_t>(-Round(cosT));
  else
    p.halfSign = static_cast<std::int8_t>(Round(sinT / std::fabs(sinT)));

  p.bodyX = static_cast<float>(cosT * semiAxisX);
  p.bodyY = static_cast<float>(sinT * semiAxisY);
  const Extended dx = Extended(W) / 15 + p.bodyX;  // from the centre of force
  p.radiusSquared = static_cast<float>(dx * dx + Extended(p.bodyY) * p.bodyY);

  Extended radial = std::atan(p.bodyY / dx);
  if (!(radial > 0)) radial += Pi;
  p.radialAngle = static_cast<float>(radial);

  if (Round(p.bodyX) == Round(semiAxisX))
    p.tangentAngle = static_cast<float>(Pi / 2);  // the right end: sin(theta) = 0
  else
    p.tangentAngle = static_cast<float>(std::atan((Extended(semiAxisY) / semiAxisX) * cosT / sinT));

  p.forceLength = static_cast<float>(forceStrength / p.radiusSquared * p.halfSign);
  const Extended split = Extended(p.radialAngle) + p.tangentAngle;
  p.normalLength = static_cast<float>(std::sin(split) * p.forceLength);
  p.tangentialLength = static_cast<float>(-std::cos(split) * p.forceLength);
  // The velocity takes its direction from the centripetal part; that part
  // never vanishes on an ellipse round an inner point, but a zero must not
  // turn into a NaN length.
  const Extended n = p.normalLength;
  const Extended speed = 0.7L * std::sqrt(std::fabs(n) * std::sqrt(Extended(p.radiusSquared)));
  p.velocityLength = static_cast<float>(n > 0 ? -speed : n < 0 ? speed : 0);
  return p;
}

}  // namespace centrali

// ----------------------------------------------------------------- creation

namespace {

// Head angles of the arrows: 110 and 70 degrees.
constexpr Extended head110 = 1.9198621771937625L;
constexpr Extended head70 = 1.2217304763960306L;

// A button glyph: an arrow of one colour on black, pointing up and right.
QPixmap arrowGlyph(QColor c) {
  QPixmap pm(16, 16);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(c, 2));
  p.drawLine(3, 12, 11, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygon({QPoint(13, 2), QPoint(7, 3), QPoint(12, 8)}));
  return pm;
}

// The permanent switch: a ring of white dots round a yellow centre.
QPixmap dotsGlyph() {
  QPixmap pm(16, 16);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 0));
  p.drawEllipse(QRect(6, 6, 4, 4));
  p.setBrush(Qt::white);
  const QPoint dots[] = {{13, 7}, {11, 2}, {6, 1}, {1, 4}, {1, 10}, {6, 13}, {11, 12}};
  for (const QPoint& d : dots) p.drawRect(QRect(d, QSize(2, 2)));
  return pm;
}

std::vector<QPixmap> glyphs(const QPixmap& up) { return frame::SpeedButton::glyphsFrom(up); }

QColor qcolor(canvas::Color c) { return frame::toQColor(c); }

}  // namespace

Tfcen::Tfcen() : frame::SimWindow(1) {
  setFormColor(colors::black);

  auto* tb1 = addToolBar("ToolBar1");
  pausa = tb1->addButton("pausa", 0, frame::ToolButton::Style::Check);
  cadenza = tb1->addTrackBar("cadenza", 5, 195);
  cadenza->setPosition(110);
  cadenza->onChange = [this] { cadenzaChange(); };

  // Each arrow switch is a group of its own that may be all up.
  auto* tb2 = addToolBar("ToolBar2");
  forza = tb2->addSpeedButton("forza", 1, true, glyphs(arrowGlyph(qcolor(colors::red))));
  velo = tb2->addSpeedButton("velo", 2, true, glyphs(arrowGlyph(qcolor(colors::lime))));
  accet = tb2->addSpeedButton("accet", 3, true, glyphs(arrowGlyph(qcolor(colors::fuchsia))));
  accec = tb2->addSpeedButton("accec", 4, true, glyphs(arrowGlyph(qcolor(colors::aqua))));
  perman = tb2->addSpeedButton("perman", 5, true, glyphs(dotsGlyph()));

  auto* tb3 = addToolBar("ToolBar3");
  guida = tb3->addButton("guida", 2);
  guida->onClick = [this] { guidaClick(); };

  // The colour legend in the bottom panel.
  frame::Panel* bottom = sotto();
  bottom->setColor(colors::black);
  auto legend = [bottom](const char* name, canvas::Color c) {
    auto* l = new frame::Label(name, QString(), bottom);
    l->setColors(c, false, colors::black);
    return l;
  };
  Panel2 = legend("Panel2", colors::red);
  Panel3 = legend("Panel3", colors::lime);
  Panel9 = legend("Panel9", colors::fuchsia);
  Panel10 = legend("Panel10", colors::aqua);
  for (int i = 0; i < 4; ++i)
    bevels[i] = new frame::Bevel(QStringLiteral("Bevel%1").arg(i + 1), bottom);

  tempo = addTimer("tempo", 90, true, [this] { tempoTimer(); });
}

void Tfcen::FormCreate() {
  frame::SimWindow::FormCreate();
  W_ = clientWidth();
  H_ = clientHeight();
  tempo->setInterval(90);
  cadenza->setPosition(110);
  // The orbit is sized by the width, 7W/16 high; on a window wider than
  // about twice its height that would leave the picture (3H/4 high) at the
  // top and bottom, so the orbit is then sized by the width that just fits.
  orbitWidth_ = std::min(W_, (((3 * H_) / 8 - 4) * 32) / 7);
  semiAxisX_ = static_cast<float>((4 * orbitWidth_) / 16);
  semiAxisY_ = static_cast<float>((7 * orbitWidth_) / 32);

  setHint(pausa, shell::controlText(0));
  setHint(cadenza, shell::controlText(1));
  setHint(guida, shell::controlText(4));
  setHint(forza, shell::controlText(44));
  setHint(velo, shell::controlText(45));
  setHint(accet, shell::controlText(46));
  setHint(accec, shell::controlText(47));
  setHint(perman, shell::controlText(48));
  Panel2->setText(shell::controlText(44));
  Panel3->setText(shell::controlText(45));
  Panel9->setText(shell::controlText(46));
  Panel10->setText(shell::controlText(47));
  layoutLegend();

  orbitPicture_ = canvas::newPicture(W_, (3 * H_) / 4);
  stepIndex_ = 0;

  canvas::Canvas& c = orbitPicture_->canvas();
  c.brush.color = colors::black;
  c.FloodFill(1, 1, colors::blue, canvas::FillStyle::Border);
  c.brush.color = colors::yellow;
  const int sx = (7 * orbitWidth_) / 16 + (W_ - orbitWidth_) / 2, sy = (3 * H_) / 8;
  c.Ellipse(sx - 8, sy - 8, sx + 8, sy + 8);  // the central body
  c.brush.color = colors::white;
  c.pen.color = colors::white;
}

// Each legend entry is as wide as its caption and a blank; a bevel follows
// 10 pixels after it and the next entry 11 pixels after the bevel.
void Tfcen::layoutLegend() {
  const int top = shell::controlTop, height = shell::controlHeight;
  int left = 8;
  frame::Label* panels[] = {Panel2, Panel3, Panel9, Panel10};
  for (int i = 0; i < 4; ++i) {
    frame::Label* p = panels[i];
    const int width = p->fontMetrics().horizontalAdvance(p->text() + QLatin1Char(' '));
    p->setGeometry(left, top, width, height);
    const int bevelLeft = left + width + 10;
    bevels[i]->setGeometry(bevelLeft, top - 2, 2, height + 4);
    left = bevelLeft + 11;
  }
}

void Tfcen::FormActivate() {
  frame::SimWindow::FormActivate();
  tempo->setEnabled(true);
}

void Tfcen::FormDeactivate() {
  frame::SimWindow::FormDeactivate();
  tempo->setEnabled(false);
}

void Tfcen::FormPaint() {
  frame::SimWindow::FormPaint();
  if (orbitPicture_) canvas().Draw(0, H_ / 8, *orbitPicture_);
}

void Tfcen::FormClose() {
  orbitPicture_.reset();
  frame::SimWindow::FormClose();
}

// ----------------------------------------------------------------- drawing

Extended Tfcen::bodyPictureX() const { return Extended(W_) / 2 + pos_.bodyX; }
Extended Tfcen::bodyPictureY() const { return 3 * Extended(H_) / 8 - pos_.bodyY; }

void Tfcen::drawArrow(Extended alpha, Extended length) {
  canvas::Canvas& c = orbitPicture_->canvas();
  const Extended px = bodyPictureX(), py = bodyPictureY();
  const float tx = static_cast<float>(px - length * std::cos(alpha - Pi / 2));
  const float ty = static_cast<float>(py + length * std::sin(alpha - Pi / 2));
  const Extended h = length / 4;
  const float ax = static_cast<float>(tx + h * std::cos(alpha - head110));
  const float ay = static_cast<float>(ty - h * std::sin(alpha - head110));
  const float bx = static_cast<float>(tx + h * std::cos(alpha - head70));
  const float by = static_cast<float>(ty - h * std::sin(alpha - head70));
  c.MoveTo(Round(px), Round(py));
  c.LineTo(Round(tx), Round(ty));
  c.Polygon({{Round(ax), Round(ay)}, {Round(bx), Round(by)}, {Round(tx), Round(ty)}});
}

void Tfcen::drawBody() {
  const Extended px = bodyPictureX(), py = bodyPictureY();
  orbitPicture_->canvas().Ellipse(Round(px - 2), Round(py - 2), Round(px + 2), Round(py + 2));
}

// -------------------------------------------------------------------- tick

void Tfcen::tempoTimer() {
  if (!orbitPicture_) return;
  if (!pausa->Down()) {
    canvas::Canvas& c = orbitPicture_->canvas();
    const centrali::Position& p = pos_;
    if (!perman->Down()) {
      // Erase what the previous tick drew, all four arrows whatever the
      // buttons say now, then the body.
      c.brush.color = colors::black;
      c.pen.color = colors::black;
      drawArrow(Extended(p.radialAngle) + Pi / 2, p.forceLength);
      drawArrow(-Extended(p.tangentAngle) - Pi / 2, p.velocityLength);
      drawArrow(-Extended(p.tangentAngle) - Pi / 2, p.tangentialLength);
      drawArrow(Pi - p.tangentAngle, p.normalLength);
      drawBody();
    }

    pos_ = centrali::positionAt(stepIndex_, orbitWidth_, semiAxisX_, semiAxisY_);

    // The body keeps the pen of the last thing drawn: black after an erase,
    // the colour of the last arrow otherwise.
    c.brush.color = colors::white;
    drawBody();

    auto arrow = [&](frame::SpeedButton* button, canvas::Color colour, Extended alpha,
                     Extended length) {
      if (!button->Down()) return;
      c.pen.color = colour;
      c.brush.color = colour;
      drawArrow(alpha, length);
    };
    arrow(forza, colors::red, Extended(p.radialAngle) + Pi / 2, p.forceLength);
    arrow(velo, colors::lime, -Extended(p.tangentAngle) - Pi / 2, p.velocityLength);
    arrow(accet, colors::fuchsia, -Extended(p.tangentAngle) - Pi / 2, p.tangentialLength);
    arrow(accec, colors::aqua, Pi - p.tangentAngle, p.normalLength);

    stepIndex_ = (stepIndex_ + 1) % centrali::stepsPerRevolution;
  }
  canvas().Draw(0, H_ / 8, *orbitPicture_);
}

// ---------------------------------------------------------------- handlers

void Tfcen::cadenzaChange() { tempo->setInterval(200 - cadenza->Position()); }

void Tfcen::guidaClick() { showHelpTopic(); }

namespace frame {
SimWindow* createTfcen();
SimWindow* createTfcen() { return new Tfcen; }
}  // namespace frame
