// A point source moving left to right through a still medium while it
// sends out circular wave fronts at 5 pixels per tick. The pupil picks the
// source speed 1..7: slower than the waves, as fast, or faster (a cone).
//
// The animation is a prepared loop: eight pictures wider than the view hold
// the fronts of every eighth age; each tick shows a window of the next
// picture, shifted by the source speed, so the fronts grow and the source
// advances without any drawing per tick.
#pragma once

#include "canvas/canvas.h"
#include "frame/controls.h"
#include "frame/numeric.h"
#include "frame/simwindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace simuldopbis {

inline constexpr int waveSpeed = 5;    // pixels per tick
inline constexpr int frameCount = 8;   // a front leaves the source every 8 ticks
inline constexpr int minSpeed = 1, maxSpeed = 7;

// For each source speed s (1..7, index 0 unused), the age of the oldest
// front drawn and the age from which fronts are drawn as arcs facing the
// direction of motion (the part that can reach the view).
struct Ages {
  std::array<int, maxSpeed + 1> oldest{};
  std::array<int, maxSpeed + 1> arcFrom{};
};
Ages agesFor(int W);

// Where a front of age n lies in a picture: the circle of radius 5n centred
// at ((3W) div 5 - s n, H div 4), as its bounding box (right and bottom
// excluded).
canvas::Rect frontBox(int W, int H, int s, int n);

// Draws a front with bounding box r (right and bottom excluded) on c with its
// pen: the whole circle (an arc whose rays coincide at the rightmost point of
// the middle row), or the arc from the ray through (x3, y3) counter-clockwise
// to the ray through (x4, y4).
void circleOutline(canvas::Canvas& c, const canvas::Rect& r);
void arcOutline(canvas::Canvas& c, const canvas::Rect& r, int x3, int y3, int x4, int y4);

}  // namespace simuldopbis

class Tdopsimul : public frame::SimWindow {
  Q_OBJECT
 public:
  Tdopsimul();

  void FormCreate() override;
  void FormActivate() override;
  void FormDeactivate() override;
  void FormClose() override;

  void tempoTimer();
  void andamentoChange();
  void londaChange();
  void plondaClick();
  void disegnaClick();
  void guidaClick();

  // Read-only views of the state (tests, probe).
  int sourceSpeed() const { return sourceSpeed_; }
  int frameIndex() const { return frameIndex_; }
  int tickCount() const { return tickCount_; }
  const simuldopbis::Ages& ages() const { return ages_; }
  const canvas::Picture* framePicture(int k) const { return framePictures_[k].get(); }
  // The period of tickCount: (7W) div (11s).
  int loopTicks() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layoutBottom();
  void setSourceCaption();
  // One pass of fronts of one colour: the old ones as arcs, then the young
  // ones as whole circles, each young one followed by the source.
  void drawFronts(canvas::Color colour, int pictureOffset, int& step);
  void advanceProgress(int& step);

  // ---- state ----
  int W_ = 0, H_ = 0;  // client size at creation
  std::uint8_t sourceSpeed_ = 2;
  simuldopbis::Ages ages_;
  std::array<std::unique_ptr<canvas::Picture>, simuldopbis::frameCount> framePictures_;
  int frameIndex_ = 0;
  int tickCount_ = 0;
  canvas::Rect sourceRect_, viewRect_, clearRect_;

  // ---- controls ----
  frame::ToolBar* ToolBar4 = nullptr;
  frame::ToolButton* pausa = nullptr;
  frame::TrackBar* andamento = nullptr;
  frame::Edit* londa = nullptr;
  frame::UpDown* plonda = nullptr;
  frame::SpeedButton* disegna = nullptr;
  frame::ToolButton* guida = nullptr;
  frame::Label* Panel3 = nullptr;
  frame::Label* Panel4 = nullptr;
  frame::ProgressBar* progressione = nullptr;
  frame::Bevel* Bevel2 = nullptr;
  frame::Bevel* Bevel3 = nullptr;
  frame::Timer* tempo = nullptr;
};
