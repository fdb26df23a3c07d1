// Where saves go: the per-user data folder in a windowed run, made on the first save; the
// current folder of a script run; the folder --save-dir names, in either.
#include "hosts/common/save_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "hosts/common/options.h"

namespace {

struct FolderCase {
  const char* name;
  const char* xdg_data_home;
  const char* home;
  std::optional<std::string> folder;
};

TEST(SaveFolder, IsTheDataFolderOfTheBaseDirectoriesThenTheGamesOwn) {
  const FolderCase cases[] = {
      {"DataHomeSet", "/data", "/home/ann", "/data/swap-tiles"},
      {"DataHomeUnset", nullptr, "/home/ann", "/home/ann/.local/share/swap-tiles"},
      {"DataHomeRelativeIsIgnored", "data", "/home/ann", "/home/ann/.local/share/swap-tiles"},
      {"DataHomeEmptyIsIgnored", "", "/home/ann", "/home/ann/.local/share/swap-tiles"},
      {"NoHome", nullptr, nullptr, std::nullopt},
      {"EmptyHome", nullptr, "", std::nullopt},
  };
  for (const FolderCase& c : cases) {
    std::optional<std::filesystem::path> folder = hosts::user_save_folder(c.xdg_data_home, c.home);
    EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder)
        << c.name;
  }
}

struct OptionsCase {
  const char* name;
  std::vector<const char*> arguments;
  const char* home;
  std::string folder;
  bool made_on_first_save;
};

TEST(SaveFolder, FollowsTheCommandLineAndTheKindOfRun) {
  const OptionsCase cases[] = {
      {"Window", {"game-ega"}, "/home/ann", "/home/ann/.local/share/swap-tiles", true},
      {"WindowNamed", {"game-ega", "--save-dir", "/tmp/s"}, "/home/ann", "/tmp/s", false},
      {"Script", {"game-ega", "--script", "x"}, "/home/ann", ".", false},
      {"ScriptNamed", {"game-ega", "--script", "x", "--save-dir", "s"}, "/home/ann", "s", false},
      {"WindowWithoutAHome", {"game-ega"}, nullptr, ".", false},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ::unsetenv("XDG_DATA_HOME");
    if (c.home != nullptr) {
      ::setenv("HOME", c.home, 1);
    } else {
      ::unsetenv("HOME");
    }
    hosts::ParsedOptions parsed =
        hosts::parse_options(static_cast<int>(c.arguments.size()), c.arguments.data());
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.save_folder.string(), c.folder);
    EXPECT_EQ(parsed.options.save_folder_made_on_first_save, c.made_on_first_save);
  }
}

TEST(SaveFolder, TheHelpSaysWhereSavesGo) {
  for (bool colour_switch : {true, false}) {
    std::string help = hosts::usage_text("game-ega", colour_switch);
    EXPECT_NE(help.find("--save-dir DIR"), std::string::npos);
    EXPECT_NE(help.find("~/.local/share/swap-tiles"), std::string::npos);
    EXPECT_NE(help.find("$XDG_DATA_HOME/swap-tiles"), std::string::npos);
  }
}

}  // namespace
