/*
 * Reads a file whole, up to the wave size limit, and runs the wave checks on its bytes, turning
 * the first problem met into text.
 */
#include "tools/skin_tool/wave_refusal.h"

#include <new>

#include "hosts/files/regular_file.h"
#include "hosts/wave/wave_checks.h"

namespace skintool {

std::string WaveRefusal(const std::string& path) {
  try {
    const hostfiles::FileRead file = hostfiles::ReadRegularFile(path, wave::kLargestWaveFile);
    if (file.problem != hostfiles::FileProblem::None) return hostfiles::Describe(file.problem);
    const wave::CheckedWave checked = wave::CheckWave(file.bytes);
    return checked.problem == wave::WaveProblem::None ? std::string()
                                                      : wave::Describe(checked.problem);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes a refusal like the others instead of an exception.
    return "too large for the memory left";
  }
}

}  // namespace skintool
