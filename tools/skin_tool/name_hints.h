// What lies in a skin's folders under names the program never reads: a name
// that differs from one it reads only in case (Windows finds it, Linux does
// not), and any other file, with the expected name nearest to it when one is
// close and missing.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace skintool {

struct NameHint {
  std::string file;  // as under the skin's folder: "skin/Tl_a.bmp", "Skin/"
  std::string kind;  // "case" or "unknown"
  std::string text;
};

// `expected`: the files the program reads ("skin/tl_a.bmp"); `missing`:
// those of them not found. `folder` is the program folder as given.
std::vector<NameHint> NameHints(const std::string& folder, const std::vector<std::string>& expected,
                                const std::set<std::string>& missing);

// Levenshtein distance of two names.
size_t EditDistance(const std::string& a, const std::string& b);

}  // namespace skintool
