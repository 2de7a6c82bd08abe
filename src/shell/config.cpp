// The configuration record: layout, reading, writing, and the decision taken
// when the main window closes.
#include "shell/config.h"

#include "shell/langfile.h"
#include "shell/messages.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace shell {

namespace {
// Byte offsets in the record. The name starts at byte 3, and 3 + 200 = 203, the record size.
constexpr int kHintsOffset = 0;
constexpr int kLanguageOffset = 1;
constexpr int kLengthOffset = 2;
constexpr int kNameOffset = 3;
// The highest language index parseConfig accepts.
constexpr std::uint8_t kLastLanguage = 6;

void reportWriteError(const QString& path, const QString& why) {
  // The path goes out in file-system encoding and the reason in the local encoding; the flush
  // makes the message appear at once.
  std::fprintf(stderr, "%s: %s\n", QFile::encodeName(path).constData(), why.toLocal8Bit().constData());
  std::fflush(stderr);
}
}  // namespace

QByteArray ConfigRecord::toBytes() const {
  // Example: a 12-byte name gives byte 2 = 12, the name in bytes 3 to 14 and zeros in bytes 15 to
  // 202. A name over 200 bytes is cut to 200.
  QByteArray out(configRecordSize, '\0');
  const int length = static_cast<int>(std::min<qsizetype>(name.size(), configNameMax));
  out[kHintsOffset] = static_cast<char>(hints);
  out[kLanguageOffset] = static_cast<char>(language);
  out[kLengthOffset] = static_cast<char>(length);
  for (int i = 0; i < length; ++i) out[kNameOffset + i] = name[i];
  return out;
}

std::optional<ConfigRecord> parseConfig(const QByteArray& bytes) {
  if (bytes.size() != configRecordSize) return std::nullopt;
  const auto byte = [&](int i) { return static_cast<std::uint8_t>(bytes[i]); };
  ConfigRecord r;
  r.hints = byte(kHintsOffset);
  r.language = byte(kLanguageOffset);
  const int length = byte(kLengthOffset);
  // Checking the length first keeps mid inside the record: 3 + 200 = 203.
  if (r.hints > 1 || r.language > kLastLanguage || length > configNameMax) return std::nullopt;
  r.name = bytes.mid(kNameOffset, length);
  return r;
}

std::optional<ConfigRecord> readConfig(const QString& path) {
  const QFileInfo info(path);
  // Anything that is not a regular file counts as no record.
  if (!info.isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // One byte more than a record, so that a longer file is seen as such.
  return parseConfig(file.read(configRecordSize + 1));
}

bool writeConfig(const ConfigRecord& record, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    reportWriteError(path, file.errorString());
    return false;
  }
  const QByteArray bytes = record.toBytes();
  // Each step is checked, and a short write counts as failure too. The close is checked as well,
  // since it can report a late error.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    reportWriteError(path, file.errorString());
    return false;
  }
  file.close();
  if (file.error() != QFileDevice::NoError) {
    reportWriteError(path, file.errorString());
    return false;
  }
  return true;
}

CloseDecision decideConfigAtClose(ConfigRecord saved, bool defaultLanguageChecked, bool hintsEnabled,
                                  std::uint8_t languageIndex, const QString& languageFileName) {
  CloseDecision d;
  d.record = saved;
  const std::uint8_t hints = hintsEnabled ? 1 : 0;
  // Nothing is written when the default-language mark is clear and the hints setting equals the
  // stored one.
  if (!defaultLanguageChecked && saved.hints == hints) return d;
  d.write = true;
  d.record.hints = hints;
  if (defaultLanguageChecked) {
    // Only language 3 keeps a file name, cut to 200 characters before encoding. The other
    // languages store an empty name.
    d.record.name = languageIndex == 3 ? encodeFileName(leftCharacters(languageFileName, configNameMax)) : QByteArray();
    d.record.language = languageIndex;
  }
  return d;
}

QByteArray encodeFileName(const QString& name) {
  bool ok = true;
  QByteArray bytes = encodeWindows1252(name, &ok);
  if (!ok) {
    // A name with letters outside Windows-1252 would come back as "?" and
    // never open again; it is stored as UTF-8 instead, cut at a character.
    bytes = name.toUtf8();
    if (bytes.size() > configNameMax) {
      qsizetype cut = configNameMax;  // the first byte left out
      while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
      bytes.truncate(cut);
    }
  }
  // The final left() also caps a Windows-1252 result at 200 bytes.
  return bytes.left(configNameMax);
}

QString decodeFileName(const QByteArray& bytes) {
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // A pure ASCII name, or bytes that are not valid UTF-8, are read as Windows-1252; pure ASCII
  // reads the same either way.
  if (!ascii && isValidUtf8(bytes)) return QString::fromUtf8(bytes);
  return decodeWindows1252(bytes);
}

}  // namespace shell
