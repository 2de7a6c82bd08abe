// Language files: reading, checking and filling slot 3 of the tables; the
// flag picture beside the file; the locale table and start-up resolution.
#include "shell/langfile.h"

#include "shell/messages.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace shell {
namespace {

// Windows-1252 bytes 0x80..0x9F. The five unassigned bytes map to the C1
// control with the same value, as the Windows converter does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Line ranges of the file.
constexpr int kCheckLine = 82;
constexpr int kNameFirst = 83;
constexpr int kMenuFirst = 87;
constexpr int kTitleFirst = 141;
constexpr int kControlFirst = 182;
constexpr int kPrefix = 3;

// The text of a used line: the prefix dropped, cut to 255 and then to 100.
QString lineText(const QStringList& lines, int n) {
  if (n < 0 || n >= lines.size()) return {};
  return leftCharacters(leftCharacters(dropCharacters(lines.at(n), kPrefix), 255), maxMessageLength);
}

// Reads at most limit + 1 bytes of a regular file. nullopt when it cannot be
// opened; the caller sees an over-long result and refuses it.
std::optional<QByteArray> readBounded(QFile& file, qint64 limit) {
  QByteArray bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError && bytes.isEmpty()) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> readFileBounded(const QString& path, qint64 limit) {
  const QFileInfo info(path);
  // Directories, devices and pipes are not language files (a pipe could
  // block the start-up forever).
  if (info.exists() && !info.isFile()) return std::nullopt;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) return readBounded(file, limit);

  // A name with non-ASCII letters may exist on disk in the single-byte
  // encoding of older systems: try those bytes as the file name.
  bool ascii = true;
  for (QChar c : path) ascii = ascii && c.unicode() < 0x80;
  if (ascii) return std::nullopt;
  bool ok = true;
  const QByteArray raw = encodeWindows1252(path, &ok);
  if (!ok) return std::nullopt;
  const int fd = ::open(raw.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  QFile rawFile;
  if (!rawFile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  return readBounded(rawFile, limit);
}

}  // namespace

QString decodeWindows1252(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(char16_t(b));
  }
  return out;
}

QByteArray encodeWindows1252(const QString& text, bool* ok) {
  QByteArray out;
  out.reserve(text.size());
  bool good = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    char b = '?';
    bool found = false;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      b = static_cast<char>(c);
      found = true;
    } else {
      for (int k = 0; k < 32; ++k) {
        if (kHighControls[k] == c) {
          b = static_cast<char>(0x80 + k);
          found = true;
          break;
        }
      }
    }
    if (!found) {
      good = false;
      // A surrogate pair is one character and becomes one "?".
      if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    }
    out.append(b);
  }
  if (ok) *ok = good;
  return out;
}

bool isValidUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (n - i <= extra) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char c = p[i + k];
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

QStringList readLanguageLines(const QByteArray& bytes) {
  if (bytes.size() > maxLanguageFileBytes) return {};
  QString text;
  if (isValidUtf8(bytes)) {
    text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  } else {
    text = decodeWindows1252(bytes);
  }

  // CR LF, LF and a lone CR each end a line; a final line without an end
  // still counts, an end at the very end of the file adds no empty line.
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

std::optional<QStringList> readLanguageFile(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const auto bytes = readFileBounded(path, maxLanguageFileBytes);
  if (!bytes) return std::nullopt;
  return readLanguageLines(*bytes);
}

bool languageLinesValid(const QStringList& lines) {
  if (lines.size() != languageFileLines) return false;
  const QString check = leftCharacters(lines.at(kCheckLine), 5);
  return check.size() == 5 && check.at(4) == QLatin1Char('m');
}

void applyLanguageLines(const QStringList& lines) {
  if (lines.size() < languageFileLines) return;
  Message& name = loadedLanguageName();
  for (int k = 0; k < 4; ++k) name.slot[k] = lineText(lines, kNameFirst + k);
  for (int k = 0; k < menuCaptionCount; ++k) menuCaptions()[k].slot[3] = lineText(lines, kMenuFirst + k);
  for (int k = 0; k < controlTextCount; ++k) controlTexts()[k].slot[3] = lineText(lines, kControlFirst + k);
  for (int k = 0; k < windowTitleCount; ++k) windowTitles()[k].slot[3] = lineText(lines, kTitleFirst + k);
  for (auto& title : windowTitles()) title.slot[3] = dropCharacters(title.slot[3], 1);
}

QString aboutLineFromFile(const QStringList& lines, int i) {
  if (i < 0 || i >= kCheckLine) return {};
  return lineText(lines, i);
}

QString flagPathFor(const QString& languageFilePath) {
  const qsizetype slash = languageFilePath.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = languageFilePath.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > slash ? languageFilePath.left(dot) : languageFilePath;
  return stem + QStringLiteral(".bmp");
}

std::optional<QImage> decodeFlagImage(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.size() > maxFlagFileBytes) return std::nullopt;
  QByteArray data = bytes;  // QBuffer wants a non-const array
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer, "bmp");
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(32);  // megabytes
  // A top-down bitmap announces a negative height.
  const QSize size = reader.size();
  const int width = size.width();
  const int height = std::abs(size.height());
  if (width <= 0 || height <= 0 || width > maxFlagDimension || height > maxFlagDimension) return std::nullopt;
  QImage picture;
  if (!reader.read(&picture) || picture.isNull()) return std::nullopt;
  // A palette picture may use indices its colour table does not have (a
  // short palette, or run-length data that leaves pixels unset); converting
  // it would then read past the table. The missing entries become clear.
  if (picture.format() == QImage::Format_Indexed8 && picture.colorCount() < 256) picture.setColorCount(256);
  if ((picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB) &&
      picture.colorCount() < 2)
    picture.setColorCount(2);

  // Fit the picture into the image list's 16 x 16 cell, centred, keeping its
  // proportions; the rest of the cell stays transparent. Small pictures grow
  // with hard pixel edges, large ones shrink smoothly.
  QImage cell(flagSize, flagSize, QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  const bool shrink = picture.width() > flagSize || picture.height() > flagSize;
  const QImage fitted =
      picture.size() == QSize(flagSize, flagSize)
          ? picture
          : picture.scaled(flagSize, flagSize, Qt::KeepAspectRatio,
                           shrink ? Qt::SmoothTransformation : Qt::FastTransformation);
  QPainter painter(&cell);
  painter.drawImage((flagSize - fitted.width()) / 2, (flagSize - fitted.height()) / 2, fitted);
  painter.end();
  return cell;
}

std::optional<QPixmap> loadFlag(const QString& languageFilePath) {
  const auto bytes = readFileBounded(flagPathFor(languageFilePath), maxFlagFileBytes);
  if (!bytes) return std::nullopt;
  const auto image = decodeFlagImage(*bytes);
  if (!image) return std::nullopt;
  return QPixmap::fromImage(*image);
}

bool hasLanguageExtension(const QString& name) { return name.endsWith(QStringLiteral(".lng")); }

std::optional<std::uint8_t> languageForLocale(int localeId) {
  switch (localeId) {
    case 1040: case 2064:
      return 0;
    case 1033: case 2057: case 3081: case 4105: case 5129: case 6153: case 7177:
      return 1;
    case 1036: case 2060: case 3084: case 4108: case 5132:
      return 2;
    case 1034: case 2058: case 3082: case 4106: case 5130: case 6154: case 7178:
    case 8202: case 9226: case 10250: case 11274: case 12298: case 13322: case 14346:
    case 15370: case 16394: case 17418: case 18442: case 19466: case 20490:
      return 4;
    case 1046: case 2070:
      return 5;
    case 1031: case 2055: case 3079: case 4103: case 5127:
      return 6;
    default:
      return std::nullopt;
  }
}

StartupLanguage resolveStartupLanguage(std::uint8_t languageIndex, const QString& fileName) {
  StartupLanguage result;
  result.fileName = fileName;
  if (languageIndex <= 2) {
    result.languageIndex = languageIndex;
    return result;
  }
  switch (languageIndex) {
    case 3: break;
    case 4: result.fileName = QString::fromUtf8("español.lng"); break;
    case 5: result.fileName = QString::fromUtf8("português.lng"); break;
    case 6: result.fileName = QStringLiteral("deutsch.lng"); break;
    default: return result;  // not a language: English
  }
  if (!hasLanguageExtension(result.fileName)) return result;
  const auto lines = readLanguageFile(result.fileName);
  if (!lines || !languageLinesValid(*lines)) return result;
  applyLanguageLines(*lines);
  result.loaded = true;
  result.lines = *lines;
  result.languageIndex = 3;
  result.flag = loadFlag(result.fileName);
  return result;
}

}  // namespace shell
