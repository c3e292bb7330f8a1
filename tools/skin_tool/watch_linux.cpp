// FolderWatch on Linux: inotify on the program folder and on its skin/ and
// wav/, and SIGINT/SIGTERM through a pipe, both waited on with poll.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "tools/skin_tool/watch.h"

namespace skintool {

namespace {

// Read end first, write end second; -1 means not made yet. It is global because a signal handler
// gets no object to work on.
int signalPipe[2] = {-1, -1};

// Only a write, which is allowed inside a signal handler: the byte makes the read end readable and
// so wakes the poll in wait.
extern "C" void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE |
                                 IN_DELETE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// Owns the inotify descriptor; the signal pipe outlives it and serves the next watch.
class InotifyWatch : public FolderWatch {
 public:
  InotifyWatch(int fd, std::string folder) : fd_(fd), folder_(std::move(folder)) { watchParts(); }
  ~InotifyWatch() override {
    ::close(fd_);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
  }

  // An interrupted poll or events that don't concern the skin start the wait again with the full
  // time: with quietMs 300 and such an event after 200 ms, Quiet comes at 500 ms at the earliest.
  Event wait(int quietMs) override {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    for (;;) {
      const int ready = ::poll(fds, 2, quietMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return Event::Quiet;
      // Tested before the file events, so Ctrl+C wins when both are ready.
      if (fds[1].revents != 0) return Event::Ended;
      if (readEvents()) return Event::Changed;
    }
  }

 private:
  // The skin's folders, (again) after the program folder's names changed.
  void watchParts() {
    top_ = inotify_add_watch(fd_, folder_.empty() ? "/" : folder_.c_str(),
                             IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ONLYDIR);
    // A missing folder just gets no watch; its creation shows up on the program folder's watch,
    // which leads back here. Adding a folder already watched returns its existing descriptor.
    for (const char* part : {"/skin", "/wav"})
      inotify_add_watch(fd_, (folder_ + part).c_str(), kFileEvents | IN_ONLYDIR);
  }

  // Whether the events read concern the skin (not, say, a preview written
  // into the program folder itself).
  bool readEvents() {
    alignas(inotify_event) char buffer[8192];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    bool relevant = false, partsMoved = false;
    for (ssize_t at = 0; got > 0 && at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->wd != top_) {
        relevant = true;
      } else if (event->len > 0 &&
                 (std::strcmp(event->name, "skin") == 0 || std::strcmp(event->name, "wav") == 0)) {
        relevant = partsMoved = true;
      }
      // Records vary in length: len counts the name with its padding, so a 16-byte header with len
      // 16 moves on by 32.
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
    if (partsMoved) watchParts();
    return relevant;
  }

  int fd_;
  int top_ = -1;
  std::string folder_;
};

}  // namespace

std::unique_ptr<FolderWatch> WatchFolder(const std::string& folder, std::string& error) {
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd < 0) {
    error = std::string("inotify: ") + std::strerror(errno);
    return nullptr;
  }
  // Only now, as OnSignal needs the pipe to exist.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  return std::make_unique<InotifyWatch>(fd, folder);
}

}  // namespace skintool
