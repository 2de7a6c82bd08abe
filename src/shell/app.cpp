#include "shell/app.h"

#include "platform/platform.h"
#include "shell/mainwindow.h"

#include <QApplication>

namespace shell {

int runApplication(int argc, char** argv) {
  // Whole-number scale factors only: pictures are never scaled by fractions.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Astrolume"));
  platform::setHelpFile(QStringLiteral("Astrolume.hlp"));
  TAstrolume window;  // its creation captions the application in the current language
  window.show();
  return app.exec();
}

}  // namespace shell
