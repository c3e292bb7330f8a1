/*
 * Compares what lies in a skin's folders with the names the program reads, and words a hint for
 * each stray name. NameHints groups the expected files by sub-folder, settles how each sub-folder
 * is really spelled, then sorts its entries into exact matches (no hint), case differences and
 * unknown names. EditDistance decides whether an unknown name is close enough to a missing one to
 * suggest a rename.
 */
#include "tools/skin_tool/name_hints.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "tools/skin_tool/utf8_paths.h"

namespace skintool {

namespace fs = std::filesystem;

namespace {

// A name may be one edit per four letters off to count as a near miss, and
// two at the most ("scroll.bmp" for "scrool.bmp").
size_t NearEnough(const std::string& name) { return std::min<size_t>(2, name.size() / 4); }

// Only ASCII letters change, so the bytes of other UTF-8 characters stay whole and the locale
// plays no part.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// The names in a folder (none when it cannot be listed), each with whether it is a folder.
std::map<std::string, bool> Listing(const fs::path& folder) {
  // A sorted map, so hints come out in the same order whatever order the file system lists in.
  std::map<std::string, bool> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    names[ToUtf8(it->path().filename())] = it->is_directory(ignored);
  }
  return names;
}

std::string CaseText(const std::string& expected, bool missing) {
  return "differs from " + expected + " only in case: Windows reads it as " + expected +
         ", Linux does not (its file names are case-sensitive" +
         (missing ? ", so there the program ends with the missing-file error for " + expected
                  : "") +
         "); rename it to " + expected;
}

}  // namespace

// Keeps one row of the table: before step i, row[j] is the distance from the first i - 1 bytes of
// a to the first j of b. `diagonal` saves the value that the step to the left has overwritten.
// "scrool.bmp" to "scroll.bmp" is one replacement, so 1. Bytes are counted, not characters.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<NameHint> NameHints(const std::string& folder, const std::vector<std::string>& expected,
                                const std::set<std::string>& missing) {
  // The expected names by sub-folder: "skin" -> {"tl_a.bmp", ...}.
  std::map<std::string, std::vector<std::string>> wanted;
  for (const std::string& file : expected) {
    const size_t slash = file.find('/');
    if (slash != std::string::npos) wanted[file.substr(0, slash)].push_back(file.substr(slash + 1));
  }
  std::vector<NameHint> hints;
  const fs::path top = FromUtf8(folder.empty() ? "/" : folder);
  const std::map<std::string, bool> topNames = Listing(top);
  for (const auto& [sub, names] : wanted) {
    // The sub-folder itself, by the same rule.
    std::string actual = sub;
    // Without an exact match, a folder such as "Skin" is reported and its contents are still
    // examined through `actual`. The expected names must be lower case for this comparison to
    // hold.
    if (!topNames.count(sub)) {
      for (const auto& [name, isFolder] : topNames)
        if (isFolder && Lower(name) == sub) {
          hints.push_back({name + "/", "case", CaseText(sub + "/", true)});
          actual = name;
        }
    }
    for (const auto& [name, isFolder] : Listing(top / FromUtf8(actual))) {
      if (std::find(names.begin(), names.end(), name) != names.end()) continue;
      const std::string file = sub + "/" + name + (isFolder ? "/" : "");
      const auto sameButCase = std::find(names.begin(), names.end(), Lower(name));
      if (!isFolder && sameButCase != names.end()) {
        hints.push_back(
            {file, "case", CaseText(*sameButCase, missing.count(sub + "/" + *sameButCase) > 0)});
        continue;
      }
      std::string text =
          isFolder ? "a folder the program never reads" : "a file the program never reads";
      // The nearest expected name that is missing, when it is near.
      const std::string* nearest = nullptr;
      size_t best = SIZE_MAX;
      for (const std::string& candidate : names) {
        const size_t d = EditDistance(Lower(name), candidate);
        if (d < best) best = d, nearest = &candidate;
      }
      // A ten-letter name allows two edits, a five-letter one ("a.bmp") only one. A name that is
      // present is not suggested, as the rename would run into it.
      if (nearest != nullptr && best <= NearEnough(*nearest) && missing.count(sub + "/" + *nearest))
        text += "; did you mean " + *nearest + "? The program reads " + sub + "/" + *nearest +
                ", which is missing: rename this file to it";
      hints.push_back({file, "unknown", text});
    }
  }
  return hints;
}

}  // namespace skintool
