// The caption buttons' images: one file per button and state, read from the
// skin folder every time a button is given one (the button then takes the
// image's size).
#pragma once

#include <string_view>

#include "forms/picture_box.h"
#include "frame/app_file.h"

namespace window {

inline constexpr std::string_view kMinNormal = "\\skin\\min_n.bmp";
inline constexpr std::string_view kMinOver = "\\skin\\min_o.bmp";
inline constexpr std::string_view kMinClicked = "\\skin\\min_c.bmp";
inline constexpr std::string_view kMaxNormal = "\\skin\\max_n.bmp";
inline constexpr std::string_view kMaxOver = "\\skin\\max_o.bmp";
inline constexpr std::string_view kMaxClicked = "\\skin\\max_c.bmp";
inline constexpr std::string_view kCloseNormal = "\\skin\\close_n.bmp";
inline constexpr std::string_view kCloseOver = "\\skin\\close_o.bmp";
inline constexpr std::string_view kCloseClicked = "\\skin\\close_c.bmp";

inline void ShowButtonImage(forms::PictureBox& button, std::string_view relative) {
  button.SetPicture(mdlDeclarations::LoadAppPicture(button.runtime(), relative));
}

}  // namespace window
