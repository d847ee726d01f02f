/*
 * Translates classic key codes into GDK keysyms with a table that is built at compile time. The
 * builder first maps each code to itself and then lays the listed pairs over that, so a lookup is
 * a single index. Values from 128 up bypass the table, which lets callers pass codes and keysyms
 * through the same argument.
 */
#include <gdk/gdkkeysyms.h>

#include <array>

#include "ui/KeyState.h"

namespace kq {
namespace {

constexpr uint32_t kClassicCodeCount = 128;

// One pair of the list. The code indexes the table and must stay below 128, or the constant
// evaluation fails to compile. The keysym has 16 bits, enough for the 0xFFxx function keys but not
// for keysyms of the 0x01000000 form.
struct ClassicKey {
  uint8_t code;
  uint16_t keysym;
};

// Letters give the keysyms of the capitals; codes not listed map to themselves.
// clang-format off
constexpr ClassicKey kClassicKeys[] = {
    {0, 'A'},  {1, 'S'},  {2, 'D'},  {3, 'F'},  {4, 'H'},  {5, 'G'},  {6, 'Z'},  {7, 'X'},  {8, 'C'},  {9, 'V'},
    {11, 'B'}, {12, 'Q'}, {13, 'W'}, {14, 'E'}, {15, 'R'}, {16, 'Y'}, {17, 'T'}, {18, '1'}, {19, '2'}, {20, '3'},
    {21, '4'}, {22, '6'}, {23, '5'}, {24, 0xBB}, {25, '9'}, {26, '7'}, {27, 0xBD}, {28, '8'}, {29, '0'}, {30, ']'},
    {31, 'O'}, {32, 'U'}, {33, '['}, {34, 'I'}, {35, 'P'}, {37, 'L'}, {38, 'J'}, {39, '\''}, {40, 'K'}, {41, ';'},
    {43, ','}, {44, '/'}, {45, 'N'}, {46, 'M'}, {47, '.'}, {49, ' '}, {50, '`'},
    {36, GDK_Return},      {48, GDK_Tab},          {51, GDK_BackSpace},   {53, GDK_Escape},
    {55, GDK_Super_L},     {56, GDK_Shift_L},      {57, GDK_Caps_Lock},   {58, GDK_Alt_L},
    {59, GDK_Control_L},   {60, GDK_Shift_R},      {61, GDK_Alt_R},       {62, GDK_Control_R},
    {65, GDK_KP_Decimal},  {67, GDK_KP_Multiply},  {69, GDK_KP_Add},      {71, GDK_Num_Lock},
    {75, GDK_KP_Divide},   {76, GDK_KP_Enter},     {78, GDK_KP_Subtract}, {81, GDK_KP_Equal},
    {82, GDK_KP_0},        {83, GDK_KP_1},         {84, GDK_KP_2},        {85, GDK_KP_3},
    {86, GDK_KP_4},        {87, GDK_KP_5},         {88, GDK_KP_6},        {89, GDK_KP_7},
    {91, GDK_KP_8},        {92, GDK_KP_9},         {96, GDK_F5},          {97, GDK_F6},
    {98, GDK_F7},          {99, GDK_F3},           {100, GDK_F8},         {101, GDK_F9},
    {103, GDK_F11},        {105, GDK_Sys_Req},     {107, GDK_Scroll_Lock}, {109, GDK_F10},
    {111, GDK_F12},        {113, GDK_Pause},       {114, GDK_Help},       {115, GDK_Home},
    {116, GDK_Page_Up},    {117, GDK_Delete},      {118, GDK_F4},         {119, GDK_End},
    {120, GDK_F2},         {121, GDK_Page_Down},   {122, GDK_F1},         {123, GDK_Left},
    {124, GDK_Right},      {125, GDK_Down},        {126, GDK_Up},
};
// clang-format on

constexpr std::array<uint16_t, kClassicCodeCount> BuildClassicTable() {
  std::array<uint16_t, kClassicCodeCount> table = {};
  for (uint32_t code = 0; code < kClassicCodeCount; ++code) table[code] = static_cast<uint16_t>(code);
  // Has to follow the identity loop, which would otherwise overwrite the pairs. Code 36 first
  // holds 36 and then GDK_Return; code 10 is not listed and stays 10. If a code were listed twice,
  // the later pair would win.
  for (const ClassicKey& key : kClassicKeys) table[key.code] = key.keysym;
  return table;
}

constexpr std::array<uint16_t, kClassicCodeCount> kClassicTable = BuildClassicTable();

}  // namespace

// Code 48 gives GDK_Tab, while GDK_Super_L, being above 127, comes back as it is. A keysym below
// 128 cannot be asked for directly: 65, the keysym of "A", is read as a code and gives
// GDK_KP_Decimal.
uint32_t ClassicKeyCodeToKeysym(uint32_t code) { return code < kClassicCodeCount ? kClassicTable[code] : code; }

}  // namespace kq
