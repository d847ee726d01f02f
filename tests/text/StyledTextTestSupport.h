// Styled-text objects for tests: runs and StyledText objects that give their
// reference back at the end of the scope.
#pragma once

#include <string>

#include "support/OwnedString.h"
#include "text/StyleRun.h"
#include "text/StyledText.h"

namespace kq::test {

// Owns one reference to a run-time object and releases it at the end of its scope.
template <typename T>
struct Owned {
  T* o = nullptr;
  Owned() = default;
  explicit Owned(T* taken) : o(taken) {}
  explicit Owned(RuntimeObjectHeader* taken) : o(reinterpret_cast<T*>(taken)) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (o) RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(o));
  }
  RuntimeObjectHeader* h() const { return reinterpret_cast<RuntimeObjectHeader*>(o); }
};

inline StyleRunObject* NewRunWithText(const std::string& text, bool bold = false,
                                      TextEncodingCode encoding = kEncodingUTF8) {
  StyleRunObject* run = NewStyleRun();
  OwnedString t(MakeString(text, encoding));
  StyleRunSetText(&run->header, t.s);
  run->bold = bold;
  return run;
}

inline std::string TextOfRun(const StyleRunObject* run) { return BytesOf(StyleRunTextOf(run)); }

inline StyledTextObject* NewStyledText() {
  return reinterpret_cast<StyledTextObject*>(ObjectDefinitionNewInstance(StyledTextClassDefinition()));
}

}  // namespace kq::test
