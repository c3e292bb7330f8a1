// A PNG writer with no library: 8-bit RGB, stored (uncompressed) deflate
// blocks. For the Windows build, which has no image library; files are
// larger than a compressing writer's but every viewer reads them.
#pragma once

#include <string>

#include "forms/image.h"

namespace skintool {

bool WritePng(const forms::Image& image, const std::string& utf8Path);

}  // namespace skintool
