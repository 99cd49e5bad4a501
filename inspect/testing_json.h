// A JSON reader for the tests of xbd-inspect's JSON forms: just enough
// JSON for what the program prints, and strict about it, so that a test
// fails on anything that is not one well-formed value.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xbd::inspect::testing_json {

// Just enough JSON for the output: objects keep their keys in order.
struct Json {
  enum Type { Null, Number, String, Array, Object } type = Null;
  std::string text;               // a number as written, or a string's value
  std::vector<Json> items;        // of an array, or an object's values
  std::vector<std::string> keys;  // of an object, one per value
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}

  // The one value of the text, or a failed test.
  Json ReadAll() {
    Json value = Value();
    Skip();
    EXPECT_EQ(at_, text_.size()) << "text after the JSON value";
    return value;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) ++at_;
  }
  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  Json Value() {
    Skip();
    Json value;
    if (at_ >= text_.size()) {
      ADD_FAILURE() << "the JSON ends early";
      return value;
    }
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      value.type = Json::Object;
      if (Take('}')) return value;
      do {
        Json key = Value();
        EXPECT_EQ(key.type, Json::String) << "a key that is no string at " << at_;
        EXPECT_TRUE(Take(':')) << "no colon at " << at_;
        value.keys.push_back(key.text);
        value.items.push_back(Value());
      } while (Take(','));
      EXPECT_TRUE(Take('}')) << "no closing brace at " << at_;
    } else if (c == '[') {
      ++at_;
      value.type = Json::Array;
      if (Take(']')) return value;
      do value.items.push_back(Value());
      while (Take(','));
      EXPECT_TRUE(Take(']')) << "no closing bracket at " << at_;
    } else if (c == '"') {
      ++at_;
      value.type = Json::String;
      while (at_ < text_.size() && text_[at_] != '"') {
        const auto byte = static_cast<unsigned char>(text_[at_]);
        EXPECT_GE(byte, 0x20) << "a raw control character in a JSON string";
        if (text_[at_] != '\\') {
          value.text += text_[at_++];
          continue;
        }
        const char escaped = text_.at(at_ + 1);
        at_ += 2;
        if (escaped == 'u') {
          const unsigned code = static_cast<unsigned>(std::stoul(text_.substr(at_, 4), nullptr, 16));
          EXPECT_LT(code, 0x80u) << "only control characters are written as \\u";
          value.text += static_cast<char>(code);
          at_ += 4;
        } else {
          EXPECT_TRUE(escaped == '"' || escaped == '\\') << "escape \\" << escaped;
          value.text += escaped;
        }
      }
      ++at_;
    } else {
      value.type = Json::Number;
      while (at_ < text_.size() && std::string("-+.0123456789eE").find(text_[at_]) != std::string::npos)
        value.text += text_[at_++];
      EXPECT_FALSE(value.text.empty()) << "no value at " << at_;
    }
    return value;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

// The member of an object by its key; a failed test and an empty value
// when there is none.
inline Json Member(const Json& object, const std::string& name) {
  for (std::size_t k = 0; k < object.keys.size(); ++k)
    if (object.keys[k] == name) return object.items[k];
  ADD_FAILURE() << "no key " << name;
  return Json{};
}

}  // namespace xbd::inspect::testing_json
