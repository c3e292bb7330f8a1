#include "frame/mdl_declarations.h"

namespace mdlDeclarations {

void PlayWave(forms::Runtime& runtime, const std::string& FileName) {
  // The result says nothing the program acts on: a missing file is silence.
  (void)runtime.sndPlaySound(FileName, kPlayWaveFlags);
}

}  // namespace mdlDeclarations
