// Feeds arbitrary bytes to the flag decoder: it must either refuse them or
// give a 16 x 16 picture.
#include "shell/langfile.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int qtArgc = 1;
  static char name[] = "flag_fuzz";
  static char* qtArgv[] = {name, nullptr};
  static QGuiApplication app(qtArgc, qtArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto image = shell::decodeFlagImage(bytes);
  if (image && image->size() != QSize(shell::flagSize, shell::flagSize)) std::abort();
  return 0;
}
