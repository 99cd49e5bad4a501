#include "convert/message_area_conversion.h"

#include <map>

#include "convert/convert_once.h"
#include "convert/header_file_conversion.h"
#include "convert/log_message.h"
#include "convert/look_up_user_name.h"
#include "convert/set_flag_bit.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_area_record_226.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

constexpr const char* kUnreadDate = "01/01/80";  // until the header pass
constexpr std::uint16_t kFreeSlotWord = 107;

bool HasNoFiles(std::string_view areaName) { return areaName == "*" || areaName == "$"; }

}  // namespace

void BuildArea(ConvertRun& run, const MessageAreaRecord206& old, MessageAreaRecord226& area) {
  area.AreaNumber = old.AreaNumber;
  area.AreaName = old.AreaName.view();
  area.AreaUserNumber = old.AreaUserNumber;
  area.AreaUserSlot = old.AreaUserSlot;
  area.AreaUserName = LookUpUserName(run, kMessageLookup, old.AreaUserNumber, old.AreaUserSlot);
  area.AreaDate = kUnreadDate;
  SetFlagBit(old.AreaSwitchA.raw, 0, area.AreaFlags);
  SetFlagBit(old.AreaSwitchB.raw, 1, area.AreaFlags);
  SetFlagBit(old.AreaSwitchC.raw, 2, area.AreaFlags);
  SetFlagBit(old.AreaNumber > 2, 3, area.AreaFlags);
  SetFlagBit(old.AreaNumber > 2, 4, area.AreaFlags);
  area.AreaByteA = old.AreaByteA;
  area.AreaByteB = old.AreaByteB;
  area.AreaByteC = old.AreaByteC;
  area.AreaWordA = old.AreaWordA;
  area.AreaWordB = old.AreaWordB;
  area.AreaFileName = old.AreaFileName.view();
  area.AreaMessageDir = run.MessageDir;
  area.AreaWordC = old.AreaWordC;
  area.AreaTextA = old.AreaTextA.view();
  for (int line = 0; line < 5; ++line) area.AreaTextLines[line] = old.AreaTextLines[line].view();
  area.AreaByteD = old.AreaByteD;
  area.AreaByteE = old.AreaByteE;
}

void BuildFreeSlot(const ConvertRun& run, int slot, MessageAreaRecord226& area) {
  area.AreaNumber = static_cast<Byte>(slot + 1);
  area.AreaName = "*";
  area.AreaDate = kUnreadDate;
  area.AreaWordA = kFreeSlotWord;
  area.AreaWordB = kFreeSlotWord;
  area.AreaMessageDir = run.MessageDir;
}

namespace {

// Ends the conversion after a failed operation, as every converter's
// record loop does: both files closed, the failure logged and counted.
bool Stop(ConvertRun& run, RecordFile& oldFile, RecordFile& newFile, std::uint8_t kind) {
  if (oldFile.IsOpen()) Ignored(oldFile.Close());
  if (newFile.IsOpen()) Ignored(newFile.Close());
  LogMessage(run, subject::kMessageAreas, kind);
  return false;
}

// The 250 area records; true when all of them are on disk. The shared
// record loop writes one new record per old one, and this file always has
// 250, so it has a loop of its own that keeps the same failure rules.
bool ConvertAreaRecords(ConvertRun& run, const std::string& fileName,
                        const std::string& oldName) {
  RecordFile oldFile(run.disk);
  RecordFile newFile(run.disk);
  if (oldFile.OpenExisting(oldName, sizeof(MessageAreaRecord206)) != code::kOk) {
    TellWhyNotOpened(run.disk, oldName);
    return Stop(run, oldFile, newFile, kind::kCannotOpenOld);
  }
  std::int32_t count = 0;
  if (oldFile.Count(count) != code::kOk) return Stop(run, oldFile, newFile, kind::kCannotOpenOld);
  if (newFile.Create(fileName, sizeof(MessageAreaRecord226)) != code::kOk)
    return Stop(run, oldFile, newFile, kind::kCannotCreateNew);

  MessageAreaRecord206 old;
  MessageAreaRecord226 area;
  for (int slot = 0; slot < kMessageAreaSlots; ++slot) {
    bool converted = slot < count;
    ZeroRecord(area);
    if (converted) {
      WriteProgress(slot + 1);
      if (oldFile.Seek(slot) != code::kOk || oldFile.Read(&old) != code::kOk)
        return Stop(run, oldFile, newFile, kind::kCannotOpenOld);
      BuildArea(run, old, area);
    } else {
      BuildFreeSlot(run, slot, area);
    }
    std::int32_t end = 0;
    if (newFile.Count(end) != code::kOk || newFile.Seek(end) != code::kOk ||
        newFile.Write(&area) != code::kOk)
      return Stop(run, oldFile, newFile, kind::kCannotCreateNew);
  }
  Ignored(oldFile.Close());
  if (newFile.Close() != code::kOk)
    return Stop(run, oldFile, newFile, kind::kCannotCreateNew);

  // The new file has room for 250 areas only; the operator must learn of
  // every area that is left behind.
  if (count > kMessageAreaSlots) {
    std::int32_t left = count - kMessageAreaSlots;
    LogLine(run, std::to_string(left) +
                     (left == 1 ? " message area past the 250th was not converted."
                                : " message areas past the 250th were not converted."));
    CountError(run);
  }
  LogMessage(run, subject::kMessageAreas, kind::kSuccess);
  run.MessageAreaFileConverted = true;
  return true;
}

}  // namespace

void ConvertMessageAreaFile(ConvertRun& run, const std::string& fileName,
                            const std::string& oldName) {
  if (ConvertAreaRecords(run, fileName, oldName)) ConvertAllHeaderFiles(run);
}

void ConvertAllHeaderFiles(ConvertRun& run) {
  RecordFile areas(run.disk);
  if (areas.OpenExisting(run.MessageDir + "MSG.XBD", sizeof(MessageAreaRecord226)) != code::kOk) {
    TellWhyNotOpened(run.disk, run.MessageDir + "MSG.XBD");
    // Every header file would be left in the old layout: an error.
    LogMessage(run, subject::kMessageAreas, kind::kCannotOpenOld);
    return;
  }
  // The date each header file gave, by host file: an area that shares its
  // header file with an earlier area gets the same date.
  std::map<std::string, std::string> dates;
  std::int32_t count = 0;
  Checked(areas.Count(count));
  MessageAreaRecord226 area;
  for (std::int32_t i = 0; i < count; ++i) {
    Checked(areas.Seek(i));
    Checked(areas.Read(&area));
    if (HasNoFiles(area.AreaName.view())) continue;
    std::string base = run.MessageDir + area.AreaFileName.str();
    std::string fileName = base + ".HDR";
    std::string key = HostFileKey(run.disk, fileName);
    std::string areaDate = kUndatedArea;
    if (auto earlier = dates.find(key); earlier != dates.end()) {
      LogPassedOver(run, fileName);
      areaDate = earlier->second;
    } else {
      RenameAndConvertOnce(
          run, {subject::kHeaderFiles, fileName, base + ".225",
                [&areaDate](ConvertRun& r, const std::string& f, const std::string& o) {
                  areaDate = ConvertHeaderFile(r, f, o);
                }});
      dates.emplace(key, areaDate);
    }
    area.AreaDate = areaDate;
    Checked(areas.Seek(i));
    Checked(areas.Write(&area));
  }
  Checked(areas.Close());
}

}  // namespace xbd::convert
