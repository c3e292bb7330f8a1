#include "hosts/qt/sound_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/qt/module_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The file of the shared library that holds `symbol`.
fs::path LibraryOf(const void* symbol) {
  Dl_info info{};
  if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The module this tree builds, the one the program loads.
const Bytes& RealModule() {
  static const Bytes bytes = ReadAll(TESK_SOUND_MODULE);
  return bytes;
}

Bytes CutTo(int percent) {
  Bytes bytes = RealModule();
  bytes.resize(bytes.size() * size_t(percent) / 100);
  return bytes;
}

Bytes Patched(size_t at, unsigned char value) {
  Bytes bytes = RealModule();
  bytes[at] = value;
  return bytes;
}

class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);  // what a run that crashed may have left
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct ModuleCase {
  const char* name;
  void (*make)(const fs::path& module);
  bool reported;  // one line on stderr; a missing module is silent without a word
};

// Every way the module file can be unusable: outside input like the skin.
// Today's module keeps all its segments in the first ~77 % of the file, so
// the 90 % cut is caught by its section headers only.
const ModuleCase kBadModules[] = {
    {"no module file", [](const fs::path&) {}, false},
    {"not a shared object", [](const fs::path& m) { std::ofstream(m) << "RIFF"; }, true},
    {"a FIFO", [](const fs::path& m) { ASSERT_EQ(mkfifo(m.c_str(), 0644), 0); }, true},
    {"a folder", [](const fs::path& m) { fs::create_directory(m); }, true},
    {"a link to a device", [](const fs::path& m) { fs::create_symlink("/dev/zero", m); }, true},
    {"cut at 10 %", [](const fs::path& m) { WriteAll(m, CutTo(10)); }, true},
    {"cut at 50 %", [](const fs::path& m) { WriteAll(m, CutTo(50)); }, true},
    {"cut at 90 %", [](const fs::path& m) { WriteAll(m, CutTo(90)); }, true},
    {"another architecture",
     [](const fs::path& m) { WriteAll(m, Patched(offsetof(Elf64_Ehdr, e_machine), EM_AARCH64)); },
     true},
    {"another word size", [](const fs::path& m) { WriteAll(m, Patched(EI_CLASS, ELFCLASS32)); },
     true},
    {"a shared object without the entry",
     [](const fs::path& m) {
       fs::create_symlink(LibraryOf(reinterpret_cast<const void*>(&dladdr)), m);
     },
     true},
};

// A program folder whose audio module is absent or unusable is a program
// without sound: the file is never waited on nor mapped unchecked, every
// request is silence, the end does not wait for a sound that cannot play,
// and a damaged module is reported in one line.
TEST(SoundLoaderTest, AnUnusableModuleIsSilenceWithOneLineAndTheEndGoesOnAtOnce) {
  ASSERT_FALSE(RealModule().empty()) << TESK_SOUND_MODULE;
  const TempFolder root("tesk-sound-loader");
  for (const ModuleCase& c : kBadModules) {
    SCOPED_TRACE(c.name);
    const fs::path folder = root.path() / c.name;
    fs::create_directories(folder);
    c.make(folder / qthost::kSoundModuleFile);
    testing::internal::CaptureStderr();
    qthost::SoundLoader sound(folder.string());
    sound.prepare();
    sound.play((folder / "missing.wav").string(), false);
    bool done = false;
    sound.whenPlayedOut(2000, [&] { done = true; });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(done);
    if (c.reported) {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find((folder / qthost::kSoundModuleFile).string()), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

TEST(SoundLoaderTest, TheBuiltModuleLoadsFromItsSealedCopy) {
  const TempFolder root("tesk-sound-module");
  const fs::path path = root.path() / qthost::kSoundModuleFile;
  WriteAll(path, RealModule());
  EXPECT_EQ(qthost::CheckSharedObject(RealModule().data(), RealModule().size()), nullptr);
  const qthost::LoadedModule module = qthost::LoadModuleFile(path.string());
  ASSERT_NE(module.handle, nullptr) << module.problem;
  EXPECT_NE(dlsym(module.handle, qthost::kSoundModuleEntry), nullptr);
  // What is mapped is the copy: the file on disk can be cut now, harmlessly.
  const fs::path mapped = LibraryOf(dlsym(module.handle, qthost::kSoundModuleEntry));
  EXPECT_EQ(mapped.string().rfind("/proc/self/fd/", 0), 0u) << mapped;
}

}  // namespace
