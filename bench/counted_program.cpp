// tesk-skin as it ships, plus a count of the geometry pushes it makes: each
// handled pointer move of an edge or title drag changes the window's
// geometry once, so the count is the number of moves handled (none merged).
// burst_driver reads it with SIGUSR1. Laid out beside the real program so it
// finds the same skin/ and wav/.
#include <QApplication>
#include <QIcon>

#include "app/program.h"
#include "bench/move_count.h"
#include "forms/runtime.h"
#include "hosts/qt/executable_folder.h"
#include "hosts/qt/platform_setup.h"
#include "hosts/qt/qt_host.h"
#include "tesk_version.h"

namespace {

class CountingHost : public qthost::QtHost {
 public:
  using QtHost::QtHost;
  void setWindowGeometry(const forms::PixelRect& frame) override {
    bench::handledMoves.fetch_add(1);
    QtHost::setWindowGeometry(frame);
  }
};

}  // namespace

// The same start as app/linux_main.cpp.
int main(int argc, char** argv) {
  bench::AnswerCountRequests();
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

  CountingHost host(app);
  forms::Runtime runtime(host);
  host.attach(runtime);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  return QApplication::exec();
}
