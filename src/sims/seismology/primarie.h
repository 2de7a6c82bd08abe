// A compressional (P) wave crossing a slab of ground seen in perspective.
// The vertical lines of the grid on the slab's front face swing to and fro
// along the direction of travel, so bands of compression and dilatation run
// from left to right. The animation is a loop of 19 pictures drawn once, at
// the first activation; a toggle whitens one cell of rock so that its
// squeezing and stretching can be followed.
#pragma once

#include "canvas/canvas.h"
#include "frame/controls.h"
#include "frame/numeric.h"
#include "frame/simwindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace primarie {

inline constexpr int frameCount = 19;
inline constexpr int lineCount = 51;  // grid lines 0..50, line 0 at the right edge
inline constexpr int markedLine = 20; // the highlighted cell lies left of this line

// Where grid line j crosses the front face in frame i of a picture w wide:
// it rests at w - 11 j and is displaced by 5 sin(pi (i + j) / 5),
//   x = round(w - 11 j - 5 cos(pi (i + j) / 5 + pi / 2)).
int lineX(int w, int i, int j);
// The point the highlight fill starts from in frame i: 5 pixels left of
// grid line 20.
int cellMarkX(int w, int i);

// Draws frame i of the loop on a black picture: the slab's top face and
// front face in maroon, edged and ruled in red.
void drawFrame(canvas::Picture& pic, int i);

}  // namespace primarie

class Tondep : public frame::SimWindow {
  Q_OBJECT
 public:
  Tondep();

  void FormCreate() override;
  void FormActivate() override;
  void FormDeactivate() override;
  void FormClose() override;

  void tempoTimer();
  void cadenzaChange();
  void guidaClick();

  // Read-only views of the state (tests, probe).
  int frameIndex() const { return frameIndex_; }
  bool framesPending() const { return framesPending_; }
  int cellMark(int i) const { return cellMarkX_[i]; }
  const canvas::Picture* framePicture(int i) const { return framePictures_[i].get(); }
  // The picture's place on the window.
  canvas::Rect pictureRect() const;

 private:
  void buildFrames();
  void highlightCell(const canvas::Picture& frame);

  // ---- state ----
  int W_ = 0, H_ = 0;  // client size at creation
  std::array<std::unique_ptr<canvas::Picture>, primarie::frameCount> framePictures_;
  std::array<int, primarie::frameCount> cellMarkX_{};
  std::uint8_t frameIndex_ = 0;  // the frame shown at the next tick
  bool framesPending_ = true;    // until the first activation has drawn the frames
  // The shown frame with its highlighted cell: the fill runs here, so it
  // can never leave the picture, whatever the window's size.
  std::unique_ptr<canvas::Picture> highlightPicture_;

  // ---- controls ----
  frame::ToolButton* pausa = nullptr;
  frame::TrackBar* cadenza = nullptr;
  frame::SpeedButton* eviden = nullptr;
  frame::ToolButton* guida = nullptr;
  frame::Bevel* Bevel1 = nullptr;
  frame::Timer* tempo = nullptr;
};
