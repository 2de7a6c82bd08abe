/*
 * Tests the shell's language-file path from raw bytes to the shared text tables. Bytes become
 * lines with any line ending, decoded as UTF-8 or Windows-1252, and the 279-line layout and its
 * check line are verified. The texts are then copied into slot 3 of the name, menu, title and
 * control tables. Flag bitmaps are decoded into 16 x 16 cells, and the startup language is chosen
 * from a locale index and an optional stored file name. Since applyLanguageLines writes shared
 * tables, the fixtures clear the loaded slot before and after each test; StartupLanguage also
 * works inside a temporary current folder.
 */
#include "shell/langfile.h"

#include "shell/messages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace {

// A well-formed language file: every used line carries a two-letter prefix
// and a blank, and texts that name their line's role and the file's tag.
QStringList sampleLines(const QString& tag) {
  QStringList l;
  for (int i = 0; i < 82; ++i) l << QStringLiteral("ab About%1%2").arg(i).arg(tag);
  l << QStringLiteral("abcdmarker");
  for (int k = 0; k < 4; ++k) l << QStringLiteral("ab Name%1%2").arg(k).arg(tag);
  for (int k = 0; k < 53; ++k) l << QStringLiteral("ab Menu%1%2").arg(k).arg(tag);
  l << QStringLiteral("-- not read");
  for (int k = 0; k < 40; ++k) l << QStringLiteral("ab _Title%1%2").arg(k).arg(tag);
  l << QStringLiteral("-- not read");
  for (int k = 0; k < 97; ++k) l << QStringLiteral("ab Ctrl%1%2").arg(k).arg(tag);
  return l;
}

// Joins the lines with the given end and appends one more unless finalEnd is false, so a file can
// also end without a line break.
QByteArray toBytes(const QStringList& lines, const char* end = "\r\n", bool finalEnd = true) {
  QByteArray out = lines.join(QString::fromLatin1(end)).toUtf8();
  if (finalEnd) out += end;
  return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray bmpBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

// An 8-bit palette bitmap; rows are given top first, and a negative height
// stores them top-down as such, a positive one bottom-up.
QByteArray paletteBitmap(int width, int height, const QList<quint32>& palette, const QByteArray& rows) {
  const int h = std::abs(height);
  // Each row is padded to a multiple of 4 bytes: width 8 stays 8, and width 9 would take 12.
  const int stride = (width + 3) / 4 * 4;
  // Pixel data follows the 14-byte file header, the 40-byte info header and 4 bytes per palette
  // entry, so two entries give an offset of 62.
  const quint32 offset = 14 + 40 + 4 * palette.size();
  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  s.writeRawData("BM", 2);
  // The file size is followed by the two reserved 16-bit fields, written as one zero 32-bit value,
  // and then the pixel data offset.
  s << quint32(offset + stride * h) << quint32(0) << offset;
  // The info header gives 1 plane, 8 bits per pixel, no compression, the data size, equal
  // horizontal and vertical resolution, and palette.size() colours used.
  s << quint32(40) << qint32(width) << qint32(height) << quint16(1) << quint16(8) << quint32(0)
    << quint32(stride * h) << qint32(2835) << qint32(2835) << quint32(palette.size()) << quint32(0);
  for (quint32 c : palette) s << c;  // 0x00RRGGBB
  for (int k = 0; k < h; ++k) {
    // With a positive height, the last given row is written first, because such a bitmap stores
    // its rows bottom-up.
    const int y = height < 0 ? k : h - 1 - k;
    QByteArray row = rows.mid(y * width, width);
    row.resize(stride, '\0');
    s.writeRawData(row.constData(), stride);
  }
  return out;
}

class LanguageFile : public ::testing::Test {
 protected:
  void SetUp() override { shell::clearLoadedSlot(); }
  void TearDown() override { shell::clearLoadedSlot(); }
};

TEST_F(LanguageFile, LineCountAndCheckLine) {
  const QStringList good = sampleLines(QStringLiteral("X"));
  ASSERT_EQ(good.size(), 279);
  EXPECT_TRUE(shell::languageLinesValid(good));

  QStringList shorter = good;
  shorter.removeLast();
  QStringList longer = good;
  longer << QStringLiteral("ab extra");
  EXPECT_FALSE(shell::languageLinesValid(shorter));
  EXPECT_FALSE(shell::languageLinesValid(longer));
  EXPECT_FALSE(shell::languageLinesValid({}));

  struct Case {
    const char* line;
    bool valid;
  };
  const Case checks[] = {
      {"abcdm", true},  {"xy zmoreText", true}, {"abcdM", false}, {"abcd", false},
      {"", false},      {"m", false},           {"abcdem", false}, {"abcm ", false},
  };
  for (const auto& c : checks) {
    QStringList lines = good;
    lines[82] = QString::fromUtf8(c.line);
    EXPECT_EQ(shell::languageLinesValid(lines), c.valid) << c.line;
  }
}

// Each line loses its two-letter prefix and the blank. The four name lines go to slots 0..3 of
// loadedLanguageName, and the other tables get slot 3 per entry. Control 7's line, only "ab", is
// shorter than the prefix and yields an empty text.
TEST_F(LanguageFile, FillsSlotThreeWithPrefixesDropped) {
  QStringList lines = sampleLines(QStringLiteral("X"));
  lines[182 + 7] = QStringLiteral("ab");  // shorter than the prefix
  shell::applyLanguageLines(lines);

  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(shell::loadedLanguageName().slot[k], QStringLiteral("Name%1X").arg(k));
  for (int k = 0; k < 53; ++k) EXPECT_EQ(shell::menuCaptions()[k].slot[3], QStringLiteral("Menu%1X").arg(k));
  // Titles lose one character more than the other lines.
  for (int k = 0; k < 40; ++k) EXPECT_EQ(shell::windowTitles()[k].slot[3], QStringLiteral("Title%1X").arg(k));
  for (int k = 0; k < 97; ++k) {
    if (k == 7) continue;
    EXPECT_EQ(shell::controlTexts()[k].slot[3], QStringLiteral("Ctrl%1X").arg(k));
  }
  EXPECT_TRUE(shell::controlTexts()[7].slot[3].isEmpty());
  // The built-in slots are untouched.
  EXPECT_EQ(shell::controlTexts()[0].slot[1], QStringLiteral("pause|"));

  // aboutLineFromFile returns about line i without its prefix for i from 0 to 81, and an empty
  // string outside that range.
  EXPECT_EQ(shell::aboutLineFromFile(lines, 0), QStringLiteral("About0X"));
  EXPECT_EQ(shell::aboutLineFromFile(lines, 81), QStringLiteral("About81X"));
  for (int i : {-1, 82, 300}) EXPECT_TRUE(shell::aboutLineFromFile(lines, i).isEmpty()) << i;
}

TEST_F(LanguageFile, LongLinesAreCutToOneHundredCharactersAndTitlesToNinetyNine) {
  QStringList lines = sampleLines(QStringLiteral("X"));
  const QString longText = QString(300, QLatin1Char('c'));
  lines[83] = QStringLiteral("ab ") + longText;
  lines[87] = QStringLiteral("ab ") + longText;
  lines[141] = QStringLiteral("ab ") + longText;
  lines[182] = QStringLiteral("ab ") + longText;
  // Characters beyond the BMP count as one character each.
  QString wide;
  // Each appended character is one four-byte UTF-8 sequence outside the BMP, which needs a
  // surrogate pair in QString.
  for (int i = 0; i < 150; ++i) wide += QString::fromUtf8("\xF0\x9F\x8C\x8D");
  lines[183] = QStringLiteral("ab ") + wide;
  shell::applyLanguageLines(lines);
  EXPECT_EQ(shell::loadedLanguageName().slot[0].size(), 100);
  EXPECT_EQ(shell::menuCaptions()[0].slot[3].size(), 100);
  EXPECT_EQ(shell::windowTitles()[0].slot[3].size(), 99);
  EXPECT_EQ(shell::controlTexts()[0].slot[3].size(), 100);
  // The cut counts code points, so 150 such characters become 100, which take 200 UTF-16 units.
  EXPECT_EQ(shell::controlTexts()[1].slot[3].size(), 200);  // 100 surrogate pairs
  EXPECT_EQ(shell::controlTexts()[1].slot[3].toUcs4().size(), 100);
}

// CR LF, LF and CR all end a line, in any mix. A missing final end loses no line, so every input
// yields the same 279 lines.
TEST_F(LanguageFile, EveryKindOfLineEndGivesTheSameLines) {
  const QStringList lines = sampleLines(QStringLiteral("X"));
  // Mixed: the ends rotate through CR LF, LF and CR.
  QByteArray mixed;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int i = 0; i < lines.size(); ++i) mixed += lines[i].toUtf8() + ends[i % 3];
  const QByteArray inputs[] = {
      toBytes(lines, "\r\n"), toBytes(lines, "\n"), toBytes(lines, "\r"),
      toBytes(lines, "\r\n", false), toBytes(lines, "\r", false), mixed,
  };
  for (const auto& bytes : inputs) {
    const QStringList read = shell::readLanguageLines(bytes);
    EXPECT_EQ(read, lines);
    EXPECT_TRUE(shell::languageLinesValid(read));
  }
  // LF then CR is two ends, with an empty line between.
  EXPECT_EQ(shell::readLanguageLines("a\n\rb"), (QStringList{"a", "", "b"}));
  EXPECT_EQ(shell::readLanguageLines("a\r\n\r\nb\n"), (QStringList{"a", "", "b"}));
  EXPECT_TRUE(shell::readLanguageLines("").isEmpty());
  EXPECT_EQ(shell::readLanguageLines("\n"), QStringList{""});
}

// UTF-8 is used only if the whole input is valid. Otherwise each byte is read as Windows-1252,
// with 0x81 and 0x8D kept as those code points. One invalid line therefore turns a valid UTF-8
// first line into two characters for its C3 A9. A leading BOM is dropped, and overlong, surrogate
// or cut sequences count as invalid.
TEST_F(LanguageFile, DecodesUtf8OnlyWhenTheWholeFileIsValid) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", {QString::fromUtf8("caf\xC3\xA9")}},                   // UTF-8
      {"caf\xE9", {QString::fromUtf8("caf\xC3\xA9")}},                       // Windows-1252
      {"\x80 5 \x9F", {QString::fromUtf8("\xE2\x82\xAC 5 \xC5\xB8")}},        // euro, Y diaeresis
      {"\x81\x8D", {QString(QChar(0x81)) + QChar(0x8D)}},                    // unassigned bytes
      {"caf\xC3\xA9\ncaf\xE9", {QString::fromUtf8("caf\xC3\x83\xC2\xA9"), QString::fromUtf8("caf\xC3\xA9")}},
      {"\xEF\xBB\xBF" "ab x", {"ab x"}},                                     // BOM dropped
      {"\xC0\xAF", {QString::fromUtf8("\xC3\x80\xC2\xAF")}},                 // overlong: not UTF-8
      {"\xED\xA0\x80", {QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC")}},  // surrogate: not UTF-8
      {"a\xC3", {QString::fromUtf8("a\xC3\x83")}},                           // cut sequence at the end
  };
  for (const auto& c : cases) EXPECT_EQ(shell::readLanguageLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

TEST_F(LanguageFile, SecondLoadReplacesEverySlotThreeText) {
  shell::applyLanguageLines(sampleLines(QStringLiteral("A")));
  QStringList second = sampleLines(QStringLiteral("B"));
  second[182 + 5] = QStringLiteral("ab ");
  second[99] = QStringLiteral("ab [?]");  // menu caption 12
  shell::applyLanguageLines(second);
  EXPECT_EQ(shell::loadedLanguageName().slot[3], QStringLiteral("Name3B"));
  EXPECT_EQ(shell::menuCaptions()[52].slot[3], QStringLiteral("Menu52B"));
  EXPECT_EQ(shell::menuCaptions()[12].slot[3], QStringLiteral("[?]"));
  EXPECT_EQ(shell::windowTitles()[39].slot[3], QStringLiteral("Title39B"));
  EXPECT_EQ(shell::controlTexts()[96].slot[3], QStringLiteral("Ctrl96B"));
  EXPECT_TRUE(shell::controlTexts()[5].slot[3].isEmpty());
}

TEST_F(LanguageFile, HostileInputIsRefusedWithoutHarm) {
  // Too big to be a language file: no lines at all.
  EXPECT_TRUE(shell::readLanguageLines(QByteArray(shell::maxLanguageFileBytes + 1, 'a')).isEmpty());
  // 279 lines but one of them enormous: still over the bound.
  QStringList lines = sampleLines(QStringLiteral("X"));
  lines[278] = QStringLiteral("ab ") + QString(5 * 1024 * 1024, QLatin1Char('z'));
  EXPECT_FALSE(shell::languageLinesValid(shell::readLanguageLines(toBytes(lines))));

  std::mt19937 gen(7);
  QByteArray noise(1 << 16, '\0');
  for (auto& b : noise) b = static_cast<char>(gen());
  const QStringList read = shell::readLanguageLines(noise);
  EXPECT_FALSE(shell::languageLinesValid(read));
  EXPECT_FALSE(shell::languageLinesValid(shell::readLanguageLines(QByteArray(4096, '\0'))));

  // Applying too few lines changes nothing.
  shell::applyLanguageLines(QStringList{"ab x", "ab y"});
  EXPECT_TRUE(shell::controlTexts()[0].slot[3].isEmpty());
  EXPECT_TRUE(shell::loadedLanguageName().slot[0].isEmpty());
}

// hasLanguageExtension needs a lower-case ".lng" ending on the last path part. flagPathFor
// replaces the file name's last extension with ".bmp", or appends ".bmp" when there is none. So
// "a.lng.txt" gives "a.lng.bmp", and "dir.lng/file" gets ".bmp" appended.
TEST(LanguageFileNames, ExtensionAndFlagPath) {
  struct Case {
    const char* name;
    bool isLanguage;
    const char* flag;
  };
  const Case cases[] = {
      {"deutsch.lng", true, "deutsch.bmp"},
      {"/home/a/es.lng", true, "/home/a/es.bmp"},
      {"a.b.lng", true, "a.b.bmp"},
      {"a.LNG", false, "a.bmp"},
      {"a.lng.txt", false, "a.lng.bmp"},
      {"lng", false, "lng.bmp"},
      {"", false, ".bmp"},
      {"dir.lng/file", false, "dir.lng/file.bmp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::hasLanguageExtension(QString::fromUtf8(c.name)), c.isLanguage) << c.name;
    EXPECT_EQ(shell::flagPathFor(QString::fromUtf8(c.name)), QString::fromUtf8(c.flag)) << c.name;
  }
}

// A flag is fitted into a 16 x 16 cell with clear padding. A 16 x 10 bitmap keeps its width and
// sits on rows 3..12, so row 0 is clear. A 4-row top-down bitmap lands on rows 6..9, its first row
// at row 6. A 64 x 64 picture is scaled down to fill the whole cell.
TEST(LanguageFlag, DecodesAndFitsBitmaps) {
  QImage wide(16, 10, QImage::Format_RGB32);
  wide.fill(Qt::red);
  const auto flag = shell::decodeFlagImage(bmpBytes(wide));
  ASSERT_TRUE(flag.has_value());
  EXPECT_EQ(flag->size(), QSize(16, 16));
  EXPECT_EQ(QColor(flag->pixel(8, 8)), QColor(Qt::red));
  EXPECT_EQ(qAlpha(flag->pixel(8, 0)), 0);  // the band above the flag stays clear

  // Stored top-down: the header gives a negative height.
  QByteArray rows(16 * 4, '\0');
  rows.replace(0, 16, QByteArray(16, '\1'));
  const auto topDown = shell::decodeFlagImage(paletteBitmap(16, -4, {0x000000, 0xFF0000}, rows));
  ASSERT_TRUE(topDown.has_value());
  EXPECT_EQ(QColor(topDown->pixel(5, 6)), QColor(Qt::red));    // the first row, at the top
  EXPECT_EQ(QColor(topDown->pixel(5, 9)), QColor(Qt::black));

  QImage big(64, 64, QImage::Format_RGB32);
  big.fill(Qt::blue);
  const auto fitted = shell::decodeFlagImage(bmpBytes(big));
  ASSERT_TRUE(fitted.has_value());
  EXPECT_EQ(fitted->size(), QSize(16, 16));
  EXPECT_EQ(QColor(fitted->pixel(0, 0)), QColor(Qt::blue));
}

TEST(LanguageFlag, RefusesWhatIsNotASensibleBitmap) {
  QImage picture(64, 64, QImage::Format_RGB32);
  picture.fill(Qt::green);
  const QByteArray bmp = bmpBytes(picture);
  QByteArray png;
  {
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    picture.save(&b, "PNG");
  }
  // A header that announces 100000 x 100000 pixels.
  QByteArray huge = bmp.left(54);
  const qint32 side = 100000;
  memcpy(huge.data() + 18, &side, 4);
  memcpy(huge.data() + 22, &side, 4);
  huge += QByteArray(64, '\x7f');

  // Empty input, PNG data, an oversized header and "BM" followed by ten bytes must all be refused.
  EXPECT_FALSE(shell::decodeFlagImage(QByteArray()).has_value());
  EXPECT_FALSE(shell::decodeFlagImage(png).has_value());
  EXPECT_FALSE(shell::decodeFlagImage(huge).has_value());
  EXPECT_FALSE(shell::decodeFlagImage(QByteArray("BM") + QByteArray(10, '\xff')).has_value());
  // An 8 x 4 palette picture with a two-entry table (black, yellow): the top
  // half uses entry 1, the bottom half index 250, which the table lacks and
  // which must come out clear rather than read past the table when scaled.
  QByteArray rows(32, '\1');
  rows.replace(16, 16, QByteArray(16, char(250)));
  const QByteArray half = paletteBitmap(8, 4, {0x000000, 0xFFFF00}, rows);
  const auto palette = shell::decodeFlagImage(half);
  ASSERT_TRUE(palette.has_value());
  EXPECT_EQ(QColor(palette->pixel(3, 5)), QColor(Qt::yellow));  // the picture fills rows 4..11
  EXPECT_EQ(qAlpha(palette->pixel(3, 10)), 0);
  // The same fault through run-length data that leaves a column unset.
  const auto rle = shell::decodeFlagImage(QByteArray::fromBase64(
      "Qk1GAAAAAAAAAD4AAAAoAAAACQAAAAIAAAABAAgAAQAAAAgAAAATCwAAEwsAAAIAAAAAAAAAAAAAAP//AAAIAQAACAAAAQ=="));
  // The run-length bitmap must still decode and come back as a full 16 x 16 cell.
  ASSERT_TRUE(rle.has_value());
  EXPECT_EQ(rle->size(), QSize(16, 16));

  // Truncated pictures must not crash; whatever comes back is a 16 x 16 cell.
  for (int keep : {20, 54, 60, static_cast<int>(bmp.size()) / 2}) {
    const auto r = shell::decodeFlagImage(bmp.left(keep));
    if (r) {
      EXPECT_EQ(r->size(), QSize(16, 16)) << keep;
    }
  }
}

class StartupLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    saved_ = QDir::currentPath();
    // Default and stored language file names are relative, so the current folder is moved into the
    // temporary one and restored in TearDown.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    shell::clearLoadedSlot();
  }
  void TearDown() override {
    QDir::setCurrent(saved_);
    shell::clearLoadedSlot();
  }
  QString path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  QString saved_;
};

// Locale identifiers map to built-in language indexes 0, 1, 2, 4, 5 and 6. Unlisted identifiers, 0
// and -1 give nullopt, and no identifier maps to index 3.
TEST_F(StartupLanguage, LocaleTable) {
  struct Case {
    int id;
    std::optional<std::uint8_t> language;
  };
  const Case cases[] = {
      {1040, 0}, {2064, 0}, {1033, 1}, {2057, 1}, {7177, 1}, {1036, 2}, {5132, 2},
      {1034, 4}, {3082, 4}, {20490, 4}, {1046, 5}, {2070, 5}, {1031, 6}, {3079, 6},
      {5127, 6}, {1041, std::nullopt}, {6156, std::nullopt}, {0, std::nullopt}, {-1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::languageForLocale(c.id), c.language) << c.id;
}

// Locale index 6 names "deutsch.lng" as the default file. Without it, index 1 is used and slot 3
// stays empty. Once the file and "deutsch.bmp" exist, index 3 is chosen, the lines are kept in
// found.lines, the flag is decoded and slot 3 is filled.
TEST_F(StartupLanguage, GermanLocaleWithAndWithoutItsFile) {
  auto missing = shell::resolveStartupLanguage(6, QString());
  EXPECT_EQ(missing.languageIndex, 1);
  EXPECT_FALSE(missing.loaded);
  EXPECT_EQ(missing.fileName, QStringLiteral("deutsch.lng"));
  EXPECT_TRUE(shell::menuCaptions()[0].slot[3].isEmpty());

  ASSERT_TRUE(writeFile(path("deutsch.lng"), toBytes(sampleLines(QStringLiteral("De")))));
  QImage flag(16, 16, QImage::Format_RGB32);
  flag.fill(Qt::black);
  ASSERT_TRUE(writeFile(path("deutsch.bmp"), bmpBytes(flag)));
  auto found = shell::resolveStartupLanguage(6, QString());
  EXPECT_EQ(found.languageIndex, 3);
  EXPECT_TRUE(found.loaded);
  EXPECT_EQ(shell::aboutLineFromFile(found.lines, 4), QStringLiteral("About4De"));
  ASSERT_TRUE(found.flag.has_value());
  EXPECT_EQ(found.flag->size(), QSize(16, 16));
  EXPECT_EQ(shell::menuCaptions()[0].slot[3], QStringLiteral("Menu0De"));
  EXPECT_EQ(shell::loadedLanguageName().slot[3], QStringLiteral("Name3De"));
}

TEST_F(StartupLanguage, DefaultNamesWithAccentedLetters) {
  // Spanish: a UTF-8 name on disk; Portuguese: the older single-byte name.
  ASSERT_TRUE(writeFile(QString::fromUtf8("espa\xC3\xB1ol.lng"), toBytes(sampleLines(QStringLiteral("Es")))));
  auto es = shell::resolveStartupLanguage(4, QString());
  EXPECT_EQ(es.languageIndex, 3);
  EXPECT_EQ(es.fileName, QString::fromUtf8("espa\xC3\xB1ol.lng"));
  EXPECT_EQ(shell::controlTexts()[3].slot[3], QStringLiteral("Ctrl3Es"));

  const QByteArray raw = QFile::encodeName(dir_.path()) + "/portugu\xEAs.lng";
  const QByteArray content = toBytes(sampleLines(QStringLiteral("Pt")), "\r\n");
  // POSIX open is given raw bytes, so the name on disk holds the single byte EA. No flag file is
  // written, so pt.flag must be empty.
  const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, content.constData(), content.size()), content.size());
  ::close(fd);
  auto pt = shell::resolveStartupLanguage(5, QString());
  EXPECT_EQ(pt.languageIndex, 3);
  EXPECT_EQ(shell::controlTexts()[3].slot[3], QStringLiteral("Ctrl3Pt"));
  EXPECT_FALSE(pt.flag.has_value());
  ::unlink(raw.constData());  // the temporary folder cannot name it
}

// A stored name is opened relative to the current folder. A changed check line, a non-.lng name, a
// missing file, an empty name or a folder named *.lng all fall back to index 1 without loading.
// The slot 3 texts from the earlier good load stay in place.
TEST_F(StartupLanguage, StoredFileName) {
  QDir(dir_.path()).mkdir(QStringLiteral("sub"));
  ASSERT_TRUE(writeFile(path("sub/mine.lng"), toBytes(sampleLines(QStringLiteral("M")), "\n")));
  QStringList badCheck = sampleLines(QStringLiteral("Bad"));
  badCheck[82] = QStringLiteral("abcdMarker");
  ASSERT_TRUE(writeFile(path("bad.lng"), toBytes(badCheck)));
  ASSERT_TRUE(writeFile(path("mine.txt"), toBytes(sampleLines(QStringLiteral("T")))));
  QDir(dir_.path()).mkdir(QStringLiteral("folder.lng"));

  auto ok = shell::resolveStartupLanguage(3, QStringLiteral("sub/mine.lng"));
  EXPECT_EQ(ok.languageIndex, 3);
  EXPECT_EQ(ok.fileName, QStringLiteral("sub/mine.lng"));
  EXPECT_EQ(shell::windowTitles()[5].slot[3], QStringLiteral("Title5M"));

  // Failures fall back to English and leave the loaded slot as it was.
  for (const char* name : {"bad.lng", "mine.txt", "absent.lng", "", "folder.lng"}) {
    auto r = shell::resolveStartupLanguage(3, QString::fromUtf8(name));
    EXPECT_EQ(r.languageIndex, 1) << name;
    EXPECT_FALSE(r.loaded) << name;
    EXPECT_EQ(shell::windowTitles()[5].slot[3], QStringLiteral("Title5M")) << name;
  }
  // Without a stored name, index 9 falls back to 1, while built-in index 2 is kept.
  EXPECT_EQ(shell::resolveStartupLanguage(9, QString()).languageIndex, 1);
  EXPECT_EQ(shell::resolveStartupLanguage(2, QString()).languageIndex, 2);
}

}  // namespace
