// Random sequences of StyledText operations (runs appended, inserted and
// removed, styles and paragraph alignments set, the text replaced), checked
// after every step against a model that keeps one style per character: the
// runs are the longest stretches of characters that look alike, and every
// query of one character answers that character's style.
#include "FuzzInput.h"
#include "text/StyledText.h"
#include "text/StyledTextParagraphs.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// One character with its full look. Positions and lengths in the model count these entries, not
// bytes, so the three bytes of "\xE2\x82\xAC" fill one position.
struct ModelCharacter {
  std::string bytes;
  bool bold = false, italic = false, underline = false;
  std::string font;
  int32_t size = 0;
  uint32_t color = 0;
  int32_t alignment = 0;
};

struct ModelRun {
  int32_t start;
  int32_t length;
};

const char* const kCharacters[] = {"a", "b", " ", "\r", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
// Pairs that differ only in letter case make neighbouring characters look alike while their font
// names differ in bytes, which tests whose spelling a merged run keeps.
const char* const kFonts[] = {"", "Arial", "ARIAL", "Mono", "\xC3\x89" "cole", "\xC3\xA9" "cole"};
const uint32_t kColors[] = {0, 0xFF0000, 0x00FF00, 0xFFFFFFFF};

// Compares through the run-time's own case-blind comparison, so that the model folds letters just
// as that function does, beyond ASCII too.
bool SameFont(const std::string& a, const std::string& b) {
  OwnedString x(StringFromBytes(a.data(), uint32_t(a.size()), kEncodingUTF8));
  OwnedString y(StringFromBytes(b.data(), uint32_t(b.size()), kEncodingUTF8));
  return StringCompareNoCase(x.s, y.s) == 0;
}

// The character's own bytes are left out: only the look decides whether two neighbours share a
// run.
bool LookAlike(const ModelCharacter& a, const ModelCharacter& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.size == b.size &&
         a.color == b.color && a.alignment == b.alignment && SameFont(a.font, b.font);
}

// Stores no run boundaries. They are derived from the characters at each request, so an edit only
// has to change the character list, and splits and merges follow from it.
class Model {
 public:
  std::vector<ModelCharacter> characters;

  int32_t Count() const { return int32_t(characters.size()); }

  // Comparing i - start with the length, rather than i with start + length, keeps the default
  // INT32_MAX from overflowing. The start must not be negative.
  std::string Text(int32_t start = 0, int32_t length = INT32_MAX) const {
    std::string text;
    for (int32_t i = start; i < Count() && i - start < length; ++i) text += characters[size_t(i)].bytes;
    return text;
  }

  // A merged run takes the font name of its first character.
  std::vector<ModelRun> Runs() {
    std::vector<ModelRun> runs;
    for (int32_t i = 0; i < Count(); ++i) {
      if (i > 0 && LookAlike(characters[size_t(i - 1)], characters[size_t(i)])) {
        ++runs.back().length;
        // The name is written back into the model, so the spelling survives a later split: "Arial"
        // followed by "ARIAL" becomes "Arial" twice, and removing the first character does not
        // bring "ARIAL" back. This is why the method is not const.
        characters[size_t(i)].font = characters[size_t(runs.back().start)].font;
      } else {
        runs.push_back({i, 1});
      }
    }
    return runs;
  }

  // The runs a range touches, as the store finds them.
  std::pair<int32_t, int32_t> RunRange(int32_t start, int32_t length) {
    const std::vector<ModelRun> runs = Runs();
    int64_t first = -1, last = -1;
    const int64_t end = int64_t{start} + length;
    // Both ends of a run count as inside it, and a later match replaces an earlier one until both
    // answers are known. With runs 0-3 and 3-5, start 3 and length 1 first match run 0, then run
    // 1, giving {1, 1}; with length 0 both are found in run 0 and the search stops at {0, 0}.
    for (size_t i = 0; i < runs.size() && (first < 0 || last < 0); ++i) {
      const int64_t s = runs[i].start, e = s + runs[i].length;
      if (s <= start && start <= e) first = int64_t(i);
      if (s <= end && end <= e) last = int64_t(i);
    }
    // A start that no run holds falls back to the first run, and an end beyond the text to the
    // last one.
    if (first < 0) first = 0;
    if (last < 0) last = int64_t(runs.size()) - 1;
    return {int32_t(first), int32_t(last)};
  }
};

std::vector<ModelCharacter> CharactersFrom(FuzzInput& in, const ModelCharacter& style) {
  std::vector<ModelCharacter> characters;
  for (uint32_t n = in.Below(8); n > 0; --n) {
    characters.push_back(style);
    characters.back().bytes = in.Pick(kCharacters);
  }
  return characters;
}

std::string TextOf(const std::vector<ModelCharacter>& characters) {
  std::string text;
  for (const ModelCharacter& c : characters) text += c.bytes;
  return text;
}

TULOstring Utf8(const std::string& bytes) { return StringFromBytes(bytes.data(), uint32_t(bytes.size()), kEncodingUTF8); }

// Alignment stays 0, since a run added to the text carries none; the model's new characters
// therefore begin at 0 as well.
ModelCharacter StyleFrom(FuzzInput& in) {
  ModelCharacter style;
  const uint8_t flags = in.Byte();
  style.bold = flags & 1;
  style.italic = flags & 2;
  style.underline = flags & 4;
  style.font = in.Pick(kFonts);
  // Gives -3, 0, 3, 6 or 9, so zero and a negative size are tried too.
  style.size = int32_t(in.Below(5)) * 3 - 3;
  style.color = in.Pick(kColors);
  return style;
}

// The caller owns the returned run and must unlock it. The characters may be none, which makes a
// run with a style but no text.
StyleRunObject* RunFrom(const std::vector<ModelCharacter>& characters, const ModelCharacter& style) {
  StyleRunObject* run = NewStyleRun();
  run->bold = style.bold;
  run->italic = style.italic;
  run->underline = style.underline;
  run->size = style.size;
  run->textColor = style.color;
  OwnedString text(Utf8(TextOf(characters))), font(Utf8(style.font));
  StyleRunSetText(&run->header, text.s);
  StyleRunSetFont(&run->header, font.s);
  return run;
}

// -1 up to a little past the end, now and then the edges of the integers.
int32_t PositionFrom(FuzzInput& in, int32_t count) {
  const uint8_t pick = in.Byte();
  if (pick == 255) return INT32_MAX;
  if (pick == 254) return INT32_MIN;
  // With a count of 5 this gives -1 to 6: one before the start, the valid positions, the end
  // itself and one beyond it.
  return int32_t(pick % uint32_t(count + 3)) - 1;
}

// True when the call must raise OutOfBoundsException (and change nothing).
bool IndexRefused(RuntimeObjectHeader* text, int32_t index, bool inserting) {
  const int32_t runs = StyledTextRunCountGetter(text);
  // An index equal to the run count is a valid place to insert, namely at the end, but names no
  // run to remove. The count comes from the object, so ask before the call that changes it.
  return index < 0 || index > runs || (index == runs && !inserting);
}

// An index without a run in the model means the end of the text. That covers inserting after the
// last run, and also an empty text for which the object still counts one empty run.
int32_t StartOfRun(Model& model, int32_t index) {
  const std::vector<ModelRun> runs = model.Runs();
  return size_t(index) < runs.size() ? runs[size_t(index)].start : model.Count();
}

// Applies one random operation to the object and the same change to the model. It relies on the
// two agreeing beforehand, because run indexes drawn from the object's count are used on the
// model's runs. Choices 3 to 8 fall to the default, which sets styles.
void Step(FuzzInput& in, RuntimeObjectHeader* text, Model& model) {
  const int32_t n = model.Count();
  switch (in.Below(11)) {
    case 0:
    case 1: {
      const ModelCharacter style = StyleFrom(in);
      const std::vector<ModelCharacter> added = CharactersFrom(in, style);
      StyleRunObject* run = RunFrom(added, style);
      const bool appending = in.Flag();
      const int32_t index = appending ? 0 : PositionFrom(in, StyledTextRunCountGetter(text));
      if (appending) {
        AppendStyledTextRun(text, &run->header);
        model.characters.insert(model.characters.end(), added.begin(), added.end());
      } else if (!IndexRefused(text, index, true)) {
        const int32_t at = StartOfRun(model, index);
        InsertStyledTextRun(text, &run->header, index);
        model.characters.insert(model.characters.begin() + at, added.begin(), added.end());
      } else {
        // The refused call is still made, with the model left alone, so the next check shows that
        // the object did not change.
        InsertStyledTextRun(text, &run->header, index);
      }
      Unlock(run);
      break;
    }
    case 2: {
      const int32_t index = PositionFrom(in, StyledTextRunCountGetter(text));
      // Without characters the object may still count one empty run; the model then has no run to
      // look up and nothing to erase.
      if (!IndexRefused(text, index, false) && n > 0) {
        const ModelRun run = model.Runs()[size_t(index)];
        model.characters.erase(model.characters.begin() + run.start, model.characters.begin() + run.start + run.length);
      }
      RemoveStyledTextRun(text, index);
      break;
    }
    case 9: {
      const ModelCharacter plain;
      const std::vector<ModelCharacter> characters = CharactersFrom(in, plain);
      OwnedString value(Utf8(TextOf(characters)));
      StyledTextSetter(text, value.s);
      model.characters = characters;
      break;
    }
    case 10: {
      const int32_t index = PositionFrom(in, 4), alignment = int32_t(in.Below(4));
      OwnedString all(Utf8(model.Text()));
      const std::vector<ParagraphSpan> paragraphs = ParagraphsOf(all.s);
      // A negative index stands for an empty span at the start, and one past the end for the last
      // paragraph.
      const ParagraphSpan span = index < 0 ? ParagraphSpan{0, 0} : paragraphs[std::min(size_t(index), paragraphs.size() - 1)];
      StyledTextSetAlignment(text, index, alignment);
      if (n == 0) break;
      // Alignment belongs to whole runs, so it can reach beyond the paragraph: if "ab\ncd" is a
      // single run, aligning its first paragraph aligns all five characters.
      const auto [first, last] = model.RunRange(span.start, span.length);
      // Taken before the loop, as the alignments set there change which neighbours look alike and
      // so where runs would end.
      const std::vector<ModelRun> runs = model.Runs();
      for (int32_t r = first; r <= last; ++r) {
        for (int32_t i = 0; i < runs[size_t(r)].length; ++i) model.characters[size_t(runs[size_t(r)].start + i)].alignment = alignment;
      }
      break;
    }
    default: {
      const int32_t start = PositionFrom(in, n), length = PositionFrom(in, n);
      const ModelCharacter style = StyleFrom(in);
      const int kind = int(in.Below(6));
      OwnedString font(Utf8(style.font));
      switch (kind) {
        case 0: StyledTextSetBold(text, start, length, style.bold); break;
        case 1: StyledTextSetItalic(text, start, length, style.italic); break;
        case 2: StyledTextSetUnderline(text, start, length, style.underline); break;
        case 3: StyledTextSetFont(text, start, length, font.s); break;
        case 4: StyledTextSetSize(text, start, length, style.size); break;
        case 5: StyledTextSetColor(text, start, length, style.color); break;
      }
      // The setter was called with the negative value too; the model expects no effect from it.
      if (start < 0 || length < 0) break;
      // The sum is taken in 64 bits because both values can be INT32_MAX. With 5 characters, start
      // 2 and length INT32_MAX change positions 2, 3 and 4.
      for (int64_t i = start; i < std::min<int64_t>(int64_t{start} + length, n); ++i) {
        ModelCharacter& c = model.characters[size_t(i)];
        switch (kind) {
          case 0: c.bold = style.bold; break;
          case 1: c.italic = style.italic; break;
          case 2: c.underline = style.underline; break;
          // A name that differs only in case leaves the old spelling: setting "ARIAL" over "Arial"
          // keeps "Arial".
          case 3: if (!SameFont(c.font, style.font)) c.font = style.font; break;
          case 4: c.size = style.size; break;
          case 5: c.color = style.color; break;
        }
      }
      break;
    }
  }
}

// Runs() must come first, since it also settles the font spelling of merged characters, and the
// font check below compares exact bytes.
void CheckAgainst(RuntimeObjectHeader* text, Model& model) {
  const std::vector<ModelRun> runs = model.Runs();
  FUZZ_CHECK(OwnedString(StyledTextGetter(text)).Bytes() == model.Text());
  const int32_t count = StyledTextRunCountGetter(text);
  // An empty text may be held as no run or as one empty run; otherwise the counts must match
  // exactly.
  FUZZ_CHECK(model.Count() ? count == int32_t(runs.size()) : count <= 1);
  StyledTextDelegate* store = reinterpret_cast<StyledTextObject*>(text)->delegate;
  for (int32_t i = 0; i < model.Count(); ++i) {
    const ModelCharacter& c = model.characters[size_t(i)];
    FUZZ_CHECK(StyledTextGetBold(text, i, 1) == c.bold);
    FUZZ_CHECK(StyledTextGetItalic(text, i, 1) == c.italic);
    FUZZ_CHECK(StyledTextGetUnderline(text, i, 1) == c.underline);
    FUZZ_CHECK(OwnedString(StyledTextGetFont(text, i, 1)).Bytes() == c.font);
    FUZZ_CHECK(StyledTextGetSize(text, i, 1) == c.size);
    FUZZ_CHECK(StyledTextGetColor(text, i, 1) == c.color);
    FUZZ_CHECK(store->GetParagraphAlignment(i, 1) == c.alignment);
  }
  for (size_t r = 0; r < runs.size(); ++r) {
    auto* run = reinterpret_cast<StyleRunObject*>(StyledTextRunGetter(text, int32_t(r)));
    auto* range = reinterpret_cast<RangeObject*>(TextRangeGetter(text, int32_t(r)));
    FUZZ_CHECK(run && range);
    FUZZ_CHECK(BytesOf(StyleRunTextOf(run)) == model.Text(runs[r].start, runs[r].length));
    // The first character can speak for the whole run, as its characters look alike.
    FUZZ_CHECK((run->bold != 0) == model.characters[size_t(runs[r].start)].bold);
    FUZZ_CHECK(range->startPos == runs[r].start && range->length == runs[r].length);
    Unlock(run);
    Unlock(range);
  }
  OwnedString all(Utf8(model.Text()));
  const std::vector<ParagraphSpan> paragraphs = ParagraphsOf(all.s);
  FUZZ_CHECK(StyledTextParagraphCountGetter(text) == int32_t(paragraphs.size()));
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    auto* paragraph = reinterpret_cast<ParagraphObject*>(StyledTextParagraphGetter(text, int32_t(p)));
    // Paragraph positions, like run ranges, are counted in characters over the whole text.
    FUZZ_CHECK(paragraph && paragraph->range.startPos == paragraphs[p].start &&
               paragraph->range.length == paragraphs[p].length);
    Unlock(paragraph);
  }
}

}  // namespace

// The object and the model both start empty and are compared after each step, so a mismatch shows
// up at the operation that caused it and the next step starts from an agreed state.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput in(data, size);
  auto* text = reinterpret_cast<RuntimeObjectHeader*>(ObjectDefinitionNewInstance(StyledTextClassDefinition()));
  Model model;
  for (int steps = 0; steps < 64 && !in.Empty(); ++steps) {
    Step(in, text, model);
    CheckAgainst(text, model);
  }
  Unlock(text);
  return 0;
}
