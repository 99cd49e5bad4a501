// The in-memory disk answers as the real one does, and the overlay disk
// over either as the disk below it: the same cases run on each, the real
// one in a temporary directory.
#include "disk/memory_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>

#include "disk/overlay_disk.h"
#include "disk/real_disk.h"
#include "records/failure.h"
#include "testing/board_fixture.h"

namespace xbd {
namespace {

// A disk with a way to make directories and FIFOs, which the programs
// never make, and the root that the test works under.
struct DiskUnderTest {
  // Members are destroyed in reverse order, so the overlay goes before the spill disk and the disk
  // below, and the spill directory goes after all three.
  std::shared_ptr<testing::TempDir> spillParent;
  std::shared_ptr<Disk> below, spill;  // an overlay's, made before it and gone after it
  std::unique_ptr<Disk> disk;
  std::string root;
  std::function<void(const std::string&)> addDirectory;
  std::function<void(const std::string&)> addFifo;
  std::shared_ptr<testing::TempDir> temp;
};

DiskUnderTest Real() {
  DiskUnderTest d;
  d.temp = std::make_shared<testing::TempDir>();
  d.disk = std::make_unique<RealDisk>(true);
  // The temporary directory may be reached through a symbolic link. With the resolved path as
  // root, the RealPath results can be compared with At() directly.
  d.root = d.disk->RealPath(d.temp->path());
  d.addDirectory = [](const std::string& path) { testing::MakeDirectory(path); };
  // ASSERT_EQ returns from the function it stands in, here only the lambda, which must return void
  // for it to compile.
  d.addFifo = [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); };
  return d;
}

DiskUnderTest Memory() {
  DiskUnderTest d;
  auto memory = std::make_unique<MemoryDisk>();
  // The callbacks need MemoryDisk's own set-up methods, which Disk lacks. Moving the unique_ptr
  // later doesn't move the disk, so this pointer holds as long as the disk lives.
  MemoryDisk* raw = memory.get();
  raw->AddDirectory("/t");
  d.root = "/t";
  d.addDirectory = [raw](const std::string& path) { raw->AddDirectory(path); };
  d.addFifo = [raw](const std::string& path) { raw->AddOther(path); };
  d.disk = std::move(memory);
  return d;
}

// The overlay disk answers as the disk below it would, made on an empty
// one: its own changes and the base's entries read through alike.
DiskUnderTest Overlaid(DiskUnderTest below) {
  DiskUnderTest d = std::move(below);
  d.spillParent = std::make_shared<testing::TempDir>();
  d.spill = std::make_shared<RealDisk>(true);
  // The callbacks still point at this disk, so directories and FIFOs that they make appear in the
  // base and not as changes of the overlay. What Put writes goes through the overlay, and so a
  // test mixes both sources.
  d.below = std::move(d.disk);
  OverlayDisk::Options options;
  options.spillPlaces = {d.spillParent->path()};
  d.disk = std::make_unique<OverlayDisk>(*d.below, *d.spill, options);
  return d;
}

DiskUnderTest OverlayOnReal() { return Overlaid(Real()); }
DiskUnderTest OverlayOnMemory() { return Overlaid(Memory()); }

// The parameter is a function that makes the disk, not a disk, so each test starts on a fresh,
// empty one.
class DiskContractTest : public ::testing::TestWithParam<DiskUnderTest (*)()> {
 protected:
  void SetUp() override { d_ = GetParam()(); }
  Disk& disk() { return *d_.disk; }
  std::string At(const std::string& name) const { return d_.root + "/" + name; }
  // Offset -1 writes at the handle's position, which is 0 just after opening. A failed assertion
  // here leaves Put only; the test that called it goes on.
  void Put(const std::string& name, const std::string& bytes) {
    FileHandle h = -1;
    ASSERT_EQ(disk().Open(At(name), OpenMode::CreateWriteOnly, &h, nullptr), 0);
    std::size_t done = 0;
    ASSERT_EQ(disk().WriteAt(h, -1, bytes.data(), bytes.size(), &done), 0);
    ASSERT_EQ(disk().Close(h), 0);
  }
  // A file that can't be opened gives a text of its own, so that it isn't taken for an empty one.
  // One read of at most 100 bytes is made, so the contents in these tests must stay shorter.
  std::string Get(const std::string& name) {
    FileHandle h = -1;
    if (disk().Open(At(name), OpenMode::ReadOnly, &h, nullptr) != 0) return "<none>";
    std::string bytes(100, '\0');
    std::size_t done = 0;
    EXPECT_EQ(disk().ReadAt(h, 0, bytes.data(), bytes.size(), &done), 0);
    EXPECT_EQ(disk().Close(h), 0);
    return bytes.substr(0, done);
  }
  DiskUnderTest d_;
};

TEST_P(DiskContractTest, WritesAtOffsetsAtThePositionAndAtTheEnd) {
  FileHandle h = -1;
  Entry entry;
  ASSERT_EQ(disk().Open(At("A"), OpenMode::CreateReadWrite, &h, &entry), 0);
  EXPECT_EQ(entry.kind, EntryKind::Regular);
  EXPECT_EQ(entry.size, 0);
  std::size_t done = 0;
  ASSERT_EQ(disk().WriteAt(h, 0, "abcdef", 6, &done), 0);
  EXPECT_EQ(done, 6u);
  // Writing inside the file replaces bytes without changing its length: abcdef becomes abXYef,
  // still 6 long.
  ASSERT_EQ(disk().WriteAt(h, 2, "XY", 2, &done), 0);
  std::int64_t size = 0;
  ASSERT_EQ(disk().Size(h, &size), 0);
  EXPECT_EQ(size, 6);
  char buffer[8] = {};
  ASSERT_EQ(disk().ReadAt(h, 4, buffer, sizeof buffer, &done), 0);
  EXPECT_EQ(std::string(buffer, done), "ef");  // short at the end
  // Past the end is no error: the call succeeds with a count of 0.
  ASSERT_EQ(disk().ReadAt(h, 9, buffer, sizeof buffer, &done), 0);
  EXPECT_EQ(done, 0u);
  ASSERT_EQ(disk().SyncFile(h), 0);
  ASSERT_EQ(disk().Close(h), 0);

  ASSERT_EQ(disk().Open(At("A"), OpenMode::AppendOnly, &h, &entry), 0);
  EXPECT_EQ(entry.size, 6);
  // The append handle starts writing at the end although it was just opened, which gives abXYef++
  // and not ++XYef.
  ASSERT_EQ(disk().WriteAt(h, -1, "++", 2, &done), 0);
  ASSERT_EQ(disk().Close(h), 0);
  EXPECT_EQ(Get("A"), "abXYef++");
  Put("A", "new");  // creating empties
  EXPECT_EQ(Get("A"), "new");
}

TEST_P(DiskContractTest, OpensOnlyRegularFilesAndNeverWaits) {
  d_.addDirectory(At("DIR"));
  d_.addFifo(At("FIFO"));
  Put("FILE", "x");
  FileHandle h = -1;
  EXPECT_EQ(disk().Open(At("DIR"), OpenMode::ReadOnly, &h, nullptr), code::kAccessDenied);
  // On POSIX a plain open of a FIFO for reading waits for a writer. None comes here, so a disk
  // that waited would hang the test.
  EXPECT_EQ(disk().Open(At("FIFO"), OpenMode::ReadOnly, &h, nullptr), code::kAccessDenied);
  EXPECT_EQ(disk().Open(At("FIFO"), OpenMode::ReadWrite, &h, nullptr), code::kAccessDenied);
  EXPECT_EQ(disk().Open(At("NONE"), OpenMode::ReadOnly, &h, nullptr), code::kFileNotFound);
  // A missing directory and a file in a directory's place give different codes, and creating a
  // file must not make the directory.
  EXPECT_EQ(disk().Open(At("NODIR/X"), OpenMode::CreateReadWrite, &h, nullptr), code::kFileNotFound);
  EXPECT_EQ(disk().Open(At("FILE/X"), OpenMode::CreateReadWrite, &h, nullptr), code::kPathNotFound);
  EXPECT_EQ(disk().Look(At("DIR")).kind, EntryKind::Directory);
  EXPECT_EQ(disk().Look(At("FIFO")).kind, EntryKind::Other);
  EXPECT_EQ(disk().Look(At("NONE")).kind, EntryKind::Missing);
  Entry file = disk().Look(At("FILE"));
  EXPECT_EQ(file.kind, EntryKind::Regular);
  EXPECT_EQ(file.size, 1);
  EXPECT_TRUE(file.ownerWritable);
}

TEST_P(DiskContractTest, RenamesWithoutReplacingDeletesAndLists) {
  Put("A", "a");
  Put("B", "b");
  d_.addDirectory(At("SUB"));
  EXPECT_EQ(disk().Rename(At("A"), At("B")), code::kAccessDenied);
  // The refused rename must leave the target's bytes as they were.
  EXPECT_EQ(Get("B"), "b");
  EXPECT_EQ(disk().Rename(At("NONE"), At("C")), code::kFileNotFound);
  EXPECT_EQ(disk().Rename(At("A"), At("SUB/C")), 0);
  EXPECT_EQ(Get("SUB/C"), "a");
  EXPECT_EQ(disk().Look(At("A")).kind, EntryKind::Missing);
  EXPECT_EQ(disk().Delete(At("B")), 0);
  EXPECT_EQ(disk().Delete(At("B")), code::kFileNotFound);
  std::vector<std::string> names;
  ASSERT_EQ(disk().List(d_.root, &names), 0);
  // A has moved and B is deleted, so only SUB is left; the file inside it lies one level down and
  // must not be listed.
  EXPECT_EQ(names, (std::vector<std::string>{"SUB"}));
  names.clear();
  EXPECT_EQ(disk().List(At("NONE"), &names), code::kPathNotFound);
  EXPECT_EQ(disk().SyncFileSystem(d_.root), 0);
  // The dots are resolved for an existing path, while a missing one gives an empty text.
  EXPECT_EQ(disk().RealPath(At("SUB/../SUB/C")), At("SUB/C"));
  EXPECT_EQ(disk().RealPath(At("NONE")), "");
}

TEST_P(DiskContractTest, MakesAndRemovesOneDirectoryAtATime) {
  Put("FILE", "x");
  EXPECT_EQ(disk().MakeDirectory(At("NEW")), 0);
  EXPECT_EQ(disk().Look(At("NEW")).kind, EntryKind::Directory);
  EXPECT_EQ(disk().MakeDirectory(At("NEW")), code::kAccessDenied);   // taken
  EXPECT_EQ(disk().MakeDirectory(At("FILE")), code::kAccessDenied);  // by a file
  EXPECT_EQ(disk().MakeDirectory(At("NONE/SUB")), code::kPathNotFound);
  EXPECT_EQ(disk().MakeDirectory(At("FILE/SUB")), code::kPathNotFound);
  EXPECT_EQ(disk().MakeDirectory(At("NEW/SUB")), 0);

  // NEW still holds SUB at this point. It can go only after SUB has been removed, which the later
  // lines do in that order.
  EXPECT_EQ(disk().RemoveDirectory(At("NEW")), code::kAccessDenied);  // not empty
  EXPECT_EQ(disk().RemoveDirectory(At("FILE")), code::kAccessDenied);
  EXPECT_EQ(disk().RemoveDirectory(At("NONE")), code::kPathNotFound);
  EXPECT_EQ(disk().RemoveDirectory(At("NEW/SUB")), 0);
  EXPECT_EQ(disk().RemoveDirectory(At("NEW")), 0);
  EXPECT_EQ(disk().Look(At("NEW")).kind, EntryKind::Missing);
  EXPECT_EQ(Get("FILE"), "x");
}

// GoogleTest needs a distinct name of letters, digits or underscores for each parameter. The
// makers are told apart by their function addresses, so a new one needs its own case here, or it
// would share the last name.
std::string DiskName(const ::testing::TestParamInfo<DiskUnderTest (*)()>& info) {
  if (info.param == &Real) return "Real";
  if (info.param == &Memory) return "Memory";
  return info.param == &OverlayOnReal ? "OverlayOnReal" : "OverlayOnMemory";
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskContractTest,
                         ::testing::Values(&Real, &Memory, &OverlayOnReal, &OverlayOnMemory), DiskName);

}  // namespace
}  // namespace xbd
