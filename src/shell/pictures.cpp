/*
 * Paints the program's pictures procedurally: the splash and background scenes, the program icon,
 * the warning picture and two small button glyphs. Lattice value noise, summed over octaves in
 * fbm, drives the Earth's land, ice and clouds, the Moon's maria and craters and the Milky Way
 * band. renderEarth, renderMoon and drawMilkyWay shade over whatever the image already holds, so
 * the scene builders call them in order: sky, stars, band, planet, Moon, then painter overlays.
 * Each builder works on a canvas::Picture image and returns a copy of it.
 */
#include "shell/pictures.h"

#include "canvas/canvas.h"
#include "platform/platform.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace shell {

namespace {

// ------------------------------------------------------ lattice noise --

double hash3(int x, int y, int z) {
  // Maps a lattice point to a value in [0, 1] that depends only on its three integers; unsigned
  // arithmetic wraps modulo 2^32, and the low 24 bits are scaled by 0xFFFFFF.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smoothstep: 0 and 1 map to themselves with zero slope at both ends, so cell borders show no
// creases; t = 0.25 gives 0.15625.
double smooth(double t) { return t * t * (3 - 2 * t); }

double valueNoise(double x, double y, double z) {
  // floor picks the cell correctly for negative input too: x = -0.3 gives xi = -1 and a fraction
  // of 0.7.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y)),
            zi = static_cast<int>(std::floor(z));
  const double fx = smooth(x - xi), fy = smooth(y - yi), fz = smooth(z - zi);
  auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  const double c00 = lerp(hash3(xi, yi, zi), hash3(xi + 1, yi, zi), fx);
  const double c10 = lerp(hash3(xi, yi + 1, zi), hash3(xi + 1, yi + 1, zi), fx);
  const double c01 = lerp(hash3(xi, yi, zi + 1), hash3(xi + 1, yi, zi + 1), fx);
  const double c11 = lerp(hash3(xi, yi + 1, zi + 1), hash3(xi + 1, yi + 1, zi + 1), fx);
  // Trilinear blend of the eight corner hashes, moved from [0, 1] to [-1, 1].
  return lerp(lerp(c00, c10, fy), lerp(c01, c11, fy), fz) * 2 - 1;
}

// Each octave doubles the detail (frequency x2.03) at half the amplitude, so |sum| stays below 1 -
// 2^-octaves, e.g. under 0.984 for 6 octaves.
double fbm(double x, double y, double z, int octaves) {
  double sum = 0, amp = 0.5, freq = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * valueNoise(x * freq, y * freq, z * freq);
    freq *= 2.03;
    amp *= 0.5;
  }
  return sum;
}

struct Vec {
  double x, y, z;
};
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec norm(Vec v) {
  const double l = std::sqrt(dot(v, v));
  return {v.x / l, v.y / l, v.z / l};
}

// t is clamped, so callers can pass raw expressions such as (dry - 0.05) * 3.5 and get a saturated
// blend.
QRgb mix(QRgb a, QRgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [t](int ca, int cb) { return static_cast<int>(std::lround(ca + (cb - ca) * t)); };
  return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Channels are clamped to 0..255, so factors above 1 saturate.
QRgb scale(QRgb c, double k) {
  auto ch = [k](int v) { return std::clamp(static_cast<int>(std::lround(v * k)), 0, 255); };
  return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

QRgb add(QRgb c, double r, double g, double b) {
  auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
  return qRgb(ch(qRed(c) + r), ch(qGreen(c) + g), ch(qBlue(c) + b));
}

// The surface colour of the planet at a unit vector of its own frame (y is
// the rotation axis).
QRgb earthSurface(Vec p, double* oceanOut) {
  // y is the rotation axis, so its arcsine is the latitude.
  const double lat = std::asin(std::clamp(p.y, -1.0, 1.0));
  const double land = fbm(p.x * 1.9 + 11.3, p.y * 1.9 + 4.1, p.z * 1.9 - 7.7, 6) - 0.07;
  const double absLat = std::fabs(lat) * 180 / M_PI;
  // The 3-octave noise moves the ice edge by under 12.25 degrees, so points above about 86.25
  // degrees are always ice and below about 61.75 never.
  const double ice = absLat + fbm(p.x * 6, p.y * 6, p.z * 6, 3) * 14;
  QRgb c;
  double ocean = 0;
  if (ice > 74) {
    c = qRgb(235, 240, 245);
  } else {
    // Land and sea blend over a narrow band round the coast line.
    const double shore = std::clamp(land * 60 + 0.5, 0.0, 1.0);
    QRgb ground = 0, sea = 0;
    // Each colour is computed only when its weight is non-zero; the other stays 0 and gets weight
    // 0 in the final mix.
    if (shore > 0) {
      const double dry = fbm(p.x * 3 - 5, p.y * 3 + 2, p.z * 3 + 9, 4) + (1 - std::fabs(absLat - 25) / 25) * 0.25;
      const QRgb green = qRgb(52, 110, 44);
      const QRgb forest = qRgb(30, 78, 34);
      const QRgb desert = qRgb(196, 166, 108);
      const QRgb high = qRgb(128, 110, 88);
      ground = mix(forest, green, 0.5 + fbm(p.x * 9, p.y * 9, p.z * 9, 2));
      ground = mix(ground, desert, (dry - 0.05) * 3.5);
      ground = mix(ground, high, (land - 0.28) * 4);
      // The grey fade runs from 58 degrees to full at 74, where the ice cap starts.
      if (absLat > 58) ground = mix(ground, qRgb(150, 150, 135), (absLat - 58) / 16);
    }
    // Deeper water is darker: land = -0.1 gives t = 0.3, and land of -1/7 or less gives the
    // darkest blue.
    if (shore < 1) sea = mix(qRgb(8, 32, 96), qRgb(30, 92, 160), 1 + std::min(land, 0.0) * 7);
    c = mix(sea, ground, shore);
    // The sea fraction, later dimmed by cloud, weights the specular glint in renderEarth.
    ocean = 1 - shore;
  }
  const double cloud = fbm(p.x * 3.3 + 40, p.y * 5.5 - 13, p.z * 3.3 + 3, 5);
  // Cover is capped at 0.85 so the surface always shows through the clouds.
  const double cover = std::clamp((cloud - 0.06) * 3.2, 0.0, 0.85);
  if (oceanOut) *oceanOut = ocean * (1 - cover);
  return mix(c, qRgb(250, 250, 252), cover);
}

// Renders a lit planet of radius r centred at (cx, cy) into img, with an
// atmosphere glow just outside the limb. Pixels outside the glow are kept.
void renderEarth(QImage& img, double cx, double cy, double r, Vec light, double spin, double tilt) {
  light = norm(light);
  const Vec view{0, 0, 1};
  // Half vector between light and viewer (+z) for the specular highlight.
  Vec half = norm({light.x + view.x, light.y + view.y, light.z + view.z});
  const double glow = r * 0.07 + 2;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - r - glow)));
  const int x1 = std::min(img.width() - 1, static_cast<int>(std::ceil(cx + r + glow)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - r - glow)));
  const int y1 = std::min(img.height() - 1, static_cast<int>(std::ceil(cy + r + glow)));
  // An empty box, with the planet and its glow wholly off the image, leaves the image untouched.
  if (x0 > x1 || y0 > y1) return;
  const double ct = std::cos(tilt), st = std::sin(tilt), cs = std::cos(spin), ss = std::sin(spin);

  // The surface (colour and ocean weight) at a point of the disc (sx, sy),
  // projected onto the sphere.
  auto surfaceAt = [&](double sx, double sy, double* ocean) {
    // Points outside the unit disc are pulled onto its rim before lifting them onto the sphere.
    double d2 = sx * sx + sy * sy;
    if (d2 > 1) {
      const double k = 1 / std::sqrt(d2);
      sx *= k;
      sy *= k;
      d2 = 1;
    }
    const Vec n{sx, sy, std::sqrt(std::max(0.0, 1 - d2))};
    // Into the planet's frame: undo the axial tilt, then the spin.
    const Vec t{n.x * ct + n.y * st, -n.x * st + n.y * ct, n.z};
    const Vec p{t.x * cs - t.z * ss, t.y, t.x * ss + t.z * cs};
    return earthSurface(p, ocean);
  };
  for (int y = y0; y <= y1; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = x0; x <= x1; ++x) {
      // Pixels near the limb take 2 x 2 samples, the others one.
      const double ex = x + 0.5 - cx, ey = y + 0.5 - cy;
      const double edge = std::fabs(std::sqrt(ex * ex + ey * ey) - r);
      // Pixels within 1.5 px of the limb take four samples at quarter offsets; sample s = 3 lies
      // at (x + 0.75, y + 0.75).
      const int samples = edge < 1.5 ? 4 : 1;
      double acc[3] = {0, 0, 0};
      for (int s = 0; s < samples; ++s) {
        const double px = samples == 1 ? x + 0.5 : x + 0.25 + 0.5 * (s & 1);
        const double py = samples == 1 ? y + 0.5 : y + 0.25 + 0.5 * (s >> 1);
        // Image rows grow downwards, so sy is negated to make +y point up on the sphere.
        const double sx = (px - cx) / r, sy = -(py - cy) / r;
        const double d2 = sx * sx + sy * sy;
        QRgb c;
        if (d2 <= 1) {
          const Vec n{sx, sy, std::sqrt(1 - d2)};
          double ocean = 0;
          const QRgb surf = surfaceAt(sx, sy, &ocean);
          const double lambert = dot(n, light);
          // The terminator (lambert 0) still gets 0.12, lambert 0.55 or more is full day; the
          // scale keeps 5% brightness on the night side.
          const double day = std::clamp(lambert * 1.6 + 0.12, 0.0, 1.0);
          c = scale(surf, 0.05 + 0.95 * day);
          // A tight highlight only on water in daylight.
          const double specular = std::pow(std::max(0.0, dot(n, half)), 40) * 0.55 * ocean * day;
          // Haze grows towards the limb, where n.z falls to 0, and adds a bluish tint.
          const double haze = std::pow(1 - n.z, 2.2) * day;
          c = add(c, 255 * specular + 60 * haze, 255 * specular + 110 * haze, 255 * specular + 200 * haze);
        } else {
          // Distance beyond the limb in pixels; the glow fades quadratically to 0 at glow and
          // blends with the pixel's existing colour, which every sample reads since row[x] is
          // written only after all samples.
          const double dist = (std::sqrt(d2) - 1) * r;
          if (dist < glow) {
            const Vec n = norm({sx, sy, 0.15});
            const double lit = std::clamp(dot(n, light) * 1.4 + 0.25, 0.0, 1.0);
            const double a = std::pow(1 - dist / glow, 2) * lit;
            c = mix(row[x], qRgb(110, 170, 255), a);
          } else {
            c = row[x];
          }
        }
        acc[0] += qRed(c);
        acc[1] += qGreen(c);
        acc[2] += qBlue(c);
      }
      // The samples are averaged and rounded to the nearest integer.
      row[x] = qRgb(static_cast<int>(acc[0] / samples + 0.5), static_cast<int>(acc[1] / samples + 0.5),
                    static_cast<int>(acc[2] / samples + 0.5));
    }
  }
}

// A grey, cratered Moon lit from the same side.
void renderMoon(QImage& img, double cx, double cy, double r, Vec light) {
  light = norm(light);
  // The box extends one pixel past the disc; rows and columns off the image are skipped.
  for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y) {
    if (y < 0 || y >= img.height()) continue;
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
      if (x < 0 || x >= img.width()) continue;
      double acc[3] = {0, 0, 0};
      for (int s = 0; s < 4; ++s) {
        const double sx = (x + 0.25 + 0.5 * (s & 1) - cx) / r;
        const double sy = -(y + 0.25 + 0.5 * (s >> 1) - cy) / r;
        const double d2 = sx * sx + sy * sy;
        // Samples outside the disc keep the existing pixel, which smooths the Moon's edge.
        QRgb c = row[x];
        if (d2 <= 1) {
          const Vec n{sx, sy, std::sqrt(1 - d2)};
          const double maria = fbm(n.x * 2.5 + 3, n.y * 2.5, n.z * 2.5 - 1, 4);
          const double crater = fbm(n.x * 9, n.y * 9, n.z * 9, 3);
          // Maria noise darkens the grey; crater noise then varies its brightness by about a
          // quarter.
          QRgb base = mix(qRgb(190, 188, 180), qRgb(110, 110, 112), (maria - 0.02) * 4);
          base = scale(base, 0.92 + crater * 0.25);
          const double day = std::clamp(dot(n, light) * 1.8 + 0.05, 0.0, 1.0);
          c = scale(base, 0.03 + 0.97 * day);
        }
        acc[0] += qRed(c);
        acc[1] += qGreen(c);
        acc[2] += qBlue(c);
      }
      row[x] = qRgb(static_cast<int>(acc[0] / 4 + 0.5), static_cast<int>(acc[1] / 4 + 0.5),
                    static_cast<int>(acc[2] / 4 + 0.5));
    }
  }
}

// Stars on a black picture, drawn through the canvas: single pixels of
// varied brightness and a few brighter ones with a faint cross.
void drawStars(canvas::Picture& pic, unsigned seed, double density) {
  // A fixed seed gives the same star field on every call; 640 x 480 at density 0.012 gives 3686
  // stars.
  std::mt19937 gen(seed);
  const int w = pic.width(), h = pic.height();
  const int count = static_cast<int>(w * h * density);
  std::uniform_int_distribution<int> dx(0, std::max(0, w - 1)), dy(0, std::max(0, h - 1));
  std::uniform_real_distribution<double> u(0, 1);
  canvas::Canvas& cv = pic.canvas();
  for (int i = 0; i < count; ++i) {
    const int x = dx(gen), y = dy(gen);
    // Cubing a uniform value makes most stars dim; levels run from 60 to 255, and b > 0.75 (about
    // 9% of stars) adds the cross.
    const double b = std::pow(u(gen), 3);
    const int level = 60 + static_cast<int>(195 * b);
    const double tint = u(gen);
    int r = level, g = level, bl = level;
    // About 15% of stars are bluish and 10% reddish; the rest stay white.
    if (tint < 0.15) bl = std::min(255, level + 40), r = level * 85 / 100;
    else if (tint > 0.9) r = std::min(255, level + 30), bl = level * 80 / 100;
    // canvas::Color packs red in the low byte, green in the next and blue at bit 16.
    const canvas::Color c = static_cast<canvas::Color>(r | (g << 8) | (bl << 16));
    cv.SetPixel(x, y, c);
    if (b > 0.75) {
      const canvas::Color dim = static_cast<canvas::Color>((r / 3) | ((g / 3) << 8) | ((bl / 3) << 16));
      cv.SetPixel(x - 1, y, dim);
      cv.SetPixel(x + 1, y, dim);
      cv.SetPixel(x, y - 1, dim);
      cv.SetPixel(x, y + 1, dim);
    }
  }
}

// A faint band of diffuse light across the sky, computed on a coarse grid
// and smoothed up to the picture's size.
void drawMilkyWay(QImage& img, double angle, double offset, double strength) {
  const int step = 4;
  // A 4 px grid with two spare cells, so the scaled band covers the picture: width 641 gives 162
  // cells, 648 px.
  const int cw = img.width() / step + 2, ch = img.height() / step + 2;
  QImage band(cw, ch, QImage::Format_RGB32);
  const double ca = std::cos(angle), sa = std::sin(angle);
  const double width = std::max(img.width(), img.height()) * 0.09;
  for (int y = 0; y < ch; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(band.scanLine(y));
    for (int x = 0; x < cw; ++x) {
      const double px = x * step, py = y * step;
      // Signed distance from the band's centre line in band widths; beyond 3 widths the light,
      // exp(-9), is skipped.
      const double d = (px * sa - py * ca + offset) / width;
      double a = 0;
      if (std::fabs(d) < 3) {
        const double n = fbm(px * 0.012, py * 0.012, 5.5, 4);
        a = std::exp(-d * d) * std::clamp(0.35 + n * 1.4, 0.0, 1.0) * strength;
      }
      row[x] = qRgb(static_cast<int>(70 * a), static_cast<int>(72 * a), static_cast<int>(95 * a));
    }
  }
  const QImage smooth = band.scaled(cw * step, ch * step, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    const QRgb* glow = reinterpret_cast<const QRgb*>(smooth.constScanLine(y));
    // The band is added with saturation, so it brightens stars and sky without wrapping.
    for (int x = 0; x < img.width(); ++x) row[x] = add(row[x], qRed(glow[x]), qGreen(glow[x]), qBlue(glow[x]));
  }
}

}  // namespace

QImage splashPicture(int width, int height) {
  // Sizes are raised to at least 1 x 1; img refers to the picture's own image, so canvas and
  // painter drawing land in the same pixels.
  canvas::Picture pic(std::max(1, width), std::max(1, height), canvas::colors::black);
  QImage& img = pic.image();
  {
    // The painter lives in its own block so it ends before the stars are drawn through the canvas.
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(2, 4, 22));
    sky.setColorAt(0.7, QColor(6, 16, 52));
    sky.setColorAt(1, QColor(24, 50, 110));
    p.fillRect(img.rect(), sky);
  }
  drawStars(pic, 7, 0.012);
  drawMilkyWay(img, 0.5, -width * 0.1, 0.55);
  // The curved horizon of a large Earth, day side towards a rising Sun.
  const double R = width * 1.6;
  const double horizon = height * 0.72;
  // The sphere's centre lies R below the horizon, so its top touches it; width 640 and height 400
  // give R = 1024 and a horizon at 288.
  renderEarth(img, width * 0.5, horizon + R, R, {0.55, 0.25, 0.35}, 2.2, 1.45);
  renderMoon(img, width * 0.86, height * 0.26, std::max(6.0, height * 0.05), {0.9, 0.3, 0.4});
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Sunrise glare on the limb.
    const QPointF sun(width * 0.78, horizon + R - std::sqrt(R * R - std::pow(width * 0.28, 2)) - 1);
    QRadialGradient glare(sun, width * 0.22);
    glare.setColorAt(0, QColor(255, 250, 230, 230));
    glare.setColorAt(0.08, QColor(255, 230, 170, 150));
    glare.setColorAt(0.4, QColor(255, 170, 80, 35));
    glare.setColorAt(1, QColor(255, 140, 60, 0));
    // Plus mode adds the glare to the scene; normal blending is restored for the bands.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.fillRect(img.rect(), glare);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Light bands for the credit lines.
    const int band = std::max(1, height * 16 / 100);
    QLinearGradient top(0, 0, 0, band);
    top.setColorAt(0, QColor(250, 246, 228));
    top.setColorAt(1, QColor(228, 220, 190));
    p.fillRect(QRect(0, 0, width, band), top);
    QLinearGradient bottom(0, height - band, 0, height);
    bottom.setColorAt(0, QColor(228, 220, 190));
    bottom.setColorAt(1, QColor(250, 246, 228));
    p.fillRect(QRect(0, height - band, width, band), bottom);
    p.setPen(QPen(QColor(190, 150, 60), 2));
    p.drawLine(QPointF(0, band), QPointF(width, band));
    p.drawLine(QPointF(0, height - band), QPointF(width, height - band));
    // A thin frame round the whole picture.
    p.setPen(QPen(QColor(120, 100, 50), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1 px frame on pixel centres.
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
  }
  // A copy is returned because pic, which owns img, ends here.
  return img.copy();
}

QImage backgroundPicture(int width, int height) {
  canvas::Picture pic(std::max(1, width), std::max(1, height), canvas::colors::black);
  QImage& img = pic.image();
  drawStars(pic, 1969, 0.0016);
  drawMilkyWay(img, 0.38, width * 0.15, 0.35);
  // The planet fills 0.34 of the shorter side; the tilt is given in degrees and turned into
  // radians.
  const double r = std::min(width, height) * 0.34;
  const double cx = width * 0.5, cy = height * 0.5;
  renderEarth(img, cx, cy, r, {-0.62, 0.42, 0.66}, 0.9, 23.44 * M_PI / 180);
  // The Moon, 0.14 of the planet's radius, sits up and to the right and shares its light
  // direction.
  renderMoon(img, cx + r * 1.75, cy - r * 0.95, r * 0.14, {-0.62, 0.42, 0.66});
  return img.copy();
}

QImage programIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(0, 0, 24));
  renderEarth(img, size * 0.5, size * 0.52, size * 0.33, {-0.6, 0.5, 0.62}, 0.9, 0.4);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(255, 210, 60), size / 32.0 * 1.4));
  p.setBrush(Qt::NoBrush);
  p.save();
  p.translate(size * 0.5, size * 0.52);
  p.rotate(-20);
  // Only the near half of the orbit crosses in front of the globe.
  p.drawArc(QRectF(-size * 0.46, -size * 0.16, size * 0.92, size * 0.32), 180 * 16, 180 * 16);
  p.setPen(QPen(QColor(255, 210, 60, 150), size / 32.0 * 1.2));
  // The upper half is drawn semi-transparent (alpha 150) and slightly thinner.
  p.drawArc(QRectF(-size * 0.46, -size * 0.16, size * 0.92, size * 0.32), 0, 180 * 16);
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 230, 230));
  p.drawEllipse(QPointF(size * 0.86, size * 0.62), size * 0.07, size * 0.07);
  p.setBrush(QColor(255, 255, 200));
  p.drawEllipse(QPointF(size * 0.16, size * 0.16), size * 0.035, size * 0.035);
  p.drawEllipse(QPointF(size * 0.82, size * 0.12), size * 0.025, size * 0.025);
  return img;
}

QImage warningPicture() {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath tri;
  tri.moveTo(16, 2.5);
  tri.lineTo(30, 28.5);
  tri.lineTo(2, 28.5);
  tri.closeSubpath();
  p.setPen(QPen(QColor(90, 70, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient fill(0, 2, 0, 29);
  fill.setColorAt(0, QColor(255, 236, 110));
  fill.setColorAt(1, QColor(240, 190, 20));
  p.setBrush(fill);
  p.drawPath(tri);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // The exclamation bar and dot inside the triangle.
  p.drawRoundedRect(QRectF(14.4, 10, 3.2, 11), 1.5, 1.5);
  p.drawEllipse(QPointF(16, 24.5), 1.9, 1.9);
  return img;
}

QPixmap okGlyph() {
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(0, 140, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // A tick mark made of two strokes.
  p.drawPolyline(QPolygonF{{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}});
  return QPixmap::fromImage(img);
}

QPixmap speedButtonGlyph(bool down) {
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // A small Sun; lit when the button is down.
  p.setPen(QPen(down ? QColor(230, 140, 0) : QColor(110, 110, 110), 1.2));
  for (int k = 0; k < 8; ++k) {
    // Eight rays at 45-degree steps, from radius 4.8 to 7 around the centre (8, 8).
    const double a = k * M_PI / 4;
    p.drawLine(QPointF(8 + 4.8 * std::cos(a), 8 + 4.8 * std::sin(a)), QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a)));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(down ? QColor(255, 210, 0) : QColor(170, 170, 170));
  p.drawEllipse(QPointF(8, 8), 3.8, 3.8);
  return QPixmap::fromImage(img);
}

}  // namespace shell
