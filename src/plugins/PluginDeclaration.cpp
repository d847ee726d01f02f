/*
 * Turns the text of a method or event declaration into a ParsedDeclaration by recursive descent
 * with one token of lookahead. Constructing a parser points the lexer at its text, and the lexer
 * calls take no handle, so one parse must end before another begins. Each step starts with its
 * first token in mToken and, on success, leaves the token after it there. Parameters reach the
 * result only at the end, so a failed parse leaves it owning none.
 */
#include "plugins/PluginDeclaration.h"

#include <cstring>
#include <vector>

#include "plugins/DeclLexer.h"
#include "plugins/PluginTypes.h"

namespace kq {
namespace {

// Null with a nonzero count is normal here, since TakeParameters clears only the pointer.
void FreeParameters(ClassParameterEntry* parameters, uint32_t count) {
  for (uint32_t i = 0; parameters && i < count; ++i) delete[] parameters[i].name;
  delete[] parameters;
}

char* CopyText(const char* text) {
  const size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

// Walks one declaration; every step answers false when the text does not fit
// the syntax. Parameters are kept in their vector until the parse succeeds.
class DeclarationParser {
 public:
  DeclarationParser(const char* text, ParsedDeclaration* out) : mText(text), mOut(out) { DeclLexerSetInput(text); }
  ~DeclarationParser() {
    for (ClassParameterEntry& parameter : mParameters) delete[] parameter.name;
  }
  DeclarationParser(const DeclarationParser&) = delete;
  DeclarationParser& operator=(const DeclarationParser&) = delete;

  bool Parse() {
    Next();
    // The keyword is optional and not recorded; only an As clause sets returnType, which otherwise
    // stays null.
    if (mToken == kTokenSub || mToken == kTokenFunction) Next();
    if (mToken == kTokenSuper) {
      if (Next() != '.') return false;
      mOut->super = true;
      Next();
    }
    if (mToken != kTokenIdentifier) return false;
    mOut->name = DeclLexerTokenText();
    Next();
    if (mToken == '(' && !ParseParameterList()) return false;
    if (mToken == kTokenAs && !ParseReturnType()) return false;
    Finish();
    return true;
  }

 private:
  int32_t Next() {
    // Remembers where the current token's reading began, so that the parameter text can end before
    // the closing parenthesis.
    mBeforeToken = DeclLexerPosition();
    mToken = DeclLexerNextToken();
    return mToken;
  }

  bool ParseParameterList() {
    const int32_t start = DeclLexerPosition();
    if (Next() != ')') {
      for (;;) {
        if (!ParseParameter()) return false;
        if (mToken == ',' && Next() != ')') continue;
        if (mToken != ')') return false;
        break;
      }
    }
    // For "Area(w As Integer)" start is 5 and the end 17, which gives the 12 characters "w As
    // Integer".
    mOut->parameterText.assign(mText + start, static_cast<size_t>(mBeforeToken - start));
    Next();
    return true;
  }

  bool ParseParameter() {
    ClassParameterEntry parameter{};
    bool extends = false;
    bool assigns = false;
    if (mToken == kTokenByRef) {
      parameter.byRef = 1;
      Next();
    } else if (mToken == kTokenByVal) {
      Next();
    } else if (mToken == kTokenExtends || mToken == kTokenAssigns) {
      (mToken == kTokenExtends ? extends : assigns) = true;
      Next();
    }
    if (mToken != kTokenIdentifier) return false;
    parameter.name = CopyText(DeclLexerTokenText());
    // Stored at once so that the destructor frees the name if a later step fails; from here on,
    // changes must go to mParameters.back().
    mParameters.push_back(parameter);
    bool isArray = false;
    if (Next() == '(') {
      if (Next() != ')') return false;
      isArray = true;
      Next();
    }
    if (mToken != kTokenAs) return false;
    Next();
    const void* type = PluginDeclaredType(mToken, DeclLexerTokenText());
    if (!type) return false;
    mParameters.back().type = isArray ? PluginArrayType(type) : type;
    // Only the presence of a default is kept; its value survives just in parameterText. A minus
    // sign is a token of its own, so "= -2" takes one more step.
    if (Next() == '=') {
      if (Next() == '-') Next();
      if (mToken == kTokenEnd) return false;
      mParameters.back().hasDefault = 1;
      Next();
    }
    // Extends counts on the first parameter only, while assigns is overwritten by each one, so the
    // last decides.
    if (mParameters.size() == 1) mOut->extends = extends;
    mOut->assigns = assigns;
    return true;
  }

  bool ParseReturnType() {
    Next();
    const void* type = PluginDeclaredType(mToken, DeclLexerTokenText());
    if (!type) return false;
    mOut->returnTypeText = DeclLexerTokenText();
    mOut->returnType = type;
    if (Next() == '(') {
      mOut->returnType = PluginArrayType(type);
      mOut->returnTypeText += "()";
    }
    return true;
  }

  // Copying the entries hands over their name pointers; the vector is then cleared so that the
  // destructor does not free them too.
  void Finish() {
    mOut->parameterCount = static_cast<uint32_t>(mParameters.size());
    mOut->parameters = mParameters.empty() ? nullptr : new ClassParameterEntry[mParameters.size()];
    for (size_t i = 0; i < mParameters.size(); ++i) mOut->parameters[i] = mParameters[i];
    mParameters.clear();
  }

  const char* mText;
  ParsedDeclaration* mOut;
  std::vector<ClassParameterEntry> mParameters;
  int32_t mToken = kTokenEnd;
  int32_t mBeforeToken = 0;
};

}  // namespace

ParsedDeclaration::~ParsedDeclaration() { FreeParameters(parameters, parameterCount); }

ClassParameterEntry* ParsedDeclaration::TakeParameters() {
  ClassParameterEntry* taken = parameters;
  parameters = nullptr;
  return taken;
}

bool PluginParseMethodDeclaration(const char* text, ParsedDeclaration* out) {
  return text && DeclarationParser(text, out).Parse();
}

}  // namespace kq
