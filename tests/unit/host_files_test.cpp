// Reading skin and sound files: only regular files, never blocking, bounded.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/files/regular_file.h"

namespace {

namespace fs = std::filesystem;
using hostfiles::FileProblem;

class Folder {
 public:
  Folder() {
    // The array must be writable, as mkdtemp puts the final name into it.
    char pattern[] = "/tmp/tesk-files-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Byte i is the letter 'a' + i % 26, so a reader of the file can work out what any position must
// hold. A size of 0 still creates the file.
void WriteBytes(const fs::path& path, size_t size) {
  std::ofstream out(path, std::ios::binary);
  for (size_t i = 0; i < size; ++i) out.put(static_cast<char>('a' + i % 26));
}

// make builds the file, or deliberately leaves it out, at the path it is given. For a case with a
// problem bytes is 0, because a refused read must hand back no content.
struct Case {
  const char* name;
  void (*make)(const fs::path& file);
  FileProblem problem;
  size_t bytes;  // read when there is no problem
};

// The bound is inclusive: 1000 bytes are read and 1001 are refused as too large.
constexpr size_t kBound = 1000;

const Case kCases[] = {
    {"regular", [](const fs::path& f) { WriteBytes(f, 123); }, FileProblem::None, 123},
    {"empty", [](const fs::path& f) { WriteBytes(f, 0); }, FileProblem::None, 0},
    {"exactly the bound", [](const fs::path& f) { WriteBytes(f, kBound); }, FileProblem::None,
     kBound},
    {"one byte over the bound", [](const fs::path& f) { WriteBytes(f, kBound + 1); },
     FileProblem::TooLarge, 0},
    {"sparse gigabyte",
     [](const fs::path& f) {
       WriteBytes(f, 10);
       // Growing the file sets its length without writing data, so the case reports 1 GiB while
       // taking hardly any disk space on file systems with sparse files.
       fs::resize_file(f, 1ull << 30);
     },
     FileProblem::TooLarge, 0},
    {"missing", [](const fs::path&) {}, FileProblem::Missing, 0},
    {"inside a file, not a folder",
     [](const fs::path& f) { WriteBytes(f.parent_path() / "plain", 3); }, FileProblem::Missing, 0},
    {"dangling symlink", [](const fs::path& f) { fs::create_symlink(f.string() + ".gone", f); },
     FileProblem::Missing, 0},
    {"symlink to a regular file",
     [](const fs::path& f) {
       WriteBytes(f.string() + ".real", 7);
       fs::create_symlink(f.string() + ".real", f);
     },
     FileProblem::None, 7},
    {"FIFO with no writer", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     FileProblem::NotRegular, 0},
    {"symlink to a FIFO",
     [](const fs::path& f) {
       ASSERT_EQ(::mkfifo((f.string() + ".fifo").c_str(), 0600), 0);
       fs::create_symlink(f.string() + ".fifo", f);
     },
     FileProblem::NotRegular, 0},
    {"symlink to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
     FileProblem::NotRegular, 0},
    {"symlink to /dev/urandom", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); },
     FileProblem::NotRegular, 0},
    {"directory", [](const fs::path& f) { fs::create_directory(f); }, FileProblem::NotRegular, 0},
    {"socket",
     [](const fs::path& f) {
       // Binding creates the socket's entry in the folder, and the entry stays after the
       // descriptor is closed.
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       // The address starts zeroed and the copy stops one byte short, so the path always ends in a
       // zero byte.
       std::strncpy(address.sun_path, f.c_str(), sizeof address.sun_path - 1);
       ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
       ::close(fd);
     },
     FileProblem::NotRegular, 0},
};

TEST(ReadRegularFile, TellsEveryKindOfFileApart) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Folder folder;
    // Only the case "inside a file, not a folder" starts with an i. Its path runs through "plain",
    // which its make writes as a regular file. A new case whose name starts with an i would get
    // this path too.
    const fs::path file = folder.path() / (c.name[0] == 'i' ? "plain/file" : "file");
    c.make(file);
    // A plain blocking open of the FIFO with no writer would wait for ever, so a mistake there
    // shows as a hanging test and not as a failed expectation.
    const hostfiles::FileRead read = hostfiles::ReadRegularFile(file.string(), kBound);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.bytes.size(), c.bytes);
    // The letters prove that the content was read from start to end: with 123 bytes the last index
    // is 122, and 122 % 26 = 18 gives 's'. The size condition keeps the empty file from being
    // indexed.
    if (c.problem == FileProblem::None && c.bytes > 2) {
      EXPECT_EQ(read.bytes[0], 'a');
      EXPECT_EQ(read.bytes[c.bytes - 1], 'a' + (c.bytes - 1) % 26);
    }
  }
}

}  // namespace
