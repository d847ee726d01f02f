// An in-memory stand-in for the selection operations of a styled multi-line
// edit control: one style per character, positions clamped to the text, the
// character after the caret queried for an empty selection, and the
// defaults past the last character.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/strings/Unicode.h"
#include "text/StyleSelection.h"

namespace kq::test {

// A default-constructed value is the unstyled look: System at 12, black, with no style bits. The
// tests use it as their plain style.
struct CharacterStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string font = "System";
  float size = 12;
  Rgb16 color{0, 0, 0};
};

// Sizes are compared exactly, without a tolerance, so a size has to survive a round trip unchanged
// to count as equal.
inline bool operator==(const CharacterStyle& a, const CharacterStyle& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.font == b.font &&
         a.size == b.size && a.color.red == b.color.red && a.color.green == b.color.green &&
         a.color.blue == b.color.blue;
}

// Tests may edit styles directly or go through the StyleSelection interface. Queries read through
// Queried and setters write through Apply, and the two treat an empty selection differently.
class MemoryStyleSelection final : public StyleSelection {
 public:
  std::vector<std::string> characters;  // the UTF-8 bytes of each character
  // Runs parallel to characters and must keep the same length, since positions are clamped by
  // characters but used to index styles.
  std::vector<CharacterStyle> styles;
  CharacterStyle defaults;
  // Positions count characters, not bytes, and SetSelection keeps selStart at or below selEnd.
  int32_t selStart = 0;
  int32_t selEnd = 0;

  // Replaces everything: earlier styles are dropped, each character gets defaults and the caret
  // returns to 0. Styles set before this call are lost.
  void SetPlainText(const std::string& utf8) {
    characters.clear();
    const auto* cursor = reinterpret_cast<const uint8_t*>(utf8.data());
    const uint8_t* end = cursor + utf8.size();
    while (cursor < end) {
      const uint8_t* begin = cursor;
      // Advances cursor past one character, so the bytes from begin to cursor form one entry. C3
      // A9 becomes a single character of two bytes.
      UTF8NextChar(&cursor, end);
      characters.emplace_back(reinterpret_cast<const char*>(begin), cursor - begin);
    }
    styles.assign(characters.size(), defaults);
    selStart = selEnd = 0;
  }

  std::string Text() const {
    std::string text;
    for (const std::string& c : characters) text += c;
    return text;
  }

  // The requested encoding is ignored and the text is returned as UTF-8.
  TULOstring GetText(TextEncodingCode) override {
    const std::string text = Text();
    return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
  }
  void SetText(TULOstring text) override {
    TULOstring utf8 = StringToUTF8(text);
    // The length is passed explicitly, so a zero byte inside the text does not cut it short.
    SetPlainText(std::string(StringCStringConst(&utf8), StringLength(utf8)));
    StringRelease(utf8);
  }
  int32_t SelStart() override { return selStart; }
  int32_t SelLength() override { return selEnd - selStart; }
  void SetSelection(int32_t start, int32_t end) override {
    selStart = Clamp(start);
    selEnd = Clamp(end);
    // Reversed ends are swapped after clamping: SetSelection(4, 1) in a five-character text
    // selects 1 to 4.
    if (selEnd < selStart) std::swap(selStart, selEnd);
  }
  // True when every queried character is bold, so a mixed selection answers false. Italic and
  // underline follow the same rule.
  bool SelBold() override { return All([](const CharacterStyle& s) { return s.bold; }); }
  bool SelItalic() override { return All([](const CharacterStyle& s) { return s.italic; }); }
  bool SelUnderline() override { return All([](const CharacterStyle& s) { return s.underline; }); }
  TULOstring SelTextFont() override {
    // A selection with several fonts answers an empty name, and one with several sizes answers 0.
    const std::string font = Common<std::string>([](const CharacterStyle& s) { return s.font; }, "");
    return StringFromBytes(font.data(), static_cast<uint32_t>(font.size()), kEncodingUTF8);
  }
  float SelTextSize() override { return Common<float>([](const CharacterStyle& s) { return s.size; }, 0); }
  Rgb16 SelTextColor() override {
    // The three components are packed into one integer so that Common can compare them at once;
    // red FFFF becomes FFFF00000000. Differing colours give 0, which unpacks to black and so looks
    // the same as a black selection.
    const uint64_t packed = Common<uint64_t>(
        [](const CharacterStyle& s) {
          return uint64_t{s.color.red} << 32 | uint64_t{s.color.green} << 16 | s.color.blue;
        },
        0);
    return {static_cast<uint16_t>(packed >> 32), static_cast<uint16_t>(packed >> 16), static_cast<uint16_t>(packed)};
  }
  void SetSelBold(bool value) override { Apply([&](CharacterStyle& s) { s.bold = value; }); }
  void SetSelItalic(bool value) override { Apply([&](CharacterStyle& s) { s.italic = value; }); }
  void SetSelUnderline(bool value) override { Apply([&](CharacterStyle& s) { s.underline = value; }); }
  void SetSelTextFont(TULOstring font) override {
    TULOstring utf8 = StringToUTF8(font);
    // The name is copied before the string is released, because Apply uses it afterwards.
    const std::string name(StringCStringConst(&utf8), StringLength(utf8));
    StringRelease(utf8);
    Apply([&](CharacterStyle& s) { s.font = name; });
  }
  void SetSelTextSize(float size) override { Apply([&](CharacterStyle& s) { s.size = size; }); }
  void SetSelTextColor(Rgb16 color) override { Apply([&](CharacterStyle& s) { s.color = color; }); }

 private:
  int32_t Clamp(int32_t position) const {
    return std::clamp<int32_t>(position, 0, static_cast<int32_t>(characters.size()));
  }

  // The styles queried: the selection, or the one character after the caret.
  std::vector<CharacterStyle> Queried() const {
    // With the caret at 2 in five characters this queries 2 to 3. At 5 the clamp keeps end at 5,
    // so the next line answers the defaults. The result therefore holds at least one style, which
    // Common relies on when it calls front.
    const int32_t end = selEnd > selStart ? selEnd : Clamp(selStart + 1);
    if (selStart == end) return {defaults};
    return std::vector<CharacterStyle>(styles.begin() + selStart, styles.begin() + end);
  }

  template <typename Test>
  bool All(Test test) const {
    for (const CharacterStyle& s : Queried()) {
      if (!test(s)) return false;
    }
    return true;
  }

  // Returns the value shared by the queried characters, or mixed as soon as one differs from the
  // first.
  template <typename T, typename Get>
  T Common(Get get, T mixed) const {
    const std::vector<CharacterStyle> queried = Queried();
    for (const CharacterStyle& s : queried) {
      if (!(get(s) == get(queried.front()))) return mixed;
    }
    return get(queried.front());
  }

  // Changes just the selected characters. An empty selection changes nothing, although a query
  // there would look at the character after the caret.
  template <typename Change>
  void Apply(Change change) {
    for (int32_t i = selStart; i < selEnd; ++i) change(styles[static_cast<size_t>(i)]);
  }
};

}  // namespace kq::test
