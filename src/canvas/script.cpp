/*
 * Runs drawing scripts against up to kPictures pictures and converts images to and from the gdipix
 * text form. perform reads one command a line and keeps the index of the current picture. Pen,
 * brush and copy mode go to that picture's canvas, or, before any picture exists, to a set of
 * initial attributes that the first picture inherits. Drawing commands go straight to Canvas
 * methods, and the first bad line ends the run. writeGdipix builds a palette of the distinct
 * colours in order of first appearance and writes each pixel as a fixed-length key; readGdipix
 * reverses this, checking the header, palette and row lengths.
 */
#include "canvas/script.h"

#include <QStringList>

#include <map>
#include <vector>

namespace canvas::script {

namespace {

// Reads a decimal number, or a hexadecimal one after a 0x or 0X prefix; returns false for style
// words and other text, so callers can skip them.
bool parseNumber(const QString& s, long long& v) {
  bool ok = false;
  if (s.startsWith(QLatin1String("0x")) || s.startsWith(QLatin1String("0X"))) v = s.mid(2).toLongLong(&ok, 16);
  else v = s.toLongLong(&ok, 10);
  return ok;
}

// Pen, brush and copy mode given before any picture is selected; the first picture created starts
// with them.
struct Attrs {
  Pen pen;
  Brush brush;
  CopyMode mode = CopyMode::Copy;
};

}  // namespace

Run perform(const QString& text) {
  Run run;
  Attrs initial;
  // -1 until the first picture command, so drawing commands before it fail.
  int current = -1;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int ln = 0; ln < lines.size(); ++ln) {
    QString line = lines[ln];
    // Everything after a '#' is a comment and is dropped before splitting into fields.
    const int hash = line.indexOf(QLatin1Char('#'));
    if (hash >= 0) line.truncate(hash);
    const QStringList f = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.isEmpty()) continue;
    // Records a 1-based line number with the reason and hands back the partly built run, so
    // pictures drawn so far are kept.
    auto fail = [&](const QString& why) {
      run.error = QStringLiteral("line %1: %2").arg(ln + 1).arg(why);
      return std::move(run);
    };
    const QString cmd = f[0].toLower();
    // Only the numeric fields are collected, in order, so "pen 255 1 dash" gives n = {255, 1}
    // while the word stays in f[3].
    std::vector<long long> n;
    // Arguments that are numbers (the style words are read separately).
    for (int i = 1; i < f.size(); ++i) {
      long long v;
      if (parseNumber(f[i], v)) n.push_back(v);
    }
    auto need = [&](std::size_t k) { return n.size() >= k; };
    // Clamps to the int range so an oversized literal cannot wrap when narrowed to int.
    auto I = [&](std::size_t k) { return static_cast<int>(std::clamp<long long>(n[k], INT_MIN, INT_MAX)); };
    Canvas* cv = current >= 0 ? &run.pictures[current]->canvas() : nullptr;
    if (cmd == QLatin1String("picture")) {
      // n[0] is the slot, n[1] and n[2] the size.
      if (!need(3) || n[0] < 0 || n[0] >= kPictures) return fail(QStringLiteral("bad picture command"));
      // A new picture copies the current canvas's attributes, or the initial ones if none is
      // current, and is sized last so it starts filled with that brush colour.
      Attrs a = initial;
      if (cv) a = {cv->pen, cv->brush, cv->copyMode};
      auto pic = std::make_unique<Picture>();
      pic->canvas().pen = a.pen;
      pic->canvas().brush = a.brush;
      pic->canvas().copyMode = a.mode;
      pic->setSize(I(1), I(2));
      current = static_cast<int>(n[0]);
      // Replaces any picture already in the slot, and the new picture becomes current.
      run.pictures[current] = std::move(pic);
      continue;
    }
    if (cmd == QLatin1String("select")) {
      if (!need(1) || n[0] < 0 || n[0] >= kPictures || !run.pictures[n[0]]) return fail(QStringLiteral("no such picture"));
      current = static_cast<int>(n[0]);
      continue;
    }
    if (cmd == QLatin1String("pen")) {
      // Needs a colour, a width and a fourth field for the style; any word other than dash or dot
      // gives Solid.
      if (!need(2) || f.size() < 4) return fail(QStringLiteral("bad pen"));
      Pen p;
      p.color = static_cast<Color>(n[0]);
      p.width = I(1);
      const QString st = f[3].toLower();
      p.style = st == QLatin1String("dash") ? PenStyle::Dash : st == QLatin1String("dot") ? PenStyle::Dot : PenStyle::Solid;
      (cv ? cv->pen : initial.pen) = p;
      continue;
    }
    if (cmd == QLatin1String("brush")) {
      if (!need(1)) return fail(QStringLiteral("bad brush"));
      (cv ? cv->brush : initial.brush).color = static_cast<Color>(n[0]);
      continue;
    }
    if (cmd == QLatin1String("copymode")) {
      if (f.size() < 2) return fail(QStringLiteral("bad copymode"));
      // Any word other than "or" selects Copy.
      const CopyMode m = f[1].toLower() == QLatin1String("or") ? CopyMode::Or : CopyMode::Copy;
      (cv ? cv->copyMode : initial.mode) = m;
      continue;
    }
    // From here on every command draws, so a picture must be current.
    if (!cv) return fail(QStringLiteral("no picture yet"));
    if (cmd == QLatin1String("moveto") && need(2)) {
      cv->MoveTo(I(0), I(1));
    } else if (cmd == QLatin1String("lineto") && need(2)) {
      cv->LineTo(I(0), I(1));
    } else if (cmd == QLatin1String("rectangle") && need(4)) {
      cv->Rectangle(I(0), I(1), I(2), I(3));
    } else if (cmd == QLatin1String("ellipse") && need(4)) {
      cv->Ellipse(I(0), I(1), I(2), I(3));
    } else if (cmd == QLatin1String("fillrect") && need(4)) {
      cv->FillRect({I(0), I(1), I(2), I(3)});
    } else if (cmd == QLatin1String("arc") && need(8)) {
      cv->Arc(I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7));
    } else if (cmd == QLatin1String("pie") && need(8)) {
      cv->Pie(I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7));
    } else if ((cmd == QLatin1String("polygon") || cmd == QLatin1String("polyline")) && n.size() >= 2 && n.size() % 2 == 0) {
      std::vector<Point> pts;
      for (std::size_t k = 0; k < n.size(); k += 2) pts.push_back({I(k), I(k + 1)});
      if (cmd == QLatin1String("polygon")) cv->Polygon(pts);
      else cv->Polyline(pts);
    } else if (cmd == QLatin1String("floodfill") && need(3) && f.size() >= 5) {
      // Any style word other than "surface" gives Border.
      const FillStyle st = f[4].toLower() == QLatin1String("surface") ? FillStyle::Surface : FillStyle::Border;
      cv->FloodFill(I(0), I(1), static_cast<Color>(n[2]), st);
    } else if (cmd == QLatin1String("setpixel") && need(3)) {
      cv->SetPixel(I(0), I(1), static_cast<Color>(n[2]));
    } else if (cmd == QLatin1String("draw") && need(3)) {
      // n[2] names the source picture, checked before it is dereferenced.
      if (n[2] < 0 || n[2] >= kPictures || !run.pictures[n[2]]) return fail(QStringLiteral("no such picture"));
      cv->Draw(I(0), I(1), *run.pictures[n[2]]);
    } else if (cmd == QLatin1String("copyrect") && need(9)) {
      // n[4] is the source picture; n[0..3] is the destination rectangle and n[5..8] the source
      // rectangle.
      if (n[4] < 0 || n[4] >= kPictures || !run.pictures[n[4]]) return fail(QStringLiteral("no such picture"));
      cv->CopyRect({I(0), I(1), I(2), I(3)}, run.pictures[n[4]]->canvas(), {I(5), I(6), I(7), I(8)});
    } else {
      // Unknown commands and known ones with too few arguments both end here.
      return fail(QStringLiteral("cannot read \"%1\"").arg(line.trimmed()));
    }
  }
  return run;
}

namespace {
const char kKeys[] =
    ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "!$%&*+-/:;<=>?@^_~|()[]{},'`\\\"";
// The terminating NUL is not a key.
constexpr int kKeyCount = sizeof(kKeys) - 1;
}  // namespace

QByteArray writeGdipix(const QImage& image) {
  const int w = image.width(), h = image.height();
  std::map<Color, int> index;
  std::vector<Color> order;
  // Numbers each distinct colour in row-major order of first appearance; emplace succeeds only for
  // a colour not seen before.
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const Color c = fromPixel(row[x]);
      if (index.emplace(c, static_cast<int>(order.size())).second) order.push_back(c);
    }
  }
  // One-character keys while the palette fits the key set, otherwise two: index i uses kKeys[i /
  // kKeyCount] then kKeys[i % kKeyCount], so i = 5 becomes kKeys[0] followed by kKeys[5].
  const bool two = order.size() > static_cast<std::size_t>(kKeyCount);
  auto key = [&](int i) {
    QByteArray k;
    if (two) k.append(kKeys[i / kKeyCount]);
    k.append(kKeys[i % kKeyCount]);
    return k;
  };
  QByteArray out = "gdipix 1\n";
  out += "size " + QByteArray::number(w) + ' ' + QByteArray::number(h) + '\n';
  out += "colors " + QByteArray::number(static_cast<int>(order.size())) + '\n';
  for (std::size_t i = 0; i < order.size(); ++i)
    out += key(static_cast<int>(i)) + ' ' + QStringLiteral("0x%1").arg(order[i], 8, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x")).toLatin1() + '\n';
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    // Every pixel colour was entered in the first pass, so this lookup always finds an index.
    for (int x = 0; x < w; ++x) out += key(index[fromPixel(row[x])]);
    out += '\n';
  }
  return out;
}

QImage readGdipix(const QByteArray& text, QString* error) {
  auto fail = [&](const char* why) {
    if (error) *error = QString::fromLatin1(why);
    return QImage();
  };
  QList<QByteArray> lines = text.split('\n');
  // Trailing carriage returns are removed so files with CRLF line ends read the same.
  for (auto& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  if (lines.size() < 3 || lines[0].simplified() != "gdipix 1") return fail("not a gdipix 1 file");
  const QList<QByteArray> sz = lines[1].simplified().split(' ');
  const QList<QByteArray> nc = lines[2].simplified().split(' ');
  if (sz.size() != 3 || sz[0] != "size" || nc.size() != 2 || nc[0] != "colors") return fail("bad header");
  const int w = sz[1].toInt(), h = sz[2].toInt(), n = nc[1].toInt();
  // Both sides are limited to 1 << 15, and the text must hold the header, n palette lines and h
  // rows; extra lines after them are ignored.
  if (w <= 0 || h <= 0 || n <= 0 || w > 1 << 15 || h > 1 << 15 || lines.size() < 3 + n + h) return fail("bad size");
  std::map<QByteArray, std::uint32_t> pal;
  int klen = -1;
  for (int i = 0; i < n; ++i) {
    const QByteArray& l = lines[3 + i];
    // The key is everything before the last space, so an empty key (a space at position 0 or no
    // space) is refused.
    const int sp = l.lastIndexOf(' ');
    if (sp <= 0) return fail("bad palette line");
    const QByteArray k = l.left(sp);
    // All keys must match the length of the first, since rows are cut into fixed-width keys.
    if (klen >= 0 && k.size() != klen) return fail("keys of different lengths");
    klen = static_cast<int>(k.size());
    bool ok = false;
    QByteArray v = l.mid(sp + 1);
    if (v.startsWith("0x") || v.startsWith("0X")) v = v.mid(2);
    // The high byte is masked off before the colour is converted to the stored pixel form; a
    // repeated key overwrites its earlier colour.
    const std::uint32_t c = v.toUInt(&ok, 16) & 0x00FFFFFFu;
    if (!ok) return fail("bad colour");
    pal[k] = toPixel(c);
  }
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    const QByteArray& row = lines[3 + n + y];
    // Each row must be exactly w keys long, for example 12 bytes for w = 6 and two-character keys.
    if (row.size() != static_cast<qsizetype>(w) * klen) return fail("bad row length");
    auto* out = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const auto it = pal.find(row.mid(static_cast<qsizetype>(x) * klen, klen));
      if (it == pal.end()) return fail("unknown key");
      out[x] = it->second;
    }
  }
  return img;
}

}  // namespace canvas::script
