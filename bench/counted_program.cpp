// tesk-skin as it ships, plus a count of the geometry pushes it makes: each
// handled pointer move of an edge or title drag changes the window's
// geometry once, so the count is the number of moves handled (none merged).
// burst_driver reads it with SIGUSR1. Laid out beside the real program's
// skin/, wav/ and audio module, in a folder of its own.
#include <memory>

#include "app/linux_startup.h"
#include "bench/move_count.h"
#include "hosts/qt/qt_host.h"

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

// The shipped program's start and end, on the counting host.
int main(int argc, char** argv) {
  bench::AnswerCountRequests();
  app::RunLinuxProgram(argc, argv, [](forms::AppInfo app) {
    return std::make_unique<CountingHost>(std::move(app));
  });
}
