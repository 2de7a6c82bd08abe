#include "sims/seismology/primarie.h"

#include "platform/platform.h"
#include "shell/messages.h"

#include <QPainter>

#include <cmath>

using frame::Extended;
using frame::Pi;
using frame::Round;

namespace colors = canvas::colors;

// ---------------------------------------------------------------- the model

namespace primarie {

// The phase advances by pi/5 from one line to the next (a wavelength of 10
// lines, 110 pixels) and by pi/5 from one frame to the next, so the pattern
// moves right by one line spacing per frame.
int lineX(int w, int i, int j) {
  return Round(w - 11 * j - 5 * std::cos(Pi * (i + j) / 5 + Pi / 2));
}

int cellMarkX(int w, int i) {
  return Round((w - 5) - 11 * markedLine - 5 * std::cos(Pi * (i + markedLine) / 5 + Pi / 2));
}

void drawFrame(canvas::Picture& pic, int i) {
  canvas::Canvas& c = pic.canvas();
  const int w = pic.width();
  c.pen = {colors::red, 1, canvas::PenStyle::Solid};
  c.brush.color = colors::maroon;

  // The back edge of the top face and the bottom edge of the slab.
  c.MoveTo(0, 70);
  c.LineTo(w, 70);
  c.MoveTo(0, 130);
  c.LineTo(w, 130);
  c.FloodFill(20, 100, colors::red, canvas::FillStyle::Border);

  // The front face starts at 98 and is ruled every 8 pixels.
  for (int y = 98; y <= 122; y += 8) {
    c.MoveTo(0, y);
    c.LineTo(w, y);
  }

  // Each grid line runs up the front face and then slants back across the
  // top face.
  for (int j = 0; j < lineCount; ++j) {
    const int x = lineX(w, i, j);
    c.MoveTo(x, 130);
    c.LineTo(x, 98);
    c.LineTo(x + 40, 70);
  }
}

}  // namespace primarie

// ----------------------------------------------------------------- creation

namespace {

// The highlight button's glyphs: a ruled block with one cell lit.
QPixmap cellGlyph(QColor rule, QColor face, QColor cell) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(1, 3, 14, 10), face);
  p.fillRect(QRect(6, 6, 4, 4), cell);
  p.setPen(rule);
  p.drawRect(QRect(1, 3, 13, 9));
  p.drawLine(1, 8, 14, 8);
  for (int x = 5; x <= 11; x += 5) p.drawLine(x, 3, x, 12);
  return pm;
}

std::vector<QPixmap> evidenGlyphs() {
  const QColor red(255, 0, 0), maroon(128, 0, 0), white(255, 255, 255), grey(128, 128, 128),
      silver(192, 192, 192);
  return {cellGlyph(red, maroon, maroon), cellGlyph(grey, silver, silver),
          cellGlyph(red, maroon, white), cellGlyph(red, maroon, white)};
}

}  // namespace

Tondep::Tondep() : frame::SimWindow(18) {
  setFormColor(colors::black);

  auto* tb1 = addToolBar("ToolBar1");
  pausa = tb1->addButton("pausa", 0, frame::ToolButton::Style::Check);
  cadenza = tb1->addTrackBar("cadenza", 5, 195);
  cadenza->onChange = [this] { cadenzaChange(); };

  auto* tb2 = addToolBar("ToolBar2");
  eviden = tb2->addSpeedButton("eviden", 1, true, evidenGlyphs());

  auto* tb3 = addToolBar("ToolBar3");
  guida = tb3->addButton("guida", 2);
  guida->onClick = [this] { guidaClick(); };

  Bevel1 = new frame::Bevel("Bevel1", this);
  tempo = addTimer("tempo", 100, false, [this] { tempoTimer(); });
  // Shown once the frames are drawn.
  barrasotto()->hide();
}

void Tondep::FormCreate() {
  frame::SimWindow::FormCreate();
  W_ = clientWidth();
  H_ = clientHeight();
  cadenza->setPosition(100);
  tempo->setInterval(100);

  Bevel1->setGeometry(W_ / 4 - 1, (5 * H_) / 16 - 1, W_ / 2 + 3, (3 * H_) / 8 + 3);
  Bevel1->lower();

  setHint(pausa, shell::controlText(0));
  setHint(cadenza, shell::controlText(1));
  setHint(guida, shell::controlText(4));
  setHint(eviden, shell::controlText(8));

  for (auto& pic : framePictures_)
    pic = canvas::newPicture(W_ / 2, (3 * H_) / 8, colors::black, colors::red);
  highlightPicture_ = canvas::newPicture(W_ / 2, (3 * H_) / 8, colors::white);
  framesPending_ = true;
}

canvas::Rect Tondep::pictureRect() const {
  const int left = W_ / 4, top = (5 * H_) / 16;
  return {left, top, left + W_ / 2, top + (3 * H_) / 8};
}

void Tondep::FormActivate() {
  frame::SimWindow::FormActivate();
  if (framesPending_) buildFrames();
  tempo->setEnabled(true);
}

void Tondep::buildFrames() {
  framesPending_ = false;
  platform::movePointer(W_ / 2, H_ / 10);
  platform::setBusyCursor(true);
  for (int i = 0; i < primarie::frameCount; ++i) {
    primarie::drawFrame(*framePictures_[i], i);
    cellMarkX_[i] = primarie::cellMarkX(W_ / 2, i);
  }
  canvas().brush.color = colors::white;  // the highlight fill
  frameIndex_ = 0;
  barrasotto()->show();
  relayout();
  platform::setBusyCursor(false);
}

void Tondep::FormDeactivate() {
  frame::SimWindow::FormDeactivate();
  tempo->setEnabled(false);
}

// -------------------------------------------------------------------- tick

void Tondep::tempoTimer() {
  if (framesPending_ || !framePictures_[0]) return;
  const canvas::Rect r = pictureRect();
  const canvas::Picture& shown = *framePictures_[frameIndex_];
  if (eviden->Down())
    highlightCell(shown);
  else
    canvas().Draw(r.left, r.top, shown);
  if (!pausa->Down()) frameIndex_ = static_cast<std::uint8_t>((frameIndex_ + 1) % primarie::frameCount);
}

// Whitens the cell between grid lines 21 and 20 and the ruled lines 106 and
// 114 of the front face. The fill runs on a copy of the frame, bounded by
// red, and only when its start point lies inside the picture: in a small
// window the cell may be cut open by the picture's edge, and a fill on the
// window itself would then flood everything round the picture.
void Tondep::highlightCell(const canvas::Picture& frame) {
  const canvas::Rect r = pictureRect();
  canvas::Canvas& h = highlightPicture_->canvas();
  h.Draw(0, 0, frame);
  const int x = cellMarkX_[frameIndex_], y = 110;
  if (x >= 0 && x < frame.width() && y < frame.height()) {
    h.brush.color = canvas().brush.color;
    h.FloodFill(x, y, colors::red, canvas::FillStyle::Border);
  }
  canvas().Draw(r.left, r.top, *highlightPicture_);
}

// ---------------------------------------------------------------- handlers

void Tondep::cadenzaChange() { tempo->setInterval(200 - cadenza->Position()); }

void Tondep::guidaClick() { showHelpTopic(); }

void Tondep::FormClose() {
  for (auto& pic : framePictures_) pic.reset();
  highlightPicture_.reset();
  frame::SimWindow::FormClose();
}

namespace frame {
SimWindow* createTondep();
}
frame::SimWindow* frame::createTondep() { return new Tondep; }
