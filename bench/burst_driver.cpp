// burst_driver: starts a windowed program on the current X display and
// measures it from outside, the way a user's mouse drives it.
//
//   burst_driver [--startup] [--edge WIDTH]... [--title] [--no-count | --count-file PATH]
//                -- PROGRAM [ARGS...]
//
// --startup  exec to the first correct frame (the first grab of the window
//            equal to what it shows once it has settled) and peak RSS then.
// --edge W   widens the window to W pixels by its right edge, then sends a
//            burst of 1000 pointer moves at 1 ms deadlines over the pressed
//            edge (a triangle of +-1 px steps, so every move changes the size).
// --title    the same burst over the pressed title bar (the window moves).
//
// Each burst reports the CPU the program's threads used per move (from
// /proc/PID/task/*/schedstat), how many moves it handled and the time from
// the last move to its final frame (the last XDamage report or window-manager
// configure of the window before it stays quiet). The program tells how many
// moves it handled by answering SIGUSR1 with a count on its stdout (the
// counting builds in bench/ do); --count-file PATH instead names a file the
// driver makes (a zero 64-bit count) and passes in TESK_MOVE_COUNT_FILE, which
// the program keeps its count in (the Windows ones under Wine, whose SIGUSR1
// is Wine's own: bench/windows/move_count_file.h); --no-count for a program
// that can do neither, which reports -1. The window is the first
// one mapped with the child's _NET_WM_PID. One JSON object per line on stdout.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMoves = 1000;
constexpr int kTriangleHalf = 24;          // px: the burst swings this far and back
constexpr int kQuietMs = 400;              // no frame for this long: the program has caught up
constexpr int kSettleMs = 200;             // quiet before a burst starts
constexpr int kStartupQuietMs = 300;       // quiet after the first frames of the start-up
constexpr int kGiveUpMs = 20000;           // whatever happens, a wait ends
constexpr int kPlaceX = 20, kPlaceY = 40;  // where the window is put before the edge bursts

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "burst_driver: %s\n", what.c_str());
  std::exit(2);
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The triangle's offset after move i (1-based): 1, 2, ..., 24, 23, ..., 0, 1, ...
int Triangle(int i) {
  const int phase = i % (2 * kTriangleHalf);
  return phase <= kTriangleHalf ? phase : 2 * kTriangleHalf - phase;
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Driver {
 public:
  explicit Driver(Display* display) : dpy_(display), root_(DefaultRootWindow(display)) {
    int major = 0, minor = 0, eventBase = 0, errorBase = 0;
    if (!XTestQueryExtension(dpy_, &eventBase, &errorBase, &major, &minor))
      Fail("the X server has no XTEST extension");
    if (!XDamageQueryExtension(dpy_, &damageEvent_, &errorBase))
      Fail("the X server has no DAMAGE extension");
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(dpy_, root_, SubstructureNotifyMask);
    XSync(dpy_, False);
  }

  void launch(char** argv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) Fail("pipe");
    if (!countFile.empty()) {
      countFd_ = open(countFile.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      const uint64_t zero = 0;
      if (countFd_ < 0 || pwrite(countFd_, &zero, sizeof zero, 0) != ssize_t(sizeof zero))
        Fail("cannot make the count file " + countFile);
    }
    countPipe_ = fds[0];
    execAt_ = NowMs();
    pid_ = fork();
    if (pid_ < 0) Fail("fork");
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(fds[1], STDOUT_FILENO);
      if (!countFile.empty()) setenv("TESK_MOVE_COUNT_FILE", countFile.c_str(), 1);
      execv(argv[0], argv);
      std::perror(argv[0]);
      _exit(127);
    }
    close(fds[1]);
    findWindow();
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

  void startup() {
    // Grab the window after every batch of frames until it stays quiet; the
    // first grab equal to the last one is the first correct frame.
    struct Grab {
      double at;
      std::string pixels;
    };
    std::vector<Grab> grabs;
    // A frame may have come with the window itself.
    if (lastFrame_ >= 0) grabs.push_back({lastFrame_, grab()});
    double quietSince = NowMs();
    const double giveUp = NowMs() + kGiveUpMs;
    while (NowMs() < giveUp) {
      const double firstFrame = pump(quietSince + kStartupQuietMs);
      if (firstFrame < 0) {
        if (!grabs.empty()) break;
        quietSince = NowMs();
        continue;
      }
      grabs.push_back({firstFrame, grab()});
      quietSince = NowMs();
    }
    if (grabs.empty()) Fail("the window never showed a frame");
    const std::string settled = grab();
    double firstCorrect = -1;
    for (const Grab& g : grabs)
      if (g.pixels == settled) {
        firstCorrect = g.at;
        break;
      }
    std::printf("{\"kind\":\"startup\",\"first_frame_ms\":%.3f,\"peak_rss_kib\":%ld}\n",
                firstCorrect < 0 ? -1.0 : firstCorrect - execAt_, peakRssKib());
    std::fflush(stdout);
  }

  void placeWindow() {
    const Rect r = windowRect();
    const int grabX = 40, grabY = 12;  // on the title bar, clear of the icon and caption
    pointerTo(r.x + grabX, r.y + grabY);
    button(true);
    pointerTo(kPlaceX + grabX, kPlaceY + grabY);
    button(false);
    waitFor(
        [&] {
          const Rect now = windowRect();
          return now.x == kPlaceX && now.y == kPlaceY;
        },
        "the window to move to its place");
    settle();
  }

  void edgeBurst(int width) {
    Rect r = windowRect();
    const int y = r.y + 100;
    // Pressed on the edge's outer column; a move puts the edge's inner side
    // (2 px wide) under the pointer.
    pointerTo(r.x + r.width - 1, y);
    button(true);
    const int start = r.x + width - 2;
    pointerTo(start, y);
    waitFor([&] { return windowRect().width == width; }, "the window to take its width");
    settle();
    const Result result = burst(start, y);
    button(false);
    const int expected = width + Triangle(kMoves);
    report("edge", width, result, endsAs([&] { return windowRect().width == expected; }));
  }

  void titleBurst() {
    const Rect r = windowRect();
    const int x = r.x + 40, y = r.y + 12;
    pointerTo(x, y);
    button(true);
    settle();
    const Result result = burst(x, y);
    button(false);
    report("title", r.width, result, endsAs([&] {
             const Rect after = windowRect();
             return after.x == r.x + Triangle(kMoves) && after.y == r.y;
           }));
  }

 private:
  struct Result {
    double cpuMsPerMove = 0;
    long handled = 0;
    double finalFrameMs = 0;
  };

  Result burst(int x0, int y) {
    const long countBefore = handledCount();
    const double cpuBefore = cpuMs();
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (int i = 1; i <= kMoves; ++i) {
      deadline.tv_nsec += 1000000;
      if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_nsec -= 1000000000;
        ++deadline.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
      XTestFakeMotionEvent(dpy_, -1, x0 + Triangle(i), y, CurrentTime);
      XFlush(dpy_);
      pump(0);
    }
    XSync(dpy_, False);
    const double lastMove = NowMs();
    lastFrame_ = -1;
    double last = lastMove;
    for (;;) {
      pump(last + kQuietMs);
      if (lastFrame_ <= last || NowMs() > lastMove + kGiveUpMs) break;
      last = lastFrame_;
    }
    Result result;
    result.finalFrameMs = last - lastMove;
    result.cpuMsPerMove = (cpuMs() - cpuBefore) / kMoves;
    result.handled = counting ? handledCount() - countBefore : -1;
    return result;
  }

  void report(const char* kind, int width, const Result& r, bool endedRight) {
    std::printf(
        "{\"kind\":\"%s\",\"width\":%d,\"cpu_ms_per_move\":%.4f,\"handled\":%ld,"
        "\"final_frame_ms\":%.3f,\"ended_where_expected\":%s}\n",
        kind, width, r.cpuMsPerMove, r.handled, r.finalFrameMs, endedRight ? "true" : "false");
    std::fflush(stdout);
  }

  void findWindow() {
    const double giveUp = NowMs() + kGiveUpMs;
    while (window_ == 0) {
      if (NowMs() > giveUp) Fail("the program mapped no window");
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) Fail("the program exited at start");
      pump(NowMs() + 50);
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy_, window_, &attributes);
    size_ = {0, 0, attributes.width, attributes.height};
  }

  bool ownedByChild(Window w) {
    const Atom pidAtom = XInternAtom(dpy_, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool owned = false;
    if (XGetWindowProperty(dpy_, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32)
      owned = long(*reinterpret_cast<unsigned long*>(data)) == long(pid_);
    if (data != nullptr) XFree(data);
    return owned;
  }

  // Handles X events until `untilMs` (0: only those already here). Returns
  // when the first frame of the program's window arrived (its time), else -1
  // at the deadline.
  double pump(double untilMs) {
    for (;;) {
      while (XPending(dpy_) > 0) {
        XEvent event;
        XNextEvent(dpy_, &event);
        const double at = NowMs();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root_) {
          const Window w = event.xcreatewindow.window;
          XSelectInput(dpy_, w, StructureNotifyMask);
          XDamageCreate(dpy_, w, XDamageReportRawRectangles);
          watched_.insert(w);
        } else if (event.type == MapNotify && window_ == 0 &&
                   watched_.count(event.xmap.window) != 0 && ownedByChild(event.xmap.window)) {
          window_ = event.xmap.window;
        } else if (event.type == ConfigureNotify && event.xconfigure.window == window_ &&
                   window_ != 0) {
          size_.width = event.xconfigure.width;
          size_.height = event.xconfigure.height;
          lastFrame_ = at;
          if (untilMs > 0) return at;
        } else if (event.type == damageEvent_ + XDamageNotify &&
                   reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == window_ &&
                   window_ != 0) {
          lastFrame_ = at;
          if (untilMs > 0) {
            // The rest of this batch belongs to the same frame.
            while (XPending(dpy_) > 0) {
              XNextEvent(dpy_, &event);
              if (event.type == ConfigureNotify && event.xconfigure.window == window_) {
                size_.width = event.xconfigure.width;
                size_.height = event.xconfigure.height;
              }
            }
            return at;
          }
        }
      }
      const double left = untilMs - NowMs();
      if (left <= 0) return -1;
      pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
      poll(&fd, 1, int(left) + 1);
      if (XEventsQueued(dpy_, QueuedAfterReading) == 0 && NowMs() >= untilMs) return -1;
    }
  }

  std::string grab() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy_, window_, &attributes);
    XImage* image = XGetImage(dpy_, window_, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::string pixels(image->data, size_t(image->bytes_per_line) * size_t(image->height));
    pixels += std::to_string(attributes.width) + "x" + std::to_string(attributes.height);
    XDestroyImage(image);
    return pixels;
  }

  Rect windowRect() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy_, window_, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, window_, root_, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
  }

  void pointerTo(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XSync(dpy_, False);
  }

  void button(bool down) {
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, CurrentTime);
    XSync(dpy_, False);
  }

  // Waits until the window has shown no frame for a while.
  void settle() {
    double last = NowMs();
    const double giveUp = last + kGiveUpMs;
    while (NowMs() < giveUp) {
      const double frame = pump(last + kSettleMs);
      if (frame < 0) return;
      last = frame;
    }
  }

  // Whether the window settles where the moves left it; a loaded machine may
  // answer late, so it is given a while.
  template <typename Condition>
  bool endsAs(Condition done) {
    settle();
    const double giveUp = NowMs() + 3000;
    while (!done()) {
      if (NowMs() > giveUp) return false;
      pump(NowMs() + 5);
    }
    return true;
  }

  template <typename Condition>
  void waitFor(Condition done, const char* what) {
    const double giveUp = NowMs() + kGiveUpMs;
    while (!done()) {
      if (NowMs() > giveUp) Fail(std::string("timed out waiting for ") + what);
      pump(NowMs() + 2);
    }
  }

  // CPU time of every thread of the program, in ms.
  double cpuMs() const {
    double total = 0;
    const std::string folder = "/proc/" + std::to_string(pid_) + "/task";
    DIR* tasks = opendir(folder.c_str());
    if (tasks == nullptr) return 0;
    while (const dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream in(folder + "/" + entry->d_name + "/schedstat");
      double ns = 0;
      if (in >> ns) total += ns / 1e6;
    }
    closedir(tasks);
    return total;
  }

  long peakRssKib() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
  }

 public:
  bool counting = true;
  std::string countFile;  // the count is kept in this file, not answered on SIGUSR1

 private:
  // Asks the program how many moves it has handled so far.
  long handledCount() {
    if (!counting) return 0;
    if (countFd_ >= 0) {
      uint64_t count = 0;
      if (pread(countFd_, &count, sizeof count, 0) != ssize_t(sizeof count)) return -1;
      return long(count);
    }
    kill(pid_, SIGUSR1);
    std::string line;
    const double giveUp = NowMs() + 3000;
    while (line.find('\n') == std::string::npos) {
      pollfd fd{countPipe_, POLLIN, 0};
      if (NowMs() > giveUp || poll(&fd, 1, 100) < 0) return -1;
      if ((fd.revents & POLLIN) == 0) continue;
      char chunk[64];
      const ssize_t n = read(countPipe_, chunk, sizeof chunk);
      if (n <= 0) return -1;
      line.append(chunk, size_t(n));
    }
    return std::strtol(line.c_str(), nullptr, 10);
  }

  Display* dpy_;
  Window root_;
  int damageEvent_ = 0;
  pid_t pid_ = -1;
  int countPipe_ = -1;
  int countFd_ = -1;
  double execAt_ = 0;
  Window window_ = 0;
  Rect size_;
  std::set<Window> watched_;
  double lastFrame_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  bool startup = false, title = false, counting = true;
  std::string countFile;
  std::vector<int> edges;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") break;
    if (arg == "--startup") {
      startup = true;
    } else if (arg == "--title") {
      title = true;
    } else if (arg == "--no-count") {
      counting = false;
    } else if (arg == "--count-file" && i + 1 < argc) {
      countFile = argv[++i];
    } else if (arg == "--edge" && i + 1 < argc) {
      edges.push_back(std::atoi(argv[++i]));
    } else {
      Fail(
          "usage: burst_driver [--startup] [--edge WIDTH]... [--title] "
          "[--no-count | --count-file PATH] -- PROGRAM [ARGS...]");
    }
  }
  if (i + 1 >= argc) Fail("no program given");
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the X display");
  signal(SIGPIPE, SIG_IGN);
  Driver driver(display);
  driver.counting = counting;
  driver.countFile = countFile;
  driver.launch(argv + i + 1);
  if (startup) driver.startup();
  if (!edges.empty() || title) driver.placeWindow();
  for (const int width : edges) driver.edgeBurst(width);
  if (title) driver.titleBurst();
  driver.stop();
  return 0;
}
