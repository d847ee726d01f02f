// The parser of the declarations by which plug-ins describe methods and
// events in the language's own syntax, such as
//   Function Area(w As Integer, ByRef h As Integer = 2) As Double
#pragma once

#include <cstdint>
#include <string>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

class ParsedDeclaration {
 public:
  ParsedDeclaration() = default;
  ~ParsedDeclaration();
  ParsedDeclaration(const ParsedDeclaration&) = delete;
  ParsedDeclaration& operator=(const ParsedDeclaration&) = delete;

  // Hands the parameter array (and the names it holds) to the caller; the
  // count stays.
  ClassParameterEntry* TakeParameters();

  // kMethodExtends and kMethodAssigns by the first and last parameter.
  uint32_t Kind() const { return (extends ? kMethodExtends : 0) | (assigns ? kMethodAssigns : 0); }

  std::string name;
  std::string parameterText;   // as written between the parentheses
  std::string returnTypeText;  // "()" appended for an array; empty for none
  const void* returnType = nullptr;
  ClassParameterEntry* parameters = nullptr;  // names are copies, made with new[]
  uint32_t parameterCount = 0;
  bool extends = false;
  bool assigns = false;
  bool super = false;  // began with "Super."
};

// Parses into a fresh out; false when the text does not parse, and then out
// holds no parameters and its other fields mean nothing.
bool PluginParseMethodDeclaration(const char* text, ParsedDeclaration* out);

}  // namespace kq
