// A body dropped from a tower on the rotating Earth. A wide arc of the
// Earth's surface is seen edge-on; the tower is carried round with it, and
// the body keeps the horizontal position of the tower's top while it falls,
// so it lands east of the plumb mark drawn at the start.
#pragma once

#include "canvas/canvas.h"
#include "frame/controls.h"
#include "frame/numeric.h"
#include "frame/simwindow.h"

#include <cstdint>
#include <memory>

namespace gravi {

// Radii, in multiples of the client height H, round the Earth's centre
// (W div 2, 6H).
inline constexpr frame::Extended groundRadius = 5.122L;  // the tower's foot
inline constexpr frame::Extended arcRadius = 5.12L;      // the drawn ground line
// The tower's top for height h (1..3): (5.122 + 0.25 h) H.
inline frame::Extended topRadius(int h) { return groundRadius + 0.25L * h; }

// The tower stands at 2h + 89 degrees when the scene is drawn.
inline float startAngle(int h) { return static_cast<float>(2 * h + 89); }

// The point at angle phi (degrees, counter-clockwise) on the circle of radius
// k H round the Earth's centre:
//   (W div 2 + round(kH cos phi), 6H - round(kH sin phi)).
canvas::Point pointAt(int W, int H, frame::Extended k, frame::Extended phiDegrees);

// The body's height while the tower stands at theta. With
//   u = ((2h + 89) - theta) / 3h        (0 at release, 1 on the ground)
// the body has dropped 0.25 h H u^2 below the top, measured along the radius:
//   yB = 6H - round(((5.122 + 0.25 h) H - 0.25 h H u^2) sin theta).
int bodyY(int H, int h, float theta);

// True once the tower has turned past the landing angle (89 - h) - 0.05.
bool landed(int h, float theta);

}  // namespace gravi

class Tcaduta : public frame::SimWindow {
  Q_OBJECT
 public:
  Tcaduta();

  void FormCreate() override;
  void FormActivate() override;
  void FormPaint() override;
  void FormClose() override;

  void tempoTimer();
  void cadenzaChange();
  void altezClick();
  void traietClick();
  void viaClick();
  void disegnaClick();
  void guidaClick();

  // Read-only views of the state (tests, probe).
  int towerHeight() const { return towerHeight_; }
  float rotationAngle() const { return rotationAngle_; }
  int tickCount() const { return tickCount_; }
  bool trailOn() const { return trailOn_; }
  bool trailLatched() const { return trailLatched_; }
  const canvas::Picture* workPicture() const { return workPicture_.get(); }
  const canvas::Picture* backgroundPicture() const { return backgroundPicture_.get(); }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void land();
  void placeSpacer();

  // ---- state ----
  int W_ = 0, H_ = 0;                 // client size at creation
  std::uint8_t towerHeight_ = 1;      // h, the height of the scene drawn last
  float rotationAngle_ = 91;          // theta, degrees
  int tickCount_ = 0;                 // falling ticks since the scene was drawn
  bool trailOn_ = false;              // follows the traiet button
  bool trailLatched_ = false;         // trailOn_ when the fall started
  std::unique_ptr<canvas::Picture> workPicture_;        // the frame being composed
  std::unique_ptr<canvas::Picture> backgroundPicture_;  // scene plus trail dots
  canvas::Rect partsBox_;  // where the tower, marker and body were drawn last

  // ---- controls ----
  frame::ToolButton* pausa = nullptr;
  frame::TrackBar* cadenza = nullptr;
  frame::Edit* Edit1 = nullptr;
  frame::UpDown* altez = nullptr;
  frame::SpeedButton* traiet = nullptr;
  frame::ToolButton* via = nullptr;
  frame::ToolButton* disegna = nullptr;
  frame::ToolButton* guida = nullptr;
  frame::Panel* Panel1 = nullptr;
  frame::Timer* tempo = nullptr;
};
