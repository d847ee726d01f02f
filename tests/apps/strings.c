/* A mail-merge as an application writes one: ASCII literals of its own meet
   UTF-8 text from elsewhere in ReplaceAll, Replace, CountFields and NthField,
   and each result is printed between bars. */
#include "kqrt.h"

/* Passes constants of mixed encodings through the string functions and hands each new string
   straight to Print, which writes it and drops its reference. */
int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");

KQString* StringReplaceAll(KQString* source, KQString* find, KQString* replacement);
KQString* StringReplace(KQString* source, KQString* find, KQString* replacement);
int32_t StringCountFields(KQString* source, KQString* separator);
KQString* StringNthField(KQString* source, KQString* separator, int32_t n);

KQ_STRING_CONSTANT(letter, KQ_ENCODING_ASCII, "Dear %name%,");
KQ_STRING_CONSTANT(placeholder, KQ_ENCODING_ASCII, "%name%");
KQ_STRING_CONSTANT(name, KQ_ENCODING_UTF8, "Jos\xc3\xa9");
KQ_STRING_CONSTANT(total, KQ_ENCODING_ASCII, "Total: 5 EUR");
KQ_STRING_CONSTANT(currency, KQ_ENCODING_ASCII, "EUR");
KQ_STRING_CONSTANT(euro, KQ_ENCODING_UTF8, "\xe2\x82\xac");
KQ_STRING_CONSTANT(questions, KQ_ENCODING_ASCII, "Really? Yes?");
KQ_STRING_CONSTANT(acute, KQ_ENCODING_UTF8, "\xc3\xa9");
KQ_STRING_CONSTANT(bang, KQ_ENCODING_ASCII, "!");
KQ_STRING_CONSTANT(question, KQ_ENCODING_ASCII, "Is it? Yes");

static void Print(KQString* text);

void Main(void) {
  Print(StringReplaceAll(KQ_STRING(letter), KQ_STRING(placeholder), KQ_STRING(name)));
  Print(StringReplace(KQ_STRING(total), KQ_STRING(currency), KQ_STRING(euro)));
  /* The source holds no é, so nothing should match; an é turned into ASCII as a question mark
     would wrongly match both marks here. */
  Print(StringReplaceAll(KQ_STRING(questions), KQ_STRING(acute), KQ_STRING(bang)));
  /* The euro sign is absent too, so the whole text counts as one field, although it holds a
     question mark. */
  LibcPrintf("fields %d\n", StringCountFields(KQ_STRING(question), KQ_STRING(euro)));
  Print(StringNthField(KQ_STRING(question), KQ_STRING(euro), 1));
  /* Asks for a field past the last one. */
  Print(StringNthField(KQ_STRING(question), KQ_STRING(euro), 2));
}

/* Takes over the caller's reference, so text must not be used after the call; the unlock follows
   the printing because the bytes are read from text. */
static void Print(KQString* text) {
  LibcPrintf("|%s|\n", StringToCString(text));
  RuntimeUnlockString(text);
}
