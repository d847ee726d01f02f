#include "graphics/Picture.h"

#include "kernel/objects/ClassDefBuilder.h"

namespace kq {
namespace {

PictureObject* AsPicture(RuntimeObjectHeader* picture) { return reinterpret_cast<PictureObject*>(picture); }

ObjectDefinition* BuildPictureClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Picture", nullptr, sizeof(PictureObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimePictureDestructor), "RuntimePictureDestructor");
  return definition;
}

}  // namespace

ObjectDefinition* PictureClassDefinition() {
  static ObjectDefinition* const definition = BuildPictureClass();
  return definition;
}

RuntimeObjectHeader* NewPictureWithDrawable(DrawablePane* drawable) {
  RuntimeObjectHeader* picture = ObjectDefinitionNewInstance(PictureClassDefinition());
  if (!picture) {
    DrawableUnlock(drawable);
    return nullptr;
  }
  AsPicture(picture)->drawable = drawable;
  return picture;
}

void RuntimePictureDestructor(RuntimeObjectHeader* picture) {
  if (!picture) return;
  if (DrawablePane* drawable = AsPicture(picture)->drawable) DrawableUnlock(drawable);
  AsPicture(picture)->drawable = nullptr;
}

}  // namespace kq
