// The file types the application declares: a name, creator and type codes as
// text, and extensions separated by ";". The process keeps one list in
// registration order; folder items, file dialogs and file drops ask it which
// types a file name or a filter text (type names and four-character codes
// separated by ";") stands for.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/strings/StringRecord.h"

namespace kq {

struct FileTypeRecord {
  FileTypeRecord* next;
  TULOstring name;
  TULOstring creator;
  TULOstring type;
  TULOstring extensions;
};

// Exported. The argument order is fixed by compiled applications: the creator
// code text comes before the type code text.
void RuntimeRegisterFileType(TULOstring name, TULOstring creator, TULOstring type, TULOstring extensions);
// Removes the first type of that name, in any letter case.
void RuntimeDeregisterFileType(TULOstring name);

// The first registered type, nil when none.
const FileTypeRecord* FileTypeFirst();

// The name (a new reference) of the first type whose extensions end the file
// name, in any letter case; nil when none does.
TULOstring FileTypeFindBestMatch(TULOstring fileName);
// The first registered type of each name of the filter text that has one.
void FileTypeListFromText(TULOstring filterText, std::vector<const FileTypeRecord*>* list);
// True when a type the filter names matches the file name, when the filter
// holds "????", or a four-character code of the filter equals code.
bool FileTypeMatchList(TULOstring filterText, TULOstring fileName, uint32_t code);

// The record's two codes: the first four bytes, padded with blanks; "????" when empty.
void FileTypeCodesOf(const FileTypeRecord* record, uint32_t* creator, uint32_t* type);
// The first four bytes of the text in Mac Roman, padded with zero bytes; "????" when empty.
uint32_t FileTypeCodeFromText(TULOstring text);

}  // namespace kq
