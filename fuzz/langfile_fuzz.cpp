// Feeds arbitrary bytes through the language-file path: split and decode the
// lines, check them, fill the tables, read the about lines.
#include "shell/langfile.h"
#include "shell/messages.h"

#include <cstdint>
#include <cstdlib>

namespace {
int characters(const QString& s) { return static_cast<int>(s.toUcs4().size()); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QStringList lines = shell::readLanguageLines(bytes);
  // Make the fill path reachable from small inputs too: pad or trim the
  // lines to the required count and apply them either way.
  const bool valid = shell::languageLinesValid(lines);
  if (!valid) {
    const qsizetype read = lines.size();
    for (qsizetype i = 0; lines.size() < shell::languageFileLines; ++i)
      lines.append(read == 0 ? QString() : lines.at(i % read));
    while (lines.size() > shell::languageFileLines) lines.removeLast();
  }
  shell::applyLanguageLines(lines);
  for (const auto& m : shell::controlTexts())
    if (characters(m.slot[3]) > shell::maxMessageLength) std::abort();
  for (const auto& m : shell::menuCaptions())
    if (characters(m.slot[3]) > shell::maxMessageLength) std::abort();
  for (const auto& m : shell::windowTitles())
    if (characters(m.slot[3]) > shell::maxMessageLength - 1) std::abort();
  for (const auto& s : shell::loadedLanguageName().slot)
    if (characters(s) > shell::maxMessageLength) std::abort();
  for (int i = -1; i <= 83; ++i)
    if (characters(shell::aboutLineFromFile(lines, i)) > shell::maxMessageLength) std::abort();
  shell::clearLoadedSlot();
  return 0;
}
