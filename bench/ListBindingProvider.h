/* A list-data provider written in C, as a C application or plug-in writes
   one against the run-time's exports: rows of two fields whose strings are
   made once, each row object made when the list asks for it. */
#ifndef KQRT_BENCH_LISTBINDINGPROVIDER_H
#define KQRT_BENCH_LISTBINDINGPROVIDER_H

#include "sdk/kqrt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The run-time's exports the provider calls, linked by name as the loader
   links a compiled application's imports. */
typedef struct BenchProviderImports {
  KQString* (*stringFromCString)(const char* text);
  KQString* (*lockString)(KQString* s);
  void (*unlockString)(KQString* s);
  KQObject* (*newObject)(KQClass* c);
} BenchProviderImports;

/* The instance size of the row class: the bytes a row object has. */
extern const uint32_t BenchRowSize;

/* Makes the rows "Row n" and "n" for n from 1 to count; row objects are of rowClass. */
void BenchProviderFill(const BenchProviderImports* imports, KQClass* rowClass, int32_t count);
void BenchProviderFree(void);
/* Field 1 of the row, 1-based, without a reference. */
KQString* BenchProviderText(int32_t row);

/* The methods, as compiled code calls them. */
int32_t BenchProviderGetCount(KQObject* provider);
KQObject* BenchProviderGetRow(KQObject* provider, int32_t row);
int32_t BenchRowFieldCount(KQObject* row);
KQString* BenchRowField(KQObject* row, int32_t index);

#ifdef __cplusplus
}
#endif

#endif
