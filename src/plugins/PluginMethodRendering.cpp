/*
 * Turns the compact signature codes of run-time methods and properties into declaration text. The
 * Read functions share one string_view as a cursor: each takes the codes it understands off the
 * front and leaves the rest for the next. Type codes mark their own end, so parameters follow one
 * another without separators. An unknown code makes the whole rendering fail, and the caller's
 * output string is assigned once everything has been read.
 */
#include "plugins/PluginMethodRendering.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";

struct CodeName {
  std::string_view code;
  const char* name;
};

// Two-letter codes come first so that "i4" is not read as a one-letter code.
const CodeName kTypeCodes[] = {
    {"f4", "Single"}, {"f8", "Double"}, {"i1", "Int8"},    {"i2", "Int16"},   {"i4", "Int32"},  {"i8", "Int64"},
    {"u1", "UInt8"},  {"u2", "UInt16"}, {"u4", "UInt32"},  {"u8", "UInt64"},  {"b", "Boolean"}, {"c", "Color"},
    {"e", "Currency"}, {"p", "Ptr"},    {"s", "String"},   {"v", "Variant"},  {"z", "CString"}, {"l", "PString"},
    {"w", "WindowPtr"},
};

// For an array of arrays, the inner dimensions are already part of the element text and dimensions
// holds the outer count.
struct RenderedType {
  std::string element;
  int32_t dimensions = 0;  // 0: not an array
};

// A null string becomes empty text, which callers treat like a missing name or signature.
std::string TextOf(TULOstring text) { return text ? StringCStringConst(&text) : ""; }

// Drops the code letter, then an optional '<', and takes the name up to '>'. From "o<Shape>i4" it
// reads Shape and leaves "i4". A missing '>' or an empty name fails.
bool ReadClassName(std::string_view* codes, std::string* name) {
  codes->remove_prefix(1);
  if (!codes->empty() && codes->front() == '<') codes->remove_prefix(1);
  const size_t end = codes->find('>');
  if (end == std::string_view::npos || end == 0) return false;
  name->assign(codes->substr(0, end));
  codes->remove_prefix(end + 1);
  return true;
}

// One dimension gives "()", three give "(,,)", and zero gives nothing.
std::string ArraySuffix(int32_t dimensions) {
  return dimensions > 0 ? "(" + std::string(static_cast<size_t>(dimensions - 1), ',') + ")" : std::string();
}

// Declared ahead because ReadArray and ReadType call each other for nested arrays.
bool ReadType(std::string_view* codes, RenderedType* type);

bool ReadArray(std::string_view* codes, RenderedType* type) {
  codes->remove_prefix(1);
  int32_t dimensions = 0;
  // The limit keeps the number from overflowing: the largest value is 999 * 10 + 9 = 9999. A
  // further digit stays in the codes, where ReadType fails on it because no type code starts with
  // a digit.
  while (!codes->empty() && std::isdigit(static_cast<unsigned char>(codes->front())) && dimensions < 1000) {
    dimensions = dimensions * 10 + (codes->front() - '0');
    codes->remove_prefix(1);
  }
  if (dimensions <= 0) {
    ReportFailure(kSourcePath, 0, "dimensions > 0");
    return false;
  }
  RenderedType element;
  if (!ReadType(codes, &element)) return false;
  // For "a1a2s" the inner call returns String with 2 dimensions, so the element becomes
  // "String(,)" while this level keeps 1.
  type->element = element.element + ArraySuffix(element.dimensions);
  type->dimensions = dimensions;
  return true;
}

// Takes one type's codes from the front.
bool ReadType(std::string_view* codes, RenderedType* type) {
  if (codes->empty()) return false;
  const char first = codes->front();
  if (first == 'a' || first == 'A') return ReadArray(codes, type);
  if (first == 'o' || first == 't') return ReadClassName(codes, &type->element);
  for (const CodeName& entry : kTypeCodes) {
    // substr shortens itself near the end of the codes, so a lone "i" is compared as it is and
    // matches nothing.
    if (codes->substr(0, entry.code.size()) == entry.code) {
      type->element = entry.name;
      codes->remove_prefix(entry.code.size());
      return true;
    }
  }
  return false;
}


struct RenderedParameter {
  RenderedType type;
  bool byRef = false;
};

// "i4&f8" gives an Int32 and then a ByRef Double. On failure the vector may already hold earlier
// parameters, so the result must not be used.
bool ReadParameters(std::string_view codes, std::vector<RenderedParameter>* parameters) {
  while (!codes.empty()) {
    RenderedParameter parameter;
    if (codes.front() == '&') {
      parameter.byRef = true;
      codes.remove_prefix(1);
    }
    if (!ReadType(&codes, &parameter.type)) return false;
    parameters->push_back(parameter);
  }
  return true;
}

// Assigns marks the last parameter; ParamArray the last, or the one before it
// when the last is the Assigns parameter.
std::string ModifierOf(uint32_t flags, size_t index, size_t count) {
  // With 3 parameters and both flags set, index 2 gets Assigns (2 + 1 == 3) and index 1 gets
  // ParamArray (1 + 2 == 3).
  const bool assigns = (flags & kRuntimeMethodAssigns) != 0;
  const bool paramArray = (flags & kRuntimeMethodParamArray) != 0;
  if (assigns && index + 1 == count) return "Assigns ";
  if (paramArray && index + (assigns ? 2 : 1) == count) return "ParamArray ";
  return "";
}

std::string ParameterText(const RenderedParameter& parameter, size_t index, std::string modifier) {
  std::string text = std::move(modifier);
  if (parameter.byRef) text += "ByRef ";
  text += "param" + std::to_string(index);
  text += ArraySuffix(parameter.type.dimensions);
  return text + " As " + parameter.type.element;
}

// The signature's "%"-separated fields after the name: result and parameters.
void SplitSignature(const std::string& signature, std::string_view* result, std::string_view* parameters) {
  const std::string_view text(signature);
  const size_t first = text.find('%');
  if (first == std::string_view::npos) return;
  const size_t second = text.find('%', first + 1);
  *result = text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  if (second != std::string_view::npos) *parameters = text.substr(second + 1);
}

}  // namespace

bool PluginRenderMethod(const RuntimeMethodEntry& method, std::string* declaration) {
  const std::string name = TextOf(method.name);
  if (name.empty() || !method.function) return false;
  const std::string signature = TextOf(method.secondName);
  std::string_view resultCodes;
  std::string_view parameterCodes;
  SplitSignature(signature, &resultCodes, &parameterCodes);
  RenderedType result;
  if (!resultCodes.empty() && !ReadType(&resultCodes, &result)) return false;
  std::vector<RenderedParameter> parameters;
  if (!ReadParameters(parameterCodes, &parameters)) return false;
  std::string text = (RuntimeMethodFlags(method) & kRuntimeMethodShared) ? "Shared " : "";
  text += result.element.empty() ? "Sub " : "Function ";
  text += name + "(";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += ParameterText(parameters[i], i, ModifierOf(RuntimeMethodFlags(method), i, parameters.size()));
  }
  text += ")";
  // A result's array suffix follows the type, as in "As Int32()", whereas a parameter's follows
  // its name.
  if (!result.element.empty()) text += " As " + result.element + ArraySuffix(result.dimensions);
  *declaration = std::move(text);
  return true;
}

bool PluginRenderProperty(const RuntimePropertyEntry& property, std::string* declaration) {
  const std::string signature = TextOf(property.signature);
  std::string_view codes(signature);
  RenderedType type;
  // Reads one type from the front of the signature; an empty signature fails here.
  if (!ReadType(&codes, &type)) return false;
  *declaration = TextOf(property.name) + ArraySuffix(type.dimensions) + " As " + type.element;
  return true;
}

}  // namespace kq
