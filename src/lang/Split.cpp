/*
 * Cuts a string into pieces gathered in a list, then hands them to a one-dimensional String array.
 * The text form chooses its route from the arguments: an empty delimiter gives characters, UTF-16
 * text makes a round trip through UTF-8, and other text is searched once the delimiter is in the
 * source's encoding. The B form goes straight to an exact search or to single bytes. A piece in a
 * list holds one reference, which whoever empties the list must release.
 */
#include "lang/Split.h"

#include "lang/FieldsSearch.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

using Pieces = SimpleVector<TULOstring>;
using ArrayStringSetter = void (*)(Array*, TULOstring, int32_t);

// Takes over the caller's reference: when Append fails, the piece is released here and is missing
// from the result.
void AppendPiece(Pieces* pieces, TULOstring piece) {
  if (!pieces->Append(piece)) StringRelease(piece);
}

// Cutting "a,b,,c" at "," calls cut with (1,2), (3,4) and (4,5), giving "a", "b" and an empty
// piece; the text from 5 on, "c", is appended after the search. A source without a match comes out
// as one piece.
void AppendPiecesBetween(TULOstring source, TULOstring delimiter, SeparatorMatch match, Pieces* pieces) {
  const SeparatorFinder finder(source, delimiter, match);
  int32_t start = 0;
  auto cut = [&](int32_t position, int32_t end) {
    AppendPiece(pieces, StringMid(source, start, position - start));
    // The next piece starts at the end the finder reports, not at position plus the delimiter's
    // length, since a match that ignores case may differ from the delimiter in length.
    start = end;
    return true;
  };
  finder.FindAll(0, cut);
  AppendPiece(pieces, StringMidFrom(source, start));
}

void AppendBytes(TULOstring source, Pieces* pieces) {
  const uint8_t* bytes = StringBytes(&source);
  for (uint32_t i = 0; i < source->length; ++i) AppendPiece(pieces, StringFromBytes(bytes + i, 1, source->encoding));
}

void AppendCharacters(TULOstring source, Pieces* pieces) {
  const uint8_t* bytes = StringBytes(&source);
  switch (source->encoding) {
    case kEncodingUTF8: {
      const uint8_t* end = bytes + source->length;
      for (const uint8_t* character = bytes; character < end;) {
        const uint8_t* next = character;
        UTF8AdvanceChars(&next, end, 1);
        AppendPiece(pieces, StringFromBytes(character, static_cast<uint32_t>(next - character), kEncodingUTF8));
        character = next;
      }
      break;
    }
    case kEncodingUTF16:
      // UTF-16 goes by 16-bit units, so a surrogate pair gives two pieces. An odd last byte is
      // left out: 5 bytes give two pieces.
      for (uint32_t i = 0; i + 1 < source->length; i += 2) {
        AppendPiece(pieces, StringFromBytes(bytes + i, 2, kEncodingUTF16));
      }
      break;
    default:
      AppendBytes(source, pieces);
  }
}

// UTF-16 text is split in UTF-8, and the pieces are brought back.
bool AppendPiecesOfUTF16(TULOstring source, TULOstring delimiter, Pieces* pieces) {
  TULOstring utf8 = ConvertStringEncoding(source, kEncodingUTF8);
  // Without UTF-8 text nothing is appended, and false tells the caller to split the source as it
  // stands.
  const bool converted = StringEncoding(utf8) == kEncodingUTF8;
  if (converted) {
    Pieces utf8Pieces;
    // This calls back into the function that called us, but only one level deep, because the text
    // is no longer UTF-16.
    StringSplitToList(utf8, delimiter, &utf8Pieces);
    for (uint32_t i = 0; i < utf8Pieces.Count(); ++i) {
      AppendPiece(pieces, ConvertStringEncoding(utf8Pieces[i], kEncodingUTF16));
      StringRelease(utf8Pieces[i]);
    }
  }
  StringRelease(utf8);
  return converted;
}

// The list's references go to the array's elements.
Array* ArrayOfPieces(Pieces* pieces) {
  const auto count = static_cast<int32_t>(pieces->Count());
  // The last argument is the upper bound: three pieces give 2, no pieces give -1.
  Array* array = CreateArray(1, kArrayString, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    if (array) reinterpret_cast<ArrayStringSetter>(array->methodTable->set)(array, (*pieces)[i], i);
    // Done even when no array could be made, as the list does not release its strings itself.
    StringRelease((*pieces)[i]);
  }
  return array;
}

}  // namespace

void StringSplitToList(TULOstring source, TULOstring delimiter, Pieces* pieces) {
  // Must come first: a nil source has no encoding to read further down.
  if (StringLength(source) == 0) return;
  if (StringLength(delimiter) == 0) {
    AppendCharacters(source, pieces);
    return;
  }
  if (source->encoding == kEncodingUTF16 && AppendPiecesOfUTF16(source, delimiter, pieces)) return;
  TULOstring converted = nullptr;
  if (SeparatorInEncodingOf(delimiter, source, &converted)) {
    AppendPiecesBetween(source, converted, TextSeparatorMatch(source, converted, false), pieces);
  } else {
    // A delimiter that cannot be brought into the source's encoding cannot occur in it, so the
    // whole source is the only piece, with a reference of its own.
    AppendPiece(pieces, StringShare(source));
  }
  StringRelease(converted);
}

Array* StringSplit(TULOstring source, TULOstring delimiter) {
  Pieces pieces;
  StringSplitToList(source, delimiter, &pieces);
  return ArrayOfPieces(&pieces);
}

Array* StringSplitB(TULOstring source, TULOstring delimiter) {
  Pieces pieces;
  if (StringLength(source) > 0 && StringLength(delimiter) == 0) {
    AppendBytes(source, &pieces);
  } else if (StringLength(source) > 0) {
    AppendPiecesBetween(source, delimiter, SeparatorMatch::kExact, &pieces);
  }
  return ArrayOfPieces(&pieces);
}

}  // namespace kq
