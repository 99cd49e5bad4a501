// --json checked field by field: for every layout, records built through
// the layout's struct with a pattern in every byte are written to a file,
// xbd-inspect shows them as JSON, and a small JSON reader (testing_json.h)
// takes the output apart again to compare each field with the record's bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "inspect/field_values.h"
#include "inspect/testing_json.h"
#include "layouts/door_records.h"
#include "layouts/event_records.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_entry_record_226.h"
#include "layouts/file_section_record_225.h"
#include "layouts/file_section_record_226.h"
#include "layouts/layout_catalog.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_area_record_226.h"
#include "layouts/message_header_225.h"
#include "layouts/message_header_226.h"
#include "layouts/primary_index_record.h"
#include "layouts/protocol_records.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"
#include "layouts/system_record_pre206.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"
#include "layouts/user_record_pre206.h"
#include "records/code_page_437.h"
#include "records/real48.h"
#include "testing/board_fixture.h"
#include "testing/sample_records.h"

namespace xbd::inspect {
namespace {

using testing::Bytes;
using testing_json::Json;
using testing_json::JsonReader;

// What a value of this kind must be in the JSON, from the record's bytes
// decoded here on their own: little-endian numbers, a string's characters
// up to its length byte but no further than its capacity.
void ExpectValue(FieldKind kind, std::span<const FieldInfo> nested, const std::uint8_t* at, std::size_t width,
                 const Json& value, const std::string& where);

void ExpectFields(std::span<const FieldInfo> fields, const std::uint8_t* record, const Json& object,
                  std::size_t skip, const std::string& where) {
  ASSERT_EQ(object.type, Json::Object) << where;
  ASSERT_EQ(object.keys.size(), fields.size() + skip) << where;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const FieldInfo& f = fields[k];
    const std::string& key = object.keys[k + skip];
    const Json& value = object.items[k + skip];
    const std::string here = where + "." + f.name;
    EXPECT_EQ(key, f.name) << where << ": the keys follow the table";
    if (f.kind != FieldKind::Array) {
      ExpectValue(f.kind, f.nested, record + f.offset, f.width, value, here);
      continue;
    }
    ASSERT_EQ(value.type, Json::Array) << here;
    ASSERT_EQ(value.items.size(), f.width / f.element) << here;
    for (std::size_t e = 0; e < value.items.size(); ++e)
      ExpectValue(f.elementKind, f.nested, record + f.offset + e * f.element, f.element, value.items[e],
                  here + "[" + std::to_string(e) + "]");
  }
}

void ExpectValue(FieldKind kind, std::span<const FieldInfo> nested, const std::uint8_t* at, std::size_t width,
                 const Json& value, const std::string& where) {
  long long number = 0;
  switch (kind) {
    case FieldKind::Record:
      ExpectFields(nested, at, value, 0, where);
      return;
    case FieldKind::String: {
      const std::size_t length = std::min<std::size_t>(at[0], width - 1);
      EXPECT_EQ(value.type, Json::String) << where;
      EXPECT_EQ(value.text, Cp437ToUtf8(std::string(reinterpret_cast<const char*>(at + 1), length))) << where;
      return;
    }
    case FieldKind::Char:
      EXPECT_EQ(value.type, Json::String) << where;
      EXPECT_EQ(value.text, Cp437ToUtf8(std::string(1, static_cast<char>(at[0])))) << where;
      return;
    case FieldKind::Real:
      ADD_FAILURE() << where << ": no layout holds a Real";
      return;
    case FieldKind::ShortInt:
      number = static_cast<std::int8_t>(at[0]);
      break;
    case FieldKind::Integer:
      number = static_cast<std::int16_t>(at[0] + 256 * at[1]);
      break;
    case FieldKind::Word:
      number = at[0] + 256 * at[1];
      break;
    case FieldKind::LongInt:
      number = static_cast<std::int32_t>(at[0] + 256u * at[1] + 65536u * at[2] + 16777216u * at[3]);
      break;
    default:
      number = at[0];
      break;  // bytes and booleans' raw bytes
  }
  EXPECT_EQ(value.type, Json::Number) << where;
  EXPECT_EQ(value.text, std::to_string(number)) << where;
}

// Three records of the layout: pattern bytes, the strings half full, and
// in the first record a string of a control byte, a quote, a backslash and
// a code page 437 letter, and a length byte over its capacity.
template <typename Record>
std::vector<Record> Records(const Layout& layout) {
  std::vector<Record> records;
  for (unsigned seed = 1; seed <= 3; ++seed) records.push_back(testing::SampleRecord<Record>(layout, seed));
  std::uint8_t* bytes = RecordBytes(records[0]);
  bool escapes = false, overLength = false;
  for (const FieldInfo& f : layout.fields) {
    if (f.kind != FieldKind::String) continue;
    if (!escapes && f.width >= 6) {
      const char text[] = "\x07\"\\\x82!";
      bytes[f.offset] = 5;
      for (int k = 0; k < 5; ++k) bytes[f.offset + 1 + k] = static_cast<std::uint8_t>(text[k]);
      escapes = true;
    } else if (!overLength) {
      bytes[f.offset] = 255;
      overLength = true;
    }
  }
  return records;
}

template <typename Record>
void CheckLayout(const Layout& layout) {
  SCOPED_TRACE(layout.name);
  const std::vector<Record> records = Records<Record>(layout);
  testing::TempDir dir;
  testing::WriteFile(dir / "RECORDS.BIN", testing::ToBytes(records));
  const testing::RunResult run = testing::Run(
      "xbd-inspect", dir.path(), testing::WithArgs({"RECORDS.BIN", "--layout", layout.name, "--json"}));
  ASSERT_EQ(run.status, 0) << run.out;
  const Json all = JsonReader(run.out).ReadAll();
  ASSERT_EQ(all.type, Json::Array);
  ASSERT_EQ(all.items.size(), records.size());
  for (std::size_t n = 0; n < records.size(); ++n) {
    const Json& object = all.items[n];
    ASSERT_FALSE(object.keys.empty());
    EXPECT_EQ(object.keys[0], "record");
    EXPECT_EQ(object.items[0].text, std::to_string(n));
    ExpectFields(layout.fields, RecordBytes(records[n]), object, 1, "record " + std::to_string(n));
  }
}

TEST(InspectJson, ShowsEveryFieldOfEveryLayout) {
  CheckLayout<SystemRecordPre206>(kSystemRecordPre206Layout);
  CheckLayout<SystemRecord206>(kSystemRecord206Layout);
  CheckLayout<SystemRecord226>(kSystemRecord226Layout);
  CheckLayout<UserRecordPre206>(kUserRecordPre206Layout);
  CheckLayout<UserRecord206>(kUserRecord206Layout);
  CheckLayout<UserRecord226>(kUserRecord226Layout);
  CheckLayout<MessageAreaRecord206>(kMessageAreaRecord206Layout);
  CheckLayout<MessageAreaRecord226>(kMessageAreaRecord226Layout);
  CheckLayout<MessageHeader225>(kMessageHeader225Layout);
  CheckLayout<MessageHeader226>(kMessageHeader226Layout);
  CheckLayout<FileSectionRecord225>(kFileSectionRecord225Layout);
  CheckLayout<FileSectionRecord226>(kFileSectionRecord226Layout);
  CheckLayout<FileEntryRecord225>(kFileEntryRecord225Layout);
  CheckLayout<FileEntryRecord226>(kFileEntryRecord226Layout);
  CheckLayout<EventRecord225>(kEventRecord225Layout);
  CheckLayout<EventRecord226>(kEventRecord226Layout);
  CheckLayout<ProtocolRecord225>(kProtocolRecord225Layout);
  CheckLayout<ProtocolRecord226>(kProtocolRecord226Layout);
  CheckLayout<DoorRecord225>(kDoorRecord225Layout);
  CheckLayout<DoorRecord226>(kDoorRecord226Layout);
  CheckLayout<PrimaryIndexRecord>(kPrimaryIndexRecordLayout);
  // A layout added to the catalogue needs its line above.
  EXPECT_EQ(AllLayouts().size(), 21u);
}

// The values as the struct's members hold them, read back from the JSON
// by name: the decoding above could share a mistake with the program's,
// these literal values cannot.
TEST(InspectJson, GivesTheValuesSetThroughTheStruct) {
  SystemRecord206 system = testing::SampleRecord<SystemRecord206>(kSystemRecord206Layout, 4);
  system.FlagA.raw = 7;
  system.IntA = -2;
  system.LongA = -100000;
  system.WordA = 65535;
  system.TwinBlocks[1].TwinTextB = "ATZ";
  system.IntTable[29] = 1234;
  system.TextA = "Caf\x82 \x01";
  testing::TempDir dir;
  testing::WriteFile(dir / "BOARD.XBD", testing::ToBytes(system));
  const testing::RunResult run =
      testing::Run("xbd-inspect", dir.path(), testing::WithArgs({"BOARD.XBD", "--json"}));
  ASSERT_EQ(run.status, 0) << run.out;
  const Json all = JsonReader(run.out).ReadAll();
  ASSERT_EQ(all.items.size(), 1u);
  const auto member = testing_json::Member;
  const Json& record = all.items[0];
  EXPECT_EQ(member(record, "FlagA").text, "7");
  EXPECT_EQ(member(record, "IntA").text, "-2");
  EXPECT_EQ(member(record, "LongA").text, "-100000");
  EXPECT_EQ(member(record, "WordA").text, "65535");
  EXPECT_EQ(member(member(record, "TwinBlocks").items.at(1), "TwinTextB").text, "ATZ");
  EXPECT_EQ(member(record, "IntTable").items.at(29).text, "1234");
  EXPECT_EQ(member(record, "TextA").text, "Caf\xC3\xA9 \x01");
  EXPECT_NE(run.out.find("\"TextA\": \"Caf\xC3\xA9 \\u0001\""), std::string::npos) << run.out.substr(0, 200);
}

// No layout of the board holds a Real yet; the form a Real is shown in is
// checked on its own: the shortest decimal that reads back to the value.
TEST(InspectJson, ShowsARealAsADecimalThatReadsBack) {
  const struct {
    Real raw;
    const char* text;
  } cases[] = {
      {{{0, 0, 0, 0, 0, 0}}, "0"},
      {{{0, 9, 9, 9, 9, 9}}, "0"},  // exponent 0 is zero whatever follows
      {{{129, 0, 0, 0, 0, 0}}, "1"},
      {{{128, 0, 0, 0, 0, 0x80}}, "-0.5"},
      {{{136, 0, 0, 0, 0, 0x48}}, "200"},
      {{{0x81, 0x12, 0x34, 0x56, 0x78, 0x1A}}, nullptr},  // a long fraction
  };
  for (const auto& c : cases) {
    const std::string text = RealText(c.raw.bytes);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), Real48::FromReal(c.raw).ToDouble()) << text;
  }
  EXPECT_EQ(RealText(Real48::FromInteger(-12345).ToReal().bytes), "-12345");
}

}  // namespace
}  // namespace xbd::inspect
