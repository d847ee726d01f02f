// The tokens of the SELECT dialect, taken one at a time off the front of
// the statement's text.
#pragma once

#include <string>

namespace kq {

class SQLTokenizer {
 public:
  explicit SQLTokenizer(std::string text) : mText(std::move(text)) {}

  // The empty token at the end. Literals keep one quote at each end, with
  // doubled quotes inside made single; bracketed names lose their brackets.
  std::string Next();
  // Puts the last token taken back in front of the rest.
  void PutBack() { mPosition = mBefore; }
  // A quote or bracket was still open at the end of the text.
  bool Unterminated() const { return mUnterminated; }

 private:
  std::string Quoted(char quote);
  void SkipExponent();
  std::string mText;
  size_t mPosition = 0;
  size_t mBefore = 0;
  bool mUnterminated = false;
};

// Not empty, a letter or a byte from 0x81 first, then letters, digits, "#",
// "_", blanks or bytes from 0x81.
bool SQLIsValidIdentifier(const std::string& token);
bool SQLIsQuoted(const std::string& token);
// A sign, digits and points (one digit at least), then an exponent or none.
bool SQLIsNumber(const std::string& token);

}  // namespace kq
