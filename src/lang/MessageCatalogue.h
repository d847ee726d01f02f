// Compiled gettext message catalogues (".mo" files): the translations an
// application ships beside itself, read from bytes that are trusted for nothing.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Borrowed strings, UTF-8; the handler shares what it keeps.
using CatalogueEntryHandler = void (*)(TULOstring source, TULOstring translation, void* context);

// Hands over each source text and its translation in table order, in either
// byte order of the format. A pair or text outside the bytes ends the reading
// there (the file is cut short). False when the bytes are no catalogue.
bool ReadMessageCatalogue(const uint8_t* bytes, uint32_t size, CatalogueEntryHandler handler, void* context);

}  // namespace kq
