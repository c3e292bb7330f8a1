#include "hosts/qt/sound_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

#include "hosts/qt/module_file.h"

namespace qthost {

namespace {

void SaySilent(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "Sounds are off: the audio output %s cannot be loaded (%s)\n", path.c_str(),
               why.c_str());
  std::fflush(stderr);
}

}  // namespace

SoundLoader::SoundLoader(std::string folder) : folder_(std::move(folder)) {}

SoundLoader::~SoundLoader() = default;

SoundOutput* SoundLoader::output() {
  if (tried_) return output_.get();
  tried_ = true;
  if (folder_.empty()) return nullptr;  // nothing is read outside the program's folder
  // By its full path in the program's own folder, never through the
  // library search path or the current directory.
  const std::string path = folder_ + "/" + kSoundModuleFile;
  const LoadedModule module = LoadModuleFile(path);
  // A program folder without the module is a program without sound, as
  // the README promises; a module that is there but unusable is a damaged
  // install, worth one line. Either way: silence, as for an unplayable sound.
  if (module.missing) return nullptr;
  if (module.handle == nullptr) {
    SaySilent(path, module.problem);
    return nullptr;
  }
  const auto make = reinterpret_cast<MakeSoundOutput>(dlsym(module.handle, kSoundModuleEntry));
  if (make == nullptr) {
    SaySilent(path, std::string("no ") + kSoundModuleEntry + " in it");
    return nullptr;
  }
  output_.reset(make());
  return output_.get();
}

void SoundLoader::prepare() {
  if (ending_) return;
  if (SoundOutput* out = output()) out->prepare();
}

void SoundLoader::play(const std::string& path, bool dropWhilePlaying) {
  if (SoundOutput* out = output()) out->play(path, dropWhilePlaying);
}

void SoundLoader::whenPlayedOut(int boundMs, std::function<void()> done) {
  ending_ = true;
  if (output_ == nullptr) {
    done();
    return;
  }
  output_->whenPlayedOut(boundMs, std::move(done));
}

}  // namespace qthost
