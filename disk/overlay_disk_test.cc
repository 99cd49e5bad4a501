// The overlay disk keeps every change apart from the disk below it and
// shows them as that disk would have after the same changes; the cases it
// shares with the other disks are in memory_disk_test.cc.
#include "disk/overlay_disk.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "disk/memory_disk.h"
#include "disk/real_disk.h"
#include "records/board_disk.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "testing/board_fixture.h"

namespace xbd {
namespace {

namespace fs = std::filesystem;

// An offset of -1 writes at the handle's own position. A test that does not care how many bytes
// were taken leaves `done` out, and the count goes to a local.
int Write(Disk& disk, FileHandle handle, std::int64_t offset, const std::string& bytes,
          std::size_t* done = nullptr) {
  std::size_t ignored = 0;
  return disk.WriteAt(handle, offset, bytes.data(), bytes.size(), done ? done : &ignored);
}

// A failed open is recorded but does not stop the test; it goes on with whatever the handle then
// holds, -1 if the disk did not set it.
FileHandle OpenOrFail(Disk& disk, const std::string& path, OpenMode mode) {
  FileHandle handle = -1;
  EXPECT_EQ(disk.Open(path, mode, &handle, nullptr), 0) << path;
  return handle;
}

// Creates over what the name held, so the file ends up with exactly `bytes`, whatever its length
// was before.
void Put(Disk& disk, const std::string& path, const std::string& bytes) {
  FileHandle handle = OpenOrFail(disk, path, OpenMode::CreateWriteOnly);
  EXPECT_EQ(Write(disk, handle, -1, bytes), 0);
  EXPECT_EQ(disk.Close(handle), 0);
}

// The string is cut to the bytes that were read, so a short read shows as a shorter string and not
// as zeros at its end.
std::string Read(Disk& disk, FileHandle handle, std::int64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t done = 0;
  EXPECT_EQ(disk.ReadAt(handle, offset, bytes.data(), size, &done), 0);
  return bytes.substr(0, done);
}

std::string Get(Disk& disk, const std::string& path) {
  FileHandle handle = -1;
  if (disk.Open(path, OpenMode::ReadOnly, &handle, nullptr) != 0) return "<none>";
  std::int64_t size = 0;
  EXPECT_EQ(disk.Size(handle, &size), 0);
  std::string bytes = Read(disk, handle, 0, static_cast<std::size_t>(size) + 10);
  EXPECT_EQ(disk.Close(handle), 0);
  return bytes;
}

// Sorted, so that a test can compare names whatever order the disk lists them in.
std::vector<std::string> Listed(Disk& disk, const std::string& directory) {
  std::vector<std::string> names;
  EXPECT_EQ(disk.List(directory, &names), 0) << directory;
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes that differ from place to place, so that a chunk out of place shows.
std::string Pattern(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  // The product alone repeats every 256 bytes, so two chunks would look alike; the i / 977 term
  // breaks that. With seed 1, byte 0 is 17 and byte 65536 is 84, since 65536 / 977 adds 67.
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed) * 17 + i / 977) & 0xff);
  return bytes;
}

// A board directory /b held in memory below the overlay; spill files go to
// a temporary directory of the host.
class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() {
    base_.AddFile("/b/USER.XBD", "old users");
    base_.AddFile("/b/CONVERT.LOG", "line 1\n");
    base_.AddFile("/b/LOCKED.XBD", "locked", false);
    base_.AddDirectory("/b/EMPTY");
    base_.AddDirectory("/b/MSG");
    base_.AddFile("/b/MSG/GENERAL.HDR", Pattern(200000, 1));
    base_.SetCurrentDirectory("/b");
  }
  OverlayDisk& Overlay(OverlayDisk::Options options = {}) {
    options.spillPlaces = {spillParent_.path()};
    overlay_ = std::make_unique<OverlayDisk>(base_, spillDisk_, options);
    return *overlay_;
  }
  std::vector<std::string> LeftInSpillParent() { return testing::ListDirectory(spillParent_.path()); }
  // The spill files this process holds open (deleted, under the parent).
  int OpenSpillFiles() {
    int count = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      const std::string target = fs::read_symlink(fd.path(), error).string();
      if (!error && target.rfind(spillParent_.path() + "/", 0) == 0) ++count;
    }
    return count;
  }

  // `overlay_` is declared last and so destroyed first: its destructor still closes files on both
  // disks.
  MemoryDisk base_;
  RealDisk spillDisk_{true};
  testing::TempDir spillParent_;
  std::unique_ptr<OverlayDisk> overlay_;
};

TEST_F(OverlayTest, LeavesTheBaseAsItWasAfterEveryKindOfChange) {
  // Taken before the overlay exists, to be compared once everything has been done and read back.
  const auto before = base_.Snapshot();
  OverlayDisk& overlay = Overlay();
  FileHandle reading = OpenOrFail(overlay, "/b/MSG/GENERAL.HDR", OpenMode::ReadOnly);
  FileHandle writing = OpenOrFail(overlay, "/b/MSG/GENERAL.HDR", OpenMode::ReadWrite);
  EXPECT_EQ(Write(overlay, writing, 70000, "written"), 0);
  FileHandle appending = OpenOrFail(overlay, "CONVERT.LOG", OpenMode::AppendOnly);  // relative
  EXPECT_EQ(Write(overlay, appending, -1, "line 2\n"), 0);
  // The base marks this file read-only, yet creating over it is expected to work in the overlay.
  Put(overlay, "/b/LOCKED.XBD", "emptied and written");
  // The name changes hands: the old file moves away, a new one takes its name, and the old one is
  // then deleted under its new name. Afterwards USER.XBD must hold the new bytes and USER.225 must
  // be gone.
  EXPECT_EQ(overlay.Rename("/b/USER.XBD", "/b/USER.225"), 0);
  Put(overlay, "/b/USER.XBD", "new users");
  EXPECT_EQ(overlay.Delete("/b/USER.225"), 0);
  EXPECT_EQ(overlay.MakeDirectory("/b/NEW"), 0);
  Put(overlay, "/b/NEW/FILE", "in a new directory");
  EXPECT_EQ(overlay.RemoveDirectory("/b/EMPTY"), 0);
  // Shows that the overlay did open files in the base, so that the count of 0 at the end means
  // they were closed, not that none was ever opened.
  EXPECT_GT(base_.OpenHandles(), 0u);
  for (FileHandle handle : {reading, writing, appending}) EXPECT_EQ(overlay.Close(handle), 0);

  EXPECT_EQ(Get(overlay, "/b/CONVERT.LOG"), "line 1\nline 2\n");
  EXPECT_EQ(Get(overlay, "/b/LOCKED.XBD"), "emptied and written");
  EXPECT_EQ(Get(overlay, "/b/USER.XBD"), "new users");
  EXPECT_EQ(Get(overlay, "/b/USER.225"), "<none>");
  EXPECT_EQ(Get(overlay, "/b/NEW/FILE"), "in a new directory");
  EXPECT_EQ(overlay.Look("/b/EMPTY").kind, EntryKind::Missing);
  EXPECT_EQ(Get(overlay, "/b/MSG/GENERAL.HDR").substr(70000, 7), "written");
  // Compared after the reads above, which go through the overlay and open base files again.
  EXPECT_EQ(base_.Snapshot(), before);
  EXPECT_EQ(base_.OpenHandles(), 0u);
}

// Each handle sees what any handle wrote, chunk boundaries included; the
// base's bytes read through around what was written.
TEST_F(OverlayTest, EveryHandleSeesTheFileAsWrittenByAnyHandle) {
  OverlayDisk& overlay = Overlay();
  std::string expected = Pattern(200000, 1);
  FileHandle reading = OpenOrFail(overlay, "/b/MSG/GENERAL.HDR", OpenMode::ReadOnly);
  // Nothing is written yet, so these bytes come from the base. The range runs from 65530 to 65541
  // and so crosses 65536.
  EXPECT_EQ(Read(overlay, reading, 65530, 12), expected.substr(65530, 12));
  FileHandle writing = OpenOrFail(overlay, "/b/MSG/GENERAL.HDR", OpenMode::ReadWrite);
  EXPECT_EQ(Write(overlay, writing, 65530, "across chunk"), 0);
  expected.replace(65530, 12, "across chunk");
  // The write at 65530 named its own offset and left the handle's position at 0, which is where -1
  // now writes.
  EXPECT_EQ(Write(overlay, writing, -1, "at position"), 0);  // a handle starts at 0
  expected.replace(0, 11, "at position");
  // This handle was opened before the writes and must show them, with the base's bytes on both
  // sides.
  EXPECT_EQ(Read(overlay, reading, 65520, 40), expected.substr(65520, 40));
  EXPECT_EQ(Read(overlay, reading, 0, 300000), expected);  // short at the end

  FileHandle appending = OpenOrFail(overlay, "/b/MSG/GENERAL.HDR", OpenMode::AppendOnly);
  // The offset of 5 is ignored by a handle opened for appending; the three bytes go to 200000, the
  // end of the file.
  EXPECT_EQ(Write(overlay, appending, 5, "end"), 0);  // the host's O_APPEND: at the end
  expected += "end";
  // The file ends at 200003 here, so a write at 200100 leaves a gap of 97 zeros and brings the
  // size to 200104.
  EXPECT_EQ(Write(overlay, writing, 200100, "past"), 0);  // the gap reads as zeros
  expected += std::string(200100 - expected.size(), '\0') + "past";
  std::int64_t size = 0;
  // Asked through the handle that never wrote, so the size must belong to the file and not to the
  // handle.
  EXPECT_EQ(overlay.Size(reading, &size), 0);
  EXPECT_EQ(size, 200104);
  EXPECT_EQ(Read(overlay, reading, 0, 300000), expected);
  // A read that starts past the end succeeds with no bytes.
  EXPECT_EQ(Read(overlay, reading, 300000, 10), "");
  std::size_t done = 0;
  char byte = 0;
  // The two refusals have different codes: reading through a handle opened to write is access
  // denied, while writing through one opened to read is as if the handle were not open.
  EXPECT_EQ(overlay.ReadAt(appending, 0, &byte, 1, &done), code::kAccessDenied);  // write only
  EXPECT_EQ(Write(overlay, reading, 0, "x"), code::kNotOpen);                     // read only
  for (FileHandle handle : {reading, writing, appending}) EXPECT_EQ(overlay.Close(handle), 0);
  // A closed handle is not accepted a second time.
  EXPECT_EQ(overlay.Close(reading), code::kNotOpen);
  EXPECT_EQ(Get(overlay, "/b/MSG/GENERAL.HDR"), expected);
  EXPECT_EQ(base_.Contents("/b/MSG/GENERAL.HDR"), Pattern(200000, 1));
}

TEST_F(OverlayTest, ListsAndLooksAsTheChangesLeftThem) {
  OverlayDisk& overlay = Overlay();
  std::set<std::uint64_t> baseInodes;
  for (const auto& [path, bytes] : base_.Snapshot()) baseInodes.insert(base_.Look(path).inode);
  const Entry locked = base_.Look("/b/LOCKED.XBD");
  std::vector<Entry> stamps{overlay.Look("/b")};
  auto changed = [&] {
    const Entry now = overlay.Look("/b");
    for (const Entry& earlier : stamps) {
      EXPECT_NE(now.modified, earlier.modified);
      EXPECT_NE(now.changed, earlier.changed);
    }
    stamps.push_back(now);
  };

  EXPECT_EQ(overlay.Rename("/b/LOCKED.XBD", "/b/LOCKED.225"), 0);
  changed();
  Put(overlay, "/b/NEW.XBD", "new");
  changed();
  EXPECT_EQ(overlay.Delete("/b/USER.XBD"), 0);
  changed();
  EXPECT_EQ(overlay.MakeDirectory("/b/NEWDIR"), 0);
  changed();
  EXPECT_EQ(Listed(overlay, "/b"),
            (std::vector<std::string>{"CONVERT.LOG", "EMPTY", "LOCKED.225", "MSG", "NEW.XBD", "NEWDIR"}));

  // A renamed file is the same file, read-only as it was.
  const Entry renamed = overlay.Look("/b/LOCKED.225");
  EXPECT_EQ(renamed.inode, locked.inode);
  EXPECT_EQ(renamed.device, locked.device);
  EXPECT_FALSE(renamed.ownerWritable);
  EXPECT_EQ(overlay.Look("/b/LOCKED.XBD").kind, EntryKind::Missing);
  // A new file is writable, on its directory's device, with an inode of its own.
  const Entry made = overlay.Look("/b/NEW.XBD");
  EXPECT_TRUE(made.ownerWritable);
  EXPECT_EQ(made.size, 3);
  EXPECT_EQ(made.device, overlay.Look("/b").device);
  EXPECT_EQ(baseInodes.count(made.inode), 0u);
  const Entry directory = overlay.Look("/b/NEWDIR");
  EXPECT_EQ(directory.kind, EntryKind::Directory);
  EXPECT_EQ(baseInodes.count(directory.inode), 0u);
  EXPECT_NE(directory.inode, made.inode);

  // The new directory's own times move with its listing.
  EXPECT_EQ(Listed(overlay, "/b/NEWDIR"), std::vector<std::string>{});
  Put(overlay, "/b/NEWDIR/INSIDE", "x");
  EXPECT_NE(overlay.Look("/b/NEWDIR").changed, directory.changed);
  EXPECT_EQ(Listed(overlay, "/b/NEWDIR"), std::vector<std::string>{"INSIDE"});
  EXPECT_EQ(overlay.RealPath("/b/NEWDIR/../NEWDIR/INSIDE"), "/b/NEWDIR/INSIDE");
  EXPECT_EQ(overlay.RealPath("/b/USER.XBD"), "");
  EXPECT_EQ(overlay.RealPath("/b/MSG"), "/b/MSG");

  // A removed directory hides what the base has below it.
  EXPECT_EQ(overlay.Delete("/b/MSG/GENERAL.HDR"), 0);
  EXPECT_EQ(overlay.RemoveDirectory("/b/MSG"), 0);
  std::vector<std::string> names;
  EXPECT_EQ(overlay.List("/b/MSG", &names), code::kPathNotFound);
  EXPECT_EQ(overlay.Look("/b/MSG/GENERAL.HDR").kind, EntryKind::Missing);
  FileHandle handle = -1;
  EXPECT_EQ(overlay.Open("/b/MSG/GENERAL.HDR", OpenMode::ReadOnly, &handle, nullptr), code::kFileNotFound);
  EXPECT_EQ(overlay.MakeDirectory("/b/MSG"), 0);
  EXPECT_EQ(Listed(overlay, "/b/MSG"), std::vector<std::string>{});
}

// The DOS names of the library see a change that it was not told of: the
// directory's times moved, so its listing is read again.
TEST_F(OverlayTest, DosNamesSeeWhatTheOverlayChanged) {
  OverlayDisk& overlay = Overlay();
  BoardDisk board(overlay);
  ::unsetenv("XBD_DRIVE_C");
  EXPECT_FALSE(ResolveDosPath(board, "NEW.XBD").exists);
  EXPECT_TRUE(ResolveDosPath(board, "user.xbd").exists);
  Put(overlay, "/b/NEW.XBD", "new");
  EXPECT_EQ(overlay.Delete("/b/USER.XBD"), 0);
  EXPECT_TRUE(ResolveDosPath(board, "new.xbd").exists);
  EXPECT_FALSE(ResolveDosPath(board, "USER.XBD").exists);
}

// A directory in which the host lets no name change (no write permission
// for this user, a read-only file system): the overlay asks, and refuses
// what a real run would have had refused, though root passes every
// permission check of its own.
class ClosedDirectoryDisk : public MemoryDisk {
 public:
  // Refuses /b/MSG alone, so that the same test can show names still changing in /b.
  int MayChangeNamesIn(const std::string& directory) override {
    return directory == "/b/MSG" ? code::kAccessDenied : 0;
  }
};

TEST(OverlayOverAClosedDirectory, RefusesNewRenamedAndRemovedNamesInIt) {
  ClosedDirectoryDisk base;
  base.AddFile("/b/MSG/GENERAL.HDR", "header");
  base.AddFile("/b/USER.XBD", "users");
  testing::TempDir spillParent;
  RealDisk spill(true);
  OverlayDisk::Options options;
  options.spillPlaces = {spillParent.path()};
  options.memoryLimit = 1 << 20;
  OverlayDisk overlay(base, spill, options);
  FileHandle handle = -1;
  EXPECT_EQ(overlay.Open("/b/MSG/NEW.HDR", OpenMode::CreateWriteOnly, &handle, nullptr), code::kAccessDenied);
  EXPECT_EQ(overlay.Delete("/b/MSG/GENERAL.HDR"), code::kAccessDenied);
  EXPECT_EQ(overlay.Rename("/b/MSG/GENERAL.HDR", "/b/GENERAL.HDR"), code::kAccessDenied);
  EXPECT_EQ(overlay.Rename("/b/USER.XBD", "/b/MSG/USER.XBD"), code::kAccessDenied);
  EXPECT_EQ(overlay.MakeDirectory("/b/MSG/SUB"), code::kAccessDenied);
  EXPECT_EQ(overlay.Delete("/b/MSG/NONE"), code::kFileNotFound);  // looked up first
  // The file itself may change: no name does.
  Put(overlay, "/b/MSG/GENERAL.HDR", "rewritten");
  EXPECT_EQ(Get(overlay, "/b/MSG/GENERAL.HDR"), "rewritten");
  EXPECT_EQ(overlay.Rename("/b/USER.XBD", "/b/USER.225"), 0);
  EXPECT_EQ(Listed(overlay, "/b/MSG"), std::vector<std::string>{"GENERAL.HDR"});
}

// The same operations, one after the other, on the host and on an overlay
// over an identical tree: each gives the same code, and each name looks the
// same afterwards.
TEST(OverlayOnTheHost, RefusesWhatTheHostRefuses) {
  testing::TempDir realDir, overlaidDir, spillParent;
  for (const std::string& root : {realDir.path(), overlaidDir.path()}) {
    testing::MakeDirectory(root + "/DIR");
    testing::MakeDirectory(root + "/DIR/SUB");
    testing::WriteText(root + "/DIR/INNER", "inner");
    testing::WriteText(root + "/FILE", "file");
    ASSERT_EQ(::mkfifo((root + "/FIFO").c_str(), 0644), 0);
  }
  RealDisk real(true), below(true), spill(true);
  OverlayDisk::Options options;
  options.spillPlaces = {spillParent.path()};
  OverlayDisk overlay(below, spill, options);
  using Operation = std::function<int(Disk&, const std::string&)>;
  auto open = [](const std::string& name, OpenMode mode) -> Operation {
    return [=](Disk& disk, const std::string& root) {
      FileHandle handle = -1;
      int code = disk.Open(root + "/" + name, mode, &handle, nullptr);
      if (code == 0) disk.Close(handle);
      return code;
    };
  };
  auto rename = [](const std::string& from, const std::string& to) -> Operation {
    return
        [=](Disk& disk, const std::string& root) { return disk.Rename(root + "/" + from, root + "/" + to); };
  };
  auto remove = [](const std::string& name) -> Operation {
    return [=](Disk& disk, const std::string& root) { return disk.Delete(root + "/" + name); };
  };
  auto makeDirectory = [](const std::string& name) -> Operation {
    return [=](Disk& disk, const std::string& root) { return disk.MakeDirectory(root + "/" + name); };
  };
  auto removeDirectory = [](const std::string& name) -> Operation {
    return [=](Disk& disk, const std::string& root) { return disk.RemoveDirectory(root + "/" + name); };
  };
  const std::vector<std::pair<std::string, Operation>> steps = {
      {"open a directory", open("DIR", OpenMode::ReadOnly)},
      {"create over a directory", open("DIR", OpenMode::CreateReadWrite)},
      {"open a FIFO for writing", open("FIFO", OpenMode::AppendOnly)},
      {"create over a FIFO", open("FIFO", OpenMode::CreateWriteOnly)},
      {"open a missing file", open("NONE", OpenMode::ReadWrite)},
      {"create in a missing directory", open("NONE/X", OpenMode::CreateReadWrite)},
      {"create below a file", open("FILE/X", OpenMode::CreateReadWrite)},
      {"rename onto a file", rename("FILE", "DIR/INNER")},
      {"rename a missing file", rename("NONE", "OTHER")},
      {"rename into a missing directory", rename("FILE", "NONE/FILE")},
      {"delete a directory", remove("DIR")},
      {"delete a missing file", remove("NONE")},
      {"make a directory over a file", makeDirectory("FILE")},
      {"make a directory in a missing one", makeDirectory("NONE/SUB")},
      {"remove a full directory", removeDirectory("DIR")},
      {"remove a file as a directory", removeDirectory("FILE")},
      {"remove a missing directory", removeDirectory("NONE")},
      {"rename a file", rename("FILE", "DIR/MOVED")},
      {"open the old name", open("FILE", OpenMode::ReadOnly)},
      {"rename onto the moved file", rename("DIR/INNER", "DIR/MOVED")},
      {"delete the moved file", remove("DIR/MOVED")},
      {"delete it again", remove("DIR/MOVED")},
      {"remove a directory still full", removeDirectory("DIR")},
      {"delete the last file", remove("DIR/INNER")},
      {"remove the empty subdirectory", removeDirectory("DIR/SUB")},
      {"remove the emptied directory", removeDirectory("DIR")},
      {"open below the removed directory", open("DIR/INNER", OpenMode::ReadOnly)},
      {"create below the removed directory", open("DIR/NEW", OpenMode::CreateWriteOnly)},
      {"make it again", makeDirectory("DIR")},
      {"create in it", open("DIR/NEW", OpenMode::CreateWriteOnly)},
      {"make a directory over the new file", makeDirectory("DIR/NEW")},
      {"create below the new file", open("DIR/NEW/X", OpenMode::CreateReadWrite)},
      {"open below the renamed file", open("FILE/X", OpenMode::ReadOnly)},
      {"remove the remade directory while full", removeDirectory("DIR")},
  };
  const std::vector<std::string> names = {"DIR",     "DIR/INNER", "DIR/MOVED", "DIR/NEW",
                                          "DIR/SUB", "FILE",      "FIFO",      "NONE"};
  for (const auto& [what, operation] : steps) {
    EXPECT_EQ(operation(overlay, overlaidDir.path()), operation(real, realDir.path())) << what;
    for (const std::string& name : names)
      EXPECT_EQ(overlay.Look(overlaidDir.path() + "/" + name).kind,
                real.Look(realDir.path() + "/" + name).kind)
          << what << ": " << name;
  }
  EXPECT_EQ(Listed(overlay, overlaidDir.path()), Listed(real, realDir.path()));
  EXPECT_EQ(Listed(overlay, overlaidDir.path() + "/DIR"), Listed(real, realDir.path() + "/DIR"));
  // The overlaid tree is as it was made.
  EXPECT_EQ(testing::ListDirectory(overlaidDir.path()), (std::vector<std::string>{"DIR", "FIFO", "FILE"}));
  EXPECT_EQ(testing::ListDirectory(overlaidDir.path() + "/DIR"), (std::vector<std::string>{"INNER", "SUB"}));
  EXPECT_EQ(testing::ReadText(overlaidDir.path() + "/FILE"), "file");
}

// A write past the host's limit on a file's size writes up to it and fails,
// as the host's does; the same writes, on the host under that limit and on
// the overlay told of it.
TEST(OverlayOnTheHost, HoldsFilesToTheHostsSizeLimit) {
  testing::TempDir realDir, spillParent;
  MemoryDisk memory;
  memory.AddDirectory("/b");
  RealDisk real(true), spill(true);
  OverlayDisk::Options options;
  options.spillPlaces = {spillParent.path()};
  options.fileSizeLimit = 1536;
  OverlayDisk overlay(memory, spill, options);
  struct Step {
    std::int64_t offset;
    std::size_t size;
  };
  const std::vector<Step> steps = {{-1, 1000},  {-1, 1000}, {-1, 10},  {100, 10},
                                   {1500, 100}, {1536, 1},  {2000, 1}, {-1, 0}};
  auto run = [&](Disk& disk, const std::string& path) {
    std::vector<std::string> seen;
    FileHandle handle = OpenOrFail(disk, path, OpenMode::CreateReadWrite);
    for (const Step& step : steps) {
      std::size_t done = 0;
      int code = Write(disk, handle, step.offset, Pattern(step.size, 2), &done);
      std::int64_t size = 0;
      disk.Size(handle, &size);
      seen.push_back(std::to_string(code) + " " + std::to_string(done) + " " + std::to_string(size));
    }
    disk.Close(handle);
    return seen;
  };
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1536;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::vector<std::string> onTheHost = run(real, realDir.path() + "/F");
  EXPECT_EQ(RealDisk::FileSizeLimit(), 1536);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(run(overlay, "/b/F"), onTheHost);
  EXPECT_EQ(Get(overlay, "/b/F"), Get(real, realDir.path() + "/F"));
}

TEST_F(OverlayTest, SpillsPastTheMemoryLimitAndLeavesNothingBehind) {
  OverlayDisk::Options options;
  options.memoryLimit = 256 << 10;
  OverlayDisk& overlay = Overlay(options);
  std::vector<std::string> expected;
  for (int file = 0; file < 4; ++file) {
    const std::string bytes = Pattern(300000 + static_cast<std::size_t>(file) * 1000, file);
    FileHandle handle = OpenOrFail(overlay, "/b/F" + std::to_string(file), OpenMode::CreateReadWrite);
    for (std::size_t at = 0; at < bytes.size(); at += 10000) {
      ASSERT_EQ(Write(overlay, handle, -1, bytes.substr(at, 10000)), 0);
      EXPECT_LE(overlay.BytesInMemory(), options.memoryLimit);
    }
    EXPECT_EQ(overlay.Close(handle), 0);
    expected.push_back(bytes);
  }
  // Rewritten in place after the spill: a record in the middle of each.
  for (int file = 0; file < 4; ++file) {
    FileHandle handle = OpenOrFail(overlay, "/b/F" + std::to_string(file), OpenMode::ReadWrite);
    EXPECT_EQ(Write(overlay, handle, 150000, "rewritten"), 0);
    expected[static_cast<std::size_t>(file)].replace(150000, 9, "rewritten");
    EXPECT_EQ(overlay.Close(handle), 0);
  }
  // Copied on write past the limit too: the base's bytes around it stay.
  FileHandle header = OpenOrFail(overlay, "/b/MSG/GENERAL.HDR", OpenMode::ReadWrite);
  EXPECT_EQ(Write(overlay, header, 100000, Pattern(90000, 9)), 0);
  EXPECT_EQ(overlay.Close(header), 0);
  std::string headerBytes = Pattern(200000, 1);
  headerBytes.replace(100000, 90000, Pattern(90000, 9));

  EXPECT_LE(overlay.BytesInMemory(), options.memoryLimit);
  EXPECT_GE(OpenSpillFiles(), 1);
  EXPECT_EQ(LeftInSpillParent(), std::vector<std::string>{});  // deleted while open
  for (int file = 0; file < 4; ++file)
    EXPECT_EQ(Get(overlay, "/b/F" + std::to_string(file)), expected[static_cast<std::size_t>(file)]);
  EXPECT_EQ(Get(overlay, "/b/MSG/GENERAL.HDR"), headerBytes);
  overlay_.reset();
  EXPECT_EQ(OpenSpillFiles(), 0);
  EXPECT_EQ(LeftInSpillParent(), std::vector<std::string>{});
}

// The spill directory is the user's alone: no other user reads the
// contents of a rehearsal.
TEST(RealDiskForSpills, MakesAPrivateDirectory) {
  testing::TempDir parent;
  RealDisk disk(true);
  const std::string path = parent.path() + "/PRIVATE";
  ASSERT_EQ(disk.MakePrivateDirectory(path), 0);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask keeps the permission bits alone: read, write and search for the owner, nothing for
  // the group or others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A name that exists already is refused, so a directory that someone else made with wider
  // permissions is not taken for a private one.
  EXPECT_EQ(disk.MakePrivateDirectory(path), code::kAccessDenied);
}

// A host disk whose spill places hold only so many bytes each, as a small
// or full TMPDIR does: a write past them fails with 101.
class SmallPlacesDisk : public RealDisk {
 public:
  SmallPlacesDisk() : RealDisk(true) {}
  std::map<std::string, std::int64_t> room;  // by place; a place not named has no limit

  int CreateUnnamed(const std::string& directory, FileHandle* handle) override {
    const int made = RealDisk::CreateUnnamed(directory, handle);
    if (made == 0) placeOf_[*handle] = directory;
    return made;
  }
  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) override {
    const int opened = RealDisk::Open(path, mode, handle, entry);
    if (opened == 0)
      for (const auto& [place, bytes] : room)
        if (path.rfind(place + "/", 0) == 0) placeOf_[*handle] = place;
    return opened;
  }
  int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
              std::size_t* done) override {
    auto place = placeOf_.find(handle);
    if (place != placeOf_.end() && room.count(place->second)) {
      std::int64_t& left = room[place->second];
      *done = 0;
      if (left < static_cast<std::int64_t>(size)) return code::kDiskFull;
      left -= static_cast<std::int64_t>(size);
    }
    return RealDisk::WriteAt(handle, offset, data, size, done);
  }

 private:
  std::map<FileHandle, std::string> placeOf_;
};

// The spill goes to the first place that takes it, moves on when one is
// full part way, and where none takes it the contents stay in memory up to
// the bound: past it the overlay is out of room, never a failed write
// before that. Whatever was written reads back whole.
TEST_F(OverlayTest, SpillMovesOnFromAFullPlaceThenStaysInMemoryUpToTheBound) {
  testing::TempDir first, second;
  struct Case {
    const char* name;
    std::int64_t firstRoom, secondRoom;  // -1: no limit
    bool firstMissing;
    bool outOfRoom;  // whether the 1.2 MB of contents pass the bound
  } cases[] = {
      {"first place missing", -1, -1, true, false},
      {"first place full", 0, -1, false, false},
      {"first place full part way", 300000, -1, false, false},
      {"both full, the contents fit the bound", 0, 0, false, false},
      {"both full part way, past the bound", 100000, 100000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallPlacesDisk spill;
    const std::string firstPlace = c.firstMissing ? first.path() + "/NONE" : first.path();
    if (c.firstRoom >= 0) spill.room[firstPlace] = c.firstRoom;
    if (c.secondRoom >= 0) spill.room[second.path()] = c.secondRoom;
    int ended = 0;
    OverlayDisk::Options options;
    options.spillPlaces = {firstPlace, second.path()};
    options.memoryLimit = 200000;
    options.memoryBound = c.outOfRoom ? 600000 : 2000000;
    options.outOfRoom = [&] { ++ended; };
    OverlayDisk overlay(base_, spill, options);
    std::vector<std::string> expected;
    bool refused = false;
    for (int file = 0; file < 4 && !refused; ++file) {
      const std::string bytes = Pattern(300000, file);
      FileHandle handle = OpenOrFail(overlay, "/b/F" + std::to_string(file), OpenMode::CreateReadWrite);
      std::string written;
      for (std::size_t at = 0; at < bytes.size(); at += 50000) {
        const int code = Write(overlay, handle, -1, bytes.substr(at, 50000));
        if (code != 0) {
          EXPECT_EQ(code, code::kDiskFull);
          refused = true;
          break;
        }
        written += bytes.substr(at, 50000);
      }
      EXPECT_EQ(overlay.Close(handle), 0);
      expected.push_back(written);
    }
    EXPECT_EQ(refused, c.outOfRoom);
    EXPECT_EQ(ended, c.outOfRoom ? 1 : 0);
    EXPECT_LE(overlay.BytesInMemory(), options.memoryBound);
    for (std::size_t file = 0; file < expected.size(); ++file)
      EXPECT_EQ(Get(overlay, "/b/F" + std::to_string(file)), expected[file]) << file;
    EXPECT_EQ(testing::ListDirectory(first.path()), std::vector<std::string>{});
    EXPECT_EQ(testing::ListDirectory(second.path()), std::vector<std::string>{});
  }
}

// What a CONVERT step leaves: the old file kept under a new name, a new
// file in its place, a line more in the log; a scratch file made and
// removed again, and files written or created over with the bytes they
// had, are none. A file rewritten and renamed is written under its new name.
TEST_F(OverlayTest, ChangesTellWhatARunWouldChange) {
  base_.AddFile("/b/SAME.XBD", "same");
  const Entry oldUsers = base_.Look("/b/USER.XBD");
  OverlayDisk& overlay = Overlay();
  EXPECT_EQ(overlay.Rename("/b/USER.XBD", "/b/USER.225"), 0);
  Put(overlay, "/b/USER.XBD", "new users");
  FileHandle log = OpenOrFail(overlay, "/b/CONVERT.LOG", OpenMode::AppendOnly);
  EXPECT_EQ(Write(overlay, log, -1, "line 2\n"), 0);
  EXPECT_EQ(overlay.Close(log), 0);
  Put(overlay, "/b/SCRATCH.$$$", "scratch");
  EXPECT_EQ(overlay.Delete("/b/SCRATCH.$$$"), 0);
  FileHandle same = OpenOrFail(overlay, "/b/LOCKED.XBD", OpenMode::ReadWrite);
  EXPECT_EQ(Write(overlay, same, 0, "locked"), 0);
  EXPECT_EQ(overlay.Close(same), 0);
  Put(overlay, "/b/SAME.XBD", "same");
  FileHandle header = OpenOrFail(overlay, "/b/MSG/GENERAL.HDR", OpenMode::ReadWrite);
  EXPECT_EQ(Write(overlay, header, 150000, "x"), 0);  // the same size, one byte other
  EXPECT_EQ(overlay.Close(header), 0);
  EXPECT_EQ(overlay.Rename("/b/MSG/GENERAL.HDR", "/b/MSG/GENERAL.TMP"), 0);
  EXPECT_EQ(overlay.Rename("/b/MSG/GENERAL.TMP", "/b/MSG/GENERAL.225"), 0);
  EXPECT_EQ(overlay.MakeDirectory("/b/NEWDIR"), 0);

  struct Expected {
    std::string path;
    EntryKind before, after;
    std::string renamedFrom, renamedTo;
    bool written;
  };
  const std::vector<Expected> expected = {
      {"/b/USER.XBD", EntryKind::Regular, EntryKind::Regular, "", "/b/USER.225", true},
      {"/b/USER.225", EntryKind::Missing, EntryKind::Regular, "/b/USER.XBD", "", false},
      {"/b/CONVERT.LOG", EntryKind::Regular, EntryKind::Regular, "", "", true},
      {"/b/MSG/GENERAL.HDR", EntryKind::Regular, EntryKind::Missing, "", "/b/MSG/GENERAL.225", false},
      {"/b/MSG/GENERAL.225", EntryKind::Missing, EntryKind::Regular, "/b/MSG/GENERAL.HDR", "", true},
      {"/b/NEWDIR", EntryKind::Missing, EntryKind::Directory, "", "", false},
  };
  const std::vector<OverlayDisk::Change> changes = overlay.Changes();
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const OverlayDisk::Change& change = changes[i];
    SCOPED_TRACE(change.path);
    EXPECT_EQ(change.path, expected[i].path);
    EXPECT_EQ(change.before.kind, expected[i].before);
    EXPECT_EQ(change.after.kind, expected[i].after);
    EXPECT_EQ(change.renamedFrom, expected[i].renamedFrom);
    EXPECT_EQ(change.renamedTo, expected[i].renamedTo);
    EXPECT_EQ(change.written, expected[i].written);
  }
  EXPECT_EQ(changes[0].before.inode, oldUsers.inode);
  EXPECT_NE(changes[0].after.inode, oldUsers.inode);
  EXPECT_EQ(changes[0].after.size, 9);
  EXPECT_EQ(changes[1].after.inode, oldUsers.inode);
  EXPECT_EQ(changes[2].before.size, 7);
  EXPECT_EQ(changes[2].after.size, 14);
}

}  // namespace
}  // namespace xbd
