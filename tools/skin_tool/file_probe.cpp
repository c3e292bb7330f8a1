/*
 * Asks the file system what a path is and only then opens it, and only if it is a regular file.
 * Everything else returns early with just its kind set, so size, readable and head keep their
 * defaults.
 */
#include "tools/skin_tool/file_probe.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace skintool {

namespace fs = std::filesystem;

namespace {

fs::path FromUtf8(const std::string& utf8) {
  // The char8_t string makes the path constructor read the bytes as UTF-8, whatever the system's
  // narrow encoding is.
  const std::u8string text(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size());
  return fs::path(text);
}

}  // namespace

FileProbe ProbeFile(const std::string& utf8Path, size_t headBytes) {
  FileProbe probe;
  const fs::path path = FromUtf8(utf8Path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  switch (status.type()) {
    case fs::file_type::not_found:
    // A status query that fails for another reason counts as missing too.
    case fs::file_type::none:
      probe.kind = FileProbe::Kind::Missing;
      return probe;
    case fs::file_type::regular:
      probe.kind = FileProbe::Kind::Regular;
      break;
    case fs::file_type::directory:
      probe.kind = FileProbe::Kind::Directory;
      return probe;
    case fs::file_type::fifo:
      probe.kind = FileProbe::Kind::Fifo;
      return probe;
    default:
      probe.kind = FileProbe::Kind::Other;
      return probe;
  }
  probe.size = fs::file_size(path, error);
  // On failure file_size returns the largest possible value, which must not pass for a size.
  if (error) probe.size = 0;
  std::ifstream in(path, std::ios::binary);
  probe.readable = bool(in);
  if (!probe.readable) return probe;
  probe.head.resize(headBytes);
  in.read(reinterpret_cast<char*>(probe.head.data()), std::streamsize(headBytes));
  // A file shorter than headBytes ends the read early; gcount keeps what arrived, so a 100-byte
  // file asked for 4096 yields 100.
  probe.head.resize(size_t(in.gcount()));
  return probe;
}

std::string KindText(FileProbe::Kind kind) {
  switch (kind) {
    case FileProbe::Kind::Missing:
      return "missing";
    case FileProbe::Kind::Regular:
      return "a regular file";
    case FileProbe::Kind::Directory:
      return "a directory";
    case FileProbe::Kind::Fifo:
      return "a FIFO";
    case FileProbe::Kind::Other:
      return "not a regular file";
  }
  return "unknown";
}

}  // namespace skintool
