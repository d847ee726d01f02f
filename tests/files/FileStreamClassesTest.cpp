/*
 * Makes an object of a stream class, asks the runtime for its table for one interface, and
 * compares each entry with the function the class should supply. The expectations stand in one
 * list, and a single loop checks them all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "files/BinaryStream.h"
#include "files/TextInputStream.h"
#include "files/TextOutputStream.h"
#include "kernel/loader/CodeAddress.h"
#include "kernel/objects/RuntimeClass.h"
#include "lang/StandardStreams.h"

namespace kq {
namespace {

// Code that holds a stream as Readable or Writeable calls through the
// interface's table: each entry must be the class's own function.
TEST(FileStreamClassesTest, TheStreamsImplementReadableAndWriteable) {
  const struct {
    const char* name;
    ObjectDefinition* stream;
    ObjectDefinition* interface;
    // Position matters: entry i is compared with slot i of the table. BinaryStream's error getter
    // stands last in both of its rows, since both interfaces end with that method.
    std::vector<void*> functions;  // in the interface's method order
  } cases[] = {
      {"BinaryStream as Readable",
       BinaryStreamClassDefinition(),
       ReadableClassDefinition(),
       {CodeAddress(&BinaryStreamRead), CodeAddress(&BinaryStreamEOF), CodeAddress(&BinaryStreamLastErrorGetter)}},
      {"BinaryStream as Writeable",
       BinaryStreamClassDefinition(),
       WriteableClassDefinition(),
       {CodeAddress(&BinaryStreamWrite), CodeAddress(&BinaryStreamFlush), CodeAddress(&BinaryStreamLastErrorGetter)}},
      {"TextInputStream as Readable",
       TextInputStreamClassDefinition(),
       ReadableClassDefinition(),
       {CodeAddress(&TextInputStreamRead), CodeAddress(&TextInputStreamEOF),
        CodeAddress(&TextInputStreamLastErrorGetter)}},
      {"TextOutputStream as Writeable",
       TextOutputStreamClassDefinition(),
       WriteableClassDefinition(),
       {CodeAddress(&TextOutputStreamWrite), CodeAddress(&TextOutputStreamFlush),
        CodeAddress(&TextOutputStreamLastErrorGetter)}},
  };
  for (const auto& c : cases) {
    // No handle constructor is called. The test reads the table without calling through it, so the
    // object needs no open file.
    RuntimeObjectHeader* object = ObjectDefinitionNewInstance(c.stream);
    void** table = RuntimeLookupInterfaceVtable(object, ObjectDefinitionConvert(c.interface));
    // Stops before a null table is indexed, as for an interface the lookup does not find.
    ASSERT_NE(table, nullptr) << c.name;
    for (size_t i = 0; i < c.functions.size(); ++i) EXPECT_EQ(table[i], c.functions[i]) << c.name << " " << i;
    RuntimeUnlockObject(object);
  }
}

}  // namespace
}  // namespace kq
