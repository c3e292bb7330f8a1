// Which folder's skin an installed or copied program reads: its own when it
// has one, the installation's data folder only when it has none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/files/skin_home.h"

namespace {

namespace fs = std::filesystem;

// An install tree in a scratch folder: <root>/lib/tesk-skin (the program
// folder) and <root>/share/tesk-skin (the data folder), both empty.
class InstallTree {
 public:
  InstallTree() {
    char pattern[] = "/tmp/tesk-skin-home-XXXXXX";
    // Has to come before the two calls below, since program() and data() build their paths from
    // root_.
    root_ = ::mkdtemp(pattern);
    fs::create_directories(program());
    fs::create_directories(data());
  }
  ~InstallTree() { fs::remove_all(root_); }
  fs::path program() const { return root_ / "lib" / "tesk-skin"; }
  fs::path data() const { return root_ / "share" / "tesk-skin"; }

 private:
  fs::path root_;
};

// Relative to the program folder: from <root>/lib/tesk-skin, two steps up and down again give
// <root>/share/tesk-skin.
constexpr const char* kFromProgram = "../../share/tesk-skin";

struct Case {
  const char* what;
  void (*make)(const InstallTree& tree);
  bool readsData;  // else the program folder
};

// Together the cases fix the order: an entry named skin or wav beside the program, whatever its
// kind, keeps the program folder. Without one, a skin or wav in the data folder selects that, and
// if neither folder has any, the answer is the program folder again.
const Case kCases[] = {
    {"an installed program: no skin beside it",
     [](const InstallTree& t) {
       fs::create_directory(t.data() / "skin");
       fs::create_directory(t.data() / "wav");
     },
     true},
    {"only the data folder's wav/ is there",
     [](const InstallTree& t) { fs::create_directory(t.data() / "wav"); }, true},
    {"a skin/ beside the program wins over the data folder",
     [](const InstallTree& t) {
       fs::create_directory(t.program() / "skin");
       fs::create_directory(t.data() / "skin");
     },
     false},
    {"a wav/ alone beside the program keeps the program folder",
     [](const InstallTree& t) {
       fs::create_directory(t.program() / "wav");
       fs::create_directory(t.data() / "skin");
     },
     false},
    {"a dangling skin link beside the program is the user's, and its error theirs",
     [](const InstallTree& t) {
       // A link can be created without its target. An existence test that follows links would see
       // nothing here and wrongly move on to the data folder.
       fs::create_directory_symlink("/nonexistent/skin", t.program() / "skin");
       fs::create_directory(t.data() / "skin");
     },
     false},
    {"a plain file named skin beside the program",
     [](const InstallTree& t) {
       // The temporary stream closes at the end of the statement, so the file is complete before
       // SkinHome looks.
       std::ofstream(t.program() / "skin") << "not a folder";
       fs::create_directory(t.data() / "skin");
     },
     false},
    {"no skin anywhere: the error names the program folder", [](const InstallTree&) {}, false},
};

TEST(SkinHome, ReadsTheProgramFoldersOwnSkinFirstAndTheDataFolderOnlyWithoutOne) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    InstallTree tree;
    c.make(tree);
    const std::string got = hostfiles::SkinHome(tree.program().string(), kFromProgram);
    // The comparison is on text, so the data folder has to come back with its "../.." steps
    // resolved.
    EXPECT_EQ(got, c.readsData ? tree.data().string() : tree.program().string());
  }
}

TEST(SkinHome, WithoutADataFolderTheSkinIsAlwaysBesideTheExecutable) {
  InstallTree tree;
  // The data folder gets a skin so that consulting it would change the answer.
  fs::create_directory(tree.data() / "skin");
  EXPECT_EQ(hostfiles::SkinHome(tree.program().string(), ""), tree.program().string());
  EXPECT_EQ(hostfiles::SkinHome("", kFromProgram), "");
}

}  // namespace
