// The scanner under the parser of plug-in method declarations: it turns one
// declaration text into token codes, leaving each token's text in a buffer.
// There is one scanner for the process (main thread only).
#pragma once

#include <cstdint>

namespace kq {

// Token codes besides single characters (their own code) and keywords (257 + row).
constexpr int32_t kTokenEnd = -1;
constexpr int32_t kTokenSub = 258;
constexpr int32_t kTokenFunction = 259;
constexpr int32_t kTokenAs = 261;
constexpr int32_t kTokenInteger = 262;
constexpr int32_t kTokenString = 270;
constexpr int32_t kTokenSingle = 277;
constexpr int32_t kTokenDouble = 278;
constexpr int32_t kTokenComment = 283;
constexpr int32_t kTokenByRef = 289;
constexpr int32_t kTokenBoolean = 290;
constexpr int32_t kTokenColor = 302;
constexpr int32_t kTokenPragma = 305;
constexpr int32_t kTokenByVal = 307;  // also "Const"
constexpr int32_t kTokenIf = 310;
constexpr int32_t kTokenElse = 311;
constexpr int32_t kTokenEndIf = 312;
constexpr int32_t kTokenSuper = 332;
constexpr int32_t kTokenExtends = 334;
constexpr int32_t kTokenAssigns = 335;
constexpr int32_t kTokenElseIf = 341;
constexpr int32_t kTokenObject = 342;
constexpr int32_t kTokenIdentifier = 400;
constexpr int32_t kTokenIntegerLiteral = 401;
constexpr int32_t kTokenStringLiteral = 402;
constexpr int32_t kTokenAssign = 403;
constexpr int32_t kTokenGreaterEqual = 404;
constexpr int32_t kTokenLessEqual = 405;
constexpr int32_t kTokenNotEqual = 406;
constexpr int32_t kTokenEllipsis = 407;
constexpr int32_t kTokenRange = 408;
constexpr int32_t kTokenFloatLiteral = 409;
constexpr int32_t kTokenColorLiteral = 410;
constexpr int32_t kTokenUnclosedString = 601;
constexpr int32_t kTokenLongColor = 602;

// Starts a declaration; the text must stay alive while it is scanned.
void DeclLexerSetInput(const char* text);
// The next token; a comment ends the declaration (kTokenEnd).
int32_t DeclLexerNextToken();
// The number of input characters taken and not handed back.
int32_t DeclLexerPosition();
// The last token's text, NUL-terminated.
const char* DeclLexerTokenText();

// The next character (0 at the end, as often as asked); pushed-back ones first.
uint8_t DeclLexerGetChar();
// Pushes a character back; a NUL, or a third one, is ignored.
void DeclLexerUngetChar(uint8_t c);

}  // namespace kq
