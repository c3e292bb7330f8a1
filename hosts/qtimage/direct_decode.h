// The one BMP variant that skins are nearly always made of, decoded without
// Qt: uncompressed 24-bit rows of blue, green, red. Its pixels mean one
// thing only, so reading them straight from the checked bytes gives Qt's
// picture exactly (a test holds the two together), at a tenth of the cost
// of Qt's reader, which an edge step pays for ten files at every movement.
#pragma once

#include <optional>

#include "forms/image.h"
#include "hosts/files/skin_bitmap.h"

namespace qtimage {

// The picture of `bitmap` (bytes and layout checked by
// hostfiles::ReadSkinBitmap), or nothing for any other variant.
std::optional<forms::Image> DecodeDirectly(const hostfiles::CheckedBitmap& bitmap);

}  // namespace qtimage
