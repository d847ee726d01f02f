/*
 * Breaks one declaration into token codes, a character at a time, for a caller that asks for the
 * next token until kTokenEnd. DeclLexerSetInput rewinds the one shared scanner. DeclLexerNextToken
 * then has Scan choose a routine by the token's first character. Those routines read through
 * DeclLexerGetChar and hand back the character that ended the token, so that the next token starts
 * with it. Names, literals and directives overwrite the shared text buffer; operators and other
 * single characters leave the earlier text in it.
 */
#include "plugins/DeclLexer.h"

#include <cstring>

#include "kernel/strings/StringMap.h"
#include "kernel/application/Utility.h"

namespace kq {
namespace {

constexpr int32_t kFirstKeyword = 257;
// Row 52 of the table, "Const": 257 + 52 = 309. Inserting or removing a row above it shifts this
// number and the kToken codes in the header.
constexpr int32_t kConstKeyword = 309;
constexpr uint32_t kTokenTextSize = 2048;
constexpr uint32_t kStringLiteralKept = 2046;
constexpr uint32_t kLongestColorLiteral = 8;  // "&C" and six digits

// A keyword's code is 257 plus its row; the empty row has no keyword.
const char* const kKeywords[] = {
    "If",       "Sub",       "Function",  "Until",    "As",       "Integer",   "End",       "Mod",
    "Dim",      "Then",      "Else",      "While",    "Wend",     "String",    "Raise",     "For",
    "Exception", "Array",    "Of",        "Not",      "Single",   "Double",    "GoTo",      "And",
    "Or",       "Nil",       "Rem",       "Next",     "ElseIf",   "To",        "True",      "False",
    "ByRef",    "Boolean",   "New",       "Select",   "Case",     "Return",    "Self",      "Do",
    "Loop",     "Exit",      "Redim",     "downto",   "step",     "color",     "isa",       "me",
    "#pragma",  "",          "ByVal",     "Optional", "Const",    "#if",       "#else",     "#endif",
    "Declare",  "Private",   "Protected", "Class",    "Interface", "Implements", "Inherits", "Public",
    "Shared",   "Namespace", "Module",    "Static",   "Event",    "Handles",   "Each",      "In",
    "Catch",    "Try",       "Finally",   "Super",    "Lib",      "Extends",   "Assigns",   "Call",
    "Is",       "AddressOf", "Delegate",  "ParamArray", "#ElseIf", "Object",   "Soft",      "Continue",
    nullptr,
};

// A word with "#" never reaches the keyword map, because ScanIdentifier is not entered on that
// character. These rows do the matching instead; the "#" rows of kKeywords still hold their places
// in the numbering.
const struct {
  const char* text;
  int32_t token;
} kDirectives[] = {
    {"#pragma", kTokenPragma}, {"#if", kTokenIf},       {"#elseif", kTokenElseIf},
    {"#else", kTokenElse},     {"#endif", kTokenEndIf},
};

// position counts the characters read from input, including those waiting in pushback. pushback is
// a queue: slot 0 is read next.
struct Scanner {
  const char* input = "";
  int32_t position = 0;
  int32_t pushbackCount = 0;
  uint8_t pushback[2] = {};
  char tokenText[kTokenTextSize] = {};
};

Scanner gScanner;

StringMap<uint32_t>& Keywords() {
  static StringMap<uint32_t>* keywords = [] {
    auto* map = new StringMap<uint32_t>(256);
    for (int32_t row = 0; kKeywords[row]; ++row) {
      // The empty row is skipped but still uses up its number, so "ByVal" in row 50 stays 307.
      if (!*kKeywords[row]) continue;
      TULOstring key = StringFromLiteral(kKeywords[row]);
      map->Insert(key, static_cast<uint32_t>(kFirstKeyword + row));
      StringRelease(key);
    }
    return map;
  }();
  return *keywords;
}

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(uint8_t c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsOctalDigit(uint8_t c) { return c >= '0' && c <= '7'; }
bool IsBinaryDigit(uint8_t c) { return c == '0' || c == '1'; }
// Bytes from 0x80 up belong to names, so a multi-byte UTF-8 character is kept whole.
bool IsIdentifierChar(uint8_t c) { return IsLetter(c) || IsDigit(c) || c == '_' || c >= 0x80; }
bool IsDirectiveChar(uint8_t c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// Collects the token text; what does not fit is dropped.
class TokenText {
 public:
  // Starting a token clears the shared buffer, so only one TokenText may be in use at a time.
  TokenText() { gScanner.tokenText[0] = 0; }
  void Add(uint8_t c) {
    // One place is kept for the NUL: at most 2047 characters are stored.
    if (mLength + 1 >= kTokenTextSize) return;
    gScanner.tokenText[mLength++] = static_cast<char>(c);
    gScanner.tokenText[mLength] = 0;
  }
  uint32_t Length() const { return mLength; }

 private:
  uint32_t mLength = 0;
};

// Takes characters while they pass the test; the first other one is pushed back.
template <typename Test>
void TakeWhile(TokenText& text, Test test) {
  uint8_t c = DeclLexerGetChar();
  // The end of the input stops the loop whatever the test says; handing back that 0 does nothing,
  // so the next read gives 0 again.
  for (; c && test(c); c = DeclLexerGetChar()) text.Add(c);
  DeclLexerUngetChar(c);
}

int32_t ScanIdentifier(uint8_t first) {
  TokenText text;
  text.Add(first);
  TakeWhile(text, IsIdentifierChar);
  TULOstring key = StringFromLiteral(gScanner.tokenText);
  uint32_t code = 0;
  const bool found = Keywords().Lookup(key, &code);
  StringRelease(key);
  if (!found) return kTokenIdentifier;
  // "Const" before a parameter is given the same code as "ByVal", so the parser has one case for
  // both.
  return static_cast<int32_t>(code) == kConstKeyword ? kTokenByVal : static_cast<int32_t>(code);
}

// An optional sign, then digits; taken when the next character is the exponent letter.
bool TakeExponent(TokenText& text) {
  uint8_t c = DeclLexerGetChar();
  if (c != 'e' && c != 'E') {
    DeclLexerUngetChar(c);
    return false;
  }
  text.Add(c);
  c = DeclLexerGetChar();
  if (c == '+' || c == '-') {
    text.Add(c);
  } else {
    DeclLexerUngetChar(c);
  }
  TakeWhile(text, IsDigit);
  return true;
}

// Reads digits, an optional point with digits, and an optional exponent. A whole number that a
// signed 32-bit integer cannot hold becomes a float literal.
int32_t ScanNumber(uint8_t first) {
  TokenText text;
  text.Add(first);
  TakeWhile(text, IsDigit);
  bool isFloat = false;
  uint8_t c = DeclLexerGetChar();
  if (c == '.') {
    text.Add(c);
    TakeWhile(text, IsDigit);
    isFloat = true;
  } else {
    DeclLexerUngetChar(c);
  }
  if (TakeExponent(text)) isFloat = true;
  if (isFloat || text.Length() > 10) return kTokenFloatLiteral;
  // With ten digits on both sides, comparing as text orders the numbers by value: 2147483647 stays
  // an integer, 2147483648 becomes a float. Shorter texts always fit.
  if (text.Length() == 10 && std::strcmp(gScanner.tokenText, "2147483647") > 0) return kTokenFloatLiteral;
  return kTokenIntegerLiteral;
}

// The opening quote has been taken already. A doubled quote stands for one: the input "a""b"
// leaves a"b in the buffer. Reaching the end of the input first gives kTokenUnclosedString with
// the text so far.
int32_t ScanStringLiteral() {
  char* out = gScanner.tokenText;
  uint32_t length = 0;
  for (;;) {
    uint8_t c = DeclLexerGetChar();
    if (c == 0) {
      out[length] = 0;
      return kTokenUnclosedString;
    }
    if (c == '"') {
      uint8_t next = DeclLexerGetChar();
      if (next != '"') {
        DeclLexerUngetChar(next);
        out[length] = 0;
        return kTokenStringLiteral;
      }
    }
    // Characters past the limit are dropped but still read, so the token ends at its closing quote
    // and the next one starts in the right place.
    if (length < kStringLiteralKept) out[length++] = static_cast<char>(c);
  }
}

// One of the two-character operators that start with first, or first itself.
int32_t ScanOperator(uint8_t first) {
  const uint8_t next = DeclLexerGetChar();
  if (first == ':' && next == '=') return kTokenAssign;
  if (first == '>' && next == '=') return kTokenGreaterEqual;
  if (first == '<' && next == '=') return kTokenLessEqual;
  if (first == '<' && next == '>') return kTokenNotEqual;
  DeclLexerUngetChar(next);
  return first;
}

// Tells apart "...", "..", a fraction without a leading digit such as ".5", and a lone point.
int32_t ScanPoint() {
  uint8_t c = DeclLexerGetChar();
  if (c == '.') {
    c = DeclLexerGetChar();
    if (c == '.') return kTokenEllipsis;
    DeclLexerUngetChar(c);
    return kTokenRange;
  }
  if (!IsDigit(c)) {
    DeclLexerUngetChar(c);
    return '.';
  }
  TokenText text;
  text.Add('.');
  text.Add(c);
  TakeWhile(text, IsDigit);
  return kTokenFloatLiteral;
}

// A word that matches no directive yields the code of "#"; the word has been taken by then and
// stays in the token text.
int32_t ScanDirective() {
  TokenText text;
  text.Add('#');
  TakeWhile(text, IsDirectiveChar);
  for (const auto& directive : kDirectives) {
    if (CStringCompareNoCase(directive.text, gScanner.tokenText) == 0) return directive.token;
  }
  return '#';
}

// Reads "&H", "&O", "&B" and "&C" literals. The prefix stays in the text, its letter in upper
// case, so the number's base can be told from the text. Any other letter is handed back and "&"
// stands alone.
int32_t ScanAmpersandLiteral() {
  const uint8_t letter = DeclLexerGetChar();
  const uint8_t upper = UpperCaseByte(letter);
  bool (*digit)(uint8_t) = nullptr;
  switch (upper) {
    case 'H':
    case 'C':
      digit = IsHexDigit;
      break;
    case 'O':
      digit = IsOctalDigit;
      break;
    case 'B':
      digit = IsBinaryDigit;
      break;
    default:
      DeclLexerUngetChar(letter);
      return '&';
  }
  TokenText text;
  text.Add('&');
  text.Add(upper);
  TakeWhile(text, digit);
  if (upper != 'C') return kTokenIntegerLiteral;
  // "&cFF8000" has 8 characters and is a colour; a seventh digit makes 9 and gives
  // kTokenLongColor.
  return text.Length() <= kLongestColorLiteral ? kTokenColorLiteral : kTokenLongColor;
}

// Only spaces and tabs are skipped; a line break comes back as a token with its own character
// code.
int32_t Scan() {
  uint8_t c = DeclLexerGetChar();
  while (c == ' ' || c == '\t') c = DeclLexerGetChar();
  if (c == 0) return kTokenEnd;
  if (IsLetter(c) || c == '_' || c == '~' || c >= 0x80) return ScanIdentifier(c);
  if (IsDigit(c)) return ScanNumber(c);
  switch (c) {
    case '/': {
      const uint8_t next = DeclLexerGetChar();
      if (next == '/') return kTokenComment;
      DeclLexerUngetChar(next);
      return c;
    }
    case '"':
      return ScanStringLiteral();
    case ':':
    case '>':
    case '<':
      return ScanOperator(c);
    case '.':
      return ScanPoint();
    case '#':
      return ScanDirective();
    case '&':
      return ScanAmpersandLiteral();
    case '\'':
      return kTokenComment;
    default:
      return c;
  }
}

// Declarations written for older class libraries still name these classes.
void ReplaceLegacyClassName() {
  // This runs after every token, so the buffer never shows an old name to the parser. Both
  // replacements are shorter than what they overwrite.
  if (CStringCompareNoCase(gScanner.tokenText, "DatabaseCursor") == 0) {
    std::strcpy(gScanner.tokenText, "RecordSet");
  } else if (CStringCompareNoCase(gScanner.tokenText, "DatabaseCursorField") == 0) {
    std::strcpy(gScanner.tokenText, "DatabaseField");
  }
}

}  // namespace

void DeclLexerSetInput(const char* text) {
  gScanner.input = text ? text : "";
  gScanner.position = 0;
  gScanner.pushbackCount = 0;
}

int32_t DeclLexerNextToken() {
  const int32_t token = Scan();
  ReplaceLegacyClassName();
  // kTokenComment is also the code of the keyword "Rem" (257 + row 26 = 283), so "Rem", "//" and
  // an apostrophe all end the declaration here.
  if (token != kTokenComment) return token;
  // The handed-back characters must go too, as they would be read before the end of the input;
  // afterwards each further call gives kTokenEnd.
  gScanner.pushbackCount = 0;
  gScanner.position = static_cast<int32_t>(std::strlen(gScanner.input));
  return kTokenEnd;
}

// After five characters read and one handed back, the position is 4.
int32_t DeclLexerPosition() { return gScanner.position - gScanner.pushbackCount; }

const char* DeclLexerTokenText() { return gScanner.tokenText; }

uint8_t DeclLexerGetChar() {
  if (gScanner.pushbackCount > 0) {
    const uint8_t c = gScanner.pushback[0];
    gScanner.pushback[0] = gScanner.pushback[1];
    --gScanner.pushbackCount;
    return c;
  }
  const uint8_t c = static_cast<uint8_t>(gScanner.input[gScanner.position]);
  // The position never passes the NUL, so reading at the end can be repeated.
  if (c) ++gScanner.position;
  return c;
}

void DeclLexerUngetChar(uint8_t c) {
  if (c == 0 || gScanner.pushbackCount >= 2) return;
  gScanner.pushback[gScanner.pushbackCount++] = c;
}

}  // namespace kq
