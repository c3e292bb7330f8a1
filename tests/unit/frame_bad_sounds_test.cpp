// Bad wave files in the skin's wav folder, through the whole program on the
// headless host: each is silence, the window keeps working and closes with
// status 0, a failed request never counts as a sound playing, and the
// don't-interrupt rule holds afterwards.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>

#include "test_support.h"
#include "wave_fixtures.h"
#include "window_test_helpers.h"

namespace {

namespace fs = std::filesystem;
using namespace wave_fixtures;
using namespace window_tests;
using testing_support::ProgramFixture;
using testing_support::SkinCopy;

using Make = std::function<void(const fs::path&)>;

// The bytes are copied into the returned function, which runs long after the caller's buffer is
// gone.
Make Writes(Bytes bytes) {
  return [bytes](const fs::path& file) { WriteFile(file.string(), bytes); };
}
// Keeps just the pointer, so the target must outlive the returned function; the string literals
// passed below do.
Make LinksTo(const char* target) {
  return [target](const fs::path& file) { fs::create_symlink(target, file); };
}
// Overwrites one little-endian header field of a good mono file. The offsets used below are 4 for
// the RIFF size, 16 for the fmt size and 40 for the data size.
Bytes PokedPcm(size_t at, uint32_t value) {
  Bytes b = PcmWave(1, 8000, 16, 4000);
  Poke32(b, at, value);
  return b;
}
Bytes Random(size_t n) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(13);
  Bytes b(n);
  for (auto& v : b) v = static_cast<unsigned char>(random());
  return b;
}

struct BadSound {
  const char* name;
  Make make;
};

std::vector<BadSound> BadSounds() {
  Bytes truncated = PcmWave(1, 8000, 16, 4000);
  // Half the file is cut off while the header still gives the full data size.
  truncated.resize(truncated.size() / 2);
  Bytes blockAlign = PcmWave(1, 8000, 16, 4000);
  // Bytes 32 and 33 hold the block align, low byte first, so both at 0xFF read as 65535. For
  // 16-bit mono the true value is 2.
  blockAlign[32] = 0xFF;
  blockAlign[33] = 0xFF;
  Bytes noFormat = Riff(Chunk("data", Bytes(8000, 0x40)));
  // A format of 18 bytes: tag 7, mono, 8000 Hz, 8000 bytes a second, block align 1, 8 bits, then
  // an extra size of 65535. Nothing follows that last field, so the size points far past the
  // chunk.
  Bytes muLawFormat;
  for (const uint32_t v : {7u, 1u}) Put16(muLawFormat, v);
  Put32(muLawFormat, 8000);
  Put32(muLawFormat, 8000);
  for (const uint32_t v : {1u, 8u, 0xFFFFu}) Put16(muLawFormat, v);
  const Bytes muLawLyingExtra = Riff(Chunk("fmt ", muLawFormat) + Chunk("data", Bytes(4000, 0)));
  // The block is 256 bytes of mono with 4 bits a sample. Its 4-byte header holds one sample and
  // the other 252 bytes hold 504, so 505 is the true count, not the 4000 claimed here. Trusting
  // the claim would overrun a block.
  Bytes imaFormat;
  for (const uint32_t v : {0x11u, 1u}) Put16(imaFormat, v);
  Put32(imaFormat, 8000);
  Put32(imaFormat, 4055);
  for (const uint32_t v : {256u, 4u, 2u, 4000u}) Put16(imaFormat, v);
  const Bytes imaLyingBlock = Riff(Chunk("fmt ", imaFormat) + Chunk("data", Bytes(2560, 0)));
  // Some of these have no end to reach: a plain open of a FIFO without a writer blocks, and the
  // two devices supply bytes forever. They would hang the test if a request waited for the file.
  return {
      {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"symlink to /dev/zero", LinksTo("/dev/zero")},
      {"symlink to /dev/urandom", LinksTo("/dev/urandom")},
      {"directory", [](const fs::path& f) { fs::create_directory(f); }},
      {"random bytes", Writes(Random(4096))},
      {"1 Hz", Writes(PcmWave(1, 1, 16, 4000))},
      {"20 Hz", Writes(PcmWave(1, 20, 16, 4000))},
      {"2,147,483,647 Hz", Writes(PcmWave(1, 2147483647, 16, 2000))},
      {"1,000,000 Hz", Writes(PcmWave(1, 1000000, 16, 4000))},
      {"data size 0xFFFFFFF0", Writes(PokedPcm(40, 0xFFFFFFF0))},
      {"fmt size 0xFFFFFFF0", Writes(PokedPcm(16, 0xFFFFFFF0))},
      {"no fmt chunk", Writes(noFormat)},
      {"0 channels", Writes([] {
         Bytes b = PcmWave(1, 8000, 16, 4000);
         // Byte 22 is the low byte of the channel count; the high byte is already 0 in a mono
         // file, so the count becomes 0.
         b[22] = 0;
         return b;
       }())},
      {"block align 65535", Writes(blockAlign)},
      {"truncated data", Writes(truncated)},
      {"empty file", Writes({})},
      {"RIFF size 0xFFFFFFF0", Writes(PokedPcm(4, 0xFFFFFFF0))},
      {"mu-law cbSize past its fmt chunk", Writes(muLawLyingExtra)},
      {"IMA ADPCM samples per block that lie", Writes(imaLyingBlock)},
      {"64-bit float", Writes(EncodeWave(SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 8000, 4000))},
  };
}

TEST(BadSounds, AreSilenceAndTheWindowWorksAndCloses) {
  for (const BadSound& bad : BadSounds()) {
    SCOPED_TRACE(bad.name);
    SkinCopy skin;
    // Leaves min.wav good, so that a sound that does start can be told from the bad ones.
    for (const char* name : {"wav/max.wav", "wav/close.wav"}) {
      // The name has to be free first: mkfifo and create_symlink fail on a path that exists.
      skin.remove(name);
      bad.make(skin.path() / name);
    }
    ProgramFixture f(skin.path());
    ASSERT_TRUE(f.program.start());
    f.pointer.click(kMaxButton.x, kMaxButton.y);
    EXPECT_EQ(f.frmMain().WindowState(), forms::WindowState::Maximized);
    EXPECT_EQ(f.host.playingSound(), "");
    // The failed request does not count as playing: the restore's good
    // min.wav starts at once.
    f.pointer.click(f.frmMain().pctMax.wholePixelRect().x + 7, kMaxButton.y);
    EXPECT_EQ(f.frmMain().WindowState(), forms::WindowState::Normal);
    // And the don't-interrupt rule still holds: while min.wav plays, the
    // next maximize's request is dropped and min.wav goes on.
    f.pointer.click(kMaxButton.x, kMaxButton.y);
    EXPECT_EQ(f.host.playingSound(), f.runtime.App.Path + "/wav/min.wav");
    // Lets min.wav run out, so that the restore below starts it afresh instead of being dropped.
    f.host.advance(5000);
    f.pointer.click(f.frmMain().pctMax.wholePixelRect().x + 7, kMaxButton.y);
    // Ends that second min.wav too. Otherwise the request for close.wav would be dropped and the
    // bad file would not be tried at the close.
    f.host.advance(5000);
    f.pointer.click(kCloseButton.x, kCloseButton.y);
    EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"PlaySound", "ReportError"}),
              (std::vector<std::string>{"PlaySound /wav/max.wav async,nodefault,nostop silent",
                                        "PlaySound /wav/min.wav async,nodefault,nostop started",
                                        "PlaySound /wav/max.wav async,nodefault,nostop dropped",
                                        "PlaySound /wav/min.wav async,nodefault,nostop started",
                                        "PlaySound /wav/close.wav async,nodefault,nostop silent"}));
    EXPECT_TRUE(f.host.programEnded());
    EXPECT_EQ(f.host.exitCode(), 0);
  }
}

}  // namespace
