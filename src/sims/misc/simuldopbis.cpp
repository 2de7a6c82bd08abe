#include "sims/misc/simuldopbis.h"

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QEvent>
#include <QIcon>

#include <algorithm>
#include <vector>

using frame::Extended;

namespace colors = canvas::colors;

// ---------------------------------------------------------------- the model

namespace simuldopbis {

Ages agesFor(int W) {
  Ages a;
  const int span = (3 * W) / 5;  // from the picture's left edge to the source
  a.oldest[1] = span / 4;
  a.arcFrom[1] = span / 6;
  a.oldest[2] = span / 3;
  a.arcFrom[2] = span / 7;
  a.oldest[3] = span / 2;
  a.arcFrom[3] = span / 8;
  a.oldest[4] = span;
  a.arcFrom[4] = span / 9;
  // Speeds 5 and 7 reuse the ages of speed 3, speed 6 those of speed 4.
  a.oldest[5] = a.oldest[7] = a.oldest[3];
  a.arcFrom[5] = a.arcFrom[7] = a.arcFrom[3];
  a.oldest[6] = a.oldest[4];
  a.arcFrom[6] = a.arcFrom[4];
  return a;
}

canvas::Rect frontBox(int W, int H, int s, int n) {
  const int x = (3 * W) / 5, y = H / 4;
  return {x - (s + waveSpeed) * n, y - waveSpeed * n, x + (waveSpeed - s) * n, y + waveSpeed * n};
}

// Fronts are the canvas's own arcs: a whole circle is an arc whose rays
// coincide, both through the rightmost point of the middle row.
void circleOutline(canvas::Canvas& c, const canvas::Rect& r) {
  const int y = static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2);
  c.Arc(r.left, r.top, r.right, r.bottom, r.right, y, r.right, y);
}

void arcOutline(canvas::Canvas& c, const canvas::Rect& r, int x3, int y3, int x4, int y4) {
  c.Arc(r.left, r.top, r.right, r.bottom, x3, y3, x4, y4);
}

}  // namespace simuldopbis

// ----------------------------------------------------------------- creation

namespace {

// The start button's glyph, from the shared image list, and a greyed copy.
std::vector<QPixmap> startGlyphs() { return frame::SpeedButton::glyphsFrom(platform::image(1)); }

}  // namespace

Tdopsimul::Tdopsimul() : frame::SimWindow(21) {
  setFormColor(colors::black);

  auto* tb1 = addToolBar("ToolBar1");
  pausa = tb1->addButton("pausa", 0, frame::ToolButton::Style::Check);
  andamento = tb1->addTrackBar("andamento", 5, 195);
  andamento->setPosition(100);
  andamento->onChange = [this] { andamentoChange(); };

  auto* tb2 = addToolBar("ToolBar2");
  londa = tb2->addEdit("londa", 22);
  londa->setReadOnly(true);
  londa->setColors(colors::black, colors::lime, true);
  plonda = tb2->addUpDown("plonda", simuldopbis::minSpeed, simuldopbis::maxSpeed, 2, londa);
  plonda->wrap = true;
  plonda->onClick = [this](frame::UpDown::Button) { plondaClick(); };
  connect(londa, &QLineEdit::textChanged, this, [this] { londaChange(); });

  auto* tb3 = addToolBar("ToolBar3");
  disegna = tb3->addSpeedButton("disegna", 0, false, startGlyphs());
  disegna->setEnabled(false);
  disegna->onClick = [this] { disegnaClick(); };

  // A click anywhere on the help tool bar opens the help too.
  ToolBar4 = addToolBar("ToolBar4");
  guida = ToolBar4->addButton("guida", 2);
  guida->onClick = [this] { guidaClick(); };
  ToolBar4->installEventFilter(this);
  barrasotto()->hide();

  frame::Panel* bottom = sotto();
  auto label = [bottom](const char* name, canvas::Color c) {
    auto* l = new frame::Label(name, QString(), bottom);
    l->setColors(c, false, colors::black);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  Panel3 = label("Panel3", colors::aqua);
  Panel4 = label("Panel4", colors::lime);
  Panel3->hide();
  Panel4->hide();
  Bevel2 = new frame::Bevel("Bevel2", bottom);
  Bevel3 = new frame::Bevel("Bevel3", bottom);
  progressione = new frame::ProgressBar("progressione", bottom);
  progressione->setFixedWidth(150);
  progressione->hide();

  tempo = addTimer("tempo", 100, false, [this] { tempoTimer(); });
}

void Tdopsimul::FormCreate() {
  frame::SimWindow::FormCreate();
  W_ = clientWidth();
  H_ = clientHeight();
  tempo->setInterval(200 - andamento->Position());

  sourceSpeed_ = static_cast<std::uint8_t>(plonda->Position());
  Panel3->setText(shell::controlText(67));
  setSourceCaption();
  setHint(pausa, shell::controlText(0));
  setHint(andamento, shell::controlText(1));
  setHint(disegna, shell::controlText(3));
  setHint(guida, shell::controlText(4));
  setHint(londa, shell::controlText(66));
  setHint(plonda, shell::controlText(66));
  layoutBottom();

  ages_ = simuldopbis::agesFor(W_);
  const int pw = (6 * W_) / 5, ph = H_ / 2;
  clearRect_ = {0, 0, pw, ph};
  for (auto& pic : framePictures_) pic = canvas::newPicture(pw, ph);
}

void Tdopsimul::setSourceCaption() {
  Panel4->setText(shell::controlText(66) + QStringLiteral("  v = ") + QString::number(sourceSpeed_));
  layoutBottom();
}

// Labels and bevels sit in the bottom panel at controlTop, the bevels two
// pixels higher and four taller; the progress bar 5 pixels from the right.
void Tdopsimul::layoutBottom() {
  const int top = shell::controlTop, height = shell::controlHeight;
  int left = 8;
  for (auto [label, bevel] : {std::pair{Panel3, Bevel2}, std::pair{Panel4, Bevel3}}) {
    const int width = label->fontMetrics().horizontalAdvance(label->text()) + 16;
    label->setGeometry(left, top, width, height);
    bevel->setGeometry(left + width + 6, top - 2, 2, height + 4);
    left += width + 16;
  }
  progressione->setGeometry(sotto()->width() - progressione->width() - 5, top,
                            progressione->width(), height);
}

void Tdopsimul::resizeEvent(QResizeEvent* e) {
  frame::SimWindow::resizeEvent(e);
  if (progressione) layoutBottom();
}

// Every activation prepares the loop again and restarts it.
void Tdopsimul::FormActivate() {
  frame::SimWindow::FormActivate();
  disegnaClick();
  barrasotto()->show();
  Panel3->show();
  Panel4->show();
  relayout();
  disegna->setEnabled(false);
  tempo->setEnabled(true);
}

void Tdopsimul::FormDeactivate() {
  frame::SimWindow::FormDeactivate();
  tempo->setEnabled(false);
}

void Tdopsimul::FormClose() {
  for (auto& pic : framePictures_) pic.reset();
  frame::SimWindow::FormClose();
}

bool Tdopsimul::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ToolBar4 && e->type() == QEvent::MouseButtonPress) {
    handle([this] { guidaClick(); });
    return true;
  }
  return frame::SimWindow::eventFilter(watched, e);
}

// ----------------------------------------------------------- the prepared loop

void Tdopsimul::advanceProgress(int& step) {
  ++step;
  progressione->setPosition(std::min(step, progressione->maximum()));
}

// A front of age n is the circle of radius 5n round ((3W) div 5 - s n, H div 4).
// Picture k holds the fronts of this colour whose age n has n + offset = k
// (mod 8). Old fronts are drawn only as the arc that faces the direction of
// motion, between the rays through (P, H div 4 +- 5n) with
//   P = (W (s + 7)) div (s + 9) + (5 - s) n,
// a point beyond the front's leading edge; the rest of such a circle lies
// at the far left of the pictures, where the view hardly ever reaches.
void Tdopsimul::drawFronts(canvas::Color colour, int pictureOffset, int& step) {
  const int s = sourceSpeed_, W = W_, H = H_;
  const int cy = H / 4, sourceX = (3 * W) / 5;
  for (int n = ages_.oldest[s]; n >= ages_.arcFrom[s]; --n) {
    advanceProgress(step);
    canvas::Canvas& c = framePictures_[(n + pictureOffset) % simuldopbis::frameCount]->canvas();
    c.pen.color = colour;
    const int P = (W * (s + 7)) / (s + 9) + (simuldopbis::waveSpeed - s) * n;
    simuldopbis::arcOutline(c, simuldopbis::frontBox(W, H, s, n), P, cy + simuldopbis::waveSpeed * n, P,
                            cy - simuldopbis::waveSpeed * n);
  }
  for (int n = ages_.arcFrom[s] - 1; n >= 0; --n) {
    advanceProgress(step);
    canvas::Canvas& c = framePictures_[(n + pictureOffset) % simuldopbis::frameCount]->canvas();
    c.pen.color = colour;
    simuldopbis::circleOutline(c, simuldopbis::frontBox(W, H, s, n));
    c.pen.color = colors::white;
    c.brush.color = colors::white;
    c.Ellipse(sourceX - 2 - s, cy - 2, sourceX + 2 - s, cy + 2);  // the source
  }
}

void Tdopsimul::disegnaClick() {
  platform::setBusyCursor(true);
  platform::movePointer(W_ / 2, H_ / 10);
  disegna->setEnabled(false);
  tempo->setEnabled(false);

  sourceSpeed_ = static_cast<std::uint8_t>(plonda->Position());
  setSourceCaption();
  progressione->setMaximum(2 * ages_.oldest[sourceSpeed_]);
  progressione->setPosition(0);
  int step = 0;
  for (auto& pic : framePictures_) {
    canvas::Canvas& c = pic->canvas();
    c.brush.color = colors::black;
    c.FillRect(clearRect_);
  }
  progressione->show();

  // Crests blue on pictures n mod 8, the half-period fronts aqua four
  // pictures later.
  drawFronts(colors::blue, 0, step);
  drawFronts(colors::aqua, 4, step);

  progressione->hide();
  frameIndex_ = 0;
  tickCount_ = 0;
  tempo->setEnabled(true);
  platform::setBusyCursor(false);
}

// -------------------------------------------------------------------- tick

int Tdopsimul::loopTicks() const { return std::max(1, (7 * W_) / (11 * sourceSpeed_)); }

// The view shows a window of the current picture that moves left by s each
// tick, while the picture index moves on by one: a front of age n appears
// with age n + 1 at the next tick, 5 pixels larger round the same centre,
// and the source, fixed in the pictures, moves right by s in the view.
void Tdopsimul::tempoTimer() {
  const canvas::Picture* pic = framePictures_[frameIndex_].get();
  if (!pic) return;
  const int L = (13 * W_) / 20 - sourceSpeed_ * tickCount_;
  sourceRect_ = {L, 0, L + W_ / 2, H_ / 2};
  viewRect_ = {W_ / 4, H_ / 4, W_ / 4 + W_ / 2, H_ / 4 + H_ / 2};
  canvas().CopyRect(viewRect_, pic->canvas(), sourceRect_);
  if (pausa->Down()) return;
  tickCount_ = (tickCount_ + 1) % loopTicks();
  frameIndex_ = (frameIndex_ + 1) % simuldopbis::frameCount;
}

// ---------------------------------------------------------------- handlers

void Tdopsimul::andamentoChange() { tempo->setInterval(200 - andamento->Position()); }

void Tdopsimul::londaChange() {
  if (disegna) disegna->setEnabled(true);
}

void Tdopsimul::plondaClick() { disegna->setEnabled(true); }

void Tdopsimul::guidaClick() { showHelpTopic(); }

namespace frame {
SimWindow* createTdopsimul();
SimWindow* createTdopsimul() { return new Tdopsimul; }
}  // namespace frame
