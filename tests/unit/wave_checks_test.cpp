// The checks a wave passes before any player sees it: every encoding as a
// real writer lays it out is accepted, every kind of lying or absurd header
// is refused for its own reason, and the copy the players get holds exactly
// the checked format and samples.
#include "hosts/wave/wave_checks.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <random>

#include "wave_fixtures.h"

namespace {

using namespace wave_fixtures;
using wave::CheckWave;
using wave::WaveProblem;

// One file for libsndfile to write: format joins its container and sample-format flags, and the
// other fields are both the input and what the checks must report.
struct EncodingCase {
  const char* name;
  int format;
  int channels;
  int rate;
  uint16_t encoding;  // what the checks report: an extensible wave's sub-format
};

const EncodingCase kEncodings[] = {
    {"PCM 8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, wave::kPcm},
    {"PCM 16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, wave::kPcm},
    {"PCM 24-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000, wave::kPcm},
    {"PCM 32-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 22050, wave::kPcm},
    {"float 32-bit", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, wave::kFloat},
    {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 22050, wave::kImaAdpcm},
    {"MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 1, 22050, wave::kMsAdpcm},
    {"mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, wave::kMuLaw},
    {"A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW, 2, 8000, wave::kALaw},
    {"GSM 6.10", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, wave::kGsm610},
    {"extensible PCM 16-bit", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 48000, wave::kPcm},
    {"extensible float", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 2, 96000, wave::kFloat},
};

TEST(WaveChecks, AcceptEveryEncodingAsLibsndfileWritesIt) {
  for (const EncodingCase& c : kEncodings) {
    SCOPED_TRACE(c.name);
    // A fifth of a second is enough: at 8000 Hz that makes 1600 frames.
    const Bytes file = EncodeWave(c.format, c.channels, c.rate, c.rate / 5);
    const wave::CheckedWave checked = CheckWave(file);
    ASSERT_EQ(checked.problem, WaveProblem::None) << wave::Describe(checked.problem);
    EXPECT_EQ(checked.format.encoding, c.encoding);
    EXPECT_EQ(checked.format.channels, c.channels);
    EXPECT_EQ(checked.format.sampleRate, uint32_t(c.rate));
    // Just a lower bound, one whole block, because the encodings that work in blocks do not store
    // a size that follows directly from the number of frames.
    EXPECT_GE(checked.data.size(), checked.format.blockAlign);
  }
}

// A PCM wave to break: 16-bit mono, 8000 Hz, 100 frames. Offsets: RIFF size
// at 4, fmt size at 16, the fmt body at 20, the data size at 40, samples at 44.
Bytes Good() { return PcmWave(1, 8000, 16, 100); }
// Overwrites one 32-bit field of the good wave and leaves all others true, so that a refusal can
// be traced to that field.
Bytes With32(size_t at, uint32_t value) {
  Bytes b = Good();
  Poke32(b, at, value);
  return b;
}
Bytes With16(size_t at, uint16_t value) {
  Bytes b = Good();
  // The fields are little-endian, so the low byte comes first. Access through at() throws if an
  // offset lies outside the wave.
  b.at(at) = static_cast<unsigned char>(value & 0xFF);
  b.at(at + 1) = static_cast<unsigned char>(value >> 8);
  return b;
}
// Wraps a fmt body in an otherwise sound file with 400 bytes of samples, so that the verdict
// depends on the fmt body alone.
Bytes Format(const Bytes& fmt) {
  return Riff(Chunk("fmt ", fmt) + Chunk("data", Bytes(400, 0x11)));
}
Bytes PcmAt(uint32_t rate) { return Format(PcmFormat(1, rate, 16)); }
Bytes RandomBytes(size_t n, bool riffHeader) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  Bytes b(n);
  for (auto& v : b) v = static_cast<unsigned char>(random());
  if (riffHeader) {
    std::copy_n("RIFF", 4, b.begin());
    // The RIFF size leaves out the first 8 bytes, so 4096 bytes give 4088. With the outer header
    // correct, the checks get as far as the random chunks, which is where this case must fail.
    Poke32(b, 4, static_cast<uint32_t>(n - 8));
    std::copy_n("WAVE", 4, b.begin() + 8);
  }
  return b;
}
// An IMA ADPCM fmt body: 4 bits, the block and samples per block given.
Bytes ImaFormat(uint16_t channels, uint16_t block, uint16_t samplesPerBlock) {
  Bytes fmt;
  Put16(fmt, wave::kImaAdpcm);
  Put16(fmt, channels);
  Put32(fmt, 22050);
  // The byte rate follows from the block size: 22050 x 258 / 505 gives 11265 after the division
  // drops the rest. It agrees with the other fields, so it is not what the file is refused for.
  Put32(fmt, 22050u * block / samplesPerBlock);
  Put16(fmt, block);
  Put16(fmt, 4);
  // The size of the extra part that follows: the 2 bytes of samples per block.
  Put16(fmt, 2);
  Put16(fmt, samplesPerBlock);
  return fmt;
}

// Each case must be refused for the stated reason and not just refused, which also fixes the order
// of the checks. With 0 channels the block align no longer fits either, yet BadChannels is
// expected, so the channels have to be judged first.
TEST(WaveChecks, RefuseEachKindOfBadWaveForItsReason) {
  struct Case {
    const char* name;
    Bytes bytes;
    WaveProblem expected;
  };
  const Bytes noFormat = Riff(Chunk("data", Bytes(200, 0)));
  const Bytes twoFormats = Riff(Chunk("fmt ", PcmFormat(1, 8000, 16)) +
                                Chunk("fmt ", PcmFormat(2, 8000, 16)) + Chunk("data", Bytes(8, 0)));
  Bytes truncated = Good();
  // The good wave has 244 bytes and a RIFF size of 236. Cut to 234 bytes, it ends before the RIFF
  // chunk does.
  truncated.resize(truncated.size() - 10);
  // Cut short, and the RIFF size mended to the cut: only the data size lies.
  Bytes truncatedMended = truncated;
  // The RIFF size is now 226 and true. The data chunk still claims 200 bytes from offset 44, where
  // only 190 are left.
  Poke32(truncatedMended, 4, static_cast<uint32_t>(truncated.size() - 8));
  Bytes fmtOf14 = PcmFormat(1, 8000, 16);
  // Drops the last two bytes of the 16-byte body, the bits per sample.
  fmtOf14.resize(14);
  Bytes lyingCbSize = PcmFormat(1, 8000, 8);
  lyingCbSize[0] = wave::kMuLaw;
  // The added cbSize claims 65535 more bytes, while the fmt chunk ends right after it.
  Put16(lyingCbSize, 0xFFFF);
  Bytes mp3 = PcmFormat(1, 8000, 16);
  mp3[0] = 0x55;
  Put16(mp3, 0);
  // Limits are approached from outside here: 9 channels, 999 Hz and 384001 Hz are refused, and the
  // next test accepts 8 channels, 1000 Hz and 384000 Hz. In the case of data shorter than a frame,
  // two 16-bit channels need 4 bytes and 3 are given. The IMA block of 258 bytes is not a multiple
  // of 4. A mono block of 256 bytes holds (256 - 4) x 2 + 1 = 505 samples, so 4000 is a lie.
  const Case cases[] = {
      {"empty file", {}, WaveProblem::NotRiffWave},
      {"random bytes", RandomBytes(4096, false), WaveProblem::NotRiffWave},
      {"random bytes in a RIFF/WAVE header", RandomBytes(4096, true), WaveProblem::ChunkOutside},
      {"RIFF size past the end", With32(4, 0xFFFFFFF0), WaveProblem::RiffSizeOutside},
      {"RIFF size too small for WAVE", With32(4, 2), WaveProblem::RiffSizeOutside},
      {"fmt size 0xFFFFFFF0", With32(16, 0xFFFFFFF0), WaveProblem::ChunkOutside},
      {"data size 0xFFFFFFF0", With32(40, 0xFFFFFFF0), WaveProblem::ChunkOutside},
      {"file cut short in its samples", truncated, WaveProblem::RiffSizeOutside},
      {"data cut short, RIFF size mended", truncatedMended, WaveProblem::ChunkOutside},
      {"no fmt chunk", noFormat, WaveProblem::NoFormat},
      {"two fmt chunks", twoFormats, WaveProblem::DuplicateChunk},
      {"no data chunk", Riff(Chunk("fmt ", PcmFormat(1, 8000, 16))), WaveProblem::NoData},
      {"empty data chunk", Riff(Chunk("fmt ", PcmFormat(1, 8000, 16)) + Chunk("data", {})),
       WaveProblem::EmptyData},
      {"data shorter than one frame",
       Riff(Chunk("fmt ", PcmFormat(2, 8000, 16)) + Chunk("data", Bytes(3, 0))),
       WaveProblem::EmptyData},
      {"fmt of 14 bytes", Format(fmtOf14), WaveProblem::FormatTooShort},
      {"cbSize past the fmt chunk", Format(lyingCbSize), WaveProblem::FormatTooShort},
      {"MPEG layer 3", Format(mp3), WaveProblem::UnknownEncoding},
      {"0 channels", With16(22, 0), WaveProblem::BadChannels},
      {"65535 channels", With16(22, 0xFFFF), WaveProblem::BadChannels},
      {"9 channels", Format(PcmFormat(9, 8000, 16)), WaveProblem::BadChannels},
      {"0 bits", With16(34, 0), WaveProblem::BadBits},
      {"12 bits", Format(PcmFormat(1, 8000, 12)), WaveProblem::BadBits},
      {"64-bit float, which Windows does not play",
       EncodeWave(SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 8000, 800), WaveProblem::BadBits},
      {"block align 0", With16(32, 0), WaveProblem::BadBlockAlign},
      {"block align 65535", With16(32, 0xFFFF), WaveProblem::BadBlockAlign},
      {"byte rate 0", With32(28, 0), WaveProblem::BadByteRate},
      {"byte rate 0xFFFFFFFF", With32(28, 0xFFFFFFFF), WaveProblem::BadByteRate},
      {"1 Hz", PcmAt(1), WaveProblem::RateOutOfRange},
      {"20 Hz", PcmAt(20), WaveProblem::RateOutOfRange},
      {"999 Hz", PcmAt(999), WaveProblem::RateOutOfRange},
      {"384001 Hz", PcmAt(384001), WaveProblem::RateOutOfRange},
      {"1,000,000 Hz", PcmAt(1000000), WaveProblem::RateOutOfRange},
      {"2,147,483,647 Hz", PcmAt(2147483647), WaveProblem::RateOutOfRange},
      {"IMA ADPCM block not whole words", Format(ImaFormat(1, 258, 505)),
       WaveProblem::BadBlockAlign},
      {"IMA ADPCM samples per block that lie", Format(ImaFormat(1, 256, 4000)),
       WaveProblem::BadBlockAlign},
      {"IMA ADPCM block of 64 KB", Format(ImaFormat(1, 65532, 65529)), WaveProblem::BadBlockAlign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wave::CheckedWave checked = CheckWave(c.bytes);
    EXPECT_EQ(checked.problem, c.expected) << wave::Describe(checked.problem);
    // A refused wave carries no samples, so a caller that overlooks the problem finds nothing to
    // play.
    EXPECT_TRUE(checked.data.empty());
  }
}

TEST(WaveChecks, AcceptTheEdgesOfWhatIsSane) {
  Bytes floatFmt16 = PcmFormat(1, 8000, 32);
  // Replacing the low byte is enough, because the high byte of the PCM encoding is already 0. The
  // body keeps its 16 bytes and so has no cbSize.
  floatFmt16[0] = wave::kFloat;
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // A chunk of odd size is followed by a pad byte that its size does not count. A reader that
  // skipped just the 3 bytes of LIST would look for the next chunk one byte too early.
  const Case cases[] = {
      {"1000 Hz", PcmAt(1000)},
      {"384000 Hz", PcmAt(384000)},
      {"8 channels", Format(PcmFormat(8, 8000, 16))},
      {"an odd-sized chunk before the samples",
       Riff(Chunk("fmt ", PcmFormat(1, 8000, 16)) + Chunk("LIST", Bytes(3, 'x')) +
            Chunk("data", Bytes(8, 0)))},
      {"the samples before the fmt chunk",
       Riff(Chunk("data", Bytes(8, 0)) + Chunk("fmt ", PcmFormat(1, 8000, 16)))},
      {"an odd data chunk without its last pad byte",
       [] {
         Bytes b = Riff(Chunk("fmt ", PcmFormat(1, 8000, 8)) + Chunk("data", Bytes(7, 0x80)));
         // Removes the pad byte after the 7 samples. The RIFF size has to shrink with it, or the
         // file would be refused for a RIFF chunk that runs past its end.
         b.pop_back();
         Poke32(b, 4, static_cast<uint32_t>(b.size() - 8));
         return b;
       }()},
      {"bytes after the RIFF chunk", Good() + Bytes(5, 0xEE)},
      {"a float fmt of 16 bytes", Format(floatFmt16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckWave(c.bytes).problem, WaveProblem::None);
  }
}

// The extensible fmt body the copy gives integer PCM of more than 16 bits.
Bytes ExtensiblePcm(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t speakers) {
  // Starts from the plain 16-byte body and extends it to 40 bytes. The 16-bit wave of 6 channels
  // uses it too, so the bit depth is not the only ground for this form.
  Bytes fmt = PcmFormat(channels, rate, bits);
  // Together the two bytes are 0xFFFE, the tag that sends a reader to the sub-format for the real
  // encoding.
  fmt[0] = 0xFE;
  fmt[1] = 0xFF;
  // Counts what follows: 2 bytes of valid bits, 4 of speaker mask and 16 of sub-format.
  Put16(fmt, 22);
  Put16(fmt, bits);
  Put32(fmt, speakers);
  Put16(fmt, wave::kPcm);
  // The encoding written just before is the first 2 bytes of the sub-format, and these 14 complete
  // its 16.
  fmt = fmt +
        Bytes{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  return fmt;
}

TEST(WaveChecks, ThePlayersCopyHoldsJustTheFormatAndTheSamples) {
  Bytes floatFmt16 = PcmFormat(2, 8000, 32);
  floatFmt16[0] = wave::kFloat;
  Bytes floatFmt18 = floatFmt16;
  Put16(floatFmt18, 0);
  // 18 bytes do not fill whole frames in every case: 9 frames of 2 bytes and 6 of 3, but 2.25 of 8
  // bytes and 1.5 of 12. As the copy must hold all 18, an incomplete last frame is kept and not
  // trimmed.
  const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  struct Case {
    const char* name;
    Bytes fmt;       // as the file has it
    Bytes expected;  // as the copy has it
  };
  // The speaker mask has one bit for each channel: 0x4 is the single front centre speaker, and
  // 0x3F sets six bits for six channels.
  const Case cases[] = {
      {"16-bit PCM as it is", PcmFormat(1, 8000, 16), PcmFormat(1, 8000, 16)},
      // Readers of other encodings take a cbSize from past a 16-byte fmt.
      {"a 16-byte float fmt gains its cbSize of 0", floatFmt16, floatFmt18},
      {"a 17-byte float fmt loses its half field for the cbSize of 0", floatFmt16 + Bytes{0x46},
       floatFmt18},
      {"plain 24-bit PCM becomes extensible", PcmFormat(1, 8000, 24),
       ExtensiblePcm(1, 8000, 24, 0x4)},
      {"plain 16-bit PCM of 6 channels becomes extensible", PcmFormat(6, 8000, 16),
       ExtensiblePcm(6, 8000, 16, 0x3F)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file surrounds the two chunks that matter with others the copy must leave out: a LIST of
    // odd size, a fact chunk and 3 bytes after the RIFF chunk.
    const Bytes cluttered = Riff(Chunk("LIST", Bytes(9, 'x')) + Chunk("fmt ", c.fmt) +
                                 Chunk("fact", Bytes(4, 0)) + Chunk("data", samples)) +
                            Bytes(3, 0xEE);
    const wave::CheckedWave checked = CheckWave(cluttered);
    ASSERT_EQ(checked.problem, WaveProblem::None) << wave::Describe(checked.problem);
    const Bytes copy = wave::CanonicalWave(checked);
    // The comparison covers the whole file, so a leftover chunk, a wrong size field or a changed
    // sample would each fail it.
    EXPECT_EQ(copy, Riff(Chunk("fmt ", c.expected) + Chunk("data", samples)));
    // The copy has to pass the same checks and describe the same sound. Where it became
    // extensible, the encoding reported is still that of the sub-format, so it equals the first
    // result.
    const wave::CheckedWave again = CheckWave(copy);
    ASSERT_EQ(again.problem, WaveProblem::None) << wave::Describe(again.problem);
    EXPECT_EQ(again.format.encoding, checked.format.encoding);
    EXPECT_EQ(again.format.channels, checked.format.channels);
    EXPECT_EQ(again.format.bitsPerSample, checked.format.bitsPerSample);
    // With both ends given, std::equal also compares the lengths, so a shorter or longer result
    // fails and neither range is overrun.
    EXPECT_TRUE(std::equal(again.data.begin(), again.data.end(), samples.begin(), samples.end()));
  }
}

}  // namespace
