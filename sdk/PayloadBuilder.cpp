/*
 * Turns object files and an optional manifest into the blocks of a payload: the linker supplies
 * code, data, imports and function symbols, and the manifest supplies resources and options.
 */
#include "ElfObject.h"
#include "Manifest.h"
#include "ObjectLinker.h"
#include "Payload.h"
#include "ResourceBlocks.h"
#include "SymbolsBlock.h"

namespace kq {

Payload BuildPayload(const std::vector<std::string>& objectPaths, const std::optional<std::string>& manifestPath) {
  std::vector<ElfObject> objects;
  for (const std::string& path : objectPaths) objects.push_back(ReadElfObject(path));
  // Without a manifest the empty default encodes to empty resource and option blocks.
  Manifest manifest = manifestPath ? ReadManifest(*manifestPath) : Manifest{};
  LinkedProgram program = LinkObjects(objects);

  Payload payload;
  payload.blocks[kBlockCode] = std::move(program.code);
  payload.blocks[kBlockData] = std::move(program.data);
  payload.blocks[kBlockImports] = std::move(program.imports);
  payload.blocks[kBlockSymbols] = EncodeSymbols(program.functions);
  payload.blocks[kBlockResources] = EncodeResources(manifest.resources);
  payload.blocks[kBlockOptions] = EncodeOptions(manifest);
  return payload;
}

}  // namespace kq
