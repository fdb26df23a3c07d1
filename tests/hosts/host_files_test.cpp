#include "hosts/common/host_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/hosts/temp_folder.h"

namespace {

using hosts::HostFiles;
using hosts_test::entries;
using hosts_test::pattern_bytes;
using hosts_test::read_bytes;
using hosts_test::TempFolder;
using hosts_test::write_bytes;
using machine::FileArea;
using machine::kNoFile;

class HostFilesTest : public ::testing::Test {
 protected:
  HostFilesTest() {
    std::filesystem::create_directory(root / "art1");
    std::filesystem::create_directory(root / "art2");
    std::filesystem::create_directory(root / "saves");
  }

  std::filesystem::path saves() const { return root / "saves"; }

  std::vector<std::uint8_t> read_whole(FileArea area, const std::string& name) {
    machine::FileHandle handle = files.open_file(area, name);
    if (handle == kNoFile) return {};
    std::vector<std::uint8_t> buffer(40000);
    int n = files.read_file(handle, buffer);
    EXPECT_TRUE(files.close_file(handle));
    buffer.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return buffer;
  }

  bool save(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    machine::FileHandle handle = files.create_file(FileArea::kSaves, name);
    if (handle == kNoFile) return false;
    bool wrote = files.write_file(handle, bytes) == static_cast<int>(bytes.size());
    return files.close_file(handle) && wrote;
  }

  TempFolder root;
  HostFiles files{{root / "art1", root / "art2"}, root / "saves"};
};

TEST_F(HostFilesTest, ArtworkComesFromTheFirstFolderThatHasIt) {
  write_bytes(root / "art1" / "logo.img", {1, 1});
  write_bytes(root / "art2" / "logo.img", {2, 2});
  write_bytes(root / "art2" / "swap.img", {3});

  EXPECT_EQ(read_whole(FileArea::kArtwork, "logo.img"), (std::vector<std::uint8_t>{1, 1}));
  EXPECT_EQ(read_whole(FileArea::kArtwork, "swap.img"), (std::vector<std::uint8_t>{3}));
  EXPECT_EQ(read_whole(FileArea::kArtwork, "SWAP.IMG"), (std::vector<std::uint8_t>{3}));
  EXPECT_EQ(files.open_file(FileArea::kArtwork, "des1.img"), kNoFile);
  // Artwork is not looked for among the saves, nor saves among the artwork.
  EXPECT_EQ(files.open_file(FileArea::kSaves, "logo.img"), kNoFile);
  EXPECT_EQ(files.create_file(FileArea::kArtwork, "logo.img"), kNoFile);
}

TEST_F(HostFilesTest, ReadOfASmallFileIsShortAndThenEmpty) {
  std::vector<std::uint8_t> bytes = pattern_bytes(100, 5);
  write_bytes(saves() / "SMALL.mem", bytes);
  machine::FileHandle handle = files.open_file(FileArea::kSaves, "SMALL.mem");
  ASSERT_NE(handle, kNoFile);
  std::vector<std::uint8_t> buffer(6654, 0xEE);
  ASSERT_EQ(files.read_file(handle, buffer), 100);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin()));
  EXPECT_EQ(buffer[100], 0xEE);
  EXPECT_EQ(files.read_file(handle, buffer), 0);
  EXPECT_TRUE(files.close_file(handle));
}

TEST_F(HostFilesTest, SaveReplacesTheOldFileOnlyAtClose) {
  std::vector<std::uint8_t> old_bytes = pattern_bytes(10000, 1);
  std::vector<std::uint8_t> new_bytes = pattern_bytes(6654, 2);
  write_bytes(saves() / "GAME.mem", old_bytes);

  machine::FileHandle handle = files.create_file(FileArea::kSaves, "GAME.mem");
  ASSERT_NE(handle, kNoFile);
  ASSERT_EQ(files.write_file(handle, new_bytes), 6654);
  EXPECT_EQ(read_bytes(saves() / "GAME.mem"), old_bytes);
  std::string found;
  EXPECT_TRUE(files.find_first(FileArea::kSaves, "*", found));
  EXPECT_EQ(found, "GAME.mem");
  EXPECT_FALSE(files.find_next(found)) << "the temporary file is listed";

  ASSERT_TRUE(files.close_file(handle));
  EXPECT_EQ(read_bytes(saves() / "GAME.mem"), new_bytes);
  EXPECT_EQ(entries(saves()), (std::set<std::string>{"GAME.mem"}));
}

TEST_F(HostFilesTest, SaveUnderANameOfAnotherCaseReplacesThatFile) {
  write_bytes(saves() / "game.MEM", {9});
  ASSERT_TRUE(save("GAME.mem", {4, 5}));
  EXPECT_EQ(entries(saves()), (std::set<std::string>{"game.MEM"}));
  EXPECT_EQ(read_whole(FileArea::kSaves, "GAME.mem"), (std::vector<std::uint8_t>{4, 5}));
}

// File modes, child processes and names that differ only in case are POSIX's; a full disk is
// made with a file size limit, which Windows has not.
#ifndef _WIN32
struct ModeCase {
  mode_t mode;
  bool replaced;
};

// A save the player made read-only stays as it is, and the failure is a plain one (no disk
// error); a save that is replaced keeps its permissions.
TEST_F(HostFilesTest, AReadOnlySaveIsNotReplacedAndAReplacedOneKeepsItsMode) {
  for (const ModeCase& c : {ModeCase{0400, false}, ModeCase{0444, false}, ModeCase{0500, false},
                            ModeCase{0600, true}, ModeCase{0640, true}, ModeCase{0666, true}}) {
    SCOPED_TRACE(c.mode);
    const std::filesystem::path path = saves() / "MODE.mem";
    write_bytes(path, {1, 2, 3});
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);

    EXPECT_EQ(save("MODE.mem", {4, 5}), c.replaced);
    std::optional<hosts::FileProblem> problem = files.take_problem();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(read_bytes(path), c.replaced ? (std::vector<std::uint8_t>{4, 5})
                                           : (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(entries(saves()), (std::set<std::string>{"MODE.mem"}));
    if (c.replaced) {
      EXPECT_FALSE(problem);
    } else {
      ASSERT_TRUE(problem);
      EXPECT_EQ(problem->kind, hosts::FileProblemKind::kOther);
      EXPECT_EQ(problem->message,
                "cannot save MODE.mem in " + saves().string() + ": MODE.mem is read-only");
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    std::filesystem::remove(path);
  }
}

// The id of a process that has ended.
pid_t ended_process() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A save killed mid-write leaves its temporary file; the next listing or save removes it once
// its process is gone, and nothing else.
TEST_F(HostFilesTest, TemporariesOfEndedProcessesAreRemovedWhenTheFolderIsListedOrSavedInto) {
  const std::string gone = std::to_string(ended_process());
  const std::string ours = std::to_string(::getpid());
  const std::string stale = ".GAME.mem." + gone + "-0.tmp";
  const std::set<std::string> kept{".GAME.mem." + ours + "-7.tmp",
                                   ".GAME.mem.1-2.tmp",
                                   ".GAME.mem." + gone + ".tmp",
                                   ".GAME.mem.x" + gone + "-0.tmp",
                                   "GAME.mem." + gone + "-0.tmp",
                                   "." + gone + "-0.tmp",
                                   ".notes.tmp",
                                   "GAME.mem"};
  for (bool by_saving : {false, true}) {
    SCOPED_TRACE(by_saving ? "saving" : "listing");
    write_bytes(saves() / stale, {0});
    write_bytes(saves() / (".OTHER.MEM." + gone + "-12.tmp"), {0});
    for (const std::string& name : kept) write_bytes(saves() / name, {0});
    std::string found;
    if (by_saving) {
      ASSERT_TRUE(save("GAME.mem", {1}));
    } else {
      ASSERT_TRUE(files.find_first(FileArea::kSaves, "*.mem", found));
      EXPECT_EQ(found, "GAME.mem");
    }
    EXPECT_EQ(entries(saves()), kept);
  }
}

// ABC.mem, abc.MEM and abc.mem are one save to the game, which opens the first of them.
TEST_F(HostFilesTest, NamesThatDifferOnlyInCaseAreListedOnce) {
  for (const char* name : {"abc.mem", "ABD.mem", "abc.MEM", "ABC.mem", "Abd.Mem"}) {
    write_bytes(saves() / name, {0});
  }
  std::vector<std::string> listed;
  std::string name;
  for (bool more = files.find_first(FileArea::kSaves, "*.mem", name); more;
       more = files.find_next(name)) {
    listed.push_back(name);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"ABC.mem", "ABD.mem"}));
}

TEST_F(HostFilesTest, FailedWriteKeepsTheOldFile) {
  std::vector<std::uint8_t> old_bytes = pattern_bytes(300, 3);
  write_bytes(saves() / "FULL.mem", old_bytes);

  // A file size limit makes the disk look full after 1000 bytes.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit limited = saved;
  limited.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

  machine::FileHandle handle = files.create_file(FileArea::kSaves, "FULL.mem");
  int written = handle == kNoFile ? -2 : files.write_file(handle, pattern_bytes(6654, 4));
  bool closed = handle != kNoFile && files.close_file(handle);

  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  ASSERT_NE(handle, kNoFile);
  EXPECT_EQ(written, 1000);
  EXPECT_FALSE(closed);
  EXPECT_EQ(read_bytes(saves() / "FULL.mem"), old_bytes);
  EXPECT_EQ(entries(saves()), (std::set<std::string>{"FULL.mem"}));
}
#endif

TEST_F(HostFilesTest, FailedRenameLeavesNoTemporaryBehind) {
  std::filesystem::create_directory(saves() / "DIR.mem");
  machine::FileHandle handle = files.create_file(FileArea::kSaves, "DIR.mem");
  ASSERT_NE(handle, kNoFile);
  EXPECT_EQ(files.write_file(handle, pattern_bytes(6654, 0)), 6654);
  EXPECT_FALSE(files.close_file(handle));
  EXPECT_TRUE(std::filesystem::is_directory(saves() / "DIR.mem"));
  EXPECT_EQ(entries(saves()), (std::set<std::string>{"DIR.mem"}));
}

TEST_F(HostFilesTest, SaveLeftOpenAtTheEndIsDropped) {
  write_bytes(saves() / "KEEP.mem", {7, 7, 7});
  {
    HostFiles other({}, saves());
    machine::FileHandle handle = other.create_file(FileArea::kSaves, "KEEP.mem");
    ASSERT_NE(handle, kNoFile);
    other.write_file(handle, pattern_bytes(6654, 0));
  }
  EXPECT_EQ(read_bytes(saves() / "KEEP.mem"), (std::vector<std::uint8_t>{7, 7, 7}));
  EXPECT_EQ(entries(saves()), (std::set<std::string>{"KEEP.mem"}));
}

TEST_F(HostFilesTest, HandlesRefuseTheWrongUse) {
  write_bytes(saves() / "A.mem", {1});
  machine::FileHandle reading = files.open_file(FileArea::kSaves, "A.mem");
  machine::FileHandle writing = files.create_file(FileArea::kSaves, "B.mem");
  ASSERT_NE(reading, kNoFile);
  ASSERT_NE(writing, kNoFile);
  EXPECT_NE(reading, writing);
  std::vector<std::uint8_t> buffer(4);
  EXPECT_EQ(files.read_file(writing, buffer), -1);
  EXPECT_EQ(files.write_file(reading, buffer), -1);
  EXPECT_EQ(files.read_file(reading + writing + 1, buffer), -1);
  EXPECT_FALSE(files.close_file(reading + writing + 1));
  EXPECT_TRUE(files.close_file(reading));
  EXPECT_FALSE(files.close_file(reading));
  EXPECT_TRUE(files.close_file(writing));
  EXPECT_EQ(read_bytes(saves() / "B.mem").size(), 0u);
}

TEST_F(HostFilesTest, NamesThatCouldLeaveTheFolderAreRefused) {
  write_bytes(root / "x.mem", {1});
  write_bytes(root / "art1" / "x.mem", {1});
  const std::vector<std::string> refused = {
      "../x.mem",
      "a/b",
      "a\\b",
      "",
      "..",
      ".",
      "saves/../x.mem",
      "/etc/passwd",
      "x\n.mem",
      std::string("x\0y", 3),
      "\x80.mem",
      std::string(65, 'A'),
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(testing::PrintToString(name));
    EXPECT_FALSE(hosts::is_plain_file_name(name));
    EXPECT_EQ(files.open_file(FileArea::kSaves, name), kNoFile);
    EXPECT_EQ(files.create_file(FileArea::kSaves, name), kNoFile);
  }
  EXPECT_EQ(files.open_file(FileArea::kArtwork, "../art1/x.mem"), kNoFile);
  EXPECT_EQ(entries(saves()), std::set<std::string>{});

  for (const std::string& name :
       {std::string("ABC.mem"), std::string(64, 'Z'), std::string("a.b-c_d")}) {
    EXPECT_TRUE(hosts::is_plain_file_name(name)) << name;
  }
}

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(WildcardTest, MatchesLikeDosWithoutRegardToCase) {
  const WildcardCase cases[] = {
      {"*.mem", "GAME.mem", true},
      {"*.mem", "game.MEM", true},
      {"*.MEM", "x.mem", true},
      {"*.mem", "GAME.me", false},
      {"*.mem", "GAME.memo", false},
      {"*.mem", ".mem", true},
      {"*.mem", "a.b.mem", true},
      {"G?ME.mem", "GAME.mem", true},
      {"G?ME.mem", "GME.mem", false},
      {"*", "anything", true},
      {"*", "", true},
      {"", "", true},
      {"", "a", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbYd", false},
      {"*a*", "bab", true},
      {"**.mem", "A.mem", true},
      {"?", "", false},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(hosts::matches_wildcard(c.pattern, c.name), c.matches)
        << c.pattern << " against " << c.name;
  }
}

TEST_F(HostFilesTest, FindListsMatchingPlainFilesInSortedOrder) {
  for (const char* name : {"Z.mem", "B.mem", "a.MEM", "c.txt", ".hidden.mem", "n\x01.mem"}) {
    write_bytes(saves() / name, {0});
  }
  std::filesystem::create_directory(saves() / "DIR.mem");

  std::vector<std::string> listed;
  std::string name;
  for (bool more = files.find_first(FileArea::kSaves, "*.mem", name); more;
       more = files.find_next(name)) {
    listed.push_back(name);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"B.mem", "Z.mem", "a.MEM"}));
  EXPECT_FALSE(files.find_next(name));

  EXPECT_FALSE(files.find_first(FileArea::kSaves, "*.img", name));
  HostFiles nowhere({}, root / "missing");
  EXPECT_FALSE(nowhere.find_first(FileArea::kSaves, "*", name));
}

TEST_F(HostFilesTest, AFileErrorNamesTheFolderOfAFileThatIsThereAndEveryFolderElse) {
  write_bytes(root / "art2" / "des3.img", {0, 9});
  EXPECT_EQ(files.file_error_message(FileArea::kArtwork, "DES3.img", "the file is damaged"),
            "cannot load DES3.img from " + (root / "art2").string() + ": the file is damaged");
  EXPECT_EQ(files.file_error_message(FileArea::kArtwork, "des4.img", "no such file"),
            "cannot load des4.img: no such file; looked in: " + (root / "art1").string() + ", " +
                (root / "art2").string());
}

TEST_F(HostFilesTest, SearchedFoldersNameEveryFolderOfTheArea) {
  std::string art = files.searched_folders(FileArea::kArtwork);
  EXPECT_EQ(art, (root / "art1").string() + ", " + (root / "art2").string());
  EXPECT_EQ(files.searched_folders(FileArea::kSaves), saves().string());
}

}  // namespace

namespace {

using hosts::FileProblemKind;
using hosts::SaveFolderUse;

struct ErrorCase {
  int error_number;
  bool writing;
  FileProblemKind kind;
};

TEST(FileProblemTest, SystemErrorsAreTheDiskErrorsAPlayerMeets) {
  const ErrorCase cases[] = {
      {EROFS, true, FileProblemKind::kWriteProtected},
      {EACCES, true, FileProblemKind::kWriteProtected},
      {EPERM, true, FileProblemKind::kWriteProtected},
      {EACCES, false, FileProblemKind::kDriveNotReady},
      {ENOENT, true, FileProblemKind::kDriveNotReady},
      {ENOENT, false, FileProblemKind::kDriveNotReady},
      {ENOTDIR, true, FileProblemKind::kDriveNotReady},
      {ENODEV, false, FileProblemKind::kDriveNotReady},
#ifndef _WIN32
      {ENOMEDIUM, false, FileProblemKind::kDriveNotReady},
      {ESTALE, false, FileProblemKind::kDriveNotReady},
      {EDQUOT, true, FileProblemKind::kOther},
#endif
      {ENOSPC, true, FileProblemKind::kOther},
      {EFBIG, true, FileProblemKind::kOther},
      {EIO, false, FileProblemKind::kOther},
      {EIO, true, FileProblemKind::kOther},
  };
  for (const ErrorCase& c : cases) {
    EXPECT_EQ(hosts::classify_file_error(c.error_number, c.writing), c.kind)
        << std::strerror(c.error_number) << (c.writing ? " writing" : " reading");
  }
}

TEST_F(HostFilesTest, TheDefaultFolderListsNothingUntilTheFirstSaveMakesIt) {
  std::filesystem::path folder = root / "data" / "swap-tiles";
  HostFiles fresh({}, folder, SaveFolderUse::kCreateOnFirstSave);
  std::string name;
  EXPECT_FALSE(fresh.find_first(FileArea::kSaves, "*.mem", name));
  EXPECT_EQ(fresh.open_file(FileArea::kSaves, "GAME.mem"), kNoFile);
  EXPECT_FALSE(fresh.take_problem()) << "a folder not made yet is no problem";
  EXPECT_FALSE(std::filesystem::exists(root / "data"));

  machine::FileHandle handle = fresh.create_file(FileArea::kSaves, "GAME.mem");
  ASSERT_NE(handle, kNoFile);
  EXPECT_EQ(fresh.write_file(handle, pattern_bytes(6654, 1)), 6654);
  EXPECT_TRUE(fresh.close_file(handle));
  EXPECT_EQ(read_bytes(folder / "GAME.mem"), pattern_bytes(6654, 1));
#ifndef _WIN32
  // Made for its owner alone, as a per-user data folder should be.
  for (const std::filesystem::path& made : {root / "data", folder}) {
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << made;
  }
#endif
  EXPECT_TRUE(fresh.find_first(FileArea::kSaves, "*.mem", name));
  EXPECT_EQ(name, "GAME.mem");
}

TEST_F(HostFilesTest, ANamedFolderThatIsMissingIsAnEmptyDriveForEveryCall) {
  HostFiles missing({}, root / "gone");
  write_bytes(root / "file", {1});
  HostFiles not_a_folder({}, root / "file");
  for (HostFiles* files : {&missing, &not_a_folder}) {
    std::string name;
    EXPECT_FALSE(files->find_first(FileArea::kSaves, "*.mem", name));
    std::optional<hosts::FileProblem> listing = files->take_problem();
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->kind, FileProblemKind::kDriveNotReady);
    EXPECT_NE(listing->message.find("cannot list the saved games in " + root.path().string()),
              std::string::npos)
        << listing->message;
    EXPECT_EQ(files->open_file(FileArea::kSaves, "A.mem"), kNoFile);
    EXPECT_EQ(files->take_problem()->kind, FileProblemKind::kDriveNotReady);
    EXPECT_EQ(files->create_file(FileArea::kSaves, "A.mem"), kNoFile);
    std::optional<hosts::FileProblem> saving = files->take_problem();
    ASSERT_TRUE(saving);
    EXPECT_EQ(saving->kind, FileProblemKind::kDriveNotReady);
    EXPECT_EQ(saving->message.find("cannot save A.mem in "), 0u) << saving->message;
    EXPECT_FALSE(files->take_problem()) << "a problem is taken once";
  }
  EXPECT_FALSE(std::filesystem::exists(root / "gone"));
}

// Size limits, pipes and device links are POSIX only.
#ifndef _WIN32
TEST_F(HostFilesTest, AFullDiskIsAnotherFailureWithItsReason) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit limited = saved;
  limited.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  machine::FileHandle handle = files.create_file(FileArea::kSaves, "FULL.mem");
  int written = handle == kNoFile ? -2 : files.write_file(handle, pattern_bytes(6654, 4));
  std::optional<hosts::FileProblem> at_write = files.take_problem();
  bool closed = handle != kNoFile && files.close_file(handle);
  std::optional<hosts::FileProblem> at_close = files.take_problem();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(written, 1000);
  EXPECT_FALSE(closed);
  ASSERT_TRUE(at_write);
  EXPECT_EQ(at_write->kind, FileProblemKind::kOther);
  EXPECT_EQ(at_write->message,
            "cannot save FULL.mem in " + saves().string() + ": " + std::strerror(EFBIG));
  EXPECT_FALSE(at_close) << "the failed write is reported once";
}

// Reading any of these could hang, read without end or reach a device; none is opened.
TEST_F(HostFilesTest, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(::mkfifo((saves() / "PIPE.mem").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", saves() / "ZERO.mem");
  std::filesystem::create_directory(saves() / "DIR.mem");
  for (const char* name : {"PIPE.mem", "ZERO.mem", "DIR.mem"}) {
    EXPECT_EQ(files.open_file(FileArea::kSaves, name), kNoFile) << name;
    EXPECT_FALSE(files.take_problem()) << name;
  }
  std::string name;
  EXPECT_FALSE(files.find_first(FileArea::kSaves, "*.mem", name));
}
#endif

}  // namespace
