#include "hosts/win32/bitmap_loader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "forms/runtime_error.h"
#include "hosts/win32/utf.h"
#include "hosts/win32/windows_api.h"

namespace win32host {

namespace {

[[noreturn]] void Fail(int number, const char* description, const std::string& path) {
  throw forms::RuntimeError(number, description, path);
}

std::vector<unsigned char> ReadFileBytes(const std::wstring& path, size_t limit) {
  std::vector<unsigned char> data;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return data;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    data.resize(std::min(static_cast<size_t>(size.QuadPart), limit));
    DWORD read = 0;
    if (!ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr)) read = 0;
    data.resize(read);
  }
  CloseHandle(file);
  return data;
}

template <typename T>
T ReadLittleEndian(const std::vector<unsigned char>& data, size_t at) {
  T value{};
  std::memcpy(&value, data.data() + at, sizeof value);
  return value;
}

// Wine's LoadImage gives an all-black bitmap for a top-down file (a negative
// height in a BITMAPINFOHEADER) and reports no error; GDI's own DIB engine
// reads such bits correctly. So a top-down file is handed to StretchDIBits
// from memory, once its header and sizes have been checked against the file
// (GDI trusts them). Returns false for every other file: LoadImage reads it.
bool DecodeTopDown(const std::wstring& widePath, const std::string& path, forms::Image& image) {
  constexpr size_t kFileHeader = 14, kInfoHeader = 40;
  std::vector<unsigned char> head = ReadFileBytes(widePath, kFileHeader + kInfoHeader);
  if (head.size() < kFileHeader + kInfoHeader || head[0] != 'B' || head[1] != 'M') return false;
  const auto headerSize = ReadLittleEndian<uint32_t>(head, 14);
  const auto width = ReadLittleEndian<int32_t>(head, 18);
  const auto height = ReadLittleEndian<int32_t>(head, 22);
  const auto bitCount = ReadLittleEndian<uint16_t>(head, 28);
  const auto compression = ReadLittleEndian<uint32_t>(head, 30);
  if (headerSize < kInfoHeader || height >= 0) return false;
  // A top-down bitmap is never compressed (RLE is bottom-up only).
  if ((compression != BI_RGB && compression != BI_BITFIELDS) || width <= 0 || height == INT32_MIN)
    Fail(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path);
  const int64_t rows = -int64_t(height);
  if (int64_t(width) * rows > (int64_t(1) << 26) ||
      (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
       bitCount != 32))
    Fail(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path);

  const std::vector<unsigned char> file = ReadFileBytes(widePath, size_t(1) << 30);
  const auto bitsOffset = ReadLittleEndian<uint32_t>(file, 10);
  const auto colorsUsed = ReadLittleEndian<uint32_t>(file, 46);
  const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
  const uint64_t masks = compression == BI_BITFIELDS && headerSize == kInfoHeader ? 12 : 0;
  const uint64_t palette = bitCount <= 8 ? (colorsUsed != 0 ? colorsUsed : 1u << bitCount) : 0;
  if (palette > 256 || kFileHeader + uint64_t(headerSize) + masks + 4 * palette > file.size() ||
      uint64_t(bitsOffset) + stride * uint64_t(rows) > file.size())
    Fail(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path);

  BITMAPINFO target{};
  target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  target.bmiHeader.biWidth = width;
  target.bmiHeader.biHeight = height;  // top-down, as the runtime's images
  target.bmiHeader.biPlanes = 1;
  target.bmiHeader.biBitCount = 32;
  target.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
  int copied = 0;
  if (section != nullptr) {
    HGDIOBJ previous = SelectObject(dc, section);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + kFileHeader);
    copied = StretchDIBits(dc, 0, 0, width, int(rows), 0, 0, width, int(rows),
                           file.data() + bitsOffset, info, DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    SelectObject(dc, previous);
    if (copied > 0) {
      image = forms::Image(width, int32_t(rows));
      std::memcpy(image.pixels().data(), bits, image.pixels().size() * sizeof(forms::Pixel));
    }
    DeleteObject(section);
  }
  DeleteDC(dc);
  if (copied <= 0) Fail(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path);
  return true;
}

}  // namespace

forms::Image LoadBitmapFile(const std::string& path) {
  const std::wstring widePath = Widen(path);
  const DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    Fail(forms::RuntimeErrorCode::kFileNotFound, "File not found", path);

  forms::Image image;
  if (DecodeTopDown(widePath, path, image)) {
    for (forms::Pixel& pixel : image.pixels()) pixel |= 0xFF000000u;
    return image;
  }

  auto* bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, widePath.c_str(), IMAGE_BITMAP, 0, 0,
                                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (bitmap == nullptr) Fail(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path);

  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  const int32_t width = info.bmWidth;
  const int32_t height = std::abs(info.bmHeight);
  image = forms::Image(width, height);

  // Ask for 32-bit top-down rows: the runtime's own pixel layout (0xAARRGGBB
  // in memory order B, G, R, A).
  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  request.bmiHeader.biWidth = width;
  request.bmiHeader.biHeight = -height;
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  request.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = image.empty() ? 0
                                 : GetDIBits(dc, bitmap, 0, static_cast<UINT>(height),
                                             image.pixels().data(), &request, DIB_RGB_COLORS);
  DeleteDC(dc);
  DeleteObject(bitmap);
  if (image.empty() || rows != height)
    Fail(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path);

  // GDI leaves the fourth byte undefined (zero) for bitmaps without alpha.
  for (forms::Pixel& pixel : image.pixels()) pixel |= 0xFF000000u;
  return image;
}

}  // namespace win32host
