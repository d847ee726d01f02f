/*
 * Cuts a SELECT's text into tokens by moving one position forward through it. Next skips blanks,
 * then lets the first character decide the kind of token: operator, punctuation, bracketed name,
 * quoted literal, number or word. Text that ends inside a quote or bracket still yields a token
 * and only sets a flag, so the caller has to ask Unterminated. The free functions judge a finished
 * token by its characters alone.
 */
#include "database/SQLSelectTokens.h"

namespace kq {
namespace {

// Bytes from 0x80 count as blanks here, so a name holding them stays in one piece only inside
// brackets or quotes.
bool IsBlank(unsigned char c) { return c <= 0x20 || c >= 0x80; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EndsWord(unsigned char c) {
  return IsBlank(c) || c == '(' || c == ')' || c == ',' || c == '<' || c == '>' || c == '=' || c == '.';
}

}  // namespace

std::string SQLTokenizer::Quoted(char quote) {
  std::string token(1, quote);
  ++mPosition;
  while (mPosition < mText.size()) {
    const char c = mText[mPosition++];
    if (c != quote) {
      token += c;
      continue;
    }
    // A doubled quote is one quote of the text: 'it''s' becomes 'it's', and the scan goes on.
    if (mPosition < mText.size() && mText[mPosition] == quote) {
      token += quote;
      ++mPosition;
      continue;
    }
    return token + quote;
  }
  // The rest of the text has become the literal; it still gets its closing quote, so both ends
  // look alike to callers.
  mUnterminated = true;
  return token + quote;
}

// An exponent belongs to its number: "1e3" is one token, never "1" and a word.
void SQLTokenizer::SkipExponent() {
  if (mPosition >= mText.size() || (mText[mPosition] != 'e' && mText[mPosition] != 'E')) return;
  size_t digits = mPosition + 1;
  if (digits < mText.size() && (mText[digits] == '+' || mText[digits] == '-')) ++digits;
  // Without a digit the position has not moved: "1e+" gives "1", and then the word "e+".
  if (digits >= mText.size() || !IsDigit(static_cast<unsigned char>(mText[digits]))) return;
  while (digits < mText.size() && IsDigit(static_cast<unsigned char>(mText[digits]))) ++digits;
  mPosition = digits;
}

std::string SQLTokenizer::Next() {
  // Taken before the blanks are skipped. Only one position is kept, so a second PutBack in a row
  // goes back no further.
  mBefore = mPosition;
  while (mPosition < mText.size() && IsBlank(static_cast<unsigned char>(mText[mPosition]))) ++mPosition;
  if (mPosition >= mText.size()) return std::string();
  const char c = mText[mPosition];
  const char following = mPosition + 1 < mText.size() ? mText[mPosition + 1] : '\0';
  if (c == '<' || c == '>') {
    const bool pair = following == '=' || (c == '<' && following == '>');
    mPosition += pair ? 2 : 1;
    return pair ? std::string{c, following} : std::string(1, c);
  }
  if (c == '(' || c == ')' || c == ',' || c == '.' || c == '=') {
    ++mPosition;
    return std::string(1, c);
  }
  if (c == '[') {
    const size_t close = mText.find(']', mPosition + 1);
    const size_t end = close == std::string::npos ? mText.size() : close;
    mUnterminated = mUnterminated || close == std::string::npos;
    std::string name = mText.substr(mPosition + 1, end - mPosition - 1);
    mPosition = close == std::string::npos ? end : end + 1;
    return name;
  }
  if (c == '\'' || c == '"') return Quoted(c);
  const size_t start = mPosition;
  // A minus is taken into the number whatever came before it: "5 -1" gives "5" and "-1", with no
  // operator between them.
  if (IsDigit(static_cast<unsigned char>(c)) || c == '-') {
    ++mPosition;
    while (mPosition < mText.size() && (IsDigit(static_cast<unsigned char>(mText[mPosition])) || mText[mPosition] == '.'))
      ++mPosition;
    SkipExponent();
    return mText.substr(start, mPosition - start);
  }
  while (mPosition < mText.size() && !EndsWord(static_cast<unsigned char>(mText[mPosition]))) ++mPosition;
  // Every character that ends a word was handled above, so a word has at least one character and
  // the position moves on.
  return mText.substr(start, mPosition - start);
}

bool SQLIsValidIdentifier(const std::string& token) {
  if (token.empty()) return false;
  for (size_t i = 0; i < token.size(); ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    const bool accepted = IsLetter(c) || c >= 0x81 ||
                          (i > 0 && (IsDigit(c) || c == '#' || c == '_' || c == ' '));
    if (!accepted) return false;
  }
  return true;
}

bool SQLIsNumber(const std::string& token) {
  // "-.5e3" passes; "-", "." and "1e" do not, for want of a digit in the number or in its
  // exponent.
  size_t at = !token.empty() && (token[0] == '-' || token[0] == '+') ? 1 : 0;
  bool digit = false;
  for (; at < token.size() && (IsDigit(static_cast<unsigned char>(token[at])) || token[at] == '.'); ++at)
    digit = digit || token[at] != '.';
  if (!digit) return false;
  if (at == token.size()) return true;
  if (token[at] != 'e' && token[at] != 'E') return false;
  if (++at < token.size() && (token[at] == '-' || token[at] == '+')) ++at;
  if (at == token.size()) return false;
  for (; at < token.size(); ++at)
    if (!IsDigit(static_cast<unsigned char>(token[at]))) return false;
  return true;
}

bool SQLIsQuoted(const std::string& token) { return !token.empty() && (token[0] == '\'' || token[0] == '"'); }

}  // namespace kq
