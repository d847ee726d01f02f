// The scanner and parser of plug-in declarations, the type names of property
// entries, and declarations rendered from method signatures, over any text.
// What parses names its parameters, keeps its parameter text a part of the
// declaration, and matches itself; a rendered declaration that parses again
// keeps the method's name and matches its own second parse.
#include <cstring>

#include "FuzzInput.h"
#include "plugins/DeclLexer.h"
#include "plugins/PluginDeclaration.h"
#include "plugins/PluginMethodLookup.h"
#include "plugins/PluginMethodRendering.h"
#include "plugins/PluginTypes.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// Each token takes at least one character, so the scan ends within the text.
void Scan(const std::string& text) {
  DeclLexerSetInput(text.c_str());
  const size_t length = std::strlen(text.c_str());
  for (size_t tokens = 0; DeclLexerNextToken() != kTokenEnd; ++tokens) {
    FUZZ_CHECK(tokens <= length);
    FUZZ_CHECK(size_t(DeclLexerPosition()) <= length);
    FUZZ_CHECK(DeclLexerTokenText() != nullptr);
  }
}

void Parse(const std::string& text) {
  ParsedDeclaration declaration;
  if (!PluginParseMethodDeclaration(text.c_str(), &declaration)) {
    FUZZ_CHECK(declaration.parameters == nullptr);
    return;
  }
  FUZZ_CHECK(text.find(declaration.parameterText) != std::string::npos);
  FUZZ_CHECK(declaration.parameterCount == 0 || declaration.parameters != nullptr);
  for (uint32_t i = 0; i < declaration.parameterCount; ++i) FUZZ_CHECK(declaration.parameters[i].name != nullptr);
  ParsedDeclaration again;
  ClassMethodEntry entry{};
  FUZZ_CHECK(PluginFindMethod(text.c_str(), &again, &entry));
  FUZZ_CHECK(PluginMemberMatches(entry, entry));
}

// The text as a method's signature codes, with flags from its first byte.
void Render(const std::string& text) {
  RuntimeMethodEntry method{};
  method.name = StringFromLiteral("Fuzzed");
  method.secondName = StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingASCII);
  method.compiled1[0] = text.empty() ? 0 : static_cast<uint8_t>(text[0]) & 0xE;
  method.function = reinterpret_cast<void*>(&Render);
  std::string rendered;
  if (PluginRenderMethod(method, &rendered)) {
    ParsedDeclaration parsed;
    ClassMethodEntry entry{};
    if (PluginFindMethod(rendered.c_str(), &parsed, &entry)) {
      FUZZ_CHECK(parsed.name == "Fuzzed");
      FUZZ_CHECK(PluginMemberMatches(entry, entry));
    }
  }
  StringRelease(method.name);
  StringRelease(method.secondName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Scan(text);
  Parse(text);
  Render(text);
  PluginPropertyType(text.c_str());
  return 0;
}
