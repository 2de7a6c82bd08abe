// A satellite on an elliptical orbit round a fixed centre of force. The body
// jumps through 16 positions per revolution, one per tick, and can show four
// arrows: the central force, the velocity, and the force split into the part
// along the path (tangential) and the part across it (centripetal).
#pragma once

#include "canvas/canvas.h"
#include "frame/controls.h"
#include "frame/numeric.h"
#include "frame/simwindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace centrali {

// The 16 positions of one revolution: step k lies at theta = k pi / 8.
inline constexpr int stepsPerRevolution = 16;
// Strength of the inverse-square force, in pixel units: |F| = 900000 / r^2.
inline constexpr frame::Extended forceStrength = 900000;

// Everything the arrows of one position are drawn from. Offsets are from the
// orbit centre in pixels, x to the right, y upward.
struct Position {
  float bodyX = 0, bodyY = 0;
  float radiusSquared = 0;
  float radialAngle = 0;   // direction centre of force -> body, in (0, pi]
  float tangentAngle = 0;  // fixes the direction of the tangent at the body
  float forceLength = 0, velocityLength = 0, tangentialLength = 0, normalLength = 0;
  std::int8_t halfSign = 0;  // +1 on the upper half of the orbit, -1 on the lower
};

// The position of step k (0..15) on the ellipse of semi-axes a, b, whose
// centre of force lies W / 15 left of the orbit centre:
//   x = a cos(theta), y = b sin(theta)
//   r^2 = (W/15 + x)^2 + y^2,  radial = atan(y / (W/15 + x)) folded into (0, pi]
//   tangent = atan((b / a) cos(theta) / sin(theta))   (pi/2 at the right end)
//   F = 900000 / r^2 * halfSign
//   normal = sin(radial + tangent) F,  tangential = -cos(radial + tangent) F
//   v = -0.7 sqrt(|normal| r) sign(normal)   (0.7 x the circular speed at r)
// sin(theta) is taken once, so halfSign and the sign of y always agree.
Position positionAt(int stepIndex, int W, float semiAxisX, float semiAxisY);

}  // namespace centrali

class Tfcen : public frame::SimWindow {
  Q_OBJECT
 public:
  Tfcen();

  void FormCreate() override;
  void FormActivate() override;
  void FormDeactivate() override;
  void FormPaint() override;
  void FormClose() override;

  void tempoTimer();
  void cadenzaChange();
  void guidaClick();

  // Read-only views of the state (tests, probe).
  int stepIndex() const { return stepIndex_; }
  const centrali::Position& position() const { return pos_; }
  float semiAxisX() const { return semiAxisX_; }
  float semiAxisY() const { return semiAxisY_; }
  const canvas::Picture* orbitPicture() const { return orbitPicture_.get(); }

 private:
  // The body's place on the picture: (W / 2 + bodyX, 3H / 8 - bodyY).
  frame::Extended bodyPictureX() const;
  frame::Extended bodyPictureY() const;
  // An arrow from the body: length L (signed) towards alpha + 90 degrees,
  // with a head of side L / 4 opening 20 degrees each side of the shaft.
  void drawArrow(frame::Extended alpha, frame::Extended length);
  void drawBody();
  void layoutLegend();

  // ---- state ----
  int W_ = 0, H_ = 0;  // client size at creation
  int orbitWidth_ = 0;  // the width the orbit is sized by (W unless too flat)
  int stepIndex_ = 0;
  float semiAxisX_ = 0, semiAxisY_ = 0;
  centrali::Position pos_;  // the position drawn last (the erase step uses it)
  std::unique_ptr<canvas::Picture> orbitPicture_;

  // ---- controls ----
  frame::ToolButton* pausa = nullptr;
  frame::TrackBar* cadenza = nullptr;
  frame::ToolButton* guida = nullptr;
  frame::SpeedButton* forza = nullptr;
  frame::SpeedButton* velo = nullptr;
  frame::SpeedButton* accet = nullptr;
  frame::SpeedButton* accec = nullptr;
  frame::SpeedButton* perman = nullptr;
  frame::Label* Panel2 = nullptr;
  frame::Label* Panel3 = nullptr;
  frame::Label* Panel9 = nullptr;
  frame::Label* Panel10 = nullptr;
  std::array<frame::Bevel*, 4> bevels{};
  frame::Timer* tempo = nullptr;
};
