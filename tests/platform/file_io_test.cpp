/*
 * Tests the platform file helpers against a real temporary directory. ReadWholeFile and FileReader
 * must refuse non-regular and oversized files before reading, with errors that carry the path and
 * a reason from FileErrorReason. WriteFileAtomically replaces a file through a temporary name in
 * the same directory, keeps mode and symlinks, removes old leftovers and syncs only for durable
 * writes. RepeatedFileWriter does the same on each replace, and FindFileIgnoreCase prefers the
 * exact name. SetAtomicWriteFaultForTests and SyncCountForTests are process-wide, so each test
 * turns the fault off again before any assertion that could return early.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using platform::FileReader;
using platform::FindFileIgnoreCase;
using platform::ReadWholeFile;
using platform::ResolveConfigFile;
using platform::WriteFileAtomically;

namespace {

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line runs.
void writeFile(const fs::path &p, const std::string &text) { std::ofstream(p, std::ios::binary) << text; }

std::string readFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  // The extra parentheses stop the first argument from being parsed as a function declaration.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> entries(const fs::path &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Sorted so comparisons against expected lists do not depend on directory order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(ReadWholeFileTest, ReadsRegularFileAndRefusesOthersBeforeReading) {
  testsupport::TempDir dir;
  writeFile(dir / "a.bin", std::string("x\0y", 3));
  auto ok = ReadWholeFile((dir / "a.bin").string(), 100);
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value(), (std::vector<uint8_t>{'x', 0, 'y'}));

  // A 3-byte file against a limit of 2 is refused, and the message names the file.
  auto big = ReadWholeFile((dir / "a.bin").string(), 2);
  ASSERT_FALSE(big.ok());
  EXPECT_NE(big.error().message.find("a.bin"), std::string::npos);

  // A directory, a FIFO with no writer and an endless device are refused at
  // once instead of hanging or filling memory.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Each path must fail with the read prefix followed by a reason; /dev/zero never ends, so the
  // read has to be refused before it starts.
  for (const std::string &p : {dir.str(), (dir / "fifo").string(), std::string("/dev/zero")}) {
    auto r = ReadWholeFile(p, 1 << 20);
    ASSERT_FALSE(r.ok()) << p;
    // rfind from position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(r.error().message.rfind("无法读取文件 \"" + p + "\"：", 0), 0u) << r.error().message;
  }
  auto missing = ReadWholeFile((dir / "none").string(), 10);
  ASSERT_FALSE(missing.ok());
  // The error keeps the raw errno as its code.
  EXPECT_EQ(missing.error().code, ENOENT);
}

// The reasons the programs have words for read in those words; the rest in
// the system's own text.
TEST(FileErrorReasonTest, NamesTheKnownReasonsInTheProgramsWords) {
  const struct {
    int err;
    std::string reason;
  } cases[] = {
      {ENOENT, "不存在"},
      {ENOTDIR, "不存在"},
      {ENXIO, "不存在"},
      {ENODEV, "不存在"},
      {EACCES, "无权限"},
      {EPERM, "无权限"},
      {EROFS, "无权限"},
      {EBUSY, "被其他程序占用"},
      {EISDIR, "不是普通文件"},
      {EFBIG, "文件过大"},
      {ENOSPC, std::strerror(ENOSPC)},
      {EIO, std::strerror(EIO)},
      {-1, std::strerror(-1)},
      {99999, std::strerror(99999)},
  };
  // Codes without wording of their own, including negative and out-of-range ones, fall back to
  // strerror.
  for (const auto &c : cases) EXPECT_EQ(platform::FileErrorReason(c.err), c.reason) << c.err;

  // The errors of reads and writes end in them.
  testsupport::TempDir dir;
  writeFile(dir / "file", "x");
  const std::string missing = (dir / "none").string();
  // A path through a regular file fails with ENOTDIR, which reads the same as a missing file.
  const std::string throughFile = (dir / "file" / "user.ini").string();
  EXPECT_EQ(ReadWholeFile(missing, 10).error().message, "无法读取文件 \"" + missing + "\"：不存在");
  EXPECT_EQ(ReadWholeFile(throughFile, 10).error().message, "无法读取文件 \"" + throughFile + "\"：不存在");
  // A limit of 0 refuses even a 1-byte file as too large.
  EXPECT_EQ(ReadWholeFile((dir / "file").string(), 0).error().message,
            "无法读取文件 \"" + (dir / "file").string() + "\"：文件过大");
  const auto written = WriteFileAtomically(throughFile, std::string_view("x"));
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().message, "无法写入文件 \"" + throughFile + "\"：不存在");
  // Writing to the directory itself is refused as not a regular file.
  const auto onDirectory = WriteFileAtomically(dir.str(), std::string_view("x"));
  ASSERT_FALSE(onDirectory.ok());
  EXPECT_EQ(onDirectory.error().message, "无法写入文件 \"" + dir.str() + "\"：不是普通文件");
}

// The reader in pieces opens only what ReadWholeFile reads, with its errors,
// and reads what is there, to the end of the file.
TEST(FileReaderTest, RefusesAsReadWholeFileAndReadsPiecesToTheEnd) {
  testsupport::TempDir dir;
  writeFile(dir / "a.bin", "abcdef");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const std::string file = (dir / "a.bin").string();
  struct Case {
    std::string path;
    size_t maxBytes;
  } refused[] = {
      {file, 5}, {dir.str(), 100}, {(dir / "fifo").string(), 100}, {"/dev/zero", 100}, {(dir / "none").string(), 100}};
  // Each refused case must fail in Open with the same message and code that ReadWholeFile gives
  // for it.
  for (const Case &c : refused) {
    auto whole = ReadWholeFile(c.path, c.maxBytes);
    auto opened = FileReader::Open(c.path, c.maxBytes);
    ASSERT_FALSE(opened.ok()) << c.path;
    ASSERT_FALSE(whole.ok()) << c.path;
    EXPECT_EQ(opened.error().message, whole.error().message);
    EXPECT_EQ(opened.error().code, whole.error().code);
  }

  auto opened = FileReader::Open(file, 6);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  FileReader reader = std::move(opened).value();
  EXPECT_EQ(reader.size(), 6u);
  std::array<uint8_t, 4> buf{};
  struct Piece {
    uint64_t offset;
    size_t count;
    std::string bytes;
  } pieces[] = {{2, 4, "cdef"}, {4, 2, "ef"}, {0, 4, "abcd"}, {6, 0, ""}, {uint64_t{1} << 40, 0, ""}};
  // ReadAt returns how many bytes it copied: at most the 4 that buf holds, fewer near the end, and
  // 0 at or past the end, even at offset 2^40.
  for (const Piece &p : pieces) {
    auto got = reader.ReadAt(p.offset, buf);
    ASSERT_TRUE(got.ok()) << p.offset;
    ASSERT_EQ(got.value(), p.count) << p.offset;
    // Only the first count bytes are compared, because buf still holds bytes from earlier reads.
    EXPECT_EQ(std::string(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(p.count)), p.bytes);
  }
}

TEST(WriteFileAtomicallyTest, KeepsModeAndLeavesNoTemporaryFile) {
  testsupport::TempDir dir;
  fs::path target = dir / "p.plc";
  writeFile(target, "old");
  // A mode other than the usual one, so the test can tell it was kept rather than made afresh.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(target.string(), std::string_view("new contents")).ok());
  EXPECT_EQ(readFile(target), "new contents");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Only the target remains, so the temporary was renamed into place.
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"p.plc"});
}

// A leftover of a killed write, made by the failure seam.
std::string LeaveTemporary(const fs::path &target) {
  // Names taken before the failing write; the one new name afterwards is the leftover temporary.
  const std::vector<std::string> before = entries(target.parent_path());
  platform::SetAtomicWriteFaultForTests(true);
  EXPECT_FALSE(WriteFileAtomically(target.string(), std::string_view("half")).ok());
  platform::SetAtomicWriteFaultForTests(false);
  for (const std::string &name : entries(target.parent_path()))
    if (std::find(before.begin(), before.end(), name) == before.end()) return name;
  // Fails the calling test but still returns, so callers get an empty name.
  ADD_FAILURE() << "no temporary file left";
  return {};
}

void MakeOld(const fs::path &p) {
  // Two minutes back, so later writes treat the file as an old leftover rather than as another
  // writer's work in progress.
  const timespec twoMinutesAgo{::time(nullptr) - 120, 0};
  const timespec times[2] = {twoMinutesAgo, twoMinutesAgo};
  // Sets both access and modification time; flag 0 follows symlinks.
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0) << p;
}

TEST(WriteFileAtomicallyTest, LaterWritesRemoveOldLeftoversOfTheSameFileOnly) {
  testsupport::TempDir dir;
  const fs::path user = dir / "User.ini";
  // Its temporaries begin with the same characters as those of User.ini, so clearing must match
  // the exact temporary name of a target, not a prefix.
  const fs::path other = dir / "User.ini.tmp-b";  // whose temporaries share the prefix
  writeFile(user, "old");
  const std::string killed = LeaveTemporary(user);
  const std::string otherKilled = LeaveTemporary(other);
  const std::string young = ".User.ini.tmp-young1";  // another writer still at work
  // Shares the prefix but has seven characters after it, where a temporary has six, so it is not
  // taken for one.
  const std::string longer = ".User.ini.tmp-abcdefg";
  writeFile(dir / young, "in progress");
  writeFile(dir / longer, "not ours");
  // young keeps its current time, so only its age sets it apart from killed.
  for (const std::string &name : {killed, otherKilled, longer}) MakeOld(dir / name);

  ASSERT_TRUE(WriteFileAtomically(user.string(), std::string_view("new")).ok());
  EXPECT_EQ(readFile(user), "new");
  // Only killed is removed: young is too recent, longer has the wrong length and otherKilled
  // belongs to another target.
  std::vector<std::string> expected = {"User.ini", young, longer, otherKilled};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(dir.path()), expected);
  EXPECT_EQ(readFile(dir / young), "in progress");
}

TEST(WriteFileAtomicallyTest, UnsyncedWritesReplaceWholeWithoutSyncing) {
  testsupport::TempDir dir;
  const fs::path log = dir / "plc_udp.txt";
  writeFile(log, "an older and longer frame\r\n");
  // The sync counter is global, so the test compares against its value before the write.
  const uint64_t before = platform::SyncCountForTests();
  ASSERT_TRUE(
      WriteFileAtomically(log.string(), std::string_view(":010300000040BC\r\n"), platform::Durability::Unsynced).ok());
  EXPECT_EQ(platform::SyncCountForTests(), before);
  EXPECT_EQ(readFile(log), ":010300000040BC\r\n");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"plc_udp.txt"});

  // Files that hold data sync the file and its directory.
  ASSERT_TRUE(WriteFileAtomically((dir / "User.ini").string(), std::string_view("[Parms]\r\n")).ok());
  // A default write counts two syncs, one for the file and one for its directory.
  EXPECT_EQ(platform::SyncCountForTests(), before + 2);
}

// A file replaced again and again: its mode and place (through a link) are
// kept, old leftovers go once when the writer is made, and every replace
// leaves exactly the new text and no temporary file.
TEST(RepeatedFileWriterTest, ReplacesWholeKeepingModeAndLinkAndSweepsOnce) {
  testsupport::TempDir dir;
  const fs::path real = dir / "real_log.txt";
  const fs::path log = dir / "plc_udp.txt";
  writeFile(real, "an older and longer frame\r\n");
  // An unusual mode on the real file, which every replace must keep.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write);
  fs::create_symlink("real_log.txt", log);
  const std::string killed = LeaveTemporary(real);
  MakeOld(dir / killed);

  platform::RepeatedFileWriter writer(log.string());
  // Old leftovers are already gone once the writer is built, before any replace.
  EXPECT_FALSE(fs::exists(dir / killed));
  const uint64_t syncs = platform::SyncCountForTests();
  for (const char *frame : {":010300000040BC\r\n", ":011000B0000100013D\r\n", ":01\r\n"}) {
    ASSERT_TRUE(writer.replace(frame).ok());
    EXPECT_EQ(readFile(log), frame);
    // After each replace the link is still a link and no temporary remains.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"plc_udp.txt", "real_log.txt"}));
  }
  EXPECT_TRUE(fs::is_symlink(log));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write);
  // None of the replaces counted a sync.
  EXPECT_EQ(platform::SyncCountForTests(), syncs);

  // A directory that refuses the file gives an error, not a crash.
  platform::RepeatedFileWriter nowhere((dir / "missing" / "plc_udp.txt").string());
  // A missing directory shows up as an error from replace.
  EXPECT_FALSE(nowhere.replace("x").ok());
}

TEST(WriteFileAtomicallyTest, NewFileGetsUmaskedMode) {
  testsupport::TempDir dir;
  // The new file must come out 0640 under umask 027; the old mask is put back at once so later
  // tests are not affected.
  mode_t old = ::umask(027);
  auto r = WriteFileAtomically((dir / "n.ini").string(), std::string_view("x"));
  ::umask(old);
  ASSERT_TRUE(r.ok());
  struct stat st;
  ASSERT_EQ(::stat((dir / "n.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WriteFileAtomicallyTest, FailureLeavesOldFileIntact) {
  testsupport::TempDir dir;
  fs::path target = dir / "user.ini";
  writeFile(target, "old");
  platform::SetAtomicWriteFaultForTests(true);
  auto r = WriteFileAtomically(target.string(), std::string_view("new"));
  platform::SetAtomicWriteFaultForTests(false);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message.rfind("无法写入文件 \"" + target.string() + "\"：", 0), 0u);
  EXPECT_EQ(readFile(target), "old");
  // The temporary file stays, as after a writer killed before the rename.
  const std::vector<std::string> names = entries(dir.path());
  // The untouched target plus one temporary.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].rfind(".user.ini.tmp-", 0), 0u) << names[0];
  // A temporary is named after the target, with a dot in front and six characters after the tmp-
  // prefix.
  EXPECT_EQ(names[0].size(), std::string(".user.ini.tmp-XXXXXX").size());
  // The temporary holds the full new text, so the fault comes after writing and before the rename.
  EXPECT_EQ(readFile(dir / names[0]), "new");

  // A regular file where the directory should be: the error names the path.
  writeFile(dir / "notadir", "");
  std::string bad = (dir / "notadir" / "x.ini").string();
  auto r2 = WriteFileAtomically(bad, std::string_view("x"));
  ASSERT_FALSE(r2.ok());
  // Only the path is checked in the message, not the reason.
  EXPECT_NE(r2.error().message.find(bad), std::string::npos);
}

TEST(WriteFileAtomicallyTest, WritesThroughSymbolicLink) {
  testsupport::TempDir dir;
  fs::create_directory(dir / "real");
  writeFile(dir / "real" / "t.ini", "old");
  // A relative link target, resolved from the directory that holds the link.
  fs::create_symlink("real/t.ini", dir / "link.ini");
  ASSERT_TRUE(WriteFileAtomically((dir / "link.ini").string(), std::string_view("new")).ok());
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
  // The link stays a link, and the file it points to gets the new text.
  EXPECT_EQ(readFile(dir / "real" / "t.ini"), "new");
}

TEST(FindFileIgnoreCaseTest, ExactNameThenCaseInsensitiveRegularFiles) {
  testsupport::TempDir dir;
  // With no match, ResolveConfigFile falls back to the directory joined with the name as given.
  EXPECT_FALSE(FindFileIgnoreCase(dir.str(), "user.ini"));
  EXPECT_EQ(ResolveConfigFile(dir.str(), "user.ini"), (dir / "user.ini").string());

  writeFile(dir / "User.ini", "");
  EXPECT_EQ(FindFileIgnoreCase(dir.str(), "user.ini"), (dir / "User.ini").string());

  // Several candidates: the smallest name in byte order, every time.
  writeFile(dir / "USER.INI", "");
  // A trailing slash and repeated calls give the same answer; USER.INI sorts before User.ini
  // because 'S' (0x53) is below 's' (0x73).
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FindFileIgnoreCase(dir.str() + "/", "user.ini"), (dir / "USER.INI").string());

  // The exact name wins; a directory of that name does not count.
  writeFile(dir / "user.ini", "");
  EXPECT_EQ(FindFileIgnoreCase(dir.str(), "user.ini"), (dir / "user.ini").string());

  testsupport::TempDir other;
  fs::create_directory(other / "user.ini");
  // A directory matching without regard to case is skipped.
  EXPECT_FALSE(FindFileIgnoreCase(other.str(), "USER.INI"));
  writeFile(other / "target", "");
  fs::create_symlink("target", other / "User.Ini");
  // A symlink to a regular file counts, and the result is the link's own path.
  EXPECT_EQ(FindFileIgnoreCase(other.str(), "USER.INI"), (other / "User.Ini").string());
}

TEST(FindFileIgnoreCaseTest, TwoByteCharactersMustMatchExactly) {
  testsupport::TempDir dir;
  writeFile(dir / "\xB7\x41.ini", "");
  // After lead byte 0xB7, 0x41 and 0x61 are trail bytes and are not folded, so the names differ;
  // the ASCII extension still folds.
  EXPECT_FALSE(FindFileIgnoreCase(dir.str(), "\xB7\x61.ini"));
  EXPECT_TRUE(FindFileIgnoreCase(dir.str(), "\xB7\x41.INI"));
}
