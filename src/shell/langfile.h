// Language files (.lng): 279 lines, a check line, fixed line ranges that fill
// slot 3 of the message tables; the flag picture beside the file.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace shell {

inline constexpr int languageFileLines = 279;

// Splits the file's bytes into lines (CR LF, LF, or lone CR ends a line),
// decoding Windows-1252 unless the whole file is valid UTF-8. Reads at most a
// bounded amount (a huge file yields a line count that fails the check).
QStringList readLanguageLines(const QByteArray& bytes);
// Reads a file; nullopt when it cannot be opened.
std::optional<QStringList> readLanguageFile(const QString& path);
// True when there are exactly 279 lines and line 82's fifth character is "m".
bool languageLinesValid(const QStringList& lines);
// Fills slot 3 of the tables from valid lines (language name, menu captions,
// control texts, window titles; titles lose one more character).
void applyLanguageLines(const QStringList& lines);
// About-text line i (0..81) of a language file: the line without its prefix.
QString aboutLineFromFile(const QStringList& lines, int i);

// The flag picture: same path and name, extension ".bmp". nullopt when it
// cannot be read as a picture.
std::optional<QPixmap> loadFlag(const QString& languageFilePath);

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
  std::optional<QPixmap> flag;
};
StartupLanguage resolveStartupLanguage(std::uint8_t languageIndex, const QString& fileName);

}  // namespace shell
