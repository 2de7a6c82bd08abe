// Drawing scripts and "gdipix" pictures: the text formats the reference
// drawings of the canvas are kept in (one command a line, pictures 0..3).
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <memory>

#include "canvas/canvas.h"

namespace canvas::script {

inline constexpr int kPictures = 4;

struct Run {
  std::array<std::unique_ptr<Picture>, kPictures> pictures;
  QString error;  // empty on success: "line N: ..." otherwise
  bool ok() const { return error.isEmpty(); }
};

// Performs a drawing script. Commands of unknown pictures or with missing
// arguments stop it with an error.
Run perform(const QString& text);

// Picture <-> gdipix text. readGdipix returns a null image on error.
QByteArray writeGdipix(const QImage& image);
QImage readGdipix(const QByteArray& text, QString* error = nullptr);

}  // namespace canvas::script
