#include "sims/solar_system/pkeplero.h"

#include "platform/platform.h"
#include "shell/messages.h"

#include <QPainter>

#include <cmath>

using frame::Extended;
using frame::Pi;
using frame::Round;

namespace colors = canvas::colors;

// ---------------------------------------------------------------- the model

namespace pkeplero {

namespace {
constexpr Extended attraction = 1400;  // strength of the central attraction
constexpr Extended positionFactor = 0.335L;
}  // namespace

float cubedDistance(const Planet& p) {
  const float r2 = static_cast<float>(Extended(p.x) * p.x + Extended(p.y) * p.y);
  const float cube = static_cast<float>(Extended(r2) * r2 * r2);
  return static_cast<float>(std::sqrt(Extended(cube)));
}

void step(Planet& p) {
  const float r3 = cubedDistance(p);
  p.vx = static_cast<float>(p.vx - attraction * p.x / r3);
  p.vy = static_cast<float>(p.vy - attraction * p.y / r3);
  p.x = static_cast<float>(p.x + positionFactor * p.vx);
  p.y = static_cast<float>(p.y + positionFactor * p.vy);
}

// With y pointing down, the angle a of the terminator is such that the lit
// side lies along (sin a, -cos a) on the screen.
Extended litAngle(float x, float y) {
  if (x == 40) return 0;
  Extended a = std::atan(Extended(y) / std::fabs(40 - Extended(x))) - Pi / 2;
  if (x < 40) a = -a;
  return a;
}

}  // namespace pkeplero

// ----------------------------------------------------------------- creation

namespace {

// The glyphs of the point-of-view button: the orbit seen from above (up)
// and seen obliquely (down); the disabled one in grey.
QPixmap orbitGlyph(int orbitHeight, QColor orbit, QColor sun) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(orbit, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRect(1, 8 - orbitHeight / 2, 13, orbitHeight));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QRect(5, 6, 4, 4));
  p.setBrush(orbit);
  p.drawRect(QRect(12, 7, 3, 3));
  return pm;
}

std::vector<QPixmap> pronoGlyphs() {
  const QColor navy(0, 0, 128), gold(224, 160, 0), grey(128, 128, 128);
  return {orbitGlyph(12, navy, gold), orbitGlyph(12, grey, grey), orbitGlyph(5, navy, gold),
          orbitGlyph(5, navy, gold)};
}

}  // namespace

Tkuno::Tkuno() : frame::SimWindow(16) {
  setFormColor(colors::black);
  auto* tb = addToolBar("ToolBar1");
  pausa = tb->addButton("pausa", 0, frame::ToolButton::Style::Check);
  cadenza = tb->addTrackBar("cadenza", 5, 195);
  cadenza->onChange = [this] { cadenzaChange(); };
  prono = tb->addSpeedButton("prono", 2, true, pronoGlyphs());
  prono->onClick = [this] { pronoClick(); };
  guida = tb->addButton("guida", 2);
  guida->onClick = [this] { guidaClick(); };
  // The speed hint is the form's own, in every language.
  setHint(cadenza, QStringLiteral("velocità d'esecuzione"));
  tempo = addTimer("tempo", 80, true, [this] { tempoTimer(); });
  // Shown once the orbit pictures are ready.
  barrasotto()->hide();
}

void Tkuno::FormCreate() {
  frame::SimWindow::FormCreate();
  W_ = clientWidth();
  H_ = clientHeight();
  planetRadius_ = static_cast<std::uint8_t>(W_ / 70);
  h8_ = H_ / 8;
  tempo->setInterval(80);
  cadenza->setPosition(120);
  setHint(pausa, shell::controlText(0));
  setHint(guida, shell::controlText(4));
  setHint(prono, shell::controlText(5));

  const int s3 = 3 * planetRadius_;
  faceOnPicture_ = canvas::newPicture(W_ / 2, (3 * H_) / 4);
  obliquePicture_ = canvas::newPicture(W_ / 2, (3 * H_) / 4);
  transitionPicture_ = canvas::newPicture(W_ / 2, (3 * H_) / 4);
  faceOnBackground_ = canvas::newPicture(s3, s3);
  obliqueBackground_ = canvas::newPicture(s3, s3);
  firstActivation_ = true;
}

// The planet's centre in a view's picture.
Extended Tkuno::centreX() const { return (3 * Extended(W_)) / 20 + planet_.x; }
Extended Tkuno::centreY(bool oblique) const {
  return 3 * h8_ + (oblique ? Extended(planet_.y) / 3 : Extended(planet_.y));
}

canvas::Rect Tkuno::planetBox(bool oblique) const {
  const Extended half = 1.5L * planetRadius_;
  const Extended px = centreX(), py = centreY(oblique);
  return {Round(px - half), Round(py - half), Round(px + half), Round(py + half)};
}

// Draws the Sun and the dotted orbit, from perihelion round to just past it,
// and saves the background under the planet's final place.
void Tkuno::traceOrbit(canvas::Picture& pic, canvas::Picture& background, canvas::Rect& box,
                       bool oblique) {
  planet_ = pkeplero::perihelion;
  canvas::Canvas& c = pic.canvas();
  // The picture holds no red: the border fill turns all of it black.
  c.brush.color = colors::black;
  c.FloodFill(1, 1, colors::red, canvas::FillStyle::Border);

  const int s = planetRadius_;
  const Extended sunX = Extended(W_) / 5;  // W/20 right of the centre of attraction
  c.brush.color = colors::yellow;
  c.Ellipse(Round(sunX - s), 3 * h8_ - s, Round(sunX + s), 3 * h8_ + s);

  // The trace closes on the first step back below the centre's horizontal
  // line, once the planet has been through the upper right quarter.
  bool pastUpperRight = false;
  do {
    c.SetPixel(Round(centreX()), Round(centreY(oblique)), colors::white);
    pkeplero::step(planet_);
    if (planet_.y < 0 && planet_.x > 0) pastUpperRight = true;
  } while (!(pastUpperRight && planet_.x >= -64 && planet_.y > 0));

  c.pen.color = colors::white;
  box = planetBox(oblique);
  background.canvas().CopyRect({0, 0, 3 * s, 3 * s}, c, box);
}

// ---------------------------------------------------------------- life cycle

void Tkuno::FormActivate() {
  frame::SimWindow::FormActivate();
  if (firstActivation_ && faceOnPicture_) {
    firstActivation_ = false;
    platform::movePointer(W_ / 2, H_ / 10);
    platform::setBusyCursor(true);
    viewMode_ = 0;
    stripWidth_ = 0;
    traceOrbit(*faceOnPicture_, *faceOnBackground_, faceOnBox_, false);
    traceOrbit(*obliquePicture_, *obliqueBackground_, obliqueBox_, true);
    // The planet goes on from where the second trace ended.
    barrasotto()->show();
    relayout();
    platform::setBusyCursor(false);
  }
  tempo->setEnabled(true);
}

void Tkuno::FormDeactivate() {
  frame::SimWindow::FormDeactivate();
  tempo->setEnabled(false);
}

void Tkuno::FormPaint() {
  frame::SimWindow::FormPaint();
  if (firstActivation_ || !faceOnPicture_) return;
  const canvas::Picture& shown = viewMode_ == 0   ? *faceOnPicture_
                                 : viewMode_ == 2 ? *obliquePicture_
                                                  : *transitionPicture_;
  canvas().Draw(W_ / 4, h8_, shown);
}

void Tkuno::FormClose() {
  faceOnPicture_.reset();
  obliquePicture_.reset();
  transitionPicture_.reset();
  faceOnBackground_.reset();
  obliqueBackground_.reset();
  frame::SimWindow::FormClose();
}

// --------------------------------------------------------------------- tick

void Tkuno::tempoTimer() {
  if (firstActivation_ || !faceOnPicture_) return;
  if (!pausa->Down()) {
    const Extended alpha = pkeplero::litAngle(planet_.x, planet_.y);
    if (viewMode_ <= 1) drawPlanet(*faceOnPicture_, *faceOnBackground_, faceOnBox_, false, alpha);
    if (viewMode_ >= 1) drawPlanet(*obliquePicture_, *obliqueBackground_, obliqueBox_, true, alpha);
    pkeplero::step(planet_);
  }
  showView();
}

// The planet: a disc with a white rim, split by the terminator (straight from
// above, bowed in the oblique view), its sunward half filled aqua. What it
// covers is saved first, and the previous box of this view put back.
void Tkuno::drawPlanet(canvas::Picture& pic, canvas::Picture& background, canvas::Rect& lastBox,
                       bool oblique, Extended alpha) {
  canvas::Canvas& c = pic.canvas();
  const int s = planetRadius_;
  const canvas::Rect saved{0, 0, 3 * s, 3 * s};
  c.CopyRect(lastBox, background.canvas(), saved);
  lastBox = planetBox(oblique);
  background.canvas().CopyRect(saved, c, lastBox);

  const Extended px = centreX(), py = centreY(oblique);
  const Extended cosA = std::cos(alpha), sinA = std::sin(alpha);
  c.pen.color = colors::white;
  c.pen.width = 1;
  c.brush.color = colors::black;
  c.Ellipse(Round(px - s), Round(py - s), Round(px + s), Round(py + s));

  c.MoveTo(Round(px + (s - 1) * cosA), Round(py + (s - 1) * sinA));
  c.pen.width = 2;
  c.pen.color = colors::aqua;
  const Extended bow = oblique ? 5 : 1;
  for (int k = 1; k <= 4; ++k) {
    const Extended a = s * std::cos(k * Pi / 4);
    const Extended b = -cosA * std::sin(k * Pi / 4);
    c.LineTo(Round(px + a * cosA - bow * b * sinA), Round(py + a * sinA + bow * b * cosA));
  }

  const Extended d = s - 2;
  c.pen.width = 1;
  c.brush.color = colors::aqua;
  c.FloodFill(Round(px + d * sinA), Round(py - d * cosA), colors::black, canvas::FillStyle::Surface);
  c.pen.color = colors::white;
  c.brush.color = colors::black;
}

// Copies the current view to the window. While the view changes, strips of
// the view being entered, W div 40 apart, widen by a pixel a tick over the
// view being left.
void Tkuno::showView() {
  canvas::Canvas& window = canvas();
  switch (viewMode_) {
    case 0:
      window.Draw(W_ / 4, h8_, *faceOnPicture_);
      break;
    case 2:
      window.Draw(W_ / 4, h8_, *obliquePicture_);
      break;
    default: {
      const int spacing = W_ / 40;
      if (stripWidth_ < spacing) {
        const canvas::Picture& leaving = obliqueWanted_ ? *faceOnPicture_ : *obliquePicture_;
        const canvas::Picture& entering = obliqueWanted_ ? *obliquePicture_ : *faceOnPicture_;
        canvas::Canvas& t = transitionPicture_->canvas();
        t.Draw(0, 0, leaving);
        for (int j = 0; j <= 20; ++j) {
          const canvas::Rect strip{j * spacing, 0, j * spacing + stripWidth_, H_};
          t.CopyRect(strip, entering.canvas(), strip);
        }
      } else {
        viewMode_ = obliqueWanted_ ? 2 : 0;
        stripWidth_ = -1;
        prono->setEnabled(true);
      }
      window.Draw(W_ / 4, h8_, *transitionPicture_);
      if (!pausa->Down()) ++stripWidth_;
      break;
    }
  }
}

// ----------------------------------------------------------------- handlers

void Tkuno::cadenzaChange() { tempo->setInterval(200 - cadenza->Position()); }

void Tkuno::pronoClick() {
  viewMode_ = 1;
  obliqueWanted_ = prono->Down();
  prono->setEnabled(false);
}

void Tkuno::guidaClick() { showHelpTopic(); }

namespace frame {
SimWindow* createTkuno();
}
frame::SimWindow* frame::createTkuno() { return new Tkuno; }
