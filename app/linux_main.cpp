// tesk-skin: the program on the Linux desktop host (Qt 6).
#include <QApplication>
#include <QIcon>

#include "app/program.h"
#include "forms/runtime.h"
#include "hosts/qt/executable_folder.h"
#include "hosts/qt/platform_setup.h"
#include "hosts/qt/qt_host.h"
#include "tesk_version.h"

int main(int argc, char** argv) {
  qthost::PreparePlatform();
  QApplication application(argc, argv);
  qthost::ConfigureApplication();
  QApplication::setApplicationName(QStringLiteral(TESK_INTERNAL_NAME));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setDesktopFileName(QStringLiteral("tesk-skin"));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icon/tesk-skin-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);

  forms::AppInfo app;
  app.path = qthost::ExecutableFolder();
  app.pathSeparator = '/';
  app.productName = TESK_PRODUCT_NAME;
  app.major = TESK_VERSION_MAJOR;
  app.minor = TESK_VERSION_MINOR;

  qthost::QtHost host(app);
  forms::Runtime runtime(host);
  host.attach(runtime);  // the host posts into the runtime's events
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  return QApplication::exec();
}
