// The audio output module read as the outside input it is: anyone who can
// write to the program folder can put a FIFO, a device, a directory or a
// file cut short in its place, and the system's loader trusts what it maps
// (a FIFO blocks its open for good; a segment past the end of the file is
// a SIGBUS when first touched).
//
// Provides: the file read like every skin and sound file (regular files
// only, opened without blocking, one bounded read); its ELF header, program
// and section headers checked against the bytes read and against this
// process (class, byte order, machine); then those very bytes loaded, from
// a sealed in-memory copy (memfd_create, opened by the loader through
// /proc/self/fd). The copy, not the file: the file could still be cut or
// rewritten between the checks and the loader's mapping, the sealed copy
// cannot.
// Lacks: checks of what the dynamic section's tables say (the loader
// trusts them; a module damaged inside a file of the right shape is not
// caught), systems without /proc or memfd_create (the module is then not
// loaded: silence).
#pragma once

#include <cstddef>
#include <string>

namespace qthost {

// The largest module read at all; the module is about 50 KB.
inline constexpr size_t kMaxModuleFileBytes = size_t(64) << 20;

// What makes `bytes` unloadable as a shared object of this process: a short
// English phrase, or null when the checks find nothing wrong.
const char* CheckSharedObject(const unsigned char* bytes, size_t size);

struct LoadedModule {
  void* handle = nullptr;  // dlopen's handle; null when not loaded
  bool missing = false;    // nothing at the path (no problem to report)
  std::string problem;     // why a module that is there was not loaded
};

// Reads, checks and loads the shared object at `path` (RTLD_NOW |
// RTLD_LOCAL). Never blocks on the file and never maps bytes that were not
// checked.
LoadedModule LoadModuleFile(const std::string& path);

}  // namespace qthost
