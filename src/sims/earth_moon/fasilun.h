// Lunar phases: the Earth travels along an arc of its orbit below the (unseen)
// Sun while the Moon goes round it one and a half times; the five phase
// moments are labelled and their pictures kept for an overlay at the end.
#pragma once

#include "canvas/canvas.h"
#include "frame/simwindow.h"

#include <array>
#include <memory>

namespace fasilun {

// ---- the model ----
//
// t is the model time (0 .. 120 in a run, 0.25 per tick). Angles in radians,
// counter-clockwise, y up; a point at angle a and distance d from a screen
// point c is (c.x + Round(d cos a), c.y - Round(d sin a)).
//   theta = (t + 542) pi / 400   the Earth on its orbit round the Sun
//   psi   = (t + 542) pi / 40    the Moon round the Earth
//   phi   = 28 psi               the Earth's daily rotation
// Index 0 of a body's points is its centre; 1, 4, 5, 6 the ends of its four
// turning radii; 2 and 3 the rim points that bound the band of mutual
// visibility.
using BodyPoints = std::array<canvas::Point, 7>;

// The Earth for time t in a client of w x h, with radius rExact.
void placeEarth(float t, int w, int h, float rExact, BodyPoints& earth);
// The Moon round the Earth's centre for time t in a client w wide.
void placeMoon(float t, int w, canvas::Point earthCentre, BodyPoints& moon);

// The five phase moments (new moon, first quarter, full moon, last quarter,
// new moon) and the last model time of a run.
inline constexpr std::array<float, 5> phaseTimes{18, 38, 58, 78, 98};
inline constexpr float runEnd = 120;

// ---- the window ----

class Tfaslun : public frame::SimWindow {
  Q_OBJECT
 public:
  Tfaslun();
  ~Tfaslun() override;

  void FormCreate() override;
  void FormActivate() override;
  void FormDeactivate() override;
  void FormPaint() override;
  void FormClose() override;

  // Handlers.
  void tempoTimer();
  void cadenzaChange();
  void traietClick();
  void fasitClick();
  void partenzaClick();
  void fineClick();
  void guidaClick();
  void hintChanged(const QString& longHint);

 private:
  canvas::Rect earthBox(canvas::Point c) const;
  canvas::Rect moonBox(canvas::Point c) const;
  canvas::Rect phaseSquare(canvas::Point c) const;
  void clearToBlack(canvas::Picture& pic);
  void hidePhaseLabels();

  // Controls.
  frame::ToolButton* paus = nullptr;
  frame::TrackBar* cadenza = nullptr;
  frame::SpeedButton* traiet = nullptr;
  frame::ToolButton* fasit = nullptr;
  frame::ToolButton* partenza = nullptr;
  frame::ToolButton* fine = nullptr;
  frame::ToolButton* guida = nullptr;
  std::array<frame::Edit*, 5> phaseLabels{};  // Edit1 .. Edit5
  frame::Label* Label1 = nullptr;             // measures the phase names
  frame::Label* statusText = nullptr;         // the caption of `sotto`
  frame::Timer* tempo = nullptr;

  // Model state.
  float runTime = 130;  // above runEnd: no run in progress
  int earthRadius = 0;
  float earthRadiusExact = 0;
  bool showOrbits = false;  // in step with `traiet`, which starts up
  bool phasesAvailable = false;
  // Set by `fine`, cleared by a new start: the run stays stopped across
  // deactivation and activation.
  bool stoppedByUser = false;
  BodyPoints earthPoints{};
  BodyPoints moonPoints{};
  std::array<canvas::Point, 5> phaseCentres{};

  // Pictures.
  std::unique_ptr<canvas::Picture> scenePicture;
  std::unique_ptr<canvas::Picture> earthPicture;
  std::unique_ptr<canvas::Picture> moonPicture;
  std::unique_ptr<canvas::Picture> earthBackground;
  std::unique_ptr<canvas::Picture> moonBackground;
  std::array<std::unique_ptr<canvas::Picture>, 5> phasePictures;
};

}  // namespace fasilun
