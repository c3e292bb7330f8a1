/*
 * Joins the folder and a relative name, then loads the bitmap through the runtime.
 */
#include "frame/app_file.h"

namespace mdlDeclarations {

std::string AppFile(const forms::AppObject& App, std::string_view relative) {
  std::string path = App.Path;
  path.reserve(path.size() + relative.size());
  // No separator is added at the join, so a name without its leading backslash would fuse with the
  // folder's.
  for (const char c : relative) path.push_back(c == '\\' ? App.PathSeparator : c);
  return path;
}

forms::Picture LoadAppPicture(forms::Runtime& runtime, std::string_view relative) {
  return runtime.LoadPicture(AppFile(runtime.App, relative));
}

}  // namespace mdlDeclarations
