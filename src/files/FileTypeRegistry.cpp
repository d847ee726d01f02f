/*
 * Keeps the file types in a singly linked list that owns its records and a reference to each of
 * their texts, appending at the tail so that walks from the head meet earlier registrations first.
 */
#include "files/FileTypes.h"

namespace kq {
namespace {

FileTypeRecord* gFirstFileType = nullptr;

void FreeFileType(FileTypeRecord* record) {
  StringRelease(record->name);
  StringRelease(record->creator);
  StringRelease(record->type);
  StringRelease(record->extensions);
  delete record;
}

}  // namespace

void RuntimeRegisterFileType(TULOstring name, TULOstring creator, TULOstring type, TULOstring extensions) {
  auto* record =
      new FileTypeRecord{nullptr, StringShare(name), StringShare(creator), StringShare(type), StringShare(extensions)};
  FileTypeRecord** end = &gFirstFileType;
  while (*end) end = &(*end)->next;
  *end = record;
}

void RuntimeDeregisterFileType(TULOstring name) {
  for (FileTypeRecord** link = &gFirstFileType; *link; link = &(*link)->next) {
    FileTypeRecord* record = *link;
    if (StringCompareNoCase(record->name, name) != 0) continue;
    *link = record->next;
    // Pointers to this record got from FileTypeFirst are invalid from here on.
    FreeFileType(record);
    return;
  }
}

const FileTypeRecord* FileTypeFirst() { return gFirstFileType; }

}  // namespace kq
