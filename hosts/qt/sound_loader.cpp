#include "hosts/qt/sound_loader.h"

#include <dlfcn.h>

#include <utility>

namespace qthost {

SoundLoader::SoundLoader(std::string folder) : folder_(std::move(folder)) {}

SoundLoader::~SoundLoader() = default;

SoundOutput* SoundLoader::output() {
  if (tried_) return output_.get();
  tried_ = true;
  // By its full path in the program's own folder, never through the
  // library search path or the current directory.
  const std::string path = folder_ + "/" + kSoundModuleFile;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;  // silence, as for an unplayable sound
  const auto make = reinterpret_cast<MakeSoundOutput>(dlsym(module, kSoundModuleEntry));
  if (make == nullptr) return nullptr;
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
