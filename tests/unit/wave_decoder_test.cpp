// The wave reader of the Linux and headless hosts: every encoding decodes to
// the tone it holds, the bounds hold before anything large is allocated, and
// a file that is no regular file is no sound, at once.
#include "hosts/wave/wave_decoder.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "hosts/wave/wave_checks.h"
#include "wave_fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace wave_fixtures;

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/tesk-wave-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~Folder() { fs::remove_all(path_); }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (const int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(WaveDecoder, DecodesEveryEncodingToItsTone) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    int peakError;  // how far a codec's loudest sample may stray
  };
  const Case cases[] = {
      {"PCM 8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, 300},
      {"PCM 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 2},
      {"PCM 24-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000, 2},
      {"PCM 32-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 22050, 2},
      {"float 32-bit", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, 2},
      {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 22050, 2000},
      {"MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 1, 22050, 2000},
      {"mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 600},
      {"A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW, 2, 8000, 600},
      // GSM's excitation overshoots a pure tone; it is loud, not silent.
      {"GSM 6.10", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, 16384},
      {"extensible 24-bit", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2, 96000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int frames = c.rate / 4;  // 250 ms
    const auto sound = wave::DecodeWave(EncodeWave(c.format, c.channels, c.rate, frames));
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->sampleRate, uint32_t(c.rate));
    // Block codecs round up to whole blocks (GSM's writer adds one more).
    EXPECT_GE(sound->frames(), size_t(frames));
    EXPECT_LE(sound->frames(), size_t(frames + c.rate / 10));
    EXPECT_EQ(sound->durationMs(), sound->frames() * 1000 / size_t(c.rate));
    // The tone is at half scale: 16384, give or take the codec's error.
    EXPECT_NEAR(Peak(sound->samples), 16384, c.peakError);
    EXPECT_GT(Peak(sound->samples), 8000);
  }
}

TEST(WaveDecoder, KeepsLosslessSamplesExactly) {
  const Bytes file = PcmWave(2, 8000, 16, 64);
  const auto checked = wave::CheckWave(file);
  ASSERT_EQ(checked.problem, wave::WaveProblem::None);
  const auto sound = wave::DecodeWave(file);
  ASSERT_TRUE(sound.has_value());
  ASSERT_EQ(sound->samples.size() * 2, checked.data.size());
  EXPECT_TRUE(std::equal(sound->samples.begin(), sound->samples.end(),
                         reinterpret_cast<const int16_t*>(checked.data.data())));
}

TEST(WaveDecoder, RefusesWhatTheChecksRefuse) {
  Bytes lying = PcmWave(1, 8000, 16, 100);
  Poke32(lying, 40, 0xFFFFFFF0);
  EXPECT_FALSE(wave::DecodeWave(lying));
  EXPECT_FALSE(wave::DecodeWave(PcmWave(1, 2147483647, 16, 2000)));
  EXPECT_FALSE(wave::DecodeWave(PcmWave(1, 20, 16, 100)));
}

TEST(WaveDecoder, BoundsTheDecodedSamplesBeforeAllocating) {
  // GSM 6.10 packs 320 samples (640 bytes decoded) into 65: 7 MB of blocks
  // would decode to 70 MB, past the bound; one block less than the bound's
  // worth decodes.
  const auto gsm = [](size_t blocks) {
    Bytes fmt;
    Put16(fmt, wave::kGsm610);
    Put16(fmt, 1);
    Put32(fmt, 8000);
    Put32(fmt, 1625);
    Put16(fmt, 65);
    Put16(fmt, 0);
    Put16(fmt, 2);
    Put16(fmt, 320);
    return Riff(Chunk("fmt ", fmt) + Chunk("data", Bytes(blocks * 65, 0)));
  };
  const size_t boundBlocks = wave::kLargestDecodedBytes / 640;
  EXPECT_FALSE(wave::DecodeWave(gsm(boundBlocks + 1)));
  const auto within = wave::DecodeWave(gsm(100));
  ASSERT_TRUE(within.has_value());
  EXPECT_EQ(within->frames(), 32000u);
}

TEST(WaveDecoder, ReadsOnlyRegularFilesAndNeverBlocks) {
  Folder folder;
  WriteFile(folder.file("good.wav"), PcmWave(1, 8000, 16, 800));
  ASSERT_EQ(::mkfifo(folder.file("fifo.wav").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.file("zero.wav"));
  fs::create_symlink("/dev/urandom", folder.file("urandom.wav"));
  fs::create_directory(folder.file("folder.wav"));
  {
    // Sparse: past the byte bound without taking the disk space.
    Bytes head = PcmWave(1, 8000, 16, 800);
    WriteFile(folder.file("huge.wav"), head);
    fs::resize_file(folder.file("huge.wav"), wave::kLargestWaveFile + 1);
  }
  const auto good = wave::ReadWaveFile(folder.file("good.wav"));
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->durationMs(), 100u);
  for (const char* name :
       {"missing.wav", "fifo.wav", "zero.wav", "urandom.wav", "folder.wav", "huge.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(wave::ReadWaveFile(folder.file(name)));
  }
}

}  // namespace
