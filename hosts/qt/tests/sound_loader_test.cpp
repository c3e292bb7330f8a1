#include "hosts/qt/sound_loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The file of the shared library that holds `symbol`.
fs::path LibraryOf(const void* symbol) {
  Dl_info info{};
  if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

// A program folder whose audio module is absent or unusable is a program
// without sound: every request is silence, nothing crashes, and the end
// does not wait for a sound that cannot play.
TEST(SoundLoaderTest, AnUnusableModuleIsSilenceAndTheEndGoesOnAtOnce) {
  const fs::path root =
      fs::temp_directory_path() / ("tesk-sound-loader-" + std::to_string(getpid()));
  fs::remove_all(root);  // what a run that crashed may have left
  struct Case {
    const char* name;
    void (*make)(const fs::path& module);
  };
  const Case cases[] = {
      {"no module file", [](const fs::path&) {}},
      {"not a shared object", [](const fs::path& module) { std::ofstream(module) << "RIFF"; }},
      {"a shared object without the entry",
       [](const fs::path& module) {
         fs::create_symlink(LibraryOf(reinterpret_cast<const void*>(&dladdr)), module);
       }},
      {"a folder in its place", [](const fs::path& module) { fs::create_directory(module); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = root / c.name;
    fs::create_directories(folder);
    c.make(folder / qthost::kSoundModuleFile);
    qthost::SoundLoader sound(folder.string());
    sound.prepare();
    sound.play((folder / "missing.wav").string(), false);
    bool done = false;
    sound.whenPlayedOut(2000, [&] { done = true; });
    EXPECT_TRUE(done);
  }
  fs::remove_all(root);
}

}  // namespace
