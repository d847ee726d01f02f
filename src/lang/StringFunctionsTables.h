// Letter case of single-byte text as the C library sees it in the locale that
// is current when a table is first needed; built once and kept.
#pragma once

#include <cstdint>

namespace kq {

const uint8_t* LocaleUpperCaseTable();
const uint8_t* LocaleLowerCaseTable();

// True when no byte of the text has another case form.
bool BytesHaveNoCase(const uint8_t* bytes, uint32_t length);

}  // namespace kq
