// What `watch` waits on: the file system's notifications of a change in a
// skin's skin/ and wav/ folders (inotify on Linux, the change notifications
// on Windows), or the user's Ctrl+C. Nothing is polled.
#pragma once

#include <memory>
#include <string>

namespace skintool {

class FolderWatch {
 public:
  enum class Event { Changed, Quiet, Ended };
  virtual ~FolderWatch() = default;
  // Waits for a change of a file in skin/ or wav/ (or those folders coming
  // or going), for Ctrl+C (or SIGTERM), or `quietMs` of nothing (-1: forever).
  virtual Event wait(int quietMs) = 0;
};

// Starts watching the program folder; nothing, with the reason, where it cannot.
std::unique_ptr<FolderWatch> WatchFolder(const std::string& folder, std::string& error);

}  // namespace skintool
