#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/file_permissions.h"
#include "support/temp_dir.h"

namespace marlo::platform {
namespace {

using namespace std::string_literals;
using marlo::test::TempDir;

int ErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const DoorError& e) {
    return e.Number();
  }
  return 0;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FilesTest, NamesMatchIgnoringCaseWhenNotFoundAsWritten) {
  TempDir dir;
  dir.Write("door.sys", "");
  dir.Write("Marlo.Usr", "");
  dir.Write("Node1/DOOR.SYS", "");
  dir.Write("both/a.txt", "");
  dir.Write("both/A.TXT", "");
  dir.Write("pick/b.TxT", "");
  dir.Write("pick/B.tXt", "");
  struct Case {
    std::string Asked;
    std::string Opened;
  } cases[] = {
      {"door.sys", "door.sys"},
      {"DOOR.SYS", "door.sys"},
      {"marlo.usr", "Marlo.Usr"},
      {"node1/door.sys", "Node1/DOOR.SYS"},
      {"NODE1/Door.Sys", "Node1/DOOR.SYS"},
      {"node1//door.sys", "Node1/DOOR.SYS"},
      {"./NODE1/../DOOR.SYS", "./Node1/../door.sys"},
      {"both/a.txt", "both/a.txt"},  // as written wins over another case
      {"both/A.TXT", "both/A.TXT"},
      {"both/A.txt", "both/A.TXT"},  // several matches: the first in byte order
      {"pick/B.TXT", "pick/B.tXt"},
      {"MARLO.MSG", "MARLO.MSG"},  // nothing like it: as written, to be created so
      {"NOWHERE/X.TXT", "NOWHERE/X.TXT"},
      {"NODE1/NEW.TXT", "Node1/NEW.TXT"},
  };
  const std::string absolute = std::filesystem::absolute(dir.Path()).string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Asked);
    EXPECT_EQ(ResolveFileName(dir / c.Asked), dir / c.Opened);
    EXPECT_EQ(ResolveFileName(absolute + "/" + c.Asked), absolute + "/" + c.Opened);
  }
  EXPECT_EQ(ResolveFileName(""), "");
}

TEST(FilesTest, OpenFailuresCarryTheirErrorNumbers) {
  TempDir dir;
  dir.Write("HERE.DAT", "x");
  std::filesystem::create_directory(dir / "SUB");
  struct Case {
    std::string Name;
    FileAccess Access;
    int Error;
  } cases[] = {
      {"MISSING.DAT", FileAccess::Read, kFileNotFound},
      {"MISSING.DAT", FileAccess::ReadWrite, kFileNotFound},
      {"NODIR/MISSING.DAT", FileAccess::Read, kPathNotFound},
      {"NODIR/NEW.DAT", FileAccess::ReadWriteCreate, kPathNotFound},
      {"HERE.DAT/X", FileAccess::Read, kPathNotFound},  // a file used as a directory
      {"SUB", FileAccess::Read, kBadFileMode},
      {"SUB", FileAccess::AppendCreate, kBadFileMode},
      {std::string(300, 'N'), FileAccess::ReadWriteCreate, kBadFileName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.substr(0, 20));
    EXPECT_EQ(ErrorOf([&] { File f(dir / c.Name, c.Access); }), c.Error);
  }
  EXPECT_EQ(ErrorOf([&] { File f(dir / "here.dat", FileAccess::Read); }), 0);
  EXPECT_EQ(ErrorOf([&] { File f(dir / "NEW.DAT", FileAccess::ReadWriteCreate); }), 0);
  EXPECT_EQ(dir.Read("NEW.DAT"), "");
}

TEST(FilesTest, RecordsAreNumberedFromOne) {
  TempDir dir;
  File file(dir / "MARLO.USR", FileAccess::ReadWriteCreate);
  EXPECT_EQ(RecordCount(file, 5), 0);
  const Byte third[5] = {'t', 'h', 'r', 'e', 'e'};
  WriteRecord(file, 3, third);
  EXPECT_EQ(file.Size(), 15);
  EXPECT_EQ(RecordCount(file, 5), 3);
  const Byte first[5] = {'o', 'n', 'e', '.', '.'};
  WriteRecord(file, 1, first);

  Byte got[5] = {};
  ReadRecord(file, 3, got);
  EXPECT_EQ(std::string(got, got + 5), "three");
  ReadRecord(file, 1, got);
  EXPECT_EQ(std::string(got, got + 5), "one..");
  ReadRecord(file, 2, got);  // the gap reads as zero bytes
  EXPECT_EQ(std::string(got, got + 5), std::string(5, '\0'));

  EXPECT_EQ(ErrorOf([&] { ReadRecord(file, 4, got); }), kInputPastEnd);
  EXPECT_EQ(ErrorOf([&] { ReadRecord(file, 0, got); }), kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { WriteRecord(file, -1, first); }), kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { RecordOffset(INT64_MAX, 133); }), kBadRecordNumber);
  // A file whose length is not whole records: the partial record counts for nothing and reads
  // past the end.
  const Byte half[2] = {'h', 'a'};
  file.WriteAt(15, half);
  EXPECT_EQ(RecordCount(file, 5), 3);
  EXPECT_EQ(ErrorOf([&] { ReadRecord(file, 4, got); }), kInputPastEnd);
}

std::vector<std::string> LinesOf(const TempDir& dir, const std::string& bytes) {
  dir.Write("TEXT.TXT", bytes);
  return ReadTextLines(dir / "TEXT.TXT");
}

TEST(FilesTest, TextLinesEndInCrLfOrLf) {
  TempDir dir;
  using Lines = std::vector<std::string>;
  struct Case {
    std::string Bytes;
    Lines Expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\r\nc\n", {"a", "b", "c"}},
      {"a\n\n", {"a", ""}},
      {"\r\n\r\n", {"", ""}},
      {"a\rb\r\n", {"a\rb"}},  // a CR alone does not end a line
      {"a\r", {"a"}},          // a last CR LF that lost its LF
      {"a\r\r\n", {"a\r"}},
      {"x\0y\x1A\n"s, {"x\0y\x1A"s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Bytes));
    EXPECT_EQ(LinesOf(dir, c.Bytes), c.Expected);
  }
}

TEST(FilesTest, TextLinesSurviveEveryReadBoundary) {
  TempDir dir;
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    std::string line(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
    expected.push_back(line);
    bytes += line + (i % 3 == 0 ? "\n" : "\r\n");
  }
  EXPECT_EQ(LinesOf(dir, bytes), expected);
}

TEST(FilesTest, OverlongLinesAreCut) {
  TempDir dir;
  const std::string longest(kMaxLineLength, 'x');
  EXPECT_EQ(LinesOf(dir, longest + "\r\nz"), (std::vector<std::string>{longest, "z"}));
  EXPECT_EQ(LinesOf(dir, longest + "yyyy\r\nz"), (std::vector<std::string>{longest, "z"}));
  EXPECT_EQ(LinesOf(dir, longest + std::string(3 * kMaxLineLength, 'y')),
            (std::vector<std::string>{longest}));
}

TEST(FilesTest, ReaderStaysOpenAndKnowsItsEnd) {
  TempDir dir;
  dir.Write("MARLO.CFG", "one\r\ntwo\r\n");
  TextReader reader(dir / "marlo.cfg");
  std::string line;
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "two");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
}

TEST(FilesTest, WholeFileIsReadAsItIsWithinItsLimit) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 31 % 256);
  dir.Write("ART.ANS", bytes);
  EXPECT_EQ(ReadWholeFile(dir / "art.ans"), bytes);

  File big(dir / "BIG.ANS", FileAccess::ReadWriteCreate);
  ASSERT_EQ(ftruncate(big.Fd(), static_cast<off_t>(kMaxWholeFile) + 1), 0);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "BIG.ANS"); }), kOutOfMemory);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "NONE.ANS"); }), kFileNotFound);
}

TEST(FilesTest, ReplaceSwapsTheWholeFileAndKeepsItsPermissions) {
  TempDir dir;
  dir.Write("door.sys", "old\r\n");
  chmod((dir / "door.sys").c_str(), 0640);
  ReplaceFile(dir / "DOOR.SYS", "new\r\n");
  EXPECT_EQ(dir.Read("door.sys"), "new\r\n");
  struct stat st {};
  ASSERT_EQ(stat((dir / "door.sys").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ListDirectory(dir.Path()), std::vector<std::string>{"door.sys"});

  ReplaceFile(dir / "BULLET.TXT", "fresh");  // a new file is created under the name as written
  EXPECT_EQ(dir.Read("BULLET.TXT"), "fresh");
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(stat((dir / "BULLET.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

// Something other than a regular file in a file's place (a FIFO nobody writes into, a device, a
// socket, a folder) is refused at once, for every way of opening it, with the file named and
// what it is: the door never waits in open() or reads from a pipe it was not meant to.
TEST(FilesTest, OnlyARegularFileIsOpened) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "FIFO").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "FOLDER");
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir / "SOCKET";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct Case {
    std::string Path;
    const char* Kind;
  } cases[] = {{dir / "FIFO", "a FIFO (named pipe)"},
               {"/dev/null", "a device"},
               {socketPath, "a socket"},
               {dir / "FOLDER", "a folder"}};
  for (const Case& c : cases) {
    for (FileAccess access : {FileAccess::Read, FileAccess::ReadWrite, FileAccess::ReadWriteCreate,
                              FileAccess::AppendCreate}) {
      SCOPED_TRACE(c.Path + " " + std::to_string(static_cast<int>(access)));
      try {
        File f(c.Path, access);
        ADD_FAILURE() << "opened";
      } catch (const DoorError& e) {
        // A socket cannot be opened at all (ENXIO); it is named as what it is all the same.
        EXPECT_EQ(e.Number(), kBadFileMode);
        EXPECT_EQ(e.Detail(), c.Path + ": is " + c.Kind + ", not a regular file");
      }
    }
  }
  EXPECT_EQ(ErrorOf([&] { ReplaceFile(dir / "FIFO", "text"); }), kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { ReadTextLines(dir / "FIFO"); }), kBadFileMode);
  close(listener);
  // A regular file opened without waiting is used as ever, blocking again.
  dir.Write("PLAIN", "x");
  File plain(dir / "PLAIN", FileAccess::ReadWrite);
  EXPECT_EQ(fcntl(plain.Fd(), F_GETFL) & O_NONBLOCK, 0);
}

// A file read whole beyond the size the door reads of one is refused before it is read; so is a
// record file beyond its count.
TEST(FilesTest, FilesBeyondTheirLimitsAreRefusedUnread) {
  TempDir dir;
  dir.Write("BIG.CFG", "");
  std::filesystem::resize_file(dir / "BIG.CFG", kMaxWholeFile + 1);
  EXPECT_EQ(ErrorOf([&] { ReadTextLines(dir / "BIG.CFG"); }), kOutOfMemory);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "BIG.CFG"); }), kOutOfMemory);
  std::filesystem::resize_file(dir / "BIG.CFG", kMaxWholeFile);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "BIG.CFG"); }), 0);

  dir.Write("RECORDS", std::string(30, 'r'));
  const File records(dir / "RECORDS", FileAccess::Read);
  EXPECT_EQ(RecordCountWithin(records, 10, 3, "records"), 3);
  try {
    RecordCountWithin(records, 10, 2, "players");
    ADD_FAILURE() << "accepted";
  } catch (const DoorError& e) {
    EXPECT_EQ(e.Number(), kOutOfMemory);
    EXPECT_EQ(e.Detail(), dir / "RECORDS: holds 3 players, more than the 2 the door reads");
  }
}

TEST(FilesTest, FailedReplaceLeavesNothingBehind) {
  TempDir dir;
  dir.Write("KEEP/inside", "kept");
  EXPECT_EQ(ErrorOf([&] { ReplaceFile(dir / "KEEP", "text"); }), kBadFileMode);
  EXPECT_EQ(ListDirectory(dir.Path()), std::vector<std::string>{"KEEP"});
  EXPECT_EQ(dir.Read("KEEP/inside"), "kept");
  EXPECT_EQ(ErrorOf([&] { ReplaceFile(dir / "NODIR/FILE", "text"); }), kPathNotFound);
}

// A node killed between the write of its temporary file and the rename leaves the file behind;
// the next replacement of that name removes it, but never one of a process still at work, nor
// anything else.
TEST(FilesTest, ReplaceRemovesTemporariesOfProcessesThatAreGone) {
  TempDir dir;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = ".BULL.TXT." + std::to_string(gone) + ".0.tmp";
  const std::string alive = ".BULL.TXT." + std::to_string(getppid()) + ".3.tmp";
  const std::string other = ".OTHER.TXT." + std::to_string(gone) + ".0.tmp";
  for (const std::string& name : {dead, alive, other, std::string(".BULL.TXT.x.0.tmp")})
    dir.Write(name, "part");
  ReplaceFile(dir / "BULL.TXT", "whole");
  std::vector<std::string> expected{".BULL.TXT.x.0.tmp", alive, other, "BULL.TXT"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListDirectory(dir.Path()), expected);
}

TEST(FilesTest, ReplaceWritesThroughSymbolicLinksAndKeepsThem) {
  namespace fs = std::filesystem;
  TempDir dir;
  struct Case {
    const char* Name;
    std::string Link;                                        // the name the door is given
    std::string Target;                                      // the file it leads to
    std::vector<std::pair<std::string, std::string>> Links;  // link, what it holds
  } cases[] = {
      {"relative", "node1/DOOR.SYS", "bbs/door.sys", {{"node1/DOOR.SYS", "../bbs/door.sys"}}},
      {"absolute",
       "node2/DOOR.SYS",
       "bbs/door2.sys",
       {{"node2/DOOR.SYS", fs::absolute(dir / "bbs/door2.sys").string()}}},
      {"two links",
       "text/MARLO.TXT",
       "bbs/bullet.txt",
       {{"text/MARLO.TXT", "../bbs/middle.txt"}, {"bbs/middle.txt", "bullet.txt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    dir.Write(c.Target, "old contents, longer than the new\r\n");
    chmod((dir / c.Target).c_str(), 0640);
    for (const auto& [link, to] : c.Links) {
      fs::create_directories(fs::path(dir / link).parent_path());
      fs::create_symlink(to, dir / link);
    }
    ReplaceFile(dir / c.Link, "new\r\n");
    for (const auto& [link, to] : c.Links) {
      EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
      EXPECT_EQ(fs::read_symlink(dir / link).string(), to);
    }
    EXPECT_EQ(dir.Read(c.Target), "new\r\n");
    struct stat st {};
    ASSERT_EQ(stat((dir / c.Target).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  // No temporary file is left anywhere.
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

  // A link to a file not there yet: the file is made where the link leads.
  fs::create_symlink("bbs/new.ans", dir / "NEW.ANS");
  ReplaceFile(dir / "new.ans", "fresh");
  EXPECT_TRUE(fs::is_symlink(dir / "NEW.ANS"));
  EXPECT_EQ(dir.Read("bbs/new.ans"), "fresh");

  fs::create_symlink("LOOP", dir / "LOOP");
  EXPECT_NE(ErrorOf([&] { ReplaceFile(dir / "LOOP", "text"); }), 0);
}

// In a folder the door may not write in, no temporary file can be made: the file is rewritten in
// place, keeping its name, its inode and its permission bits. Run in a child that meets
// permission bits even as root.
TEST(FilesTest, ReplaceRewritesInPlaceWhereNoFileCanBeMadeBesideIt) {
  TempDir dir;
  dir.Write("node/DOOR.SYS", "old contents, longer than the new\r\n");
  chmod((dir / "node/DOOR.SYS").c_str(), 0604);
  struct stat before {};
  ASSERT_EQ(stat((dir / "node/DOOR.SYS").c_str(), &before), 0);
  chmod((dir / "node").c_str(), 0555);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!marlo::test::ObeyFilePermissions()) _exit(3);
    // The folder really is closed to this process.
    if (open((dir / "node/probe").c_str(), O_WRONLY | O_CREAT, 0666) >= 0) _exit(4);
    // Where half a file must never be seen, the folder's refusal is the answer.
    if (ErrorOf([&] { ReplaceFile(dir / "node/door.sys", "half\r\n", InPlaceRewrite::Refused); }) !=
        kPermissionDenied) {
      _exit(7);
    }
    if (ErrorOf([&] { ReplaceFile(dir / "node/door.sys", "new\r\n"); }) != 0) _exit(5);
    if (ErrorOf([&] { ReplaceFile(dir / "node/MISSING.TXT", "x"); }) != kPermissionDenied) _exit(6);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod((dir / "node").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("node/DOOR.SYS"), "new\r\n");
  struct stat after {};
  ASSERT_EQ(stat((dir / "node/DOOR.SYS").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, rewritten";
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(ListDirectory(dir / "node"), std::vector<std::string>{"DOOR.SYS"});
}

TEST(FilesTest, AppendCreatesAndAddsAtTheEnd) {
  TempDir dir;
  AppendLine(dir / "HINGES.ERR", "first");
  AppendToFile(dir / "hinges.err", "second\r\n");
  EXPECT_EQ(dir.Read("HINGES.ERR"), "first\r\nsecond\r\n");
  EXPECT_EQ(ListDirectory(dir.Path()), std::vector<std::string>{"HINGES.ERR"});
}

TEST(FilesTest, LinesAppendedByTwoProcessesAtOnceNeverInterleave) {
  TempDir dir;
  const std::string log = dir / "LOG.TXT";
  constexpr int kLines = 2000;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  const std::string mine = child == 0 ? std::string(100, 'c') : std::string(100, 'p');
  if (child == 0) {
    try {
      for (int i = 0; i < kLines; ++i) AppendLine(log, mine);
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  for (int i = 0; i < kLines; ++i) AppendLine(log, mine);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  int parents = 0, childs = 0;
  for (const std::string& line : ReadTextLines(log)) {
    if (line == std::string(100, 'p')) {
      ++parents;
    } else if (line == std::string(100, 'c')) {
      ++childs;
    } else {
      ADD_FAILURE() << "torn line: " << line;
    }
  }
  EXPECT_EQ(parents, kLines);
  EXPECT_EQ(childs, kLines);
}

TEST(FilesTest, ExistenceSizeAndRemovalIgnoreCase) {
  TempDir dir;
  dir.Write("Marlo.Usr", std::string(266, 'r'));
  std::filesystem::create_directory(dir / "DIR");
  EXPECT_TRUE(FileExists(dir / "MARLO.USR"));
  EXPECT_FALSE(FileExists(dir / "MARLO.MSG"));
  EXPECT_FALSE(FileExists(dir / "dir"));
  EXPECT_EQ(FileSize(dir / "marlo.usr"), 266);
  EXPECT_EQ(ErrorOf([&] { FileSize(dir / "MARLO.MSG"); }), kFileNotFound);

  RemoveFile(dir / "MARLO.USR");
  EXPECT_FALSE(FileExists(dir / "Marlo.Usr"));
  EXPECT_EQ(ErrorOf([&] { RemoveFile(dir / "MARLO.USR"); }), kFileNotFound);
  EXPECT_FALSE(RemoveFileIfExists(dir / "MARLO.USR"));
  dir.Write("lrkhof.asc", "x");
  EXPECT_TRUE(RemoveFileIfExists(dir / "LRKHOF.ASC"));
  EXPECT_EQ(ListDirectory(dir.Path()), std::vector<std::string>{"DIR"});
}

TEST(FilesTest, AnOpenFileKnowsWhetherItsNameStillLeadsToIt) {
  TempDir dir;
  dir.Write("MARLO.USR", "old");
  const File file(dir / "marlo.usr", FileAccess::ReadWrite);
  EXPECT_TRUE(file.StillNamed());
  std::filesystem::remove(dir / "MARLO.USR");
  EXPECT_FALSE(file.StillNamed()) << "deleted";
  dir.Write("MARLO.USR", "new");
  EXPECT_FALSE(file.StillNamed()) << "another file under the name";
  ReplaceFile(dir / "MARLO.USR", "newer");
  EXPECT_TRUE(File(dir / "MARLO.USR", FileAccess::Read).StillNamed());
}

}  // namespace
}  // namespace marlo::platform
