/*
 * Rewrites the message area table into the new layout in two passes. The first pass turns old
 * records into new ones and pads the table with free slots, giving each record a placeholder date.
 * The second reopens the finished table, converts the header files it names and writes the date
 * each one yields back into the area records. The second pass reads the table in the new layout,
 * so it depends on the first having completed. Both report through the run's log and error count.
 */
#include "convert/message_area_conversion.h"

#include <map>

#include "convert/convert_once.h"
#include "convert/header_file_conversion.h"
#include "convert/log_message.h"
#include "convert/look_up_user_name.h"
#include "convert/record_loop.h"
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

// Free slots are skipped by this test because BuildFreeSlot names them "*". The match is on the
// whole name, so an area called "*NEWS" still has its header file converted.
bool HasNoFiles(std::string_view areaName) { return areaName == "*" || areaName == "$"; }

}  // namespace

// Carries the old fields over one by one. The date is only a placeholder that
// ConvertAllHeaderFiles replaces later, except for areas named "*" or "$", which keep it.
void BuildArea(UserNames& names, const std::string& messageDir, const MessageAreaRecord206& old,
               MessageAreaRecord226& area) {
  area.AreaNumber = old.AreaNumber;
  area.AreaName = old.AreaName.view();
  area.AreaUserNumber = old.AreaUserNumber;
  area.AreaUserSlot = old.AreaUserSlot;
  // With kMessageLookup, a user number that names no record gives "ALL USERS" if the index was
  // read.
  area.AreaUserName = LookUpUserName(names, kMessageLookup, old.AreaUserNumber, old.AreaUserSlot);
  area.AreaDate = kUnreadDate;
  SetFlagBit(old.AreaSwitchA.raw, 0, area.AreaFlags);
  SetFlagBit(old.AreaSwitchB.raw, 1, area.AreaFlags);
  SetFlagBit(old.AreaSwitchC.raw, 2, area.AreaFlags);
  // Bits 3 and 4 have no field in the old record and are derived from the area number: area 2
  // passes false for both, area 3 true.
  SetFlagBit(old.AreaNumber > 2, 3, area.AreaFlags);
  SetFlagBit(old.AreaNumber > 2, 4, area.AreaFlags);
  area.AreaByteA = old.AreaByteA;
  area.AreaByteB = old.AreaByteB;
  area.AreaByteC = old.AreaByteC;
  area.AreaWordA = old.AreaWordA;
  area.AreaWordB = old.AreaWordB;
  area.AreaFileName = old.AreaFileName.view();
  area.AreaMessageDir = messageDir;
  area.AreaWordC = old.AreaWordC;
  area.AreaTextA = old.AreaTextA.view();
  for (int line = 0; line < 5; ++line) area.AreaTextLines[line] = old.AreaTextLines[line].view();
  area.AreaByteD = old.AreaByteD;
  area.AreaByteE = old.AreaByteE;
}

void BuildFreeSlot(const std::string& messageDir, int slot, MessageAreaRecord226& area) {
  // Slots count from 0 and area numbers from 1: the last slot, 249, becomes area 250, which still
  // fits in a byte.
  area.AreaNumber = static_cast<Byte>(slot + 1);
  area.AreaName = "*";
  area.AreaDate = kUnreadDate;
  area.AreaWordA = kFreeSlotWord;
  area.AreaWordB = kFreeSlotWord;
  area.AreaMessageDir = messageDir;
}

namespace {

// The 250 area records; true when all of them are on disk.
bool ConvertAreaRecords(ConvertRun& run, const std::string& messageDir, const std::string& fileName,
                        const std::string& oldName) {
  LoopPlan plan{LogSubject::kMessageAreas, fileName, oldName, sizeof(MessageAreaRecord206),
                sizeof(MessageAreaRecord226)};
  plan.logSuccess = false;  // after the word on the areas left behind
  // With 3 old areas, slots 0 to 2 go through BuildArea and slots 3 to 249 through BuildFreeSlot.
  plan.fixedCount = kMessageAreaSlots;
  std::int32_t count = 0;
  LoopOutcome outcome = ConvertFixedCount(
      run, plan, count,
      [&](const std::uint8_t* old, std::uint8_t* area, std::int32_t) {
        // The casts rely on the two record sizes given in the plan, so a change of record type
        // must be made in both places.
        BuildArea(run.userNames, messageDir, *reinterpret_cast<const MessageAreaRecord206*>(old),
                  *reinterpret_cast<MessageAreaRecord226*>(area));
      },
      [&](std::uint8_t* area, std::int32_t slot) {
        BuildFreeSlot(messageDir, slot, *reinterpret_cast<MessageAreaRecord226*>(area));
      });
  if (outcome != LoopOutcome::Converted) return false;

  // The new file has room for 250 areas only; the operator must learn of
  // every area that is left behind.
  if (count > kMessageAreaSlots) {
    // A count of 253 leaves 3 areas behind; 251 leaves 1 and takes the singular wording.
    std::int32_t left = count - kMessageAreaSlots;
    LogLine(run.log,
            std::to_string(left) + (left == 1 ? " message area past the 250th was not converted."
                                              : " message areas past the 250th were not converted."));
    // Areas left behind count as one error however many there are, and the step still succeeds, so
    // the header pass runs for the 250 that fit.
    CountError(run.log);
  }
  LogMessage(run.log, LogSubject::kMessageAreas, LogKind::kSuccess);
  return true;
}

}  // namespace

bool ConvertMessageAreaFile(ConvertRun& run, const std::string& messageDir, const std::string& fileName,
                            const std::string& oldName) {
  if (!ConvertAreaRecords(run, messageDir, fileName, oldName)) return false;
  ConvertAllHeaderFiles(run, messageDir);
  // True even if the header pass met errors; those show only in the log and the error count.
  return true;
}

void ConvertAllHeaderFiles(ConvertRun& run, const std::string& messageDir) {
  RecordFile areas(run.disk);
  if (areas.OpenExisting(messageDir + "MSG.XBD", sizeof(MessageAreaRecord226)) != code::kOk) {
    TellWhyNotOpened(run.disk, messageDir + "MSG.XBD");
    // Every header file would be left in the old layout: an error.
    LogMessage(run.log, LogSubject::kMessageAreas, LogKind::kCannotOpenOld);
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
    std::string base = messageDir + area.AreaFileName.str();
    std::string fileName = base + ".HDR";
    // Resolved before the conversion renames anything, so the key is the one that later areas
    // sharing the file are looked up by.
    const ResolvedName file = ResolveName(run.disk, fileName);
    // Stays the area's date when the converter below is not called, and is then also what later
    // areas sharing the file receive.
    std::string areaDate = kUndatedArea;
    if (auto earlier = dates.find(file.key); earlier != dates.end()) {
      LogPassedOver(run, fileName);
      areaDate = earlier->second;
    } else {
      // The converter hands its date back through the captured areaDate, which is stored as soon
      // as this call returns.
      RenameAndConvertOnce(run,
                           {LogSubject::kHeaderFiles, fileName, base + ".225",
                            [&areaDate](ConvertRun& r, const std::string& f, const std::string& o) {
                              areaDate = ConvertHeaderFile(r, f, o);
                            }},
                           file);
      dates.emplace(file.key, areaDate);
    }
    area.AreaDate = areaDate;
    // The read has moved past record i, so without this second seek the dated record would
    // overwrite the next one.
    Checked(areas.Seek(i));
    Checked(areas.Write(&area));
  }
  Checked(areas.Close());
}

}  // namespace xbd::convert
