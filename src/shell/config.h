// The configuration record "Orbivista.cfg": one record of 203 bytes.
//   0  hints (0/1)   1  language   2  file name length (0..200)   3..202 name
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace shell {

inline constexpr int configRecordSize = 203;
inline constexpr int configNameMax = 200;
inline constexpr const char* configFileName = "Orbivista.cfg";

struct ConfigRecord {
  std::uint8_t hints = 0;
  std::uint8_t language = 1;
  QByteArray name;  // the stored file-name bytes (at most 200)

  QByteArray toBytes() const;  // exactly 203 bytes; the unused name bytes are zero
};

// Parses a record from the file's bytes; nullopt when the bytes are not one
// usable record (not exactly 203 bytes, hints not 0/1, language > 6, length
// > 200). Languages 4..6 are kept: a file written before any language file
// loaded holds the locale's choice, resolved again at the next start.
std::optional<ConfigRecord> parseConfig(const QByteArray& bytes);
// Reads the file in the given folder (default: the current directory).
std::optional<ConfigRecord> readConfig(const QString& path = QString::fromLatin1(configFileName));
// Creates or truncates the file and writes the record; false (and a message
// on standard error) on failure.
bool writeConfig(const ConfigRecord& record, const QString& path = QString::fromLatin1(configFileName));

// FormClose's decision: whether to write and what.
struct CloseDecision {
  bool write = false;
  ConfigRecord record;
};
CloseDecision decideConfigAtClose(ConfigRecord saved, bool defaultLanguageChecked, bool hintsEnabled,
                                  std::uint8_t languageIndex, const QString& languageFileName);

// The file name as stored (Windows-1252 bytes; a name with letters outside
// Windows-1252 is stored as UTF-8, cut at a whole character) and back.
QByteArray encodeFileName(const QString& name);
QString decodeFileName(const QByteArray& bytes);

}  // namespace shell
