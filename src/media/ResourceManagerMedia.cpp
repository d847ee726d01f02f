#include <cstring>
#include <memory>

#include "files/DataFile.h"
#include "files/FolderItemImpUnix.h"
#include "files/FolderItemMediaPoint.h"
#include "files/TempFileShutDownTask.h"
#include "files/TemporaryItems.h"
#include "kernel/strings/ByteOrder.h"
#include "kernel/registration/ResourceMakerPoint.h"
#include "kernel/application/StartupArguments.h"
#include "media/KernelServicesInstall.h"
#include "media/Movie.h"
#include "media/Sound.h"

namespace kq {
namespace {

constexpr uint32_t kWindowsMediaSignature = 0x75B22630;

// The copies made for movies and for sounds, each deleted at shutdown.
TempFileShutDownTask* gMovieFiles = nullptr;
TempFileShutDownTask* gSoundFiles = nullptr;

bool StartsWith(const uint8_t* bytes, uint32_t size, uint32_t offset, const char* text) {
  const uint32_t length = static_cast<uint32_t>(std::strlen(text));
  return size >= offset + length && std::memcmp(bytes + offset, text, length) == 0;
}

// The players choose a demuxer by the file's extension.
const char* MovieExtension(const void* data, uint32_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (StartsWith(bytes, size, 0, "RIFF") && StartsWith(bytes, size, 8, "AVI")) return ".avi";
  if (size >= 4 && ReadUInt32LE(bytes) == kWindowsMediaSignature) return ".wmv";
  return ".mov";
}

// False when the file cannot be made, or, with the file deleted again, when
// not every byte reaches it.
bool WriteFile(FolderItemImp* file, const char* typeName, const ResourceEntry& entry) {
  TULOstring type = StringFromLiteral(typeName);
  std::unique_ptr<RandomAccessMechanism> stream(file->CreateFile(type));
  StringRelease(type);
  if (!stream) return false;
  const bool written = stream->Write(entry.data, entry.size);
  if (stream->Close() && written) return true;
  file->Delete();
  return false;
}

RuntimeObjectHeader* MovieOf(const ResourceEntry& entry, uint32_t) {
  if (!entry.data) return nullptr;
  FolderItemImp* file = NewTemporaryChild(MovieExtension(entry.data, entry.size));
  if (!file) return nullptr;
  if (!WriteFile(file, "text", entry)) {
    delete file;
    return nullptr;
  }
  RegisterTemporaryItem(&gMovieFiles, *file);
  return NewMovieOfFile(file, kResourceTypeMovie);
}

// Without a copy, the sound plays from the resources inside the executable.
RuntimeObjectHeader* SoundOf(const ResourceEntry& entry, uint32_t) {
  if (!entry.data) return nullptr;
  RuntimeObjectHeader* sound = ObjectDefinitionNewInstance(SoundClassDefinition());
  if (!sound) return nullptr;
  std::unique_ptr<FolderItemImp> file(NewTemporaryItem());
  if (file && WriteFile(file.get(), "WAVE", entry)) {
    RegisterTemporaryItem(&gSoundFiles, *file);
    SoundSetSource(sound, file.release(), 0);
    return sound;
  }
  SoundSetSource(sound, new FolderItemImpUnix(RuntimeArgumentZero()), static_cast<int32_t>(entry.fileOffset));
  return sound;
}

const ResourceMakerOperations kMovies = {&MovieOf};
const ResourceMakerOperations kSounds = {&SoundOf};

RuntimeObjectHeader* MovieOfFolderItem(FolderItemImp* file) { return NewMovieOfFile(file, 0); }

// The sound keeps its source whether the file exists or not.
RuntimeObjectHeader* SoundOfFolderItem(FolderItemImp* file) {
  RuntimeObjectHeader* sound = ObjectDefinitionNewInstance(SoundClassDefinition());
  SoundSetSource(sound, file, 0);
  return sound;
}

const FolderItemMediaOperations kFolderItemMedia = {&MovieOfFolderItem, &SoundOfFolderItem};

}  // namespace

void InstallMediaIntoKernel() {
  gMovieResources.Install(&kMovies);
  gSoundResources.Install(&kSounds);
  gFolderItemMedia.Install(&kFolderItemMedia);
}

}  // namespace kq
