#include "hosts/qt/module_file.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "hosts/files/regular_file.h"

// The running program's own ELF header, which the linker places at the
// start of its first segment: what a module must match to be loadable here.
extern "C" __attribute__((visibility("hidden"))) const ElfW(Ehdr) __ehdr_start;

#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U  // Linux 6.3: an executable memfd where the system asks for the flag
#endif

namespace qthost {

namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);
using Dyn = ElfW(Dyn);

template <typename T>
T ReadAt(const unsigned char* bytes, uint64_t at) {
  T value;
  std::memcpy(&value, bytes + at, sizeof value);
  return value;
}

// [offset, offset + length) lies inside a file of `size` bytes.
bool Inside(uint64_t size, uint64_t offset, uint64_t length) {
  return offset <= size && length <= size - offset;
}

// [start, start + length) lies inside [outerStart, outerStart + outerLength).
bool Within(uint64_t start, uint64_t length, uint64_t outerStart, uint64_t outerLength) {
  return start >= outerStart && Inside(outerLength, start - outerStart, length);
}

const char* CheckSections(const unsigned char* bytes, uint64_t size, const Ehdr& header) {
  if (header.e_shoff == 0) return nullptr;  // a shared object may have none
  if (header.e_shentsize != sizeof(Shdr)) return "invalid section headers";
  // A count of 0 with a table: the real count is in the first entry.
  const uint64_t count = header.e_shnum != 0 ? header.e_shnum : 1;
  if (!Inside(size, header.e_shoff, count * sizeof(Shdr))) return "section headers cut off";
  for (uint64_t i = 0; i < count; ++i) {
    const auto section = ReadAt<Shdr>(bytes, header.e_shoff + i * sizeof(Shdr));
    if (section.sh_type != SHT_NOBITS && !Inside(size, section.sh_offset, section.sh_size))
      return "a section reaches past the end of the file";
  }
  return nullptr;
}

// The dynamic section, which the loader reads from the mapped segments up
// to its null entry: inside a loaded segment's file part, and ended.
const char* CheckDynamic(const unsigned char* bytes, const Phdr& dynamic, const Ehdr& header) {
  bool mapped = false;
  for (uint64_t i = 0; i < header.e_phnum && !mapped; ++i) {
    const auto load = ReadAt<Phdr>(bytes, header.e_phoff + i * sizeof(Phdr));
    mapped = load.p_type == PT_LOAD &&
             Within(dynamic.p_vaddr, dynamic.p_filesz, load.p_vaddr, load.p_filesz) &&
             Within(dynamic.p_offset, dynamic.p_filesz, load.p_offset, load.p_filesz);
  }
  if (!mapped) return "dynamic section outside the loaded segments";
  for (uint64_t at = 0; at + sizeof(Dyn) <= dynamic.p_filesz; at += sizeof(Dyn))
    if (ReadAt<Dyn>(bytes, dynamic.p_offset + at).d_tag == DT_NULL) return nullptr;
  return "dynamic section without its end";
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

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

// An in-memory file holding `bytes`, sealed so that nothing can change,
// cut or extend it; -1 with errno on failure.
// `name` is what the process's maps show for it.
int SealedCopy(const std::vector<unsigned char>& bytes, const char* name) {
  int fd = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
  if (fd < 0 && errno == EINVAL)  // a kernel before MFD_EXEC: executable anyway
    fd = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t done = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      const int error = done < 0 ? errno : EIO;
      ::close(fd);
      errno = error;
      return -1;
    }
    written += size_t(done);
  }
  if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

const char* CheckSharedObject(const unsigned char* bytes, size_t fileSize) {
  const uint64_t size = fileSize;
  const Ehdr& own = __ehdr_start;
  if (size < SELFMAG || std::memcmp(bytes, ELFMAG, SELFMAG) != 0) return "not an ELF file";
  if (size < sizeof(Ehdr)) return "ELF header cut off";
  const auto header = ReadAt<Ehdr>(bytes, 0);
  if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
      header.e_ident[EI_DATA] != own.e_ident[EI_DATA] || header.e_machine != own.e_machine)
    return "built for another architecture";
  if (header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT)
    return "unknown ELF version";
  if (header.e_type != ET_DYN) return "not a shared object";
  if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0 || header.e_phnum == PN_XNUM)
    return "invalid program headers";
  if (!Inside(size, header.e_phoff, uint64_t(header.e_phnum) * sizeof(Phdr)))
    return "program headers cut off";
  if (const char* problem = CheckSections(bytes, size, header)) return problem;

  bool loadable = false;
  std::optional<Phdr> dynamic;
  for (uint64_t i = 0; i < header.e_phnum; ++i) {
    const auto segment = ReadAt<Phdr>(bytes, header.e_phoff + i * sizeof(Phdr));
    if (segment.p_filesz != 0 && !Inside(size, segment.p_offset, segment.p_filesz))
      return "a segment reaches past the end of the file";
    if (segment.p_type == PT_LOAD) {
      if (segment.p_filesz > segment.p_memsz) return "invalid loadable segment";
      loadable = true;
    } else if (segment.p_type == PT_DYNAMIC) {
      dynamic = segment;
    }
  }
  if (!loadable) return "no loadable segment";
  if (!dynamic) return "no dynamic section";
  return CheckDynamic(bytes, *dynamic, header);
}

LoadedModule LoadModuleFile(const std::string& path) {
  LoadedModule result;
  hostfiles::FileRead read;
  try {
    read = hostfiles::ReadRegularFile(path, kMaxModuleFileBytes);
  } catch (const std::bad_alloc&) {
    result.problem = "out of memory";
    return result;
  }
  if (read.problem == hostfiles::FileProblem::Missing) {
    result.missing = true;
    return result;
  }
  if (read.problem != hostfiles::FileProblem::None) {
    result.problem = hostfiles::Describe(read.problem);
    return result;
  }
  if (const char* problem = CheckSharedObject(read.bytes.data(), read.bytes.size())) {
    result.problem = problem;
    return result;
  }
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const Descriptor copy(SealedCopy(read.bytes, name.c_str()));
  if (copy.get() < 0) {
    result.problem = std::string("no in-memory copy: ") + std::strerror(errno);
    return result;
  }
  const std::string copyPath = "/proc/self/fd/" + std::to_string(copy.get());
  result.handle = ::dlopen(copyPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (result.handle == nullptr) {
    const char* error = ::dlerror();
    result.problem = Replaced(error != nullptr ? error : "the loader refused it", copyPath, path);
  }
  return result;
}

}  // namespace qthost
