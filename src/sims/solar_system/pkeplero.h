// A planet on an elliptical orbit under an inverse-square attraction, seen
// from above the orbital plane or obliquely. The orbit is traced by the same
// integrator that then moves the planet.
#pragma once

#include "canvas/canvas.h"
#include "frame/controls.h"
#include "frame/numeric.h"
#include "frame/simwindow.h"

#include <cstdint>
#include <memory>

namespace pkeplero {

// Position and velocity terms, in pixels from the centre of attraction,
// x to the right and y downward.
struct Planet {
  float x = -64;
  float y = 0;
  float vx = 0;
  float vy = 10;
};

// The start of every run: perihelion, 64 pixels left of the centre,
// moving down the screen.
inline constexpr Planet perihelion{};

// |r|^3 = sqrt((x^2 + y^2)^3), with the sum, the cube and the root each
// rounded to single precision.
float cubedDistance(const Planet& p);

// One semi-implicit Euler step under the attraction 1400 / r^2:
//   v := v - 1400 r / |r|^3;  r := r + 0.335 v   (single precision values)
void step(Planet& p);

// The direction the lit half of the planet faces, from the planet at (x, y):
// toward the point (40, 0) of the orbital plane; straight up when x = 40.
frame::Extended litAngle(float x, float y);

}  // namespace pkeplero

class Tkuno : public frame::SimWindow {
  Q_OBJECT
 public:
  Tkuno();

  void FormCreate() override;
  void FormActivate() override;
  void FormDeactivate() override;
  void FormPaint() override;
  void FormClose() override;

  void tempoTimer();
  void cadenzaChange();
  void pronoClick();
  void guidaClick();

  // Read-only views of the state (tests, probe).
  const pkeplero::Planet& planet() const { return planet_; }
  int viewMode() const { return viewMode_; }
  int stripWidth() const { return stripWidth_; }
  const canvas::Picture* faceOnPicture() const { return faceOnPicture_.get(); }
  const canvas::Picture* obliquePicture() const { return obliquePicture_.get(); }

 private:
  // The box round the planet in a view (oblique: vertical offsets / 3).
  frame::Extended centreX() const;
  frame::Extended centreY(bool oblique) const;
  canvas::Rect planetBox(bool oblique) const;
  void traceOrbit(canvas::Picture& pic, canvas::Picture& background, canvas::Rect& box,
                  bool oblique);
  // Draws the planet (lit towards alpha) in one view, saving what it covers.
  void drawPlanet(canvas::Picture& pic, canvas::Picture& background, canvas::Rect& lastBox,
                  bool oblique, frame::Extended alpha);
  void showView();

  // ---- state ----
  int W_ = 0, H_ = 0;              // client size at creation
  std::uint8_t planetRadius_ = 0;  // W div 70: planet and Sun radius
  int h8_ = 0;                     // H div 8
  pkeplero::Planet planet_;
  std::uint8_t viewMode_ = 0;      // 0 from above, 1 changing, 2 oblique
  bool obliqueWanted_ = false;
  int stripWidth_ = 0;
  bool firstActivation_ = true;
  std::unique_ptr<canvas::Picture> faceOnPicture_;
  std::unique_ptr<canvas::Picture> obliquePicture_;
  std::unique_ptr<canvas::Picture> transitionPicture_;
  std::unique_ptr<canvas::Picture> faceOnBackground_;
  std::unique_ptr<canvas::Picture> obliqueBackground_;
  // Where each view's saved background belongs: each view keeps its own,
  // since a view that is not being updated keeps its planet where it was.
  canvas::Rect faceOnBox_;
  canvas::Rect obliqueBox_;

  // ---- controls ----
  frame::ToolButton* pausa = nullptr;
  frame::TrackBar* cadenza = nullptr;
  frame::SpeedButton* prono = nullptr;
  frame::ToolButton* guida = nullptr;
  frame::Timer* tempo = nullptr;
};
