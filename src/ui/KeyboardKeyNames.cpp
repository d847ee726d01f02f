/*
 * Gives the display name of a key code. keyboardKeyName asks NameOfKey for a fixed name from the
 * table and, when that comes back empty, makes one from "key" and the code in hexadecimal. Every
 * code therefore yields some text.
 */
#include "kernel/strings/StringRecord.h"
#include "kernel/strings/ValueStrings.h"
#include "ui/Keyboard.h"

namespace kq {
namespace {

struct KeyName {
  int32_t code;
  const char* name;  // empty: the key has no name of its own
};

// Searched from the first row; three codes share the name "Enter".
constexpr KeyName kKeyNames[] = {
    {0x35, "Esc"},      {0x30, "Tab"},         {0x39, "CapsLock"},   {0x38, "Shift"},
    {0x3B, "Control"},  {0x3A, "Alt"},         {0x37, "Win"},        {0x3C, "Shift(R)"},
    {0x3D, "Alt(R)"},   {0x3E, "Control(R)"},  {0x24, "Enter"},      {0x31, "Space"},
    {0x34, "Enter"},    {0x3F, "Fn"},          {0x33, "Backspace"},  {0x72, "Insert"},
    {0x73, "Home"},     {0x74, "PageUp"},      {0x75, "Delete"},     {0x77, "End"},
    {0x79, "PageDown"}, {0x7A, "F1"},          {0x78, "F2"},         {0x63, "F3"},
    {0x76, "F4"},       {0x60, "F5"},          {0x61, "F6"},         {0x62, "F7"},
    {0x64, "F8"},       {0x65, "F9"},          {0x6D, "F10"},        {0x67, "F11"},
    {0x6F, "F12"},      {0x69, "PrintScreen"}, {0x6B, "ScrollLock"}, {0x71, "Pause/Break"},
    {0x47, "NumLock"},  {0x4B, "KP/"},         {0x51, ""},           {0x43, "KP*"},
    {0x59, "KP7"},      {0x5B, "KP8"},         {0x5C, "KP9"},        {0x4E, "KP-"},
    {0x56, "KP4"},      {0x57, "KP5"},         {0x58, "KP6"},        {0x45, "KP+"},
    {0x53, "KP1"},      {0x54, "KP2"},         {0x55, "KP3"},        {0x52, "KP0"},
    {0x41, "KP."},      {0x4C, "Enter"},       {0x7E, "Up"},         {0x7B, "Left"},
    {0x7D, "Down"},     {0x7C, "Right"},
};
// Stops the build when a row is added or lost by accident; change the number together with the
// table.
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == 58, "key-name table");

const char* NameOfKey(int32_t keyCode) {
  for (const KeyName& key : kKeyNames) {
    if (key.code == keyCode) return key.name;
  }
  // An empty string, not null, because the caller reads the first character without a null check.
  return "";
}

}  // namespace

TULOstring keyboardKeyName(RuntimeObjectHeader*, int32_t keyCode) {
  const char* name = NameOfKey(keyCode);
  // Code 0x24 stops here with "Enter". Code 0x10 has no row, so it goes on and becomes "key"
  // followed by the hexadecimal digits of 16.
  if (*name) return StringFromLiteral(name);
  TULOstring prefix = StringFromLiteral("key");
  // The cast makes a negative code a large unsigned one: -1 is converted as 0xFFFFFFFF.
  TULOstring digits = UInt32ToHexString(static_cast<uint32_t>(keyCode));
  TULOstring text = StringConcat(prefix, digits);
  // Both parts are released once joined; only the joined string passes to the caller.
  StringRelease(prefix);
  StringRelease(digits);
  return text;
}

}  // namespace kq
