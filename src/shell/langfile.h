// Language files (.lng): 279 lines, a check line, fixed line ranges that fill
// slot 3 of the message tables; the flag picture beside the file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace shell {

inline constexpr int languageFileLines = 279;
// Files larger than this are not read (they cannot be language files).
inline constexpr qint64 maxLanguageFileBytes = 4 * 1024 * 1024;
// Flag pictures: larger files and larger pictures are refused.
inline constexpr qint64 maxFlagFileBytes = 8 * 1024 * 1024;
inline constexpr int maxFlagDimension = 2048;
inline constexpr int flagSize = 16;

// Splits the file's bytes into lines (CR LF, LF, or lone CR ends a line; an
// end at the very end adds no empty line), decoding Windows-1252 unless the
// whole file is valid UTF-8 (a leading byte-order mark is dropped). More than
// maxLanguageFileBytes gives no lines at all, which fails the check.
QStringList readLanguageLines(const QByteArray& bytes);
// Reads a regular file (at most maxLanguageFileBytes + 1 bytes); nullopt when
// it cannot be opened. A name with non-ASCII letters that is not found is
// tried once more as Windows-1252 bytes.
std::optional<QStringList> readLanguageFile(const QString& path);
// True when there are exactly 279 lines and line 82's fifth character is "m".
bool languageLinesValid(const QStringList& lines);
// Fills slot 3 of the tables from valid lines (language name, menu captions,
// control texts, window titles; titles lose one more character). Each text
// drops its 3-character prefix and is cut to 100 characters. Fewer than 279
// lines change nothing.
void applyLanguageLines(const QStringList& lines);
// About-text line i (0..81) of a language file: the line without its prefix.
QString aboutLineFromFile(const QStringList& lines, int i);

// The flag picture: same path and name, extension ".bmp", read as a BMP and
// fitted into 16 x 16. nullopt when it is missing, too big or unreadable.
std::optional<QPixmap> loadFlag(const QString& languageFilePath);
// The flag's file name: the language file's name with its extension replaced
// by ".bmp".
QString flagPathFor(const QString& languageFilePath);
// Decodes a BMP picture from bytes and fits it into 16 x 16; nullopt when the
// bytes are not a readable picture of sensible size.
std::optional<QImage> decodeFlagImage(const QByteArray& bytes);

// Windows-1252 text and back. encodeWindows1252 sets *ok to false (when ok
// is given) if a character has no Windows-1252 byte; it then stands as "?".
QString decodeWindows1252(const QByteArray& bytes);
QByteArray encodeWindows1252(const QString& text, bool* ok = nullptr);
// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values beyond U+10FFFF).
bool isValidUtf8(const QByteArray& bytes);

// True when the name ends in exactly ".lng" (case-sensitive).
bool hasLanguageExtension(const QString& name);

// The locale table: languageIndex for a locale identifier (nullopt: keep).
std::optional<std::uint8_t> languageForLocale(int localeId);

// Start-up resolution of languageIndex > 2 (4, 5, 6 take their default file
// names in the current directory). Returns the new languageIndex (3 or 1) and
// fills the tables when a file passes. *fileName is updated for 4..6.
struct StartupLanguage {
  std::uint8_t languageIndex = 1;
  QString fileName;
  bool loaded = false;
  QStringList lines;  // the file's lines when it loaded (the about window reads 0..81)
  std::optional<QPixmap> flag;
};
StartupLanguage resolveStartupLanguage(std::uint8_t languageIndex, const QString& fileName);

}  // namespace shell
