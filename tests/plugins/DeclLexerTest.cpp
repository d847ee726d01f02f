/*
 * Checks the declaration lexer from the outside, by feeding it short texts and comparing what it
 * hands out. The lexer is a set of free functions over one shared input, so setting a text starts
 * each check afresh. Most checks go through a helper that reads up to the end token and pairs each
 * code with its text; the last two call the lexer directly to watch its position and pushback.
 */
#include "plugins/DeclLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

using Tokens = std::vector<std::pair<int32_t, std::string>>;

// Every token with the token text it leaves, up to the end.
Tokens Scan(const char* text) {
  DeclLexerSetInput(text);
  Tokens tokens;
  // The text is fetched before the next token is asked for, because the call names no token and
  // answers for the latest one. The end token itself is not stored, so an empty text gives an
  // empty list.
  for (int32_t token = DeclLexerNextToken(); token != kTokenEnd; token = DeclLexerNextToken()) {
    tokens.emplace_back(token, DeclLexerTokenText());
  }
  return tokens;
}

std::vector<int32_t> Codes(const char* text) {
  std::vector<int32_t> codes;
  for (const auto& token : Scan(text)) codes.push_back(token.first);
  return codes;
}

TEST(DeclLexer, DeclarationTokensUpToAComment) {
  // A comment yields no token of its own: the list stops before //, Rem or an apostrophe, while a
  // single slash stays an operator.
  EXPECT_EQ(Codes("Sub Foo(x As Integer) // a note"),
            (std::vector<int32_t>{kTokenSub, kTokenIdentifier, '(', kTokenIdentifier, kTokenAs, kTokenInteger, ')'}));
  EXPECT_EQ(Codes("Function F() As Integer Rem more text"),
            (std::vector<int32_t>{kTokenFunction, kTokenIdentifier, '(', ')', kTokenAs, kTokenInteger}));
  EXPECT_EQ(Codes("x ' note"), (std::vector<int32_t>{kTokenIdentifier}));
  EXPECT_TRUE(Codes("").empty());
  EXPECT_EQ(Codes("a / b"), (std::vector<int32_t>{kTokenIdentifier, '/', kTokenIdentifier}));
}

TEST(DeclLexer, KeywordsIgnoreCaseAndConstIsByVal) {
  EXPECT_EQ(Codes("const CONST BYREF object Color Super Extends assigns"),
            (std::vector<int32_t>{kTokenByVal, kTokenByVal, kTokenByRef, kTokenObject, kTokenColor, kTokenSuper,
                                  kTokenExtends, kTokenAssigns}));
  EXPECT_EQ(Scan("ByRef"), (Tokens{{kTokenByRef, "ByRef"}}));
  EXPECT_EQ(Scan("iNtEgEr"), (Tokens{{kTokenInteger, "iNtEgEr"}}));
  EXPECT_EQ(Codes("Continue Soft _x ~y"), (std::vector<int32_t>{344, 343, kTokenIdentifier, kTokenIdentifier}));
}

TEST(DeclLexer, NumbersByLengthAndForm) {
  // The value decides at the edge of 32 bits: 2147483647 is still an integer, one more is a float.
  // A point or an e makes a float even with no digit after it, and &c gives a plain color with six
  // digits but a long color with eight.
  const struct {
    const char* text;
    int32_t token;
  } cases[] = {
      {"2147483647", kTokenIntegerLiteral}, {"2147483648", kTokenFloatLiteral}, {"999999999", kTokenIntegerLiteral},
      {"99999999999", kTokenFloatLiteral},  {"1.", kTokenFloatLiteral},         {"1e", kTokenFloatLiteral},
      {"2.5E-3", kTokenFloatLiteral},       {"&hFF", kTokenIntegerLiteral},     {"&o17", kTokenIntegerLiteral},
      {"&b101", kTokenIntegerLiteral},      {"&cFF00FF", kTokenColorLiteral},   {"&C12345678", kTokenLongColor},
  };
  for (const auto& c : cases) EXPECT_EQ(Codes(c.text), std::vector<int32_t>{c.token}) << c.text;
}

TEST(DeclLexer, AmpersandLiteralsKeepTheUpperCaseLetter) {
  EXPECT_EQ(Scan("&hFF"), (Tokens{{kTokenIntegerLiteral, "&HFF"}}));
  EXPECT_EQ(Scan("&cFF00FF"), (Tokens{{kTokenColorLiteral, "&CFF00FF"}}));
  // No literal starts with &x, so the ampersand comes out alone and x begins a name.
  EXPECT_EQ(Codes("&x"), (std::vector<int32_t>{'&', kTokenIdentifier}));
}

TEST(DeclLexer, StringLiterals) {
  EXPECT_EQ(Scan("\"a\"\"b\" x"), (Tokens{{kTokenStringLiteral, "a\"b"}, {kTokenIdentifier, "x"}}));
  // Without its closing quote the text is still kept, but under a code of its own.
  EXPECT_EQ(Scan("\"abc"), (Tokens{{kTokenUnclosedString, "abc"}}));
  const std::string longText = "\"" + std::string(3000, 'q') + "\"";
  const Tokens tokens = Scan(longText.c_str());
  ASSERT_EQ(tokens.size(), 1u);
  // The text is cut at 2046 characters, yet all 3000 are consumed: the rest does not come back as
  // a second token.
  EXPECT_EQ(tokens[0].second.size(), 2046u);
}

TEST(DeclLexer, PointsAndOperators) {
  EXPECT_EQ(Codes("a..b a...b"), (std::vector<int32_t>{kTokenIdentifier, kTokenRange, kTokenIdentifier,
                                                        kTokenIdentifier, kTokenEllipsis, kTokenIdentifier}));
  EXPECT_EQ(Scan(".5"), (Tokens{{kTokenFloatLiteral, ".5"}}));
  EXPECT_EQ(Codes("a.b := >= <= <> < > : ="),
            (std::vector<int32_t>{kTokenIdentifier, '.', kTokenIdentifier, kTokenAssign, kTokenGreaterEqual,
                                  kTokenLessEqual, kTokenNotEqual, '<', '>', ':', '='}));
}

TEST(DeclLexer, Directives) {
  EXPECT_EQ(Scan("#PrAgMa x"), (Tokens{{kTokenPragma, "#PrAgMa"}, {kTokenIdentifier, "x"}}));
  EXPECT_EQ(Codes("#if #else #elseif #endif"), (std::vector<int32_t>{kTokenIf, kTokenElse, kTokenElseIf, kTokenEndIf}));
  // An unknown directive gets the code of the bare # while its text holds the whole word.
  EXPECT_EQ(Scan("#abc"), (Tokens{{'#', "#abc"}}));
}

TEST(DeclLexer, LegacyClassNamesAreRenamed) {
  EXPECT_EQ(Scan("databasecursor DatabaseCursorField"),
            (Tokens{{kTokenIdentifier, "RecordSet"}, {kTokenIdentifier, "DatabaseField"}}));
}

TEST(DeclLexer, PositionCountsWhatIsTakenAndNotPushedBack) {
  DeclLexerSetInput("ab  cd");
  EXPECT_EQ(DeclLexerNextToken(), kTokenIdentifier);
  EXPECT_EQ(DeclLexerPosition(), 2);  // the blank that ended "ab" is handed back
  EXPECT_EQ(DeclLexerNextToken(), kTokenIdentifier);
  EXPECT_EQ(DeclLexerPosition(), 6);
  EXPECT_EQ(DeclLexerNextToken(), kTokenEnd);
  // Asking again after the end is allowed and gives the end again.
  EXPECT_EQ(DeclLexerNextToken(), kTokenEnd);
}

TEST(DeclLexer, PushbackHoldsTwoCharactersOldestFirst) {
  DeclLexerSetInput("z");
  // Pushed back characters come out in the order they went in, a before b, and ahead of the
  // input's z. Two fill the store, which is why c is lost.
  DeclLexerUngetChar('a');
  DeclLexerUngetChar('b');
  DeclLexerUngetChar('c');  // dropped
  DeclLexerUngetChar(0);    // ignored
  EXPECT_EQ(DeclLexerGetChar(), 'a');
  EXPECT_EQ(DeclLexerGetChar(), 'b');
  EXPECT_EQ(DeclLexerGetChar(), 'z');
  EXPECT_EQ(DeclLexerGetChar(), 0);
  EXPECT_EQ(DeclLexerGetChar(), 0);
}

}  // namespace
}  // namespace kq
