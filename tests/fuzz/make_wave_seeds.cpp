// Writes the wave fuzz target's generated seeds into a folder: a short tone
// in every encoding the checks accept, as libsndfile writes it.
#include <sndfile.h>

#include <cstdio>
#include <string>

#include "tests/unit/wave_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  struct Seed {
    const char* name;
    int format;
    int channels;
    int rate;
  };
  const Seed seeds[] = {
      {"pcm8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000},
      {"pcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 8000},
      {"pcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 8000},
      {"pcm32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 8000},
      {"float32", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000},
      {"float64", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 8000},
      {"ima-adpcm", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 8000},
      {"ms-adpcm", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 8000},
      {"mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000},
      {"a-law", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000},
      {"gsm610", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000},
      {"extensible-pcm16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 8000},
      {"extensible-float", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 1, 8000},
  };
  for (const Seed& s : seeds) {
    // 40 ms: enough for a few blocks of every codec, small enough to mutate.
    wave_fixtures::WriteFile(std::string(argv[1]) + "/generated-" + s.name + ".wav",
                             wave_fixtures::EncodeWave(s.format, s.channels, s.rate, s.rate / 25));
  }
  return 0;
}
