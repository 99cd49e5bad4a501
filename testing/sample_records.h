// Test support: sample values and sample records of every layout. A
// sample record has a distinct value in every byte and stray bytes after
// the current length of every string, so that a field copied from the
// wrong place or a string tail carried along shows. Every boolean is
// false; the fields that steer a program are set as named.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "layouts/door_records.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_section_record_225.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_header_225.h"
#include "layouts/primary_index_record.h"
#include "layouts/system_record_206.h"
#include "layouts/user_record_206.h"
#include "records/field_table.h"
#include "testing/record_bytes.h"

namespace xbd::testing {

// Field values that differ with the seed: a text of n printable
// characters, and whole numbers of each width.
inline std::string SampleText(std::size_t seed, std::size_t n) {
  std::string text;
  for (std::size_t k = 0; k < n; ++k) text += static_cast<char>('!' + (seed * 7 + k) % 90);
  return text;
}

inline std::int16_t SampleInt(std::size_t seed) {
  return static_cast<std::int16_t>(static_cast<int>(seed) * 97 - 30000);
}

inline std::uint16_t SampleWord(std::size_t seed) { return static_cast<std::uint16_t>(seed * 131 + 40000); }

inline std::int32_t SampleLong(std::size_t seed) { return static_cast<std::int32_t>(seed) * -1000003; }

// Any record of a layout as a sample: the pattern of PatternBytes, every
// string of the layout half full (the pattern after it as stray bytes),
// every boolean false.
template <typename Record>
Record SampleRecord(const Layout& layout, unsigned seed) {
  Record record = PatternRecord<Record>(seed);
  std::uint8_t* bytes = RecordBytes(record);
  for (const FieldInfo& f : layout.fields) {
    if (f.kind == FieldKind::String) bytes[f.offset] = static_cast<std::uint8_t>((f.width - 1) / 2);
    if (f.kind == FieldKind::Boolean) bytes[f.offset] = 0;
  }
  return record;
}

// Strings inside arrays and nested records, which the layout sees as one
// field, made half full too.
template <std::size_t N>
void HalfFull(String<N>& text) {
  text.length = static_cast<std::uint8_t>(N / 2);
}
template <std::size_t N, std::size_t K>
void HalfFull(String<N> (&texts)[K]) {
  for (String<N>& text : texts) HalfFull(text);
}

// The system record with no message or file section directory and the
// bytes read as flags or codes 0; tests set the ones they look at.
SystemRecord206 SampleSystemRecord(unsigned seed);
// A user with no selector, digit code or extra bytes.
UserRecord206 SampleUserRecord(unsigned seed);
// A message area owned by user 1, slot 0.
MessageAreaRecord206 SampleArea(unsigned seed, const std::string& name, const std::string& fileName);
// A message from user 1 to user 2, both slot 0.
MessageHeader225 SampleHeader(unsigned seed, const std::string& date, char status);
// A file section owned by user 1, slot 0.
FileSectionRecord225 SampleSection(unsigned seed, const std::string& name, const std::string& dir,
                                   const std::string& fileName);
// A file entry uploaded by user 1.
FileEntryRecord225 SampleEntry(unsigned seed);
// A door table entry; type 'd' names a nested table.
DoorRecord225 DoorEntry(unsigned seed, char type, const std::string& name);
// A user-name index record with these names in its first slots.
PrimaryIndexRecord IndexRecord(const std::vector<std::string>& slots);

// Every boolean field of the records holds 0 or 1, the only values that
// RECAST1 accepts and that the board writes.
template <typename Record>
::testing::AssertionResult BooleansAreZeroOrOne(const Layout& layout, const std::vector<Record>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint8_t* bytes = RecordBytes(records[i]);
    for (const FieldInfo& field : layout.fields)
      if (field.kind == FieldKind::Boolean && bytes[field.offset] > 1)
        return ::testing::AssertionFailure() << layout.name << " record " << i << " field " << field.name
                                             << " holds " << int{bytes[field.offset]};
  }
  return ::testing::AssertionSuccess();
}

}  // namespace xbd::testing
