/*
 * Builds a sample board's message area list and, for the areas that have files, the headers and
 * texts of their messages. WriteMessageAreas goes through the area indexes, appends the record
 * that SampleArea returns, and uses KindOfArea to decide whether WriteAreaFiles runs for that
 * index. The file name in the area record is the link between the two: the header and text paths
 * are built from it. Area records and message headers draw from separate random streams keyed by
 * the area index, so extra draws in one do not disturb the other.
 */
#include "sample/sample_messages.h"

#include <iterator>
#include <string_view>

#include "sample/sample_calendar.h"
#include "sample/sample_system.h"
#include "sample/sample_words.h"

namespace xbd::sample {
namespace {

constexpr int kNamedAreas = static_cast<int>(std::size(words::kAreaNames));
// AreaFileName checks its index against the length of the names list but reads the files list, so
// a shorter files list would be read past its end.
static_assert(std::size(words::kAreaNames) == std::size(words::kAreaFiles));

constexpr std::uint8_t kOldLineEnd = 175;
constexpr std::uint8_t kOldMessageEnd = 176;
constexpr std::uint8_t kLineEnd = 13;
constexpr std::uint8_t kMessageEnd = 255;
constexpr std::size_t kBlockSize = 128;

// The span that an area's messages cover: about four years, whatever
// their number, so that every date stays in the 1990s.
constexpr long kSpanMinutes = 4L * 365 * 24 * 60;

// Beyond the listed names the number is index + 1, the same number that SampleArea stores in
// AreaNumber.
std::string AreaFileName(int index) {
  return index < kNamedAreas ? std::string(words::kAreaFiles[index]) : "AREA" + Digits(index + 1, 3);
}

// The names are reused in rounds, and from the second round on the round's number is added. With
// ten names, index 23 would take name 3 and the suffix " 3" (23 / 10 + 1).
std::string AreaName(int index) {
  std::string name(words::kAreaNames[index % kNamedAreas]);
  if (index >= kNamedAreas) {
    name += ' ';
    name += std::to_string(index / kNamedAreas + 1);
  }
  return name;
}

// Appends one message's text to the text file and returns its length.
// The first message of an area is one of two lines, so that every text
// file holds both kinds of ends.
std::size_t AppendText(BufferedFile& text, SampleRandom& random, bool first, bool oldLineEnds) {
  std::string bytes(random.Pick(words::kTextLines));
  // For the first message the percentage is not drawn at all. Swapping the two conditions would
  // add a draw and change everything that follows in the area.
  if (first || random.Percent(35)) {
    bytes += static_cast<char>(oldLineEnds ? kOldLineEnd : kLineEnd);
    bytes += random.Pick(words::kTextLines);
  }
  bytes += static_cast<char>(oldLineEnds ? kOldMessageEnd : kMessageEnd);
  text.Append(bytes.data(), bytes.size());
  // The length includes the line end and message end bytes, and WriteAreaFiles stores it in the
  // header as it is.
  return bytes.size();
}

void WriteAreaFiles(BoardDirectory& directory, const SampleContext& board, int index,
                    const std::string& fileName) {
  const std::string base = board.options().messagePath + fileName;
  BufferedFile headers(directory, base + ".HDR");
  BufferedFile text(directory, base + ".MSG");
  SampleRandom random(board.seed(), Stream::Headers, static_cast<std::uint64_t>(index));
  const bool oldLineEnds = board.options().version == BoardVersion::Pre206;
  const int messages = board.options().messages;
  // The average gap between two messages. For 25 messages it is 2102400 / 25 = 84096 minutes,
  // about 58 days. The test keeps an area without messages from dividing by zero.
  const long step = kSpanMinutes / (messages > 0 ? messages : 1);
  long minute = random.Between(0, 365) * 24L * 60;
  // Drawn once for the area, so its headers either all carry HeaderByteA 1 and a HeaderTextC, or
  // none does.
  const bool echoed = random.Percent(40);

  for (int j = 0; j < messages; ++j) {
    // A gap runs from 0 to twice the step. It is never negative, which keeps the headers in date
    // order.
    minute += random.Below(static_cast<int>(2 * step + 1));
    const int from = board.SomeUser(random);
    const bool toAll = random.Percent(40);
    const int to = toAll ? 0 : board.SomeUser(random);
    // Message j + 1 can answer one of the messages 1 to j. The test for j > 0 also keeps Between
    // from being called with an empty range, which would end in a remainder by zero.
    const int answers = j > 0 && random.Percent(30) ? random.Between(1, j) : 0;

    MessageHeader225 h;
    ZeroRecord(h);
    h.FromUserNumber = static_cast<std::int16_t>(from);
    h.FromSlot = board.SlotFor(from, random);
    h.ToUserNumber = static_cast<std::int16_t>(to);
    h.ToSlot = toAll ? 0 : board.SlotFor(to, random);
    h.HeaderWordA = static_cast<std::uint16_t>(j + 1);    // the message's number
    h.HeaderWordB = static_cast<std::uint16_t>(answers);  // the message it answers
    // Where the text lies: its block, its offset in the block, its length.
    const std::uint64_t at = text.size();
    // The append moves the end of the text file, so the start position has to be read before it.
    const std::size_t length = AppendText(text, random, j == 0, oldLineEnds);
    // A text that starts at byte 300 is stored as block 2, offset 44 (2 * 128 + 44).
    h.HeaderWordList[0] = static_cast<std::uint16_t>(at / kBlockSize);
    h.HeaderWordList[1] = static_cast<std::uint16_t>(at % kBlockSize);
    h.HeaderWordList[2] = static_cast<std::uint16_t>(length);
    // Minutes are counted from the start of day 0: minute 3000 is day 2, 120 minutes after
    // midnight.
    h.HeaderTextA = ClockTime(static_cast<int>(minute % (24 * 60)), random.Below(60));
    h.MessageDate = LongDate(DateFromDays(static_cast<int>(minute / (24 * 60))));
    h.HeaderTextB = (answers ? "Re: " : "") + std::string(random.Pick(words::kSubjects));
    static constexpr char kStatus[] = {'R', 'R', 'R', ' ', ' ', 'D', 'P'};
    // Repeated entries act as weights: 'R' comes up three times in seven, a blank twice, 'D' and
    // 'P' once each.
    h.HeaderStatus = toAll ? ' ' : random.Pick(kStatus);
    h.HeaderByteA = static_cast<Byte>(echoed ? 1 : 0);
    h.HeaderWordC = static_cast<std::uint16_t>(random.Between(0, 40));  // times read
    h.HeaderWordD = static_cast<std::uint16_t>(random.Between(0, 3));
    h.HeaderByteB = static_cast<Byte>(random.Below(4));
    if (echoed)
      h.HeaderTextC =
          "1:" + std::to_string(random.Between(100, 399)) + "/" + std::to_string(random.Between(1, 99));
    headers.AppendRecord(h);
  }
  // The board writes its text files in whole blocks.
  static constexpr char kPadding[kBlockSize] = {};
  // The outer remainder turns a full block of padding into none. A size of 300 gets 84 bytes and
  // becomes 384, while 256 or an empty file gets nothing.
  text.Append(kPadding, (kBlockSize - text.size() % kBlockSize) % kBlockSize);
}

}  // namespace

// The free slot test comes first, so with three areas index 2 is free as the last one, and a "$"
// area needs at least four. With 12 areas, indexes 5 and 11 are free, 2 is "$" and the other nine
// have files.
AreaKind KindOfArea(int index, int areaCount) {
  if (index % 8 == 5 || (areaCount >= 3 && index == areaCount - 1)) return AreaKind::FreeSlot;
  if (areaCount >= 4 && index == 2) return AreaKind::Dollar;
  return AreaKind::WithFiles;
}

MessageAreaRecord206 SampleArea(const SampleContext& board, int index) {
  MessageAreaRecord206 a;
  ZeroRecord(a);
  // Fits a Byte as long as the board keeps to kMaxAreas, 250.
  a.AreaNumber = static_cast<Byte>(index + 1);
  switch (KindOfArea(index, board.options().areas)) {
    case AreaKind::FreeSlot:
      a.AreaName = "*";
      return a;
    case AreaKind::Dollar:
      a.AreaName = "$";
      a.AreaUserNumber = 1;
      return a;
    case AreaKind::WithFiles:
      break;
  }
  SampleRandom random(board.seed(), Stream::Areas, static_cast<std::uint64_t>(index));
  a.AreaName = AreaName(index);
  const int moderator = index < 2 ? 1 : board.SomeUser(random);
  a.AreaUserNumber = static_cast<std::int16_t>(moderator);
  a.AreaUserSlot = board.SlotFor(moderator, random);
  a.AreaSwitchA.set(random.Percent(50));
  a.AreaSwitchB.set(random.Percent(50));
  a.AreaSwitchC.set(random.Percent(20));
  static constexpr Byte kLevels[] = {10, 20, 30, 50};
  a.AreaByteA = random.Pick(kLevels);  // to read
  a.AreaByteB = random.Pick(kLevels);  // to write
  a.AreaByteC = static_cast<Byte>(random.Below(3));
  a.AreaWordA = static_cast<std::uint16_t>(random.Between(100, 1000));
  a.AreaWordB = static_cast<std::uint16_t>(random.Between(100, 1000));
  a.AreaFileName = AreaFileName(index);
  // WriteAreaFiles takes its number of headers from the same option, so the two must change
  // together.
  a.AreaWordC = static_cast<std::uint16_t>(board.options().messages);
  a.AreaTextA = random.Percent(40) ? "ECHO" : "LOCAL";
  a.AreaTextLines[0] = random.Pick(words::kAreaLines);
  a.AreaTextLines[1] = random.Pick(words::kAreaLines);
  a.AreaByteD = static_cast<Byte>(random.Below(8));
  a.AreaByteE = static_cast<Byte>(random.Below(8));
  return a;
}

void WriteMessageAreas(BoardDirectory& directory, const SampleContext& board) {
  const std::string& messagePath = board.options().messagePath;
  // The directory has to be there before files are created in it.
  directory.MakeDirectory(messagePath);
  BufferedFile areas(directory, messagePath + "MSG.XBD");
  for (int i = 0; i < board.options().areas; ++i) {
    const MessageAreaRecord206 area = SampleArea(board, i);
    // Free and "$" areas get a record too, so a record's position in the file is its area index.
    areas.AppendRecord(area);
    if (KindOfArea(i, board.options().areas) == AreaKind::WithFiles)
      WriteAreaFiles(directory, board, i, area.AreaFileName.str());
  }
}

}  // namespace xbd::sample
