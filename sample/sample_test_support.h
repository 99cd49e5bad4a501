// Test support for the sample board tests: whole files read as records,
// and the checks that hold for every record a board's programs read.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/field_table.h"
#include "records/testing/board_fixture.h"

namespace xbd::sample::testing {

// Every whole record of a file; the test fails when bytes are left over.
template <typename Record>
std::vector<Record> ReadRecords(const std::string& path) {
  const xbd::testing::Bytes bytes = xbd::testing::ReadFile(path);
  EXPECT_EQ(bytes.size() % sizeof(Record), 0u) << path << " is no whole number of records";
  std::vector<Record> records(bytes.size() / sizeof(Record));
  if (!records.empty())
    std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(Record));
  return records;
}

// Every boolean field of the records holds 0 or 1, the only values that
// RECAST1 accepts and that the board writes.
template <typename Record>
::testing::AssertionResult BooleansAreZeroOrOne(const Layout& layout, const std::vector<Record>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&records[i]);
    for (const FieldInfo& field : layout.fields)
      if (field.kind == FieldKind::Boolean && bytes[field.offset] > 1)
        return ::testing::AssertionFailure() << layout.name << " record " << i << " field " << field.name
                                             << " holds " << int{bytes[field.offset]};
  }
  return ::testing::AssertionSuccess();
}

// The host path of a board-relative DOS name as the sample writes it.
inline std::string HostName(const std::string& root, std::string dosName) {
  for (char& c : dosName)
    if (c == '\\') c = '/';
  return root + "/" + dosName;
}

}  // namespace xbd::sample::testing
