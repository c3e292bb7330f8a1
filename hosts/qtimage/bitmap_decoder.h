// BMP decoding through Qt's image reader, shared by the headless and Qt hosts.
#pragma once

#include <string>

#include "forms/image.h"

namespace qtimage {

// Decodes a BMP file (any variant Qt's reader takes: 1 to 32 bits, RLE,
// bit fields, OS/2 headers). Throws forms::RuntimeError naming the file: 53
// when it does not exist, 481 when it is not a readable BMP.
forms::Image DecodeBmpFile(const std::string& path);

}  // namespace qtimage
