#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "hosts/files/regular_file.h"

namespace hostfiles {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileRead Problem(FileProblem problem) {
  FileRead result;
  result.problem = problem;
  return result;
}

}  // namespace

FileRead ReadRegularFile(const std::string& utf8Path, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of
  // waiting; the type check below then refuses it. O_NOCTTY: a terminal
  // device never becomes the controlling terminal.
  int fd;
  do {
    fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Problem(FileProblem::Missing);
    // A socket or a device without a driver cannot be opened at all.
    if (errno == ENXIO || errno == ENODEV) return Problem(FileProblem::NotRegular);
    return Problem(FileProblem::Unreadable);
  }
  const Descriptor file(fd);

  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return Problem(FileProblem::Unreadable);
  if (!S_ISREG(info.st_mode)) return Problem(FileProblem::NotRegular);
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
    return Problem(FileProblem::TooLarge);

  // Read to the end of file, whatever the size said: the file may have been
  // cut or extended since. The first read asks for one byte more than the
  // size: a short answer is the end of a regular file, so an unchanged file
  // takes one read; a longer one is a grown file, read on to the bound.
  FileRead result;
  result.bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == result.bytes.size()) {
      if (filled > maxBytes) return Problem(FileProblem::TooLarge);
      const size_t grown = filled + (filled < 4096 ? 4096 : filled / 2);
      result.bytes.resize(grown > maxBytes ? maxBytes + 1 : grown);
    }
    const size_t asked = result.bytes.size() - filled;
    const ssize_t got = ::read(file.get(), result.bytes.data() + filled, asked);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Problem(FileProblem::Unreadable);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    if (filled > maxBytes) return Problem(FileProblem::TooLarge);
    if (static_cast<size_t>(got) < asked && filled >= static_cast<size_t>(info.st_size)) break;
  }
  result.bytes.resize(filled);
  return result;
}

}  // namespace hostfiles
