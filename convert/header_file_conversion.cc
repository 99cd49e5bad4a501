/*
 * Rewrites the message headers of one area with the users' names in them, and hands the area's
 * date back to the caller. BuildHeader fills one new record, turning the status letter into flag
 * bits. ConvertHeaderFile runs it over the file and, on the way, takes the date of record 0
 * through AreaDateFrom.
 */
#include "convert/header_file_conversion.h"

#include <cstring>

#include "convert/log_message.h"
#include "convert/look_up_user_name.h"
#include "convert/record_loop.h"
#include "convert/set_flag_bit.h"

namespace xbd::convert {

namespace {

// Characters `first` and `first` + 1 (counted from 1) of a text, as far as
// the text reaches.
std::string_view TwoCharacters(std::string_view text, std::size_t first) {
  // substr throws when it starts beyond the end, so a short text has to be caught here. With
  // "1/5/91", position 4 gives "/9" and position 9 gives nothing.
  if (first > text.size()) return {};
  return text.substr(first - 1, 2);
}

}  // namespace

void BuildHeader(UserNames& names, const MessageHeader225& old, MessageHeader226& header) {
  header.FromName = LookUpUserName(names, kMessageLookup, old.FromUserNumber, old.FromSlot);
  header.FromUserNumber = old.FromUserNumber;
  header.FromSlot = old.FromSlot;
  header.ToName = LookUpUserName(names, kMessageLookup, old.ToUserNumber, old.ToSlot);
  header.ToUserNumber = old.ToUserNumber;
  header.ToSlot = old.ToSlot;
  header.HeaderWordA = old.HeaderWordA;
  header.HeaderWordB = old.HeaderWordB;
  std::memcpy(header.HeaderWordList, old.HeaderWordList, sizeof header.HeaderWordList);
  header.HeaderTextA = old.HeaderTextA.view();
  header.MessageDate = old.MessageDate.view();
  header.HeaderTextB = old.HeaderTextB.view();
  // Bit 1 is set in every header and the letter adds at most one more: 'D' gives 0x03, 'R' 0x06,
  // 'P' 0x0A and any other letter 0x02.
  SetFlagBit(old.HeaderStatus == 'D', 0, header.HeaderFlags);
  SetFlagBit(1, 1, header.HeaderFlags);
  SetFlagBit(old.HeaderStatus == 'R', 2, header.HeaderFlags);
  SetFlagBit(old.HeaderStatus == 'P', 3, header.HeaderFlags);
  header.HeaderByteA = old.HeaderByteA;
  header.HeaderWordC = old.HeaderWordC;
  header.HeaderWordD = old.HeaderWordD;
  header.HeaderByteB = old.HeaderByteB;
  header.HeaderTextC = old.HeaderTextC.view();
}

std::string AreaDateFrom(const String<10>& messageDate) {
  std::string_view date = messageDate.view();
  // Both dashes are added whatever the date holds, so an empty one gives "--".
  std::string dashed(TwoCharacters(date, 1));
  dashed += '-';
  dashed += TwoCharacters(date, 4);
  dashed += '-';
  dashed += TwoCharacters(date, 9);
  return dashed;
}

std::string ConvertHeaderFile(ConvertRun& run, const std::string& fileName, const std::string& oldName) {
  std::string areaDate = kUndatedArea;
  ConvertRecordsOf<MessageHeader225, MessageHeader226>(
      run, LogSubject::kHeaderFile, fileName, oldName,
      [&](const MessageHeader225& old, MessageHeader226& header, std::int32_t i) {
        // Taken before the record is built, and from the first record only; later dates do not
        // count.
        if (i == 0) areaDate = AreaDateFrom(old.MessageDate);
        BuildHeader(run.userNames, old, header);
      });
  return areaDate;
}

}  // namespace xbd::convert
