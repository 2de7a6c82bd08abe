// Behaviour of the canvas that the reference vectors do not show: clipping
// at and far beyond the edges, copies of a picture onto itself, the
// single-row copy rule, text boxes, sizing and reads outside the picture.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <climits>
#include <functional>
#include <string>

#include "canvas/canvas.h"

using namespace canvas;

namespace {

constexpr Color kBg = 0x00404040;

// Counts pixels of colour c.
int countColor(const Picture& p, Color c) {
  int n = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) n += p.canvas().Pixel(x, y) == c;
  return n;
}

// Every drawing operation with the given offset added to its coordinates.
struct Op {
  const char* name;
  std::function<void(Canvas&, int dx, int dy)> draw;
};

const std::vector<Op>& straddlingOps() {
  static const std::vector<Op> ops = {
      {"line", [](Canvas& c, int dx, int dy) { c.MoveTo(-7 + dx, 3 + dy); c.LineTo(30 + dx, 21 + dy); }},
      {"steep line", [](Canvas& c, int dx, int dy) { c.MoveTo(5 + dx, -9 + dy); c.LineTo(11 + dx, 30 + dy); }},
      {"thick line", [](Canvas& c, int dx, int dy) { c.pen.width = 9; c.MoveTo(-3 + dx, 18 + dy); c.LineTo(25 + dx, -4 + dy); }},
      {"dashed polyline", [](Canvas& c, int dx, int dy) {
         c.pen.style = PenStyle::Dash;
         c.Polyline({{-20 + dx, -2 + dy}, {40 + dx, 5 + dy}, {-5 + dx, 17 + dy}});
       }},
      {"rectangle", [](Canvas& c, int dx, int dy) { c.Rectangle(-4 + dx, 2 + dy, 9 + dx, 25 + dy); }},
      {"thick rectangle", [](Canvas& c, int dx, int dy) { c.pen.width = 3; c.Rectangle(12 + dx, -6 + dy, 27 + dx, 8 + dy); }},
      {"ellipse", [](Canvas& c, int dx, int dy) { c.Ellipse(-6 + dx, -5 + dy, 14 + dx, 9 + dy); }},
      {"thick ellipse", [](Canvas& c, int dx, int dy) { c.pen.width = 9; c.Ellipse(8 + dx, 6 + dy, 28 + dx, 24 + dy); }},
      {"arc", [](Canvas& c, int dx, int dy) { c.Arc(10 + dx, -8 + dy, 34 + dx, 12 + dy, 40 + dx, 2 + dy, 22 + dx, 20 + dy); }},
      {"pie", [](Canvas& c, int dx, int dy) { c.Pie(-10 + dx, 5 + dy, 12 + dx, 26 + dy, 0 + dx, 0 + dy, 20 + dx, 10 + dy); }},
      {"polygon", [](Canvas& c, int dx, int dy) { c.Polygon({{-8 + dx, 4 + dy}, {18 + dx, -6 + dy}, {28 + dx, 22 + dy}, {5 + dx, 9 + dy}}); }},
      {"fillrect", [](Canvas& c, int dx, int dy) { c.FillRect({15 + dx, 12 + dy, 40 + dx, 30 + dy}); }},
      {"text", [](Canvas& c, int dx, int dy) { c.TextOut(-6 + dx, 12 + dy, QStringLiteral("Wg")); }},
  };
  return ops;
}

// Draws op into a small picture and, shifted, into a large one: the small
// picture must equal the matching window of the large one, so that clipping
// neither moves pixels nor wraps them round to the other side.
TEST(CanvasClipping, ShapesStraddlingEveryEdgeMatchAnUnclippedDrawing) {
  constexpr int kW = 20, kH = 16, kPad = 40;
  for (const Op& op : straddlingOps()) {
    SCOPED_TRACE(op.name);
    Picture small(kW, kH, kBg);
    Picture large(kW + 2 * kPad, kH + 2 * kPad, kBg);
    for (Picture* p : {&small, &large}) {
      p->canvas().pen.color = colors::yellow;
      p->canvas().brush.color = colors::navy;
      p->canvas().font.color = colors::white;
    }
    op.draw(small.canvas(), 0, 0);
    op.draw(large.canvas(), kPad, kPad);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) differ += small.canvas().Pixel(x, y) != large.canvas().Pixel(x + kPad, y + kPad);
    EXPECT_EQ(differ, 0);
    EXPECT_GT(countColor(small, kBg), 0) << "the shape should not cover everything";
    EXPECT_LT(countColor(small, kBg), kW * kH) << "the shape should reach into the picture";
  }
}

// Arcs of circles far larger than the picture, as wave fronts are drawn:
// only a short stretch of the outline is visible, and it must be exactly the
// stretch that a larger picture shows (which outline pixels an arc covers
// never depends on the clipping).
TEST(CanvasClipping, HugeArcsMatchTheSameArcsInALargerPicture) {
  constexpr int kW = 2300, kH = 500, kPad = 64, kR = 5000;
  struct Case {
    const char* name;
    int width;
    PenStyle style;
    int cx, cy;      // centre, in the small picture
    int dx3, dy3, dx4, dy4;  // rays, from the centre
  } cases[] = {
      {"whole circle", 1, PenStyle::Solid, kW / 2, kH / 4 + kR - 40, kR, 0, kR, 0},
      {"front half", 1, PenStyle::Solid, -3000, kH / 4, 6000, kR, 6000, -kR},
      {"dashed", 1, PenStyle::Dash, kW / 2 - 200, kH / 2 - kR + 30, -7, 9, 3, 9},
      {"thick", 2, PenStyle::Solid, kW + 4000, kH / 2, -1, -1, -1, 1},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Picture small(kW, kH, kBg);
    Picture large(kW + 2 * kPad, kH + 2 * kPad, kBg);
    auto draw = [&](Picture& p, int shift) {
      Canvas& c = p.canvas();
      c.pen = {colors::yellow, tc.width, tc.style};
      const int x = tc.cx + shift, y = tc.cy + shift;
      c.Arc(x - kR, y - kR, x + kR, y + kR, x + tc.dx3, y + tc.dy3, x + tc.dx4, y + tc.dy4);
    };
    draw(small, 0);
    draw(large, kPad);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) differ += small.canvas().Pixel(x, y) != large.canvas().Pixel(x + kPad, y + kPad);
    EXPECT_EQ(differ, 0);
    EXPECT_GT(kW * kH - countColor(small, kBg), 100) << "a stretch of the outline should be visible";
  }
}

// Coordinates near the int range: nothing overflows, nothing hangs, and the
// visible part is the right one.
TEST(CanvasClipping, HugeCoordinatesAreClippedBeforeIterating) {
  constexpr int kBig = 1000000000;
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::function<Color(int x, int y)> expect;  // colour of pixel (x, y) afterwards
  };
  const Color pen = colors::red, brush = colors::lime;
  const std::vector<Case> cases = {
      {"diagonal line", [](Canvas& c) { c.MoveTo(-kBig, -kBig); c.LineTo(kBig, kBig); },
       [&](int x, int y) { return x == y ? pen : kBg; }},
      {"horizontal line", [](Canvas& c) { c.MoveTo(-kBig, 3); c.LineTo(kBig, 3); },
       [&](int, int y) { return y == 3 ? pen : kBg; }},
      {"dashed line", [](Canvas& c) { c.pen.style = PenStyle::Dot; c.MoveTo(kBig, 5); c.LineTo(-kBig, 5); },
       [&](int x, int y) { return y != 5 ? kBg : ((kBig - x) % 6 < 3 ? pen : brush); }},
      {"thick slanted line", [](Canvas& c) { c.pen.width = 9; c.MoveTo(-kBig, -kBig); c.LineTo(kBig, kBig); },
       [&](int x, int y) { return std::abs(x - y) <= 4 ? pen : (std::abs(x - y) >= 8 ? kBg : Color(0xFFFFFFFF)); }},
      {"rectangle", [](Canvas& c) { c.Rectangle(-kBig, -kBig, kBig, kBig); }, [&](int, int) { return brush; }},
      {"tall rectangle", [](Canvas& c) { c.Rectangle(2, INT_MIN, 5, INT_MAX); },
       [&](int x, int) { return x == 2 || x == 4 ? pen : (x == 3 ? brush : kBg); }},
      {"thick frame far outside", [](Canvas& c) { c.pen.width = 9; c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
       [&](int, int) { return brush; }},
      {"ellipse", [](Canvas& c) { c.Ellipse(-kBig, -kBig, kBig, kBig); }, [&](int, int) { return brush; }},
      {"fillrect", [](Canvas& c) { c.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}); }, [&](int, int) { return brush; }},
      {"polygon", [](Canvas& c) { c.Polygon({{-kBig, -kBig}, {kBig, kBig}, {-kBig, kBig}}); },
       [&](int x, int y) { return x == y ? pen : (y > x ? brush : kBg); }},
      {"draw far away", [](Canvas& c) { Picture src(4, 4, colors::blue); c.Draw(INT_MAX - 2, INT_MIN, src); },
       [&](int, int) { return kBg; }},
      {"stretch from a tiny source", [](Canvas& c) {
         Picture src(2, 2, colors::blue);
         c.CopyRect({-kBig, -kBig, kBig, kBig}, src.canvas(), {0, 0, 2, 2});
       }, [&](int, int) { return colors::blue; }},
      {"floodfill outside", [](Canvas& c) { c.FloodFill(-kBig, 3, colors::black, FillStyle::Border); },
       [&](int, int) { return kBg; }},
      {"setpixel outside", [](Canvas& c) { c.SetPixel(kBig, -1, colors::white); c.SetPixel(-1, 0, colors::white); },
       [&](int, int) { return kBg; }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Picture p(16, 12, kBg);
    p.canvas().pen.color = pen;
    p.canvas().brush.color = brush;
    QElapsedTimer clock;
    clock.start();
    tc.draw(p.canvas());
    EXPECT_LT(clock.elapsed(), 2000) << "took too long: iterating outside the picture?";
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        const Color want = tc.expect(x, y);
        if (want == 0xFFFFFFFF) continue;  // the pen's edge: either
        ASSERT_EQ(p.canvas().Pixel(x, y), want) << "at " << x << "," << y;
      }
  }
  // Arcs and pies of huge boxes must merely finish without touching memory
  // outside the picture.
  Picture p(16, 12, kBg);
  QElapsedTimer clock;
  clock.start();
  p.canvas().Arc(-kBig, -kBig, kBig, kBig, 0, -kBig, 0, kBig);
  p.canvas().Pie(-kBig, -kBig, kBig, kBig, kBig, 0, -kBig, 1);
  p.canvas().pen.width = 9;
  p.canvas().Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  Picture src(8, 8, colors::white);
  p.canvas().CopyRect({0, 0, 16, 12}, src.canvas(), {-kBig, -kBig, kBig, kBig});  // shrinks a huge source
  p.canvas().TextOut(INT_MAX - 1, INT_MIN, QStringLiteral("far"));
  p.canvas().Draw(INT_MIN, INT_MAX, src);
  EXPECT_LT(clock.elapsed(), 2000);
}

TEST(CanvasPixels, OutsideReadsInvalidAndWritesNothing) {
  Picture p(5, 4, colors::teal);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {INT_MIN, INT_MAX}})
    EXPECT_EQ(p.canvas().Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
  p.canvas().SetPixel(5, 0, colors::red);  // would be (0, 1) if it wrapped
  p.canvas().SetPixel(-1, 1, colors::red);
  EXPECT_EQ(countColor(p, colors::teal), 20);
  p.canvas().SetPixel(4, 3, colors::red);
  EXPECT_EQ(p.canvas().Pixel(4, 3), colors::red);
  EXPECT_EQ(p.canvas().Pixel(0, 0), colors::teal);
}

TEST(CanvasPixels, SystemButtonFaceResolvesToLightGrey) {
  Picture p(2, 2, colors::btnFace);
  EXPECT_EQ(p.canvas().Pixel(1, 1), 0x00F0F0F0u);
  EXPECT_EQ(resolve(colors::mediumBlue), colors::mediumBlue);
}

TEST(CanvasPicture, SizingFillsWithTheCurrentBrush) {
  Picture p;
  EXPECT_EQ(p.width(), 0);
  p.canvas().brush.color = colors::maroon;
  p.setWidth(7);  // no pixels yet: the height is still 0
  EXPECT_EQ(p.width(), 7);
  EXPECT_EQ(p.canvas().Pixel(0, 0), 0xFFFFFFFFu);
  p.setHeight(5);
  ASSERT_EQ(p.width(), 7);
  ASSERT_EQ(p.height(), 5);
  EXPECT_EQ(countColor(p, colors::maroon), 35);
  // Drawing state survives a resize; the content does not.
  p.canvas().SetPixel(2, 2, colors::white);
  p.canvas().pen.color = colors::aqua;
  p.canvas().brush.color = colors::olive;
  p.setSize(3, 2);
  EXPECT_EQ(countColor(p, colors::olive), 6);
  EXPECT_EQ(p.canvas().pen.color, colors::aqua);
  EXPECT_EQ(p.image().format(), QImage::Format_RGB32);
}

TEST(CanvasCopies, SingleRowRuleCopiesTheRowAboveTop) {
  Picture src(6, 5, colors::black);
  const Color rows[5] = {colors::red, colors::lime, colors::blue, colors::yellow, colors::aqua};
  for (int y = 0; y < 5; ++y) {
    src.canvas().brush.color = rows[y];
    src.canvas().FillRect({0, y, 6, y + 1});
  }
  Picture dst(6, 5, colors::white);
  // Source bottom = top - 1: row 2 (just above 3); destination likewise row 0.
  dst.canvas().CopyRect({0, 1, 6, 0}, src.canvas(), {0, 3, 6, 2});
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(dst.canvas().Pixel(x, 0), colors::blue) << x;
    EXPECT_EQ(dst.canvas().Pixel(x, 1), colors::white) << x;
  }
  // The rule against a plain one-row rectangle, in or mode.
  dst.canvas().copyMode = CopyMode::Or;
  dst.canvas().CopyRect({0, 4, 6, 3}, src.canvas(), {0, 0, 6, 1});
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(dst.canvas().Pixel(x, 3), colors::white | colors::red) << x;
    EXPECT_EQ(dst.canvas().Pixel(x, 4), colors::white) << x;
  }
}

// Copying a picture onto itself with overlapping rectangles must read the
// source as it was before the copy began.
TEST(CanvasCopies, OverlappingSelfCopyReadsTheOriginal) {
  auto paint = [](Picture& p) {
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) p.canvas().SetPixel(x, y, Color(x * 13 + y * 29 * 256));
  };
  Picture self(12, 10);
  paint(self);
  self.canvas().Draw(3, 2, self);
  self.canvas().CopyRect({0, 0, 8, 8}, self.canvas(), {2, 1, 10, 9});
  // The same two copies from separate pictures.
  Picture step(12, 10), source(12, 10);
  paint(step);
  paint(source);
  step.canvas().Draw(3, 2, source);
  Picture copyOfStep(12, 10);
  copyOfStep.canvas().Draw(0, 0, step);
  step.canvas().CopyRect({0, 0, 8, 8}, copyOfStep.canvas(), {2, 1, 10, 9});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(self.canvas().Pixel(x, y), step.canvas().Pixel(x, y)) << x << "," << y;
}

// A border fill must cross pixels that already have the brush colour: they
// are part of the region, not a wall.
TEST(CanvasFloodFill, BrushColouredPixelsInsideTheRegionDoNotStopIt) {
  Picture p(20, 10, colors::white);
  Canvas& c = p.canvas();
  c.pen.color = colors::black;
  c.Rectangle(0, 0, 20, 10);
  c.pen.color = colors::red;  // a red wall splitting the inside
  c.MoveTo(10, 1);
  c.LineTo(10, 9);
  c.brush.color = colors::red;
  c.FloodFill(3, 3, colors::black, FillStyle::Border);
  EXPECT_EQ(c.Pixel(15, 5), colors::red) << "stopped at the red line";
  EXPECT_EQ(countColor(p, colors::black), 2 * 20 + 2 * 8);
  // Surface fill with the brush's own colour: terminates, changes nothing.
  c.FloodFill(3, 3, colors::red, FillStyle::Surface);
  EXPECT_EQ(countColor(p, colors::red), 18 * 8);
  // And every pixel is opaque again for painting.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(p.image().pixel(x, y) >> 24, 0xFFu);
}

TEST(CanvasText, OpaqueBoxOfTheBrushColourSizedByTheMetrics) {
  Picture p(120, 40, colors::white);
  Canvas& c = p.canvas();
  c.brush.color = colors::black;
  c.font.color = colors::yellow;
  const QString text = QStringLiteral("Terra 42");
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  ASSERT_GT(w, 20);
  ASSERT_GT(h, 8);
  c.TextOut(10, 5, text);
  int glyph = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const Color px = c.Pixel(x, y);
      const bool inBox = x >= 10 && x < 10 + w && y >= 5 && y < 5 + h;
      if (!inBox) {
        ASSERT_EQ(px, colors::white) << "outside the box at " << x << "," << y;
      } else {
        ASSERT_TRUE(px == colors::black || px == colors::yellow) << "antialiased or unpainted at " << x << "," << y;
        glyph += px == colors::yellow;
      }
    }
  EXPECT_GT(glyph, 20);
  // Measurements follow the font.
  EXPECT_GT(c.TextWidth(text + text), w);
  Font big = c.font;
  big.height = -22;
  c.font = big;
  EXPECT_GT(c.TextHeight(text), h);
  c.font.bold = true;
  c.font.height = -11;
  EXPECT_GE(c.TextWidth(text), w);
}

}  // namespace
