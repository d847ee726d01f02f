// Stream objects made by the run-time itself, over a mechanism it opened.
#include "files/FileStreams.h"

namespace kq {
namespace {

// Takes ownership of the mechanism at the call: when no object can be made it is deleted here, so
// the caller must not touch it after a nil answer.
template <typename Stream>
RuntimeObjectHeader* NewStreamOver(ObjectDefinition* definition, RandomAccessMechanism* mechanism) {
  if (!mechanism) return nullptr;
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(definition);
  if (!object) {
    delete mechanism;
    return nullptr;
  }
  // The cast holds because the header is each record's first member; Stream and definition must
  // describe the same class, as they do in the three callers below.
  reinterpret_cast<Stream*>(object)->mechanism = mechanism;
  return object;
}

}  // namespace

RuntimeObjectHeader* NewBinaryStream(RandomAccessMechanism* mechanism) {
  return NewStreamOver<BinaryStreamObject>(BinaryStreamClassDefinition(), mechanism);
}

RuntimeObjectHeader* NewTextInputStream(RandomAccessMechanism* mechanism) {
  return NewStreamOver<TextInputStreamObject>(TextInputStreamClassDefinition(), mechanism);
}

RuntimeObjectHeader* NewTextOutputStream(RandomAccessMechanism* mechanism) {
  return NewStreamOver<TextOutputStreamObject>(TextOutputStreamClassDefinition(), mechanism);
}

}  // namespace kq
