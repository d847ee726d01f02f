/*
 * Saves a picture where the user chooses in a modal dialog. exportPicture builds the dialog, shows
 * it and passes the chosen file on; the extension of that file's name alone decides the format
 * handed to SaveAsPicture. No dialog, no chosen file and a failed save all give false.
 */
#include "ui/PictureExport.h"

#include <strings.h>

#include <cstddef>

#include "files/FolderItem.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/strings/StringUTF8Text.h"
#include "ui/FolderItemDialog.h"

namespace kq {
namespace {

constexpr int32_t kSavePNG = 150;
constexpr int32_t kSaveBMP = 350;
constexpr int32_t kSaveTIFF = 403;

struct ExtensionFormat {
  const char* extension;
  int32_t format;
};

constexpr ExtensionFormat kExtensionFormats[] = {
    {"png", kSavePNG},   {"jpg", kPictureFormatJPEG}, {"jpeg", kPictureFormatJPEG},
    {"bmp", kSaveBMP},   {"tif", kSaveTIFF},          {"tiff", kSaveTIFF},
};

RuntimeObjectHeader* NewExportDialog() {
  RuntimeObjectHeader* dialog = ObjectDefinitionNewInstance(SaveAsDialogClassDefinition());
  if (!dialog) return nullptr;
  TULOstring title = StringFromLiteral("Export Image As:");
  // The ending matters: a user who accepts the suggested name gets kSaveBMP, not the PNG fallback.
  TULOstring name = StringFromLiteral("Untitled Image.bmp");
  stringSetter(dialog, offsetof(FolderItemDialogObject, title), title);
  stringSetter(dialog, offsetof(FolderItemDialogObject, suggestedFileName), name);
  StringRelease(title);
  StringRelease(name);
  return dialog;
}

bool SaveInChosenFormat(RuntimeObjectHeader* picture, RuntimeObjectHeader* file) {
  FolderItemImp* imp = FolderItemGetImp(file);
  if (!imp) return false;
  TULOstring name = imp->Name();
  const int32_t format = PictureExportFormatForName(StringUTF8Text(name));
  StringRelease(name);
  return imp->SaveAsPicture(picture, format);
}

}  // namespace

int32_t PictureExportFormatForName(const std::string& name) {
  // The last dot counts: "scan.v2.TIF" compares "TIF" without regard to case and gives kSaveTIFF,
  // while "scan." has an empty extension and falls through to PNG.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return kSavePNG;
  const char* extension = name.c_str() + dot + 1;
  for (const ExtensionFormat& entry : kExtensionFormats) {
    if (strcasecmp(extension, entry.extension) == 0) return entry.format;
  }
  return kSavePNG;
}

// Linux has no exporter of its own, so the save dialog always asks.
bool exportPicture(RuntimeObjectHeader* picture) {
  if (!picture) {
    RaiseNilObjectException();
    return false;
  }
  RuntimeObjectHeader* dialog = NewExportDialog();
  if (!dialog) return false;
  RuntimeObjectHeader* file = FolderItemDialogShowModal(dialog);
  const bool saved = file && SaveInChosenFormat(picture, file);
  // Unlocked only now, since the save above still works on the file.
  RuntimeUnlockObject(file);
  RuntimeUnlockObject(dialog);
  return saved;
}

}  // namespace kq
