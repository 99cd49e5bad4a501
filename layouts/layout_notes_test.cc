// The notes beside the field tables name fields that the tables hold: a
// misspelt name would leave a flag byte shown as a number, or a source
// that the comparison of two records never finds.
#include <gtest/gtest.h>

#include <string_view>

#include "layouts/layout_catalog.h"

namespace xbd {
namespace {

bool HasField(const Layout& layout, std::string_view name) {
  for (const FieldInfo& f : layout.fields)
    if (name == f.name) return true;
  return false;
}

TEST(LayoutNotes, NameFieldsOfTheirLayouts) {
  for (const Layout* layout : AllLayouts()) {
    SCOPED_TRACE(layout->name);
    const LayoutNotes& notes = NotesOf(*layout);
    for (const char* name : notes.flagBytes) {
      EXPECT_TRUE(HasField(*layout, name)) << name;
      for (const FieldInfo& f : layout->fields)
        if (name == std::string_view(f.name)) {
          EXPECT_EQ(f.kind, FieldKind::Byte) << name;
        }
    }
    for (const char* name : notes.countedFromZero) {
      EXPECT_TRUE(HasField(*layout, name)) << name;
    }
    if (!notes.sources.empty()) {
      ASSERT_NE(notes.builtFrom, nullptr);
    }
    for (const FieldSource& source : notes.sources) {
      EXPECT_TRUE(HasField(*layout, source.field)) << source.field;
      // A source replaces the pairing by name, so a field of the same name
      // in the old layout would be hidden.
      EXPECT_FALSE(HasField(*notes.builtFrom, source.field)) << source.field;
      for (const char* from : source.from)
        if (from) {
          EXPECT_TRUE(HasField(*notes.builtFrom, from)) << source.field << " from " << from;
        }
    }
    if (notes.builtFrom) {
      EXPECT_EQ(EraOf(*notes.builtFrom) == LayoutEra::Pre206 ? LayoutEra::V206To225 : LayoutEra::V226,
                EraOf(*layout));
    }
  }
}

}  // namespace
}  // namespace xbd
