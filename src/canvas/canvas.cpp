// The drawing surface: every raster operation works directly on the
// Format_RGB32 pixels of the picture, clipped to the picture before any
// iteration, so that coordinates far outside it cost nothing and never
// overflow (intermediates that multiply two coordinates use 128 bits).
#include "canvas/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/platform.h"

namespace canvas {

using i64 = long long;
using i128 = __int128;

// ---------------------------------------------------------------- colours

Color resolve(Color c) {
  if (!(c & 0x80000000u)) return c & 0x00FFFFFFu;
  // System colour references: a fixed, theme-independent light scheme so
  // that pictures look the same everywhere.
  switch (c & 0xFFu) {
    case 5: return 0x00FFFFFF;   // window
    case 8: return 0x00000000;   // window text
    case 15: return 0x00F0F0F0;  // button face
    case 16: return 0x00A0A0A0;  // button shadow
    case 18: return 0x00000000;  // button text
    case 20: return 0x00FFFFFF;  // button highlight
    default: return 0x00C0C0C0;
  }
}

// ------------------------------------------------------------------ fonts

Font defaultFont() { return Font{}; }

QFont toQFont(const Font& f) {
  QFont q(f.face.isEmpty() ? platform::formFontFamily() : f.face);
  int px = 11;
  if (f.height < 0) {
    px = -f.height;
  } else if (f.height > 0) {
    // A positive height is the cell height (ascent + descent): scale the
    // character height so that the cell comes out at that size.
    QFont probe(q);
    probe.setPixelSize(f.height);
    const int cell = QFontMetrics(probe).height();
    px = cell > 0 ? std::max(1, static_cast<int>(std::lround(f.height * double(f.height) / cell))) : f.height;
  }
  q.setPixelSize(std::max(1, px));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

// ---------------------------------------------------------- raster helpers

namespace {

// floor(a / b) and ceil(a / b) for b > 0.
i128 floorDiv(i128 a, i128 b) {
  i128 q = a / b;
  if ((a % b) != 0 && a < 0) --q;
  return q;
}
i128 ceilDiv(i128 a, i128 b) { return -floorDiv(-a, b); }

i64 clampTo(i128 v, i64 lo, i64 hi) { return v < lo ? lo : (v > hi ? hi : static_cast<i64>(v)); }

struct Surface {
  std::uint32_t* px = nullptr;
  qsizetype stride = 0;  // in pixels
  int w = 0;
  int h = 0;

  explicit Surface(QImage& img) {
    if (img.isNull()) return;
    px = reinterpret_cast<std::uint32_t*>(img.bits());
    stride = img.bytesPerLine() / 4;
    w = img.width();
    h = img.height();
  }
  bool inside(i64 x, i64 y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  std::uint32_t* row(int y) const { return px + y * stride; }
  void put(i64 x, i64 y, std::uint32_t c) const {
    if (inside(x, y)) row(static_cast<int>(y))[x] = c;
  }
  // Inclusive span x0..x1 of row y, clipped.
  void span(i64 y, i64 x0, i64 x1, std::uint32_t c) const {
    if (y < 0 || y >= h) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, w - 1);
    if (x0 > x1) return;
    std::uint32_t* r = row(static_cast<int>(y));
    std::fill(r + x0, r + x1 + 1, c);
  }
};

// The pen "dot": for each row dy, the columns l..r (relative) it covers.
struct DotRow {
  int dy, l, r;
};

std::vector<DotRow> makeDot(int width) {
  std::vector<DotRow> rows;
  switch (width) {
    case 0:
    case 1: return {{0, 0, 0}};
    case 2: return {{-1, -1, 0}, {0, -1, 0}};
    case 3: return {{-1, 0, 0}, {0, -1, 1}, {1, 0, 0}};
    case 9:
      return {{-4, -1, 1}, {-3, -3, 3}, {-2, -3, 3}, {-1, -4, 4}, {0, -4, 4},
              {1, -4, 4},  {2, -3, 3},  {3, -3, 3},  {4, -1, 1}};
    default: break;
  }
  // Other widths: a disc of that diameter.
  const int r = width / 2;
  if (width % 2) {
    const int lim = r * r + r / 2;
    for (int dy = -r; dy <= r; ++dy) {
      int dx = 0;
      while ((dx + 1) * (dx + 1) + dy * dy <= lim) ++dx;
      rows.push_back({dy, -dx, dx});
    }
  } else {
    const int lim = width * width + width;
    for (int dy = -r; dy < r; ++dy) {
      int dx = 0;  // half-columns: covers -dx-1 .. dx
      while ((2 * (dx + 1) + 1) * (2 * (dx + 1) + 1) + (2 * dy + 1) * (2 * dy + 1) <= lim) ++dx;
      rows.push_back({dy, -dx - 1, dx});
    }
  }
  return rows;
}

int dotReach(int width) { return width <= 1 ? 0 : (width == 2 ? 1 : std::max(1, width / 2 + 1)); }

// Pen pattern: returns true when step i of a path is "on".
bool patternOn(PenStyle s, i64 i) {
  switch (s) {
    case PenStyle::Dash: return (i % 24) < 18;
    case PenStyle::Dot: return (i % 6) < 3;
    default: return true;
  }
}

// The width-1 line pixels of step i: major coordinate start + i towards the
// end, minor coordinate start + ceil(i*d/n - 1/2).
struct LineGeom {
  i64 x0, y0, x1, y1;
  bool xMajor;
  i64 n;   // steps
  i64 d;   // minor delta
  int sM;  // major direction
  i64 minorOf(i64 i) const { return static_cast<i64>(ceilDiv(i128(2) * i * d - n, i128(2) * n)); }
  void at(i64 i, i64& x, i64& y) const {
    const i64 m = minorOf(i);
    if (xMajor) {
      x = x0 + sM * i;
      y = y0 + m;
    } else {
      y = y0 + sM * i;
      x = x0 + m;
    }
  }
};

LineGeom lineGeom(i64 x0, i64 y0, i64 x1, i64 y1) {
  LineGeom g{x0, y0, x1, y1, true, 0, 0, 1};
  const i64 dx = x1 - x0, dy = y1 - y0;
  g.xMajor = std::llabs(dx) >= std::llabs(dy);
  g.n = std::max(std::llabs(dx), std::llabs(dy));
  g.d = g.xMajor ? dy : dx;
  g.sM = (g.xMajor ? dx : dy) < 0 ? -1 : 1;
  return g;
}

// The range [ia, ib) of steps whose pixels fall inside a w x h picture.
void visibleSteps(const LineGeom& g, int w, int h, i64& ia, i64& ib) {
  ia = 0;
  ib = g.n;
  const i64 M0 = g.xMajor ? g.x0 : g.y0;
  const i64 m0 = g.xMajor ? g.y0 : g.x0;
  const i64 LM = g.xMajor ? w : h;
  const i64 Lm = g.xMajor ? h : w;
  if (g.sM > 0) {
    ia = std::max(ia, -M0);
    ib = std::min(ib, LM - M0);
  } else {
    ia = std::max(ia, M0 - LM + 1);
    ib = std::min(ib, M0 + 1);
  }
  if (ia >= ib) return;
  // The minor coordinate is monotone in i: binary search its limits.
  auto firstWhere = [&](auto pred) {  // first i in [ia, ib) with pred true (pred monotone false->true)
    i64 lo = ia, hi = ib;
    while (lo < hi) {
      const i64 mid = lo + (hi - lo) / 2;
      if (pred(mid)) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  if (g.d >= 0) {
    const i64 a = firstWhere([&](i64 i) { return m0 + g.minorOf(i) >= 0; });
    const i64 b = firstWhere([&](i64 i) { return m0 + g.minorOf(i) >= Lm; });
    ia = a;
    ib = std::min(ib, b);
  } else {
    const i64 a = firstWhere([&](i64 i) { return m0 + g.minorOf(i) < Lm; });
    const i64 b = firstWhere([&](i64 i) { return m0 + g.minorOf(i) < 0; });
    ia = a;
    ib = std::min(ib, b);
  }
}

// Width-1 line without its end pixel; plot(x, y, i) for each visible step.
template <class Plot>
void walkLine(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, Plot&& plot) {
  const LineGeom g = lineGeom(x0, y0, x1, y1);
  if (g.n == 0) return;
  i64 ia, ib;
  visibleSteps(g, s.w, s.h, ia, ib);
  if (ia >= ib) return;
  // Incremental form of minorOf: t = 2 i d - n, m = ceil(t / 2n), r = t - 2n m.
  const i128 t = i128(2) * ia * g.d - g.n;
  i64 m = static_cast<i64>(ceilDiv(t, i128(2) * g.n));
  i64 r = static_cast<i64>(t - i128(2) * g.n * m);  // in (-2n, 0]
  const i64 twoD = 2 * g.d, twoN = 2 * g.n;
  i64 M = (g.xMajor ? g.x0 : g.y0) + g.sM * ia;
  const i64 m0 = g.xMajor ? g.y0 : g.x0;
  for (i64 i = ia; i < ib; ++i) {
    if (g.xMajor) plot(M, m0 + m, i);
    else plot(m0 + m, M, i);
    M += g.sM;
    r += twoD;
    if (r > 0) {
      ++m;
      r -= twoN;
    } else if (r <= -twoN) {
      --m;
      r += twoN;
    }
  }
}

// Fast solid width-1 line.
void solidLine(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c) {
  if (y0 == y1) {
    if (x1 > x0) s.span(y0, x0, x1 - 1, c);
    else if (x1 < x0) s.span(y0, x1 + 1, x0, c);
    return;
  }
  if (!s.inside(x0, y0) || !s.inside(x1, y1)) {
    walkLine(s, x0, y0, x1, y1, [&](i64 x, i64 y, i64) { s.row(static_cast<int>(y))[x] = c; });
    return;
  }
  // Both ends inside: no clipping, the pixel pointer steps directly.
  // Same stepping as walkLine from i = 0: r starts at -n.
  const int dx = static_cast<int>(x1 - x0), dy = static_cast<int>(y1 - y0);
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int n = std::max(std::abs(dx), std::abs(dy));
  const int d = xMajor ? dy : dx;
  const qsizetype majorStep = xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -s.stride : s.stride);
  const qsizetype minorUnit = xMajor ? s.stride : 1;
  const int twoD = 2 * d, twoN = 2 * n;
  // Branch-free minor steps: the direction of the minor axis is fixed.
  int r = -n;
  std::uint32_t* p = s.row(static_cast<int>(y0)) + x0;
  if (d >= 0) {
    for (int i = 0; i < n; ++i) {
      *p = c;
      r += twoD;
      const int step = r > 0;
      p += majorStep + step * minorUnit;
      r -= step * twoN;
    }
  } else {
    for (int i = 0; i < n; ++i) {
      *p = c;
      r += twoD;
      const int step = r <= -twoN;
      p += majorStep - step * minorUnit;
      r += step * twoN;
    }
  }
}

// Stamps the pen dot on every pixel of the inclusive segment from (xa, y) to
// (xb, y) or from (x, ya) to (x, yb).
void stampHSegment(const Surface& s, const std::vector<DotRow>& dot, i64 xa, i64 xb, i64 y, std::uint32_t c) {
  if (xa > xb) std::swap(xa, xb);
  for (const DotRow& d : dot) s.span(y + d.dy, xa + d.l, xb + d.r, c);
}
void stampVSegment(const Surface& s, const std::vector<DotRow>& dot, i64 x, i64 ya, i64 yb, std::uint32_t c) {
  if (ya > yb) std::swap(ya, yb);
  int top = 0, bottom = 0;
  for (const DotRow& d : dot) {
    top = std::min(top, d.dy);
    bottom = std::max(bottom, d.dy);
  }
  const i64 y0 = std::max<i64>(ya + top, 0), y1 = std::min<i64>(yb + bottom, s.h - 1);
  for (i64 y = y0; y <= y1; ++y) {
    int l = INT_MAX, r = INT_MIN;
    for (const DotRow& d : dot) {
      if (y - d.dy >= ya && y - d.dy <= yb) {
        l = std::min(l, d.l);
        r = std::max(r, d.r);
      }
    }
    if (l <= r) s.span(y, x + l, x + r, c);
  }
}
void stampDot(const Surface& s, const std::vector<DotRow>& dot, i64 x, i64 y, std::uint32_t c) {
  for (const DotRow& d : dot) s.span(y + d.dy, x + d.l, x + d.r, c);
}

struct P64 {
  i64 x, y;
};

// Fills a polygon with integer vertices by the alternate rule: on row y the
// edges with y_top <= y < y_bottom cross at x_k, and pixel x is filled when
// ceil(x_left) <= x < ceil(x_right) for a pair of crossings.
void fillPolygon(const Surface& s, std::span<const P64> pts, std::uint32_t c) {
  if (pts.size() < 3 || s.h == 0) return;
  i64 ymin = pts[0].y, ymax = ymin;
  for (const P64& p : pts) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  const i64 ya = std::max<i64>(ymin, 0), yb = std::min<i64>(ymax - 1, s.h - 1);
  std::vector<i64> xs;
  const std::size_t n = pts.size();
  for (i64 y = ya; y <= yb; ++y) {
    xs.clear();
    for (std::size_t k = 0; k < n; ++k) {
      P64 a = pts[k], b = pts[(k + 1) % n];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      const i128 num = i128(y - a.y) * (b.x - a.x) + i128(a.x) * (b.y - a.y);
      xs.push_back(clampTo(ceilDiv(num, b.y - a.y), -1, i64(s.w) + 1));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      if (xs[k] < xs[k + 1]) s.span(y, xs[k], xs[k + 1] - 1, c);
  }
}

// Thick solid segment: the dot at both ends and, for a slanted segment, a
// body quadrilateral. Across the line the pen's extent per axis is
// e = width * |other delta| / length, split into a narrow half
// round(e / 2) and a wide half round((e + 1) / 2); the wide half lies on
// the side that the direction's signs select.
void thickSegment(const Surface& s, const std::vector<DotRow>& dot, int width, i64 x0, i64 y0, i64 x1, i64 y1,
                  std::uint32_t c) {
  if (y0 == y1) {
    stampHSegment(s, dot, x0, x1, y0, c);
    return;
  }
  if (x0 == x1) {
    stampVSegment(s, dot, x0, y0, y1, c);
    return;
  }
  const int reach = dotReach(width);
  if (std::max(x0, x1) + reach < 0 || std::min(x0, x1) - reach >= s.w || std::max(y0, y1) + reach < 0 ||
      std::min(y0, y1) - reach >= s.h)
    return;
  stampDot(s, dot, x0, y0, c);
  stampDot(s, dot, x1, y1, c);
  const long double dx = static_cast<long double>(x1 - x0), dy = static_cast<long double>(y1 - y0);
  const long double len = std::sqrt(dx * dx + dy * dy);
  const long double ex = width * std::fabs(dy) / len, ey = width * std::fabs(dx) / len;
  auto rnd = [](long double v) { return static_cast<i64>(std::floor(v + 0.5L)); };
  P64 narrow{rnd(ex / 2), rnd(ey / 2)}, wide{rnd((ex + 1) / 2), rnd((ey + 1) / 2)};
  if (dx < 0) {
    narrow.y = -narrow.y;
    wide.y = -wide.y;
  }
  if (dy < 0) {
    std::swap(narrow, wide);
    narrow.x = -narrow.x;
    wide.x = -wide.x;
  }
  const P64 quad[4] = {{x0 - narrow.x, y0 + narrow.y},
                       {x0 + wide.x, y0 - wide.y},
                       {x1 + wide.x, y1 - wide.y},
                       {x1 - narrow.x, y1 + narrow.y}};
  fillPolygon(s, quad, c);
}

// ------------------------------------------------------------- ellipses

// The width-1 ellipse of a box as per-row extents and its ordered outline.
struct EllipseShape {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // normalised box, right/bottom excluded
  std::vector<int> L, R;               // per row y1..y2-1 (L > R: row empty)
  bool valid = false;
  bool traced = false;  // every row known (false: only rows near the picture)
  std::vector<Point> path;  // traced outline in drawing order (traced only)
  std::size_t lowerRight = 0;  // where the lower right quarter starts in path
};

constexpr i64 kExactEllipseLimit = 1 << 16;

void normaliseBox(int& x1, int& y1, int& x2, int& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

// Traces the outline with integer error stepping on the inclusive box;
// `rows` also records the per-row extents (not needed by an arc).
EllipseShape traceEllipse(int x1, int y1, int x2, int y2, bool rows = true) {
  EllipseShape e;
  normaliseBox(x1, y1, x2, y2);
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  const i64 W = i64(x2) - x1, H = i64(y2) - y1;
  if (W <= 0 || H <= 0 || (W == 1 && H == 1)) return e;
  if (W > kExactEllipseLimit || H > kExactEllipseLimit) return e;  // caller uses the analytic form
  if (rows) {
    e.L.assign(H, INT_MAX);
    e.R.assign(H, INT_MIN);
  }
  // The four quarters (right-upper, left-upper, left-lower, right-lower)
  // as traced outwards from the middle rows, and their tips.
  std::vector<Point> q[4], t[4];
  auto plot = [&](std::vector<Point>& list, i64 x, i64 y) {
    if (y < y1 || y >= y2) return;
    if (rows) {
      const std::size_t k = static_cast<std::size_t>(y - y1);
      e.L[k] = std::min<int>(e.L[k], static_cast<int>(x));
      e.R[k] = std::max<int>(e.R[k], static_cast<int>(x));
    }
    list.push_back({static_cast<int>(x), static_cast<int>(y)});
  };
  // Sides up to 2^16: every error term stays below 2^53.
  const i64 a = W - 1, b = H - 1, b1 = b % 2;
  i64 dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
  i64 err = dx + dy + b1 * a * a;
  for (auto& v : q) v.reserve(static_cast<std::size_t>(W + H) / 2 + 2);
  i64 xl = x1, xr = x2 - 1;
  i64 yl = y1 + static_cast<i64>((b + 1) / 2), yu = yl - static_cast<i64>(b1);
  const i64 a8 = 8 * a * a, b8 = 8 * b * b;
  while (xl <= xr) {
    plot(q[3], xr, yl);
    plot(q[2], xl, yl);
    plot(q[1], xl, yu);
    plot(q[0], xr, yu);
    const i64 e2 = 2 * err;
    if (e2 <= dy) {
      ++yl;
      --yu;
      dy += a8;
      err += dy;
    }
    if (e2 >= dx) {
      ++xl;
      --xr;
      dx += b8;
      err += dx;
    }
  }
  while (yl - yu <= b) {
    plot(t[2], xl - 1, yl);
    plot(t[3], xr + 1, yl);
    ++yl;
    plot(t[1], xl - 1, yu);
    plot(t[0], xr + 1, yu);
    --yu;
  }
  // Counter-clockwise on the screen from the rightmost pixel of the upper
  // middle row, upwards first. On an odd number of rows the pixels of the
  // middle row come twice (the later visit is the one that stays with a
  // patterned pen).
  e.path.reserve(4 * q[0].size() + 8);
  auto add = [&](Point p) {
    if (e.path.empty() || !(e.path.back() == p)) e.path.push_back(p);
  };
  auto append = [&](const std::vector<Point>& v, bool reversed) {
    if (reversed) std::for_each(v.rbegin(), v.rend(), add);
    else std::for_each(v.begin(), v.end(), add);
  };
  append(q[0], false);
  append(t[0], false);
  append(t[1], true);
  append(q[1], true);
  append(q[2], false);
  append(t[2], false);
  e.lowerRight = e.path.size();
  append(t[3], true);
  append(q[3], true);
  if (e.path.size() > 1 && e.path.back() == e.path.front()) e.path.pop_back();
  e.valid = true;
  e.traced = true;
  return e;
}


// Outline pixels of row y: [L, a) and (b, R] are outline; a..b interior.
// Returns false for an empty row. When a > b the whole row is outline.
bool rowOutline(const EllipseShape& e, int y, int& l, int& r, int& il, int& ir) {
  const std::size_t k = static_cast<std::size_t>(y - e.y1);
  l = e.L[k];
  r = e.R[k];
  if (l > r) return false;
  // Interior: x with both vertical neighbours and both horizontal ones inside.
  int ul = INT_MIN, ur = INT_MAX;
  if (y > e.y1) {
    ul = std::max(ul, e.L[k - 1]);
    ur = std::min(ur, e.R[k - 1]);
  } else {
    ul = INT_MAX;
  }
  if (y + 1 < e.y2) {
    ul = std::max(ul, e.L[k + 1]);
    ur = std::min(ur, e.R[k + 1]);
  } else {
    ul = INT_MAX;
  }
  il = std::max(ul, l + 1);
  ir = std::min(ur, r - 1);
  return true;
}

// The outline in drawing order.
const std::vector<Point>& orderedOutline(const EllipseShape& e) { return e.path; }

// Analytic extents for boxes too large to trace, only for rows in [ra, rb].
EllipseShape analyticEllipse(int x1, int y1, int x2, int y2, int ra, int rb) {
  EllipseShape e;
  normaliseBox(x1, y1, x2, y2);
  e.x1 = x1;
  e.x2 = x2;
  e.y1 = std::max(y1, ra - 1);
  e.y2 = std::min<i64>(y2, i64(rb) + 2);
  if (e.y1 >= e.y2) return e;
  const long double cx = (static_cast<long double>(x1) + x2 - 1) / 2, cy = (static_cast<long double>(y1) + y2 - 1) / 2;
  const long double A = (static_cast<long double>(x2) - x1) / 2, B = (static_cast<long double>(y2) - y1) / 2;
  const int n = e.y2 - e.y1;
  e.L.assign(n, INT_MAX);
  e.R.assign(n, INT_MIN);
  for (int k = 0; k < n; ++k) {
    const long double t = (e.y1 + k - cy) / B;
    if (t * t >= 1) continue;
    const long double half = A * std::sqrt(1 - t * t);
    const long double l = std::ceil(cx - half), r = std::floor(cx + half);
    if (l > r) continue;
    e.L[k] = static_cast<int>(std::max<long double>(l, INT_MIN / 2));
    e.R[k] = static_cast<int>(std::min<long double>(r, INT_MAX / 2));
  }
  // Rows outside the true box are empty.
  e.valid = true;
  return e;
}

EllipseShape ellipseFor(const Surface& s, int x1, int y1, int x2, int y2, int margin, bool rows = true) {
  EllipseShape e = traceEllipse(x1, y1, x2, y2, rows);
  if (e.valid) return e;
  normaliseBox(x1, y1, x2, y2);
  const i64 W = i64(x2) - x1, H = i64(y2) - y1;
  if (W <= 0 || H <= 0 || (W == 1 && H == 1)) return e;
  return analyticEllipse(x1, y1, x2, y2, -margin, s.h - 1 + margin);
}

}  // namespace

// ------------------------------------------------------------------ canvas

int Canvas::width() const { return owner_.width(); }
int Canvas::height() const { return owner_.height(); }

void Canvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

namespace {

// Draws a path of segments with the pen; the pattern runs on across the
// vertices. Each segment excludes its end pixel (width 1); thick pens draw
// the segments with round ends.
void strokePath(const Surface& s, const Pen& pen, Color bg, std::span<const Point> pts, bool closed, bool restartEach) {
  if (pts.empty()) return;
  const std::uint32_t pc = toPixel(resolve(pen.color));
  const std::size_t n = pts.size();
  const std::size_t segs = closed ? n : n - 1;
  if (pen.width <= 1) {
    if (pen.style == PenStyle::Solid) {
      for (std::size_t k = 0; k < segs; ++k) {
        const Point a = pts[k], b = pts[(k + 1) % n];
        solidLine(s, a.x, a.y, b.x, b.y, pc);
      }
      return;
    }
    const std::uint32_t bc = toPixel(resolve(bg));
    i64 phase = 0;
    for (std::size_t k = 0; k < segs; ++k) {
      const Point a = pts[k], b = pts[(k + 1) % n];
      if (restartEach) phase = 0;
      walkLine(s, a.x, a.y, b.x, b.y,
               [&](i64 x, i64 y, i64 i) { s.row(static_cast<int>(y))[x] = patternOn(pen.style, phase + i) ? pc : bc; });
      phase += std::max(std::llabs(i64(b.x) - a.x), std::llabs(i64(b.y) - a.y));
    }
    return;
  }
  const auto dot = makeDot(pen.width);
  if (segs == 0) {
    stampDot(s, dot, pts[0].x, pts[0].y, pc);
    return;
  }
  for (std::size_t k = 0; k < segs; ++k) {
    const Point a = pts[k], b = pts[(k + 1) % n];
    thickSegment(s, dot, pen.width, a.x, a.y, b.x, b.y, pc);
  }
}

}  // namespace

void Canvas::LineTo(int x, int y) {
  Surface s(owner_.image());
  const Point pts[2] = {penPos_, {x, y}};
  strokePath(s, pen, brush.color, pts, false, true);
  penPos_ = {x, y};
}

void Canvas::Polyline(std::span<const Point> points) {
  if (points.size() < 2) return;
  Surface s(owner_.image());
  strokePath(s, pen, brush.color, points, false, false);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  normaliseBox(x1, y1, x2, y2);
  if (x1 == x2 || y1 == y2 || (i64(x2) - x1 == 1 && i64(y2) - y1 == 1)) return;
  Surface s(owner_.image());
  const std::uint32_t bc = toPixel(resolve(brush.color));
  if (i64(x2) - x1 > 2 && i64(y2) - y1 > 2) {
    const i64 ya = std::max<i64>(i64(y1) + 1, 0), yb = std::min<i64>(i64(y2) - 2, s.h - 1);
    for (i64 y = ya; y <= yb; ++y) s.span(y, i64(x1) + 1, i64(x2) - 2, bc);
  }
  const i64 r = i64(x2) - 1, b = i64(y2) - 1;
  if (pen.width > 1) {
    const auto dot = makeDot(pen.width);
    const std::uint32_t pc = toPixel(resolve(pen.color));
    stampHSegment(s, dot, x1, r, y1, pc);
    stampHSegment(s, dot, x1, r, b, pc);
    stampVSegment(s, dot, x1, y1, b, pc);
    stampVSegment(s, dot, r, y1, b, pc);
    return;
  }
  if (pen.style == PenStyle::Solid) {
    const std::uint32_t pc = toPixel(resolve(pen.color));
    s.span(y1, x1, r, pc);
    s.span(b, x1, r, pc);
    for (i64 y = std::max<i64>(y1, 0); y <= std::min<i64>(b, s.h - 1); ++y) {
      s.put(x1, y, pc);
      s.put(r, y, pc);
    }
    return;
  }
  // One path round the frame, from the top-right pixel leftwards.
  // Coordinates are kept in 64 bits: the frame of a huge box is clipped by
  // the line walker.
  const P64 path[5] = {{r, y1}, {x1, y1}, {x1, b}, {r, b}, {r, y1}};
  const std::uint32_t pc = toPixel(resolve(pen.color)), gc = bc;
  i64 phase = 0;
  for (int k = 0; k < 4; ++k) {
    walkLine(s, path[k].x, path[k].y, path[k + 1].x, path[k + 1].y,
             [&](i64 x, i64 y, i64 i) { s.row(static_cast<int>(y))[x] = patternOn(pen.style, phase + i) ? pc : gc; });
    phase += std::max(std::llabs(path[k + 1].x - path[k].x), std::llabs(path[k + 1].y - path[k].y));
  }
}

namespace {

// Fills the ellipse interior with the brush and draws its outline pixels
// (all of them, or those `keep` admits) with the pen.
void drawEllipseShape(const Surface& s, const EllipseShape& e, const Pen& pen, Color brushColor, bool fill) {
  if (!e.valid) return;
  const std::uint32_t bc = toPixel(resolve(brushColor));
  const std::uint32_t pc = toPixel(resolve(pen.color));
  const int ya = std::max(e.y1, 0), yb = std::min(e.y2 - 1, s.h - 1);
  if (fill) {
    for (int y = ya; y <= yb; ++y) {
      int l, r, il, ir;
      if (rowOutline(e, y, l, r, il, ir) && il <= ir) s.span(y, il, ir, bc);
    }
  }
  if (pen.width <= 1 && pen.style == PenStyle::Solid) {
    for (int y = ya; y <= yb; ++y) {
      int l, r, il, ir;
      if (!rowOutline(e, y, l, r, il, ir)) continue;
      if (il > ir) {
        s.span(y, l, r, pc);
      } else {
        s.span(y, l, il - 1, pc);
        s.span(y, ir + 1, r, pc);
      }
    }
    return;
  }
  if (pen.width <= 1) {
    const std::vector<Point>& path = orderedOutline(e);
    for (std::size_t i = 0; i < path.size(); ++i) s.put(path[i].x, path[i].y, patternOn(pen.style, i64(i)) ? pc : bc);
    return;
  }
  const auto dot = makeDot(pen.width);
  if (e.traced) {
    // A thick outline is the thick pen run round the 1-pixel outline as a
    // closed path: the dot on every pixel, diagonal steps widened.
    const std::vector<Point>& path = orderedOutline(e);
    for (std::size_t i = 0; i < path.size(); ++i) {
      const Point a = path[i], b = path[(i + 1) % path.size()];
      thickSegment(s, dot, pen.width, a.x, a.y, b.x, b.y, pc);
    }
    return;
  }
  // Boxes too large to trace: the dot on the visible outline rows.
  const int reach = dotReach(pen.width);
  const int ra = std::max(e.y1, -reach), rb = std::min(e.y2 - 1, s.h - 1 + reach);
  for (int y = ra; y <= rb; ++y) {
    int l, r, il, ir;
    if (!rowOutline(e, y, l, r, il, ir)) continue;
    auto stampRun = [&](i64 a, i64 b) {
      a = std::max<i64>(a, -reach);
      b = std::min<i64>(b, s.w - 1 + reach);
      if (a <= b) stampHSegment(s, dot, a, b, y, pc);
    };
    if (il > ir) {
      stampRun(l, r);
    } else {
      stampRun(l, il - 1);
      stampRun(ir + 1, r);
    }
  }
}

}  // namespace

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  Surface s(owner_.image());
  const EllipseShape e = ellipseFor(s, x1, y1, x2, y2, dotReach(pen.width));
  drawEllipseShape(s, e, pen, brush.color, true);
}

void Canvas::FillRect(const Rect& r) {
  Surface s(owner_.image());
  // Not normalised: a reversed axis covers the pixels after its right/bottom.
  i64 xa = r.left, xb = i64(r.right) - 1, ya = r.top, yb = i64(r.bottom) - 1;
  if (r.left > r.right) {
    xa = i64(r.right) + 1;
    xb = r.left;
  }
  if (r.top > r.bottom) {
    ya = i64(r.bottom) + 1;
    yb = r.top;
  }
  if (xa > xb || ya > yb) return;
  const std::uint32_t bc = toPixel(resolve(brush.color));
  for (i64 y = std::max<i64>(ya, 0); y <= std::min<i64>(yb, s.h - 1); ++y) s.span(y, xa, xb, bc);
}

namespace {

// Which run of the outline an arc covers, counter-clockwise on the screen.
//
// The outline is walked from its rightmost pixel on the upper middle row,
// upwards first (orderedOutline). A pixel is placed relative to the centre
// (cx, cy) = (x1 + W div 2, y1 + H div 2); on an even side the pixels before
// the centre are moved one step towards it, so that the two middle rows (or
// columns) of an even box both lie on the centre line. The arc starts on
// the first pixel, in walking order, whose direction is not before the
// start ray (strictly after it for a ray pointing below the centre), and
// ends two pixels before the first pixel that the same rule finds for the
// end ray. Everything is integer: directions are compared by half-turn and
// cross product, never by angle.
struct Dir {
  i64 x, y;
};

// 0 for directions in [0, pi) counter-clockwise on the screen, 1 for [pi, 2pi).
int halfTurn(Dir v) { return (v.y < 0 || (v.y == 0 && v.x > 0)) ? 0 : 1; }

// The sign of angle(a) - angle(b), angles counter-clockwise from +x in [0, 2pi).
int compareDir(Dir a, Dir b) {
  const int ha = halfTurn(a), hb = halfTurn(b);
  if (ha != hb) return ha < hb ? -1 : 1;
  const i128 c = i128(a.y) * b.x - i128(a.x) * b.y;
  return c > 0 ? -1 : (c < 0 ? 1 : 0);
}

struct ArcFrame {
  i64 cx, cy;
  int padX, padY;  // added to coordinates before the centre on an even side

  explicit ArcFrame(const EllipseShape& e) {
    const i64 W = i64(e.x2) - e.x1, H = i64(e.y2) - e.y1;
    cx = e.x1 + W / 2;
    cy = e.y1 + H / 2;
    padX = W % 2 ? 0 : 1;
    padY = H % 2 ? 0 : 1;
  }
  Dir of(Point p) const { return {p.x - cx + (p.x < cx ? padX : 0), p.y - cy + (p.y < cy ? padY : 0)}; }
  // A ray through (x, y); one through the centre counts as pointing right.
  Dir ray(int x, int y) const {
    Dir d{x - cx, y - cy};
    if (d.x == 0 && d.y == 0) d.x = 1;
    return d;
  }
};

// The walking index of the first outline pixel at (or, if strict, past) the
// ray; path.size() when none.
std::size_t firstPixelPast(const EllipseShape& e, const ArcFrame& f, Dir ray, bool strict) {
  const std::vector<Point>& path = orderedOutline(e);
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Dir d = f.of(path[i]);
    if (d.x == 0 && d.y == 0) continue;
    // The lower half's pixels on the centre line come last: a full turn.
    if (i >= e.lowerRight && d.y == 0 && d.x > 0) return i;
    const int c = compareDir(d, ray);
    if (c > 0 || (c == 0 && !strict)) return i;
  }
  return path.size();
}

// The first walking index and the number of pixels of the arc; `closed`
// keeps the pixel before the end that a width-1 arc leaves out.
struct ArcRun {
  std::size_t first = 0, count = 0;
};

ArcRun selectArc(const EllipseShape& e, int x3, int y3, int x4, int y4, bool closed) {
  ArcRun run;
  const std::size_t n = orderedOutline(e).size();
  if (n == 0) return run;
  const ArcFrame f(e);
  const Dir r3 = f.ray(x3, y3), r4 = f.ray(x4, y4);
  const bool oddRows = (i64(e.y2) - e.y1) % 2 != 0;
  run.first = firstPixelPast(e, f, r3, r3.y > 0) % n;
  // On an odd number of rows the rightmost pixel of the middle row closes
  // the outline; an end ray through it keeps the whole lower half.
  const bool endOnMiddleRow = r4.y == 0 && r4.x > 0 && oddRows;
  if (compareDir(r3, r4) == 0) {
    run.count = endOnMiddleRow ? n : n - 1;
  } else {
    const i64 end = endOnMiddleRow ? i64(n) : i64(firstPixelPast(e, f, r4, r4.y > 0)) - 1;
    run.count = static_cast<std::size_t>(((end - i64(run.first)) % i64(n) + i64(n)) % i64(n));
  }
  if (closed) ++run.count;  // may come back to the first pixel
  return run;
}

void plotArcPixels(const Surface& s, const std::vector<Point>& path, ArcRun run, const Pen& pen, Color bg) {
  const std::uint32_t pc = toPixel(resolve(pen.color));
  const std::size_t n = path.size();
  if (pen.width <= 1 && pen.style == PenStyle::Solid) {
    // The run as at most three stretches of the outline, without wrapping.
    std::size_t i = run.first, left = run.count;
    while (left > 0) {
      const std::size_t m = std::min(left, n - i);
      for (const Point* p = path.data() + i, *end = p + m; p != end; ++p) s.put(p->x, p->y, pc);
      left -= m;
      i = 0;
    }
    return;
  }
  auto at = [&](std::size_t k) { return path[(run.first + k) % n]; };
  if (pen.width <= 1) {
    const std::uint32_t bc = toPixel(resolve(bg));
    for (std::size_t k = 0; k < run.count; ++k) s.put(at(k).x, at(k).y, patternOn(pen.style, i64(k)) ? pc : bc);
    return;
  }
  // Thick: the pen run along the pixels as an open path.
  const auto dot = makeDot(pen.width);
  if (run.count == 1) stampDot(s, dot, at(0).x, at(0).y, pc);
  for (std::size_t k = 1; k < run.count; ++k) thickSegment(s, dot, pen.width, at(k - 1).x, at(k - 1).y, at(k).x, at(k).y, pc);
}

}  // namespace

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Surface s(owner_.image());
  const EllipseShape e = ellipseFor(s, x1, y1, x2, y2, dotReach(pen.width), false);
  if (!e.valid) return;
  if (!e.traced) {
    // Huge box: approximate by the full outline.
    Pen p = pen;
    drawEllipseShape(s, e, p, brush.color, false);
    return;
  }
  // A thick pen also draws the pixel before the end (a thick line includes
  // its end point), unless the arc is empty.
  ArcRun run = selectArc(e, x3, y3, x4, y4, false);
  if (pen.width > 1 && run.count > 0) ++run.count;
  plotArcPixels(s, orderedOutline(e), run, pen, brush.color);
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Surface s(owner_.image());
  const EllipseShape e = ellipseFor(s, x1, y1, x2, y2, dotReach(pen.width));
  if (!e.valid) return;
  if (!e.traced) {  // a box too large to trace: the whole ellipse
    drawEllipseShape(s, e, pen, brush.color, true);
    return;
  }
  const ArcRun run = selectArc(e, x3, y3, x4, y4, true);
  const std::vector<Point>& outline = orderedOutline(e);
  // One closed path: along the arc, to the centre and back to the start;
  // filled by the alternate rule, then outlined with the pen.
  std::vector<Point> path;
  path.reserve(run.count + 1);
  for (std::size_t k = 0; k < run.count; ++k) path.push_back(outline[(run.first + k) % outline.size()]);
  const ArcFrame f(e);  // the radii meet at the centre, rounded down
  path.push_back({static_cast<int>(f.cx), static_cast<int>(f.cy)});
  std::vector<P64> fillPath;
  fillPath.reserve(path.size());
  for (const Point& p : path) fillPath.push_back({p.x, p.y});
  fillPolygon(s, fillPath, toPixel(resolve(brush.color)));
  strokePath(s, pen, brush.color, path, true, false);
}

void Canvas::Polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  Surface s(owner_.image());
  const std::uint32_t bc = toPixel(resolve(brush.color));
  {
    std::vector<P64> p64(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) p64[k] = {points[k].x, points[k].y};
    fillPolygon(s, p64, bc);
  }
  strokePath(s, pen, brush.color, points, true, false);
}

void Canvas::FloodFill(int x, int y, Color c, FillStyle style) {
  Surface s(owner_.image());
  if (!s.inside(x, y)) return;
  const std::uint32_t key = toPixel(resolve(c));
  const std::uint32_t fill = toPixel(resolve(brush.color)) & 0x00FFFFFFu;  // alpha 0 marks "done"
  const bool border = style == FillStyle::Border;
  auto fillable = [&](std::uint32_t p) {
    if (!(p & 0xFF000000u)) return false;
    return border ? p != key : p == key;
  };
  if (!fillable(s.row(y)[x])) return;
  // Span seed fill. A segment (y, xl, xr, dy) says: row y - dy was filled
  // over xl..xr; explore row y next to it.
  struct Seg {
    int y, xl, xr, dy;
  };
  std::vector<Seg> stack;
  stack.reserve(256);
  int minY = y, maxY = y, minX = x, maxX = x;
  auto push = [&](int yy, int xl, int xr, int dy) {
    if (yy + dy >= 0 && yy + dy < s.h) stack.push_back({yy, xl, xr, dy});
  };
  push(y, x, x, 1);
  push(y + 1, x, x, -1);
  while (!stack.empty()) {
    const Seg seg = stack.back();
    stack.pop_back();
    const int yy = seg.y + seg.dy;
    std::uint32_t* row = s.row(yy);
    int xx = seg.xl;
    while (xx >= 0 && fillable(row[xx])) row[xx--] = fill;
    int l;
    if (xx >= seg.xl) goto skip;
    l = xx + 1;
    minX = std::min(minX, l);
    if (l < seg.xl) push(yy, l, seg.xl - 1, -seg.dy);
    xx = seg.xl + 1;
    do {
      while (xx < s.w && fillable(row[xx])) row[xx++] = fill;
      maxX = std::max(maxX, xx - 1);
      minY = std::min(minY, yy);
      maxY = std::max(maxY, yy);
      push(yy, l, xx - 1, seg.dy);
      if (xx > seg.xr + 1) push(yy, seg.xr + 1, xx - 1, -seg.dy);
    skip:
      for (++xx; xx <= seg.xr && !fillable(row[xx]); ++xx) {
      }
      l = xx;
    } while (xx <= seg.xr);
  }
  // Give the filled pixels their alpha back.
  for (int yy = minY; yy <= maxY; ++yy) {
    std::uint32_t* row = s.row(yy);
    for (int xx = minX; xx <= maxX; ++xx) row[xx] |= 0xFF000000u;
  }
}

Color Canvas::Pixel(int x, int y) const {
  const QImage& img = owner_.image();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0xFFFFFFFFu;
  return fromPixel(reinterpret_cast<const std::uint32_t*>(img.constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, Color c) {
  Surface s(owner_.image());
  s.put(x, y, toPixel(resolve(c)));
}

void Canvas::TextOut(int x, int y, const QString& text) {
  QImage& img = owner_.image();
  if (img.isNull() || text.isEmpty()) return;
  const QFont f = toQFont(font);
  const QFontMetrics fm(f);
  // Text entirely outside the picture: nothing to paint (and no rectangle
  // arithmetic near the int limits).
  const i64 w = fm.horizontalAdvance(text), h = fm.height();
  if (x >= img.width() || y >= img.height() || i64(x) + w <= 0 || i64(y) + h <= 0) return;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), QColor::fromRgb(toPixel(resolve(brush.color))));
  p.setFont(f);
  p.setPen(QColor::fromRgb(toPixel(resolve(font.color))));
  p.drawText(QPoint(x, y + fm.ascent()), text);
}

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(toQFont(font)).horizontalAdvance(text); }
int Canvas::TextHeight(const QString& text) const { return QFontMetrics(toQFont(font)).height(); }

// ------------------------------------------------------------------ copies

namespace {

// Per-axis mapping of destination pixels to source pixel ranges.
struct AxisMap {
  i64 dStart = 0;                 // first visible destination pixel (absolute)
  std::vector<int> srcLo, srcHi;  // per visible destination pixel: source range [lo, hi), absolute, clipped
};

// Destination [d0, d0 + D) shows source [s0, s0 + S), mirrored or not;
// only destination pixels in [0, dLimit) and source pixels in [0, sLimit)
// are considered.
AxisMap mapAxis(i64 d0, i64 D, i64 s0, i64 S, bool mirror, int dLimit, int sLimit) {
  AxisMap m;
  const i64 ja = std::max<i64>(0, -d0), jb = std::min<i64>(D, i64(dLimit) - d0);
  m.dStart = d0 + ja;
  if (ja >= jb || S <= 0) return m;
  m.srcLo.reserve(static_cast<std::size_t>(jb - ja));
  m.srcHi.reserve(static_cast<std::size_t>(jb - ja));
  for (i64 j = ja; j < jb; ++j) {
    const i64 jj = mirror ? D - 1 - j : j;
    i64 lo, hi;
    if (D >= S) {
      lo = static_cast<i64>(floorDiv(i128(2 * jj + 1) * S - 1, i128(2) * D));
      hi = lo + 1;
    } else {
      // Source i lands on floor(((2i+1)D - 1) / 2S); the first i reaching jj:
      auto first = [&](i64 t) { return static_cast<i64>(ceilDiv(i128(2) * S * t + 1 - D, i128(2) * D)); };
      lo = std::max<i64>(0, first(jj));
      hi = std::min<i64>(S, first(jj + 1));
      if (D == 1) hi = S - 1;  // the last source pixel is left out
      if (hi <= lo) hi = lo + 1;
    }
    lo += s0;
    hi += s0;
    lo = std::max<i64>(lo, 0);
    hi = std::min<i64>(hi, sLimit);
    m.srcLo.push_back(static_cast<int>(std::min<i64>(lo, sLimit)));
    m.srcHi.push_back(static_cast<int>(std::max<i64>(hi, 0)));
  }
  return m;
}

// A rectangle edge pair along one axis: start and size after the reversal
// rule (a reversed axis covers [end, start) and is mirrored; bottom = top - 1
// is therefore the single row above top).
void axisOf(i64 a, i64 b, i64& start, i64& size, bool& reversed) {
  reversed = b < a;
  start = reversed ? b : a;
  size = reversed ? a - b : b - a;
}

struct Rect64 {
  i64 left, top, right, bottom;
};

void blit(QImage& dstImg, const Rect64& d, const QImage& srcImgIn, const Rect64& sr, CopyMode mode) {
  if (dstImg.isNull() || srcImgIn.isNull()) return;
  // Copying a picture onto itself reads from a snapshot.
  QImage snapshot;
  const QImage* srcImg = &srcImgIn;
  if (srcImgIn.constBits() == dstImg.constBits()) {
    snapshot = srcImgIn.copy();
    srcImg = &snapshot;
  }
  i64 dx0, dw, dy0, dh, sx0, sw, sy0, sh;
  bool rdx, rdy, rsx, rsy;
  axisOf(d.left, d.right, dx0, dw, rdx);
  axisOf(d.top, d.bottom, dy0, dh, rdy);
  axisOf(sr.left, sr.right, sx0, sw, rsx);
  axisOf(sr.top, sr.bottom, sy0, sh, rsy);
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  Surface s(dstImg);
  const int sW = srcImg->width(), sH = srcImg->height();
  const auto* sp = reinterpret_cast<const std::uint32_t*>(srcImg->constBits());
  const qsizetype sStride = srcImg->bytesPerLine() / 4;
  const bool orMode = mode == CopyMode::Or;

  // Unstretched, unmirrored: row copies.
  if (dw == sw && dh == sh && rdx == rsx && rdy == rsy) {
    i64 x0 = std::max<i64>({dx0, 0, dx0 - sx0}), x1 = std::min<i64>({dx0 + dw, s.w, dx0 - sx0 + sW});
    i64 y0 = std::max<i64>({dy0, 0, dy0 - sy0}), y1 = std::min<i64>({dy0 + dh, s.h, dy0 - sy0 + sH});
    if (x0 >= x1 || y0 >= y1) return;
    const i64 n = x1 - x0;
    for (i64 y = y0; y < y1; ++y) {
      std::uint32_t* dr = s.row(static_cast<int>(y)) + x0;
      const std::uint32_t* srow = sp + (y - dy0 + sy0) * sStride + (x0 - dx0 + sx0);
      if (orMode) {
        for (i64 i = 0; i < n; ++i) dr[i] |= srow[i];
      } else {
        std::memcpy(dr, srow, static_cast<std::size_t>(n) * 4);
      }
    }
    return;
  }
  const AxisMap mx = mapAxis(dx0, dw, sx0, sw, rdx != rsx, s.w, sW);
  const AxisMap my = mapAxis(dy0, dh, sy0, sh, rdy != rsy, s.h, sH);
  for (std::size_t j = 0; j < my.srcLo.size(); ++j) {
    const int ylo = my.srcLo[j], yhi = my.srcHi[j];
    if (ylo >= yhi) continue;
    std::uint32_t* dr = s.row(static_cast<int>(my.dStart + static_cast<i64>(j)));
    for (std::size_t i = 0; i < mx.srcLo.size(); ++i) {
      const int xlo = mx.srcLo[i], xhi = mx.srcHi[i];
      if (xlo >= xhi) continue;
      std::uint32_t v = 0xFFFFFFFFu;
      for (int yy = ylo; yy < yhi; ++yy) {
        const std::uint32_t* srow = sp + yy * sStride;
        for (int xx = xlo; xx < xhi; ++xx) v &= srow[xx];
      }
      std::uint32_t& out = dr[mx.dStart + static_cast<i64>(i)];
      out = orMode ? (out | v) : v;
    }
  }
}

}  // namespace

void Canvas::Draw(int x, int y, const Picture& src) {
  const i64 w = src.image().width(), h = src.image().height();
  blit(owner_.image(), {x, y, x + w, y + h}, src.image(), {0, 0, w, h}, copyMode);
}

void Canvas::CopyRect(const Rect& dst, const Canvas& src, const Rect& srcRect) {
  blit(owner_.image(), {dst.left, dst.top, dst.right, dst.bottom}, src.picture().image(),
       {srcRect.left, srcRect.top, srcRect.right, srcRect.bottom}, copyMode);
}

// ----------------------------------------------------------------- picture

Picture::Picture() : canvas_(*this) {}

Picture::Picture(int w, int h, Color fill) : canvas_(*this) {
  canvas_.brush.color = fill;
  setSize(w, h);
}

void Picture::setWidth(int w) { setSize(w, h_); }
void Picture::setHeight(int h) { setSize(w_, h); }

void Picture::setSize(int w, int h) {
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  if (w_ == 0 || h_ == 0) {
    image_ = QImage();
    return;
  }
  image_ = QImage(w_, h_, QImage::Format_RGB32);
  if (image_.isNull()) {  // too large to allocate
    w_ = h_ = 0;
    return;
  }
  image_.fill(toPixel(resolve(canvas_.brush.color)));
}

}  // namespace canvas
