// One request from the front end as the interpreter reads it: the tag, the
// arguments as received (answers echo them) and the blank-separated fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kq {

struct DebuggerRequest {
  DebuggerRequest(const std::string& tag, const std::string& arguments);

  // Field index counted from 1 as byteCount bytes of hexadecimal; a missing
  // field or one with a character that is no digit reads as 0.
  uint64_t Number(size_t index, int byteCount = 4) const;
  uintptr_t Address(size_t index) const { return static_cast<uintptr_t>(Number(index)); }
  // Empty when missing.
  const std::string& Field(size_t index) const;

  // "tag arguments value", the shape of every "VAL" answer.
  void AnswerValue(const std::string& tag, const std::string& value) const;

  std::string tag;
  std::string arguments;
  std::vector<std::string> fields;
};

}  // namespace kq
