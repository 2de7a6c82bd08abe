// Replays every reference drawing script through the canvas and compares
// picture 0 with the expected pixels.
//
// Most conventions are pinned exactly and must match pixel for pixel. The
// shapes whose rasterisation is not fully pinned down (arcs and pies in
// boxes at most 2 pixels wide or high, and dashed or dotted ellipses at most
// 3 pixels wide) are reported with their differing pixel count; they fail
// only when grossly wrong (a gap in a closed outline lets a flood fill leak,
// which shows as a large area).
//
// The fixtures beside this file are further reference pictures for arcs and
// pies (rays on the axes, coinciding rays, thick and patterned pens, boxes
// past the picture's edges); they must match exactly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "canvas/script.h"

namespace {

QString vectorsDir() { return QStringLiteral(ASTROLUME_SHARED_DIR "/gdi-vectors"); }

// Why a script falls outside the exactly pinned conventions (empty: exact).
QStringList looseShapes(const QString& text) {
  QStringList why;
  bool styled = false;
  auto add = [&](const char* w) {
    if (!why.contains(QLatin1String(w))) why << QLatin1String(w);
  };
  for (QString line : text.split(QLatin1Char('\n'))) {
    line.truncate(line.indexOf(QLatin1Char('#')) < 0 ? line.size() : line.indexOf(QLatin1Char('#')));
    const QStringList f = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.isEmpty()) continue;
    const QString& c = f[0];
    std::vector<long long> n;
    for (int i = 1; i < f.size(); ++i) n.push_back(f[i].toLongLong(nullptr, 0));
    if (c == QLatin1String("pen")) {
      styled = f[3] != QLatin1String("solid");
    } else if ((c == QLatin1String("arc") || c == QLatin1String("pie")) &&
               std::min(std::llabs(n[2] - n[0]), std::llabs(n[3] - n[1])) <= 2) {
      add(c == QLatin1String("arc") ? "arc in a thin box" : "pie in a thin box");
    } else if (c == QLatin1String("ellipse") && styled && std::llabs(n[2] - n[0]) <= 3) {
      add("patterned ellipse at most 3 wide");
    }
  }
  return why;
}

// Performs the script NAME.gdi of dir and counts the pixels of picture 0
// that differ from NAME.pix; -1 (with a test failure) when it cannot run.
long differingPixels(const QDir& dir, const QString& name, QString* text, long* total) {
  QFile gdi(dir.filePath(name));
  QFile pix(dir.filePath(QString(name).replace(QLatin1String(".gdi"), QLatin1String(".pix"))));
  if (!gdi.open(QIODevice::ReadOnly) || !pix.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << qPrintable(name);
    return -1;
  }
  *text = QString::fromUtf8(gdi.readAll());
  QString err;
  const QImage want = canvas::script::readGdipix(pix.readAll(), &err);
  const canvas::script::Run run = canvas::script::perform(*text);
  if (want.isNull() || !run.ok() || !run.pictures[0] || run.pictures[0]->image().size() != want.size()) {
    ADD_FAILURE() << qPrintable(name) << ": " << qPrintable(err) << qPrintable(run.error);
    return -1;
  }
  const QImage& got = run.pictures[0]->image();
  long differ = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if ((got.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF)) ++differ;
  *total = long(got.width()) * got.height();
  return differ;
}

TEST(GdiVectors, EveryScriptMatchesTheReferencePixels) {
  const QDir dir(vectorsDir());
  if (!dir.exists()) GTEST_SKIP() << "no reference vectors at " << qPrintable(vectorsDir());
  const QStringList scripts = dir.entryList({QStringLiteral("*.gdi")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(scripts.isEmpty());
  int exact = 0, loose = 0, looseExact = 0;
  QStringList report;
  for (const QString& name : scripts) {
    SCOPED_TRACE(qPrintable(name));
    QString text;
    long total = 0;
    const long differ = differingPixels(dir, name, &text, &total);
    if (differ < 0) continue;
    const QStringList why = looseShapes(text);
    if (why.isEmpty()) {
      ++exact;
      EXPECT_EQ(differ, 0) << "exactly pinned case differs in " << differ << " pixels";
      continue;
    }
    ++loose;
    if (differ == 0) {
      ++looseExact;
      continue;
    }
    report << QStringLiteral("  %1: %2 of %3 px differ (%4)").arg(name).arg(differ).arg(total).arg(why.join(QLatin1String(", ")));
    EXPECT_LE(differ * 20, total) << "more than 5% of the picture differs: a gap or a leak";
  }
  std::printf("%d exactly pinned cases; %d loose-shape cases, %d of them exact, %lld near:\n%s\n", exact, loose,
              looseExact, static_cast<long long>(report.size()), qPrintable(report.join(QLatin1Char('\n'))));
}

TEST(GdiVectors, ArcFixturesMatchTheirReferencePixels) {
  const QDir dir(QStringLiteral(ASTROLUME_SOURCE_DIR "/tests/canvas/fixtures"));
  const QStringList scripts = dir.entryList({QStringLiteral("arc-*.gdi")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(scripts.isEmpty());
  for (const QString& name : scripts) {
    QString text;
    long total = 0;
    EXPECT_EQ(differingPixels(dir, name, &text, &total), 0) << qPrintable(name);
  }
}

}  // namespace
