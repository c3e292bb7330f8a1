// The one BMP variant that skins are nearly always made of, decoded by both
// hosts without their platform's decoder: uncompressed 24-bit rows of blue,
// green, red. Its pixels mean one thing only, so reading them straight from
// the checked bytes gives Qt's and GDI's picture exactly (tests hold them
// together), at a tenth of the cost of Qt's reader and of GDI's SetDIBits
// under Wine; an edge step decodes ten files at every movement.
#pragma once

#include <optional>

#include "forms/image.h"
#include "hosts/files/skin_bitmap.h"

namespace hostfiles {

// The picture of `bitmap` (bytes and layout checked by ReadSkinBitmap), or
// nothing for any other variant.
std::optional<forms::Image> DecodeDirectly(const CheckedBitmap& bitmap);

}  // namespace hostfiles
