#include "hosts/qt/executable_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder comes from the link and every link on the way; where the link
// leads nowhere (the executable deleted or replaced while it runs) there is
// no folder at all, never "" that would make every path absolute, and the
// problem names where the link leads.
TEST(ExecutableFolderTest, FollowsTheLinksOrGivesNoFolderWithTheReason) {
  const fs::path root = fs::temp_directory_path() / ("tesk-exe-folder-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "program");
  std::ofstream((root / "program" / "tesk-skin").string()) << "";
  fs::create_directories(root / "bin");
  fs::create_symlink(root / "program" / "tesk-skin", root / "bin" / "tesk-skin");
  fs::create_symlink(root / "bin" / "tesk-skin", root / "exe");
  fs::create_symlink(root / "program" / "tesk-skin (deleted)", root / "gone");

  std::string problem;
  EXPECT_EQ(qthost::ExecutableFolder(&problem, (root / "exe").c_str()),
            fs::canonical(root / "program").string());
  EXPECT_EQ(qthost::ExecutableFolder(&problem, (root / "gone").c_str()), "");
  EXPECT_NE(problem.find("tesk-skin (deleted): No such file or directory"), std::string::npos)
      << problem;
  EXPECT_EQ(qthost::ExecutableFolder(&problem, (root / "no-link").c_str()), "");
  EXPECT_NE(problem.find("No such file or directory"), std::string::npos) << problem;
  // The real one: this test program's own folder.
  EXPECT_FALSE(qthost::ExecutableFolder().empty());
  fs::remove_all(root);
}

}  // namespace
