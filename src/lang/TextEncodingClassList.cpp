/*
 * Turns list positions into encoding objects and objects into internet names. EncodingsGetter
 * looks up the code of a position, gets a shared or a fresh object for it and stores the position
 * in the object. textEncodingInternetName later reads that stored position back, but only when the
 * object's base has not already settled the name. Positions count from 1, while
 * EncodingsGetFromIndex takes indexes from 0.
 */
#include "kernel/strings/StringRecord.h"
#include "kernel/strings/TextEncoding.h"
#include "lang/TextEncodingClass.h"

namespace kq {
namespace {

struct ListedEncoding {
  TextEncodingCode code;
  const char* name;
};

// Positions 1 to 95 are the list the application sees; 96 is the system's own.
constexpr ListedEncoding kEncodingsList[] = {
    {0x08000100, "UTF-8"},
    {0x100, "UTF-16"},
    {0x0C000100, "UTF-32"},
    {0x0, "macintosh"},
    {0x1, "Shift_JIS"},
    {0x2, "Big5"},
    {0x3, "EUC-KR"},
    {0x4, "X-MAC-ARABIC"},
    {0x5, "X-MAC-HEBREW"},
    {0x6, "X-MAC-GREEK"},
    {0x7, "X-MAC-CYRILLIC"},
    {0x9, "X-MAC-DEVANAGARI"},
    {0xA, "X-MAC-GURMUKHI"},
    {0xB, "X-MAC-GUJARATI"},
    {0xC, "X-MAC-ORIYA"},
    {0xD, "X-MAC-BENGALI"},
    {0xE, "X-MAC-TAMIL"},
    {0xF, "X-MAC-TELUGU"},
    {0x10, "X-MAC-KANNADA"},
    {0x11, "X-MAC-MALAYALAM"},
    {0x12, "X-MAC-SINHALESE"},
    {0x13, "X-MAC-BURMESE"},
    {0x14, "X-MAC-KHMER"},
    {0x15, "TIS-620"},
    {0x16, "X-MAC-LAOTIAN"},
    {0x17, "X-MAC-GEORGIAN"},
    {0x18, "X-MAC-ARMENIAN"},
    {0x19, "GB2312"},
    {0x1A, "X-MAC-TIBETAN"},
    {0x1B, "X-MAC-MONGOLIAN"},
    {0x1C, "X-MAC-ETHIOPIC"},
    {0x1D, "X-MAC-CE"},
    {0x1E, "X-MAC-VIETNAMESE"},
    {0x1F, "X-MAC-EXTARABIC"},
    {0x21, "Adobe-Symbol-Encoding"},
    {0x22, "X-MAC-DINGBATS"},
    {0x23, "X-MAC-TURKISH"},
    {0x24, "X-MAC-CROATIAN"},
    {0x25, "X-MAC-ICELANDIC"},
    {0x26, "X-MAC-ROMANIAN"},
    {0x27, "MacCeltic"},
    {0x28, "MacGaelic"},
    {0x201, "ISO-8859-1"},
    {0x202, "ISO-8859-2"},
    {0x203, "ISO-8859-3"},
    {0x204, "ISO-8859-4"},
    {0x205, "ISO-8859-5"},
    {0x206, "ISO-8859-6-I"},
    {0x207, "ISO-8859-7"},
    {0x208, "ISO-8859-8-I"},
    {0x209, "ISO-8859-9"},
    {0x20A, "ISO-8859-10"},
    {0x20D, "ISO-8859-13"},
    {0x20E, "ISO-8859-14"},
    {0x20F, "ISO-8859-15"},
    {0x400, "cp437"},
    {0x405, "cp737"},
    {0x406, "cp775"},
    {0x410, "cp850"},
    {0x411, "DOSGreek1"},
    {0x412, "cp852"},
    {0x413, "DOSCyrillic"},
    {0x414, "cp857"},
    {0x415, "DOSPortugese"},
    {0x416, "cp861"},
    {0x417, "DOS-862"},
    {0x418, "DOSCanadianFrench"},
    {0x419, "cp864"},
    {0x41A, "DOSNordic"},
    {0x41B, "cp866"},
    {0x41C, "IBM869"},
    {0x41D, "TIS-620"},
    {0x420, "Shift_JIS"},
    {0x421, "GBK"},
    {0x422, "EUC-KR"},
    {0x423, "Big5"},
    {0x500, "windows-1252"},
    {0x500, "windows-1252"},
    {0x501, "windows-1250"},
    {0x502, "windows-1251"},
    {0x503, "windows-1253"},
    {0x504, "windows-1254"},
    {0x505, "windows-1255"},
    {0x506, "windows-1256"},
    {0x507, "windows-1257"},
    {0x508, "windows-1258"},
    {0x510, "Johab"},
    {0x600, "US-ASCII"},
    {0xA01, "Shift_JIS"},
    {0xA02, "KOI8-R"},
    {0xA04, "ISO-8859-1"},
    {0x10000100, "UTF-16BE"},
    {0x14000100, "UTF-16LE"},
    {0x0E000100, "UTF-32BE"},
    {0x0D000100, "UTF-32LE"},
    {0, "System Default"},  // the system encoding, filled in when asked
};

constexpr uint32_t kListLength = sizeof kEncodingsList / sizeof kEncodingsList[0];
constexpr uint32_t kSystemDefaultPosition = kListLength;
// IsSharedPosition names positions by number, so inserting or moving an entry shifts them: 88 has
// to stay the entry with code 0x600.
static_assert(kListLength == 96, "95 listed encodings and the system default");

// The position must already be within 1 to 96, as it is used unchecked. The system encoding is
// asked for at each call; the 0 in its table entry is never returned.
TextEncodingCode ListedCode(uint32_t position) {
  return position == kSystemDefaultPosition ? SystemTextEncoding() : kEncodingsList[position - 1].code;
}

// The positions of UTF-8, UTF-16 and ASCII hand out the shared objects.
bool IsSharedPosition(uint32_t position) { return position == 1 || position == 2 || position == 88; }

// Names that the base decides before the list is asked.
const char* NameOfBase(uint32_t base, uint32_t format) {
  if (base == kEncodingUTF8) return "UTF-8";
  if (base == kEncodingUTF16) {
    constexpr const char* kFormatNames[] = {"UTF-16", "UTF-7", "UTF-8", "UCS-4"};
    // A format of 4 or more has no name here, and the nullptr sends the caller on to the list.
    return format < 4 ? kFormatNames[format] : nullptr;
  }
  // These names win over those of the list: base 0x1 gives "X-MAC-JAPANESE", although position 5,
  // with code 0x1, lists "Shift_JIS".
  switch (base) {
    case 0x500: return "windows-1252";
    case kEncodingASCII: return "US-ASCII";
    case 0x0: return "macintosh";
    case 0x1: return "X-MAC-JAPANESE";
    case 0xA01: return "Shift_JIS";
    case 0xA02: return "KOI8_R";
    default: return nullptr;
  }
}

// An object made from its code or fields, at no list position, has the name
// of the first position listing its code.
const char* EncodingsListName(uint32_t position, TextEncodingCode code) {
  if (position >= 1 && position <= kListLength) return kEncodingsList[position - 1].name;
  // The loop stops before the system default, whose code 0 is only a placeholder. Code 0x201
  // without a position is found at 43 and gives "ISO-8859-1".
  for (uint32_t listed = 1; listed < kSystemDefaultPosition; ++listed) {
    if (kEncodingsList[listed - 1].code == code) return kEncodingsList[listed - 1].name;
  }
  return "";
}

}  // namespace

// Gives 95, leaving out the system default, which EncodingsGetter still accepts as position 96.
int32_t EncodingsCount() { return static_cast<int32_t>(kListLength - 1); }

// The object comes back with a reference for the caller on both paths. Positions outside 1 to 96
// give nil.
TextEncodingObject* EncodingsGetter(uint32_t position) {
  if (position < 1 || position > kListLength) return nullptr;
  const TextEncodingCode code = ListedCode(position);
  TextEncodingObject* object = nullptr;
  if (IsSharedPosition(position)) {
    object = TextEncodingObjectForCode(code);
  } else {
    uint32_t base, variant, format;
    TextEncodingSplit(code, &base, &variant, &format);
    object = NewTextEncodingObject(code, base, variant, format);
  }
  // On a shared object this write is seen by every holder of it.
  if (object) object->listIndex = position;
  return object;
}

// The addition is unsigned, so index -1 wraps to position 0 and gives nil, as do lower indexes,
// which become huge positions. Index 95 reaches the system default.
TextEncodingObject* EncodingsGetFromIndex(int32_t index) { return EncodingsGetter(static_cast<uint32_t>(index) + 1); }

TextEncodingObject* EncodingsGetFromCode(TextEncodingCode code) { return TextEncodingObjectForCode(code); }

// "System Default" appears only when NameOfBase does not know the base of the system encoding.
TULOstring textEncodingInternetName(TextEncodingObject* encoding, uint32_t) {
  if (!encoding) return nullptr;
  const char* name = NameOfBase(encoding->base, encoding->format);
  return StringFromLiteral(name ? name : EncodingsListName(encoding->listIndex, encoding->code));
}

}  // namespace kq
