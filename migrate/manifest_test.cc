/*
 * Tests the manifest's text form, the naming of files between host and backup, and the checksum,
 * on values built in the code. Most manifest tests start from Sample and its text, then cut, alter
 * or look up parts of it. They rely on the order of its entries and on its exact wording.
 */
#include "migrate/manifest.h"

#include <gtest/gtest.h>

#include "migrate/checksum.h"

namespace xbd::migrate {
namespace {

// Covers the less usual values: a directory with a space, an empty file and a read-only one. Both
// stand at index 1 of their lists, where the first test looks for them.
Manifest Sample() {
  Manifest manifest;
  manifest.roots = {{"main", "/srv/bbs"}, {"drive-C", "/srv/dos c"}};
  manifest.files = {{"main/MSG/GENERAL.HDR", 4096, ChecksumOf("header"), false},
                    {"drive-C/XBD/MSG/MSG.XBD", 0, ChecksumOf(""), true}};
  manifest.created = {"main/MSG/GENERAL.225"};
  return manifest;
}

TEST(ManifestTest, ReadsBackWhatItWrote) {
  const std::string text = ManifestText(Sample());
  EXPECT_NE(text.find("file 0 " + ChecksumOf("") + " read-only drive-C/XBD/MSG/MSG.XBD\n"), std::string::npos)
      << text;
  // 22 is the length of the end line with its newline.
  EXPECT_EQ(text.substr(text.size() - 22), "end 2 files 1 created\n");
  Manifest read;
  std::string why;
  ASSERT_EQ(ReadManifest(text, &read, &why), ManifestReading::Complete) << why;
  // Comparing the texts checks all the fields written at once.
  EXPECT_EQ(ManifestText(read), text);
  EXPECT_EQ(read.roots[1].directory, "/srv/dos c");  // a name with a space
  EXPECT_TRUE(read.files[1].readOnly);
}

TEST(ManifestTest, TextCutAnywhereIsCutShort) {
  const std::string text = ManifestText(Sample());
  Manifest read;
  std::string why;
  // Runs from the empty text to the one that lacks just its last newline. `read` can be used again
  // because ReadManifest empties it first.
  for (std::size_t length = 0; length < text.size(); ++length)
    EXPECT_EQ(ReadManifest(text.substr(0, length), &read, &why), ManifestReading::CutShort) << length;
}

TEST(ManifestTest, DamagedLinesAreTold) {
  const std::string good = ManifestText(Sample());
  const std::string checksum = ChecksumOf("header");
  struct Case {
    std::string from, to;
  } cases[] = {
      {"XBD backup 1", "XBD backup 2"},
      {"file 4096 ", "file 40x6 "},
      {"file 4096 ", "file -1 "},
      {checksum, checksum.substr(1)},
      {checksum, "Z" + checksum.substr(1)},
      {" writable ", " writeable "},
      {"end 2 files", "end 3 files"},
      {"created main", "made main"},
      {"root main /srv/bbs", "root main srv/bbs"},
  };
  // Each case alters the first place where its text occurs in a good MANIFEST, so `from` must
  // occur there: replace throws when find gives npos. The last count case, "end 3 files", is well
  // formed and fails only against the two files listed.
  for (const Case& c : cases) {
    std::string text = good;
    text.replace(text.find(c.from), c.from.size(), c.to);
    Manifest read;
    std::string why;
    EXPECT_EQ(ReadManifest(text, &read, &why), ManifestReading::Damaged) << c.to;
    EXPECT_NE(why.find("line "), std::string::npos) << why;
  }
  Manifest read;
  std::string why;
  // A well-formed entry, but after the end line.
  EXPECT_EQ(ReadManifest(good + "created main/LATE\n", &read, &why), ManifestReading::Damaged);
}

TEST(ManifestTest, NamesGoBackUnderTheirRootOnly) {
  const Manifest manifest = Sample();
  EXPECT_EQ(HostPathOf(manifest, "main/MSG/A.HDR"), "/srv/bbs/MSG/A.HDR");
  EXPECT_EQ(HostPathOf(manifest, "drive-C/XBD/MSG.XBD"), "/srv/dos c/XBD/MSG.XBD");
  // In turn: no slash, nothing below the folder, a longer folder name, an unknown folder, then
  // names that climb, or hold an empty or a "." part.
  for (const char* name :
       {"main", "main/", "mainx/A", "drive-D/A", "main/../etc/passwd", "main/MSG/..", "main//A", "main/./A"})
    EXPECT_EQ(HostPathOf(manifest, name), "") << name;
}

TEST(BoardPlaceTest, FilesAreNamedByTheDeepestRootThatHoldsThem) {
  // The main directory lies inside drive C's, so a file in it has two possible roots and the
  // deeper one, main, must win.
  BoardPlace board{"/srv/c/bbs", {{'C', "/srv/c"}, {'D', "/srv/d"}}};
  EXPECT_EQ(BackupNameOf(board, "/srv/c/bbs/MSG/A.HDR"), "main/MSG/A.HDR");
  EXPECT_EQ(BackupNameOf(board, "/srv/c/XBD/MSG.XBD"), "drive-C/XBD/MSG.XBD");
  EXPECT_EQ(BackupNameOf(board, "/srv/d/A"), "drive-D/A");
  // Begins with "/srv/d" as text, but is not below that directory.
  EXPECT_EQ(BackupNameOf(board, "/srv/dd/A"), "");
  // A root's own directory has no path below it and so no name.
  EXPECT_EQ(BackupNameOf(board, "/srv/c"), "");
}

TEST(ChecksumTest, BlocksGiveTheChecksumOfTheWhole) {
  // Cuts "header" in uneven pieces, as the sum must not depend on where blocks end.
  Checksum pieces;
  pieces.Add("head", 4);
  pieces.Add("er", 2);
  EXPECT_EQ(pieces.Hex(), ChecksumOf("header"));
  EXPECT_NE(ChecksumOf("header"), ChecksumOf("headex"));
  EXPECT_EQ(ChecksumOf("").size(), 32u);
}

}  // namespace
}  // namespace xbd::migrate
