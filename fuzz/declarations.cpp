// The scanner and parser of plug-in declarations, and the type names of
// property entries, over any text. What parses names its parameters and
// keeps its parameter text a part of the declaration.
#include <cstring>

#include "FuzzInput.h"
#include "plugins/DeclLexer.h"
#include "plugins/PluginDeclaration.h"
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Scan(text);
  Parse(text);
  PluginPropertyType(text.c_str());
  return 0;
}
