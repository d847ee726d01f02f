/*
 * Serves a list of rows with two text fields from one table in static variables, so only one fill
 * can be live at a time. BenchProviderFill has to run first: it copies the imports that the other
 * functions call and makes both strings of each row. A row object carries only its 1-based number,
 * from which BenchRowField finds the string in the table.
 */
#include "ListBindingProvider.h"

#include <stdio.h>
#include <stdlib.h>

typedef struct BenchRow {
  KQObject header;
  int32_t row; /* 1-based */
} BenchRow;
_Static_assert(sizeof(BenchRow) == sizeof(KQObject) + sizeof(int32_t), "a row object is its header and its number");

const uint32_t BenchRowSize = sizeof(BenchRow);

static BenchProviderImports gImports;
static KQClass* gRowClass;
static KQString** gFields; /* two per row */
static int32_t gCount;

void BenchProviderFill(const BenchProviderImports* imports, KQClass* rowClass, int32_t count) {
  char text[32];
  gImports = *imports;
  gRowClass = rowClass;
  gCount = count;
  gFields = (KQString**)calloc((size_t)count * 2, sizeof(KQString*));
  for (int32_t row = 1; row <= count; ++row) {
    snprintf(text, sizeof text, "Row %d", (int)row);
    gFields[(row - 1) * 2] = gImports.stringFromCString(text);
    snprintf(text, sizeof text, "%d", (int)row);
    gFields[(row - 1) * 2 + 1] = gImports.stringFromCString(text);
  }
}

void BenchProviderFree(void) {
  for (int32_t i = 0; i < gCount * 2; ++i) gImports.unlockString(gFields[i]);
  free(gFields);
  gFields = NULL;
  gCount = 0;
}

KQString* BenchProviderText(int32_t row) { return row >= 1 && row <= gCount ? gFields[(row - 1) * 2] : NULL; }

int32_t BenchProviderGetCount(KQObject* provider) {
  (void)provider;
  return gCount;
}

KQObject* BenchProviderGetRow(KQObject* provider, int32_t row) {
  (void)provider;
  if (row < 1 || row > gCount) return NULL;
  KQObject* object = gImports.newObject(gRowClass);
  ((BenchRow*)object)->row = row;
  return object;
}

int32_t BenchRowFieldCount(KQObject* row) {
  (void)row;
  return 2;
}

KQString* BenchRowField(KQObject* row, int32_t index) {
  if (index < 1 || index > 2) return NULL;
  /* Row 3, field 2 is entry (3 - 1) * 2 + 2 - 1 = 5. The caller gets a reference of its own, while
     the table keeps its reference until BenchProviderFree. */
  return gImports.lockString(gFields[(((BenchRow*)row)->row - 1) * 2 + index - 1]);
}
