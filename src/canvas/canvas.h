// The drawing surface: pictures, their canvas and the raster operations.
//
// Colours are 0x00BBGGRR (red in the low byte). Pixels are stored as
// QImage::Format_RGB32 (0xFFRRGGBB in memory order), a format Qt paints
// without conversion; colours are converted at the API boundary only.
//
// The raster conventions (which pixels a line, box, ellipse, arc or fill
// covers; how dashes run; how copies stretch) are the classic ones and are
// pinned by the reference drawing scripts replayed in tests/canvas.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace canvas {

using Color = std::uint32_t;  // 0x00BBGGRR

namespace colors {
inline constexpr Color black = 0x00000000;
inline constexpr Color white = 0x00FFFFFF;
inline constexpr Color red = 0x000000FF;
inline constexpr Color lime = 0x0000FF00;
inline constexpr Color green = 0x00008000;
inline constexpr Color blue = 0x00FF0000;
inline constexpr Color navy = 0x00800000;
inline constexpr Color aqua = 0x00FFFF00;
inline constexpr Color yellow = 0x0000FFFF;
inline constexpr Color fuchsia = 0x00FF00FF;
inline constexpr Color maroon = 0x00000080;
inline constexpr Color teal = 0x00808000;
inline constexpr Color grey = 0x00808080;
inline constexpr Color silver = 0x00C0C0C0;
inline constexpr Color olive = 0x00008080;
inline constexpr Color purple = 0x00800080;
inline constexpr Color mediumBlue = 0x00C08000;
// A reference to the system's button-face colour, resolved by resolve().
inline constexpr Color btnFace = 0x8000000F;
}  // namespace colors

// Resolves system colour references (high bit set) to a plain 0x00BBGGRR.
Color resolve(Color c);
// Conversions between 0x00BBGGRR and the stored 0xFFRRGGBB.
inline constexpr std::uint32_t toPixel(Color c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline constexpr Color fromPixel(std::uint32_t p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left, top, right, bottom; right and bottom are excluded.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dash, Dot };

struct Pen {
  Color color = colors::black;
  int width = 1;  // 1, 2, 3 or 9
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  Color color = colors::white;
};

struct Font {
  Color color = colors::black;
  bool bold = false;
  bool italic = false;
  QString face;  // empty: the default face (see defaultFont())
  int height = -11;  // as the classic font height: negative = character height in pixels
};

// The default font of a new picture and of the forms: a small sans serif.
Font defaultFont();
// The QFont a Font draws and measures with (no antialiasing, fixed family).
QFont toQFont(const Font& f);

enum class CopyMode : std::uint32_t {
  Copy = 0x00CC0020,  // source copy
  Or = 0x00EE0086,    // source OR destination
};

enum class FillStyle { Border, Surface };

class Picture;

// A drawing target with persistent pen, brush, font, copy mode and pen
// position. A Canvas always belongs to a Picture (an off-screen picture or a
// window's retained surface).
class Canvas {
 public:
  Pen pen;
  Brush brush;
  Font font = defaultFont();
  CopyMode copyMode = CopyMode::Copy;

  explicit Canvas(Picture& owner) : owner_(owner) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const;
  int height() const;
  Picture& picture() { return owner_; }
  const Picture& picture() const { return owner_; }

  Point penPos() const { return penPos_; }
  void setPenPos(Point p) { penPos_ = p; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const Rect& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
  void FillRect(const Rect& r);
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Polygon(std::span<const Point> points);
  void Polygon(std::initializer_list<Point> points) { Polygon(std::span<const Point>(points.begin(), points.size())); }
  void Polyline(std::span<const Point> points);
  void Polyline(std::initializer_list<Point> points) { Polyline(std::span<const Point>(points.begin(), points.size())); }
  void FloodFill(int x, int y, Color c, FillStyle style);

  // Pixels outside the picture read as 0xFFFFFFFF (an impossible colour, as
  // CLR_INVALID) and are never written.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;

  // Copies combined by this (destination) canvas's copyMode.
  void Draw(int x, int y, const Picture& src);
  void CopyRect(const Rect& dst, const Canvas& src, const Rect& srcRect);

 private:
  Picture& owner_;
  Point penPos_;
};

// An off-screen picture: created empty, then sized. A new or resized picture
// starts filled with its canvas's brush colour.
class Picture {
 public:
  Picture();
  Picture(int w, int h, Color fill = colors::white);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The size as set; the pixels exist once both are positive.
  int width() const { return w_; }
  int height() const { return h_; }
  void setWidth(int w);
  void setHeight(int h);
  void setSize(int w, int h);

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  // The pixels, Format_RGB32. Direct access is for presentation, snapshots
  // and tests; drawing goes through the canvas.
  QImage& image() { return image_; }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
  int w_ = 0;
  int h_ = 0;
  Canvas canvas_;
};

// A new off-screen picture: pen colour and brush set first, then sized, so it
// starts filled with the brush colour.
inline std::unique_ptr<Picture> newPicture(int w, int h, Color brush = colors::white,
                                           Color pen = colors::black) {
  auto pic = std::make_unique<Picture>();
  pic->canvas().pen.color = pen;
  pic->canvas().brush.color = brush;
  pic->setSize(w, h);
  return pic;
}

}  // namespace canvas
