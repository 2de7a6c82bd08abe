// Feeds arbitrary bytes to the configuration reader; an accepted record must
// survive a write and a second read unchanged.
#include "shell/config.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto record = shell::parseConfig(bytes);
  if (!record) return 0;
  if (record->hints > 1 || record->language > 6 || record->name.size() > shell::configNameMax) std::abort();
  const QByteArray written = record->toBytes();
  if (written.size() != shell::configRecordSize) std::abort();
  const auto again = shell::parseConfig(written);
  if (!again || again->toBytes() != written || again->name != record->name) std::abort();

  // The stored name, decoded and stored again, stays within its bound.
  const QString name = shell::decodeFileName(record->name);
  const auto d = shell::decideConfigAtClose(*record, true, record->hints == 0, 3, name);
  if (!d.write || d.record.language != 3 || d.record.name.size() > shell::configNameMax) std::abort();
  return 0;
}
