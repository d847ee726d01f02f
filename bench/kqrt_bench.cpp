// Times the run-time's string, map and export-table cores side by side with
// the standard library doing the same work, and prints the ratios.
#include <dirent.h>
#include <gtk/gtk.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/BinaryStream.h"
#include "files/DataFile.h"
#include "files/Exports.h"
#include "files/FolderItem.h"
#include "files/TextInputStream.h"
#include "files/VirtualVolume.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/PixMapRotate.h"
#include "graphics/RGBSurface.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringMap.h"
#include "kernel/strings/StringRecord.h"
#include "controls/PopupMenu.h"
#include "ui/Window.h"
#include "text/EditControlGTK.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double Seconds(Work work) {
  Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

volatile uint64_t gSink;  // keeps results alive so the work is not optimised away

void Report(const char* what, double ours, const char* peer, double theirs) {
  std::printf("%-44s %9.1f ms   %-28s %9.1f ms   ratio %5.2f\n", what, ours * 1e3, peer, theirs * 1e3,
              ours / theirs);
}

std::vector<std::string> Keys(int count, const char* prefix) {
  std::vector<std::string> keys;
  keys.reserve(count);
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i * 7919));
  return keys;
}

void BenchConcatenation() {
  const int rounds = 200000;
  kq::TULOstring piece = kq::StringFromLiteral("abcdefgh");
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      kq::TULOstring joined = kq::StringConcat(piece, piece);
      kq::TULOstring longer = kq::StringConcat(joined, piece);
      gSink = gSink + kq::StringLength(longer);
      kq::StringRelease(longer);
      kq::StringRelease(joined);
    }
  });
  std::string text = "abcdefgh";
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      std::string longer = (text + text) + text;
      gSink = gSink + longer.size();
    }
  });
  kq::StringRelease(piece);
  Report("StringConcat x2, 200k times", ours, "std::string +", theirs);
}

void BenchStringMap() {
  const std::vector<std::string> keys = Keys(1000000, "Key");
  std::vector<kq::TULOstring> records;
  records.reserve(keys.size());
  for (const std::string& key : keys) records.push_back(kq::StringFromLiteral(key.c_str()));

  auto* map = new kq::StringMap<unsigned long>(256);
  double ours = Seconds([&] {
    for (size_t i = 0; i < records.size(); ++i) map->Insert(records[i], i);
    unsigned long value = 0;
    for (kq::TULOstring record : records) {
      map->Lookup(record, &value);
      gSink = gSink + value;
    }
  });
  std::unordered_map<std::string, unsigned long> peer;
  double theirs = Seconds([&] {
    for (size_t i = 0; i < keys.size(); ++i) peer[keys[i]] = i;
    for (const std::string& key : keys) gSink = gSink + peer.find(key)->second;
  });
  delete map;
  for (kq::TULOstring record : records) kq::StringRelease(record);
  Report("StringMap insert+lookup, 1M keys", ours, "std::unordered_map", theirs);
}

void BenchCompareNoCase() {
  const int rounds = 1000000;
  kq::TULOstring a = kq::StringFromLiteral("RuntimeLockStringAndMore");
  kq::TULOstring b = kq::StringFromLiteral("runtimelockstringandmore");
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) gSink = gSink + kq::StringCompareNoCase(a, b);
  });
  const char* textA = kq::StringCStringConst(&a);
  const char* textB = kq::StringCStringConst(&b);
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) gSink = gSink + strcasecmp(textA, textB);
  });
  kq::StringRelease(a);
  kq::StringRelease(b);
  Report("StringCompareNoCase, 1M times", ours, "strcasecmp", theirs);
}

void DoNothing() {}

// Fills the table up to the size it has when every subsystem is built.
std::vector<std::string> FillExportTable() {
  const int fullTable = 2696;
  std::vector<std::string> names = Keys(fullTable - kq::RelocEntryCount(), "BenchExport");
  for (const std::string& name : names) {
    kq::RelocEntryRegister(strdup(name.c_str()), reinterpret_cast<void*>(&DoNothing));
  }
  return names;
}

void BenchImportResolution() {
  std::vector<std::string> names = FillExportTable();
  std::vector<std::string> imports;
  for (int i = 0; i < 5000; ++i) {
    std::string name = names[(i * 37) % names.size()];
    for (char& c : name) c = static_cast<char>(i % 2 ? toupper(c) : tolower(c));
    imports.push_back(name);
  }
  const int rounds = 50;
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      for (const std::string& name : imports) gSink = gSink + (kq::RelocEntryFindFirst(name.data(), uint32_t(name.size())) != nullptr);
    }
  });
  // The peer gets the easier task: exact-case keys, every one a hit.
  std::unordered_map<std::string, void*> peer;
  for (const std::string& name : names) peer[name] = reinterpret_cast<void*>(&DoNothing);
  for (const std::string& name : imports) peer[name] = reinterpret_cast<void*>(&DoNothing);
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      for (const std::string& name : imports) gSink = gSink + (peer.find(name) != peer.end());
    }
  });
  Report("resolve 5000 imports x50, 2696 exports", ours, "std::unordered_map find", theirs);
}

// An object of the same size as the run-time's: header words, then two fields.
struct PeerObject {
  void* words[6];
  int32_t fields[2];
};

void BenchObjectLifetime() {
  const int rounds = 1000000;
  kq::RuntimeClass* c = kq::RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  c->instanceSize = sizeof(PeerObject);
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      kq::RuntimeObjectHeader* object = kq::RuntimeNewObject(c);
      gSink = gSink + object->refCount;
      kq::RuntimeUnlockObject(object);
    }
  });
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      PeerObject* object = new PeerObject{};
      gSink = gSink + object->fields[0];
      delete object;
    }
  });
  kq::RuntimeDestroyClass(c);
  Report("object create and release, 1M times", ours, "new and delete, same size", theirs);
  std::printf("%-44s %9.0f per second\n", "  objects created and released", rounds / ours);
}

void DoNothingHandler() {}

void BenchEventHandlerLookup() {
  const int events = 16;
  const int rounds = 10000000;
  kq::RuntimeClass* c = kq::RuntimeNewClass(nullptr, 0, 0, events, 0, 0, 0);
  c->instanceSize = sizeof(PeerObject);
  c->events.items[events - 1].handler = reinterpret_cast<void*>(&DoNothingHandler);
  kq::RuntimeObjectHeader* object = kq::RuntimeNewObject(c);
  std::vector<kq::ObjectHook> tokens(events);
  for (int i = 0; i < events; ++i) tokens[i].eventNumber = i;
  double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      gSink = gSink + (kq::ObjectEventHandler(object, &tokens[r % events]) != nullptr);
    }
  });
  // The peer is a bounds-checked table read, the least a lookup by number can do.
  std::vector<void*> handlers(events);
  handlers[events - 1] = reinterpret_cast<void*>(&DoNothingHandler);
  double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) gSink = gSink + (handlers.at(tokens[r % events].eventNumber) != nullptr);
  });
  kq::RuntimeUnlockObject(object);
  kq::RuntimeDestroyClass(c);
  Report("event handler lookup, 10M times", ours, "std::vector at", theirs);
  std::printf("%-44s %9.0f per second\n", "  handlers looked up", rounds / ours);
}


// A file of the given bytes under /tmp, removed when the holder goes.
struct ScratchFile {
  std::string path;
  explicit ScratchFile(const std::string& bytes) {
    char pattern[] = "/tmp/kqrt-bench-XXXXXX";
    const int descriptor = mkstemp(pattern);
    path = pattern;
    if (descriptor < 0 || write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror("bench file");
    }
    if (descriptor >= 0) close(descriptor);
  }
  ~ScratchFile() { unlink(path.c_str()); }
};

template <typename Stream, typename Make>
Stream* OpenForReading(const ScratchFile& file, Make make) {
  return reinterpret_cast<Stream*>(make(kq::OpenDataFileByPathMode(file.path.c_str(), kq::kDataFileReadOnly, nullptr)));
}

void BenchReadLongUntilEOF() {
  const uint32_t values = 4u << 20;
  std::string bytes(values * 4, '\0');
  for (uint32_t i = 0; i < values; ++i) bytes[i * 4 + 3] = static_cast<char>(i);
  ScratchFile file(bytes);
  auto* stream = OpenForReading<kq::BinaryStreamObject>(file, kq::NewBinaryStream);
  double ours = Seconds([&] {
    while (!kq::BinaryStreamEOF(stream)) gSink = gSink + kq::BinaryStreamReadLong(stream);
  });
  kq::RuntimeUnlockObject(&stream->header);
  double theirs = Seconds([&] {
    std::FILE* peer = std::fopen(file.path.c_str(), "r");
    uint32_t value = 0;
    while (!std::feof(peer)) {
      if (std::fread(&value, 4, 1, peer) == 1) gSink = gSink + __builtin_bswap32(value);
    }
    std::fclose(peer);
  });
  Report("While Not EOF ReadLong, 4M values", ours, "fread and feof", theirs);
}

void BenchReadLine() {
  std::string bytes;
  for (uint32_t line = 0; bytes.size() < (20u << 20); ++line) {
    bytes += "line " + std::to_string(line * 7919) + " of a text file, with some words\n";
  }
  ScratchFile file(bytes);
  auto* stream = OpenForReading<kq::TextInputStreamObject>(file, kq::NewTextInputStream);
  double ours = Seconds([&] {
    while (!kq::TextInputStreamEOF(stream)) {
      kq::TULOstring line = kq::TextInputStreamReadLine(stream, nullptr);
      gSink = gSink + kq::StringLength(line);
      kq::StringRelease(line);
    }
  });
  kq::RuntimeUnlockObject(&stream->header);
  double theirs = Seconds([&] {
    std::FILE* peer = std::fopen(file.path.c_str(), "r");
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, peer)) >= 0) gSink = gSink + length;
    std::free(line);
    std::fclose(peer);
  });
  Report("ReadLine over 20 MB", ours, "getline(3)", theirs);
}

// Virtual volumes against a plain folder, and a volume file against write and read.
std::string MakeTempFolder() {
  char pattern[] = "/tmp/kqrt-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "/tmp";
}

struct VolumeFiles {
  double create;
  double list;
};

VolumeFiles TimeVolumeFiles(const std::string& folder, int count) {
  const std::string path = folder + "/files" + std::to_string(count) + ".vv";
  kq::RuntimeObjectHeader* host = kq::NewFolderItemForPath(path.c_str());
  kq::VirtualVolumeObject* volume = kq::FolderItemCreateVirtualVolume(host);
  kq::RuntimeObjectHeader* root = kq::VirtVolRootGetter(volume, 0);
  kq::FolderItemImp* rootImp = kq::FolderItemGetImp(root);
  const std::string data(100, 'v');
  VolumeFiles times{};
  times.create = Seconds([&] {
    for (int i = 0; i < count; ++i) {
      kq::FolderItemImp* child = kq::ChildNamed(rootImp, ("file" + std::to_string(i)).c_str(), 0);
      kq::RandomAccessMechanism* stream = child->CreateFile(nullptr);
      stream->Write(data.data(), 100);
      delete stream;
      delete child;
    }
  });
  times.list = Seconds([&] {
    for (int i = 0, n = rootImp->Count(); i < n; ++i) {
      kq::FolderItemImp* item = rootImp->Item(i, 0);
      kq::TULOstring name = item->Name();
      gSink = gSink + kq::StringLength(name);
      kq::StringRelease(name);
      delete item;
    }
  });
  kq::RuntimeUnlockObject(root);
  kq::RuntimeUnlockObject(&volume->header);
  kq::RuntimeUnlockObject(host);
  return times;
}

VolumeFiles TimePlainFiles(const std::string& folder, int count) {
  const std::string plain = folder + "/plain" + std::to_string(count);
  mkdir(plain.c_str(), 0700);
  const std::string data(100, 'p');
  VolumeFiles times{};
  times.create = Seconds([&] {
    for (int i = 0; i < count; ++i) {
      int file = open((plain + "/file" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      gSink = gSink + write(file, data.data(), 100);
      close(file);
    }
  });
  times.list = Seconds([&] {
    DIR* listing = opendir(plain.c_str());
    while (dirent* entry = readdir(listing)) gSink = gSink + std::strlen(entry->d_name);
    closedir(listing);
  });
  return times;
}

void BenchVirtualVolumeFiles() {
  const std::string folder = MakeTempFolder();
  VolumeFiles ours = TimeVolumeFiles(folder, 10000);
  VolumeFiles theirs = TimePlainFiles(folder, 10000);
  Report("volume: create 10,000 files of 100 bytes", ours.create, "open, write, close", theirs.create);
  Report("volume: list 10,000 files", ours.list, "readdir", theirs.list);
  VolumeFiles twice = TimeVolumeFiles(folder, 20000);
  std::printf("%-44s %9.2f (create)   %5.2f (list)\n", "  20,000 files / 10,000 files", twice.create / ours.create,
              twice.list / ours.list);
  std::system(("rm -rf '" + folder + "'").c_str());
}

void BenchVirtualVolumeData() {
  const std::string folder = MakeTempFolder();
  const uint32_t chunk = 1 << 16;
  const int chunks = 1024;  // 64 MB
  std::vector<char> data(chunk, 'd');
  kq::RuntimeObjectHeader* host = kq::NewFolderItemForPath((folder + "/data.vv").c_str());
  kq::VirtualVolumeObject* volume = kq::FolderItemCreateVirtualVolume(host);
  kq::RuntimeObjectHeader* root = kq::VirtVolRootGetter(volume, 0);
  kq::FolderItemImp* file = kq::ChildNamed(kq::FolderItemGetImp(root), "big", 0);
  double oursWrite = Seconds([&] {
    kq::RandomAccessMechanism* stream = file->CreateFile(nullptr);
    for (int i = 0; i < chunks; ++i) stream->Write(data.data(), chunk);
    delete stream;
  });
  double oursRead = Seconds([&] {
    kq::RandomAccessMechanism* stream = file->OpenStream(true, false);
    uint32_t got = 0;
    for (int i = 0; i < chunks; ++i) stream->Read(data.data(), chunk, &got);
    delete stream;
  });
  delete file;
  kq::RuntimeUnlockObject(root);
  kq::RuntimeUnlockObject(&volume->header);
  kq::RuntimeUnlockObject(host);
  const std::string plain = folder + "/plain";
  double theirWrite = Seconds([&] {
    int out = open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (int i = 0; i < chunks; ++i) gSink = gSink + write(out, data.data(), chunk);
    close(out);
  });
  double theirRead = Seconds([&] {
    int in = open(plain.c_str(), O_RDONLY);
    for (int i = 0; i < chunks; ++i) gSink = gSink + read(in, data.data(), chunk);
    close(in);
  });
  Report("volume: write a 64 MB file", oursWrite, "write", theirWrite);
  Report("volume: read a 64 MB file", oursRead, "read", theirRead);
  std::system(("rm -rf '" + folder + "'").c_str());
}

// A folder of count empty files under /tmp, removed by its destructor.
struct EntriesFolder {
  std::string path;
  explicit EntriesFolder(int count) {
    char pattern[] = "/tmp/kqrt-bench-XXXXXX";
    path = mkdtemp(pattern);
    for (int i = 0; i < count; ++i) {
      close(open((path + "/entry" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0600));
    }
  }
  ~EntriesFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
};

double ListWithFolderItems(const std::string& path) {
  return Seconds([&] {
    kq::RuntimeObjectHeader* folder = kq::NewFolderItemForPath(path.c_str());
    const int32_t count = kq::fileCountGetter(folder, 0);
    for (int32_t i = 1; i <= count; ++i) {
      kq::RuntimeObjectHeader* item = kq::FolderItemItem(folder, i);
      kq::TULOstring name = kq::fileNameGetter(item, 0);
      gSink = gSink + kq::StringLength(name);
      kq::StringRelease(name);
      kq::RuntimeUnlockObject(item);
    }
    kq::RuntimeUnlockObject(folder);
  });
}

double ListWithReaddir(const std::string& path) {
  return Seconds([&] {
    DIR* folder = opendir(path.c_str());
    while (const dirent64* entry = readdir64(folder)) {
      struct stat64 status;
      lstat64((path + "/" + entry->d_name).c_str(), &status);
      gSink = gSink + std::strlen(entry->d_name) + status.st_size;
    }
    closedir(folder);
  });
}

void BenchFolderListing() {
  EntriesFolder small(10000);
  EntriesFolder large(20000);
  const double ours = ListWithFolderItems(small.path);
  const double theirs = ListWithReaddir(small.path);
  Report("Count and Item(i).Name over 10,000 entries", ours, "readdir with lstat", theirs);
  const double twice = ListWithFolderItems(large.path);
  std::printf("%-44s %9.2f (linear: at most 3)\n", "  20,000 entries / 10,000 entries", twice / ours);
}

// Pictures against GDK doing the same work in the same X server; both sides
// end with gdk_flush, so the server's share is counted for each.
kq::RuntimeObjectHeader* FilledPicture(int width, int height, uint32_t color) {
  kq::RuntimeObjectHeader* picture = kq::newPicture(width, height, 32);
  kq::RuntimeObjectHeader* graphics = kq::pictureGraphicsGetter(picture, 0);
  kq::graphicsForeColorSetter(graphics, 0, color);
  kq::RuntimeGraphicsFillRect(graphics, 0, 0, width, height);
  kq::RuntimeUnlockObject(graphics);
  return picture;
}

GdkPixbuf* PixelsOf(kq::RuntimeObjectHeader* picture) {
  GdkPixmap* pixmap = kq::PictureDrawable(picture)->GetPixmap();
  return gdk_pixbuf_get_from_drawable(nullptr, pixmap, gdk_colormap_get_system(), 0, 0, 0, 0,
                                      kq::pictureWidthGetter(picture, 0), kq::pictureHeightGetter(picture, 0));
}

void BenchScaledDrawPicture() {
  const int rounds = 1000;
  kq::RuntimeObjectHeader* source = FilledPicture(200, 200, 0x3060C0);
  kq::RuntimeObjectHeader* target = FilledPicture(400, 400, 0xFFFFFF);
  kq::RuntimeObjectHeader* graphics = kq::pictureGraphicsGetter(target, 0);
  const double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) kq::RuntimeGraphicsDrawPicture(graphics, source, 0, 0, 400, 400, 0, 0, 200, 200);
    gdk_flush();
  });
  GdkPixmap* pixmap = kq::PictureDrawable(target)->GetPixmap();
  GdkGC* gc = gdk_gc_new(pixmap);
  GdkPixbuf* pixels = PixelsOf(source);
  const double theirs = Seconds([&] {
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixels, 400, 400, GDK_INTERP_NEAREST);
    for (int r = 0; r < rounds; ++r) {
      gdk_draw_pixbuf(pixmap, gc, scaled, 0, 0, 0, 0, 400, 400, GDK_RGB_DITHER_NONE, 0, 0);
    }
    gdk_flush();
    g_object_unref(scaled);
  });
  Report("1,000 DrawPicture 200x200 scaled to 400x400", ours, "scale once, gdk_draw_pixbuf", theirs);
  g_object_unref(pixels);
  g_object_unref(gc);
  kq::RuntimeUnlockObject(graphics);
  kq::RuntimeUnlockObject(target);
  kq::RuntimeUnlockObject(source);
}

// A four-way fill by spans on plain 0xRRGGBB words.
void FillPlainPixels(std::vector<uint32_t>& pixels, int width, int height, int x, int y, uint32_t color) {
  const uint32_t old = pixels[y * width + x];
  if (old == color) return;
  std::vector<std::pair<int, int>> seeds = {{x, y}};
  while (!seeds.empty()) {
    auto [seedX, seedY] = seeds.back();
    seeds.pop_back();
    uint32_t* row = &pixels[seedY * width];
    if (row[seedX] != old) continue;
    int left = seedX;
    while (left > 0 && row[left - 1] == old) --left;
    int right = seedX;
    while (right < width - 1 && row[right + 1] == old) ++right;
    for (int i = left; i <= right; ++i) row[i] = color;
    for (int neighbour : {seedY - 1, seedY + 1}) {
      if (neighbour < 0 || neighbour >= height) continue;
      const uint32_t* next = &pixels[neighbour * width];
      for (int i = left; i <= right; ++i) {
        if (next[i] == old && (i == left || next[i - 1] != old)) seeds.push_back({i, neighbour});
      }
    }
  }
}

void BenchFloodFill() {
  const int side = 500;
  const int rounds = 10;
  kq::RuntimeObjectHeader* picture = FilledPicture(side, side, 0xFFFFFF);
  kq::RuntimeObjectHeader* surface = kq::pictureRGBSurfaceGetter(picture, 0);
  const double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) kq::rgbSurfaceSeedFill(surface, side / 2, side / 2, r % 2 ? 0xFFFFFF : 0xFF0000);
    gdk_flush();
  });
  GdkPixmap* pixmap = kq::PictureDrawable(picture)->GetPixmap();
  GdkGC* gc = gdk_gc_new(pixmap);
  const double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      GdkPixbuf* read = PixelsOf(picture);
      std::vector<uint32_t> plain(side * side);
      guchar* bytes = gdk_pixbuf_get_pixels(read);
      const int stride = gdk_pixbuf_get_rowstride(read);
      const int channels = gdk_pixbuf_get_n_channels(read);
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          const guchar* p = bytes + y * stride + x * channels;
          plain[y * side + x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
      }
      FillPlainPixels(plain, side, side, side / 2, side / 2, r % 2 ? 0xFFFFFF : 0xFF0000);
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          guchar* p = bytes + y * stride + x * channels;
          p[0] = guchar(plain[y * side + x] >> 16);
          p[1] = guchar(plain[y * side + x] >> 8);
          p[2] = guchar(plain[y * side + x]);
        }
      }
      gdk_draw_pixbuf(pixmap, gc, read, 0, 0, 0, 0, side, side, GDK_RGB_DITHER_NONE, 0, 0);
      g_object_unref(read);
    }
    gdk_flush();
  });
  Report("FloodFill of 500x500, 10 times", ours, "read back, plain fill, draw", theirs);
  g_object_unref(gc);
  kq::RuntimeUnlockObject(surface);
  kq::RuntimeUnlockObject(picture);
}

void BenchPicturePacker() {
  const int side = 1000;
  const int rounds = 5;
  kq::RuntimeObjectHeader* picture = FilledPicture(side, side, 0x406080);
  const double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      // As after drawing: the pixels are read back from the server each time.
      kq::PictureDrawable(picture)->DropPixbuf();
      kq::StringRecord* packed = kq::PicturePacker(picture);
      gSink = gSink + kq::StringRecordLength(packed);
      kq::StringRelease(packed);
    }
  });
  const double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      GdkPixbuf* read = PixelsOf(picture);
      std::vector<uint8_t> packed(8 + 4 * size_t(side) * side);
      guchar* bytes = gdk_pixbuf_get_pixels(read);
      uint8_t* out = packed.data() + 8;
      for (int y = 0; y < side; ++y) {
        const guchar* p = bytes + y * gdk_pixbuf_get_rowstride(read);
        for (int x = 0; x < side; ++x, p += gdk_pixbuf_get_n_channels(read), out += 4) {
          out[0] = p[2];
          out[1] = p[1];
          out[2] = p[0];
          out[3] = 0;
        }
      }
      gSink = gSink + packed[8];
      g_object_unref(read);
    }
  });
  Report("PicturePacker of 1000x1000, 5 times", ours, "read back and a row loop", theirs);
  kq::RuntimeUnlockObject(picture);
}

void BenchQuarterTurn() {
  const int side = 500;
  const int rounds = 10;
  kq::RuntimeObjectHeader* source = FilledPicture(side, side, 0x208040);
  kq::RuntimeObjectHeader* target = FilledPicture(side, side, 0xFFFFFF);
  const double ours = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      kq::PixMapRotate(kq::PictureDrawable(source), kq::PictureDrawable(target), G_PI / 2, kq::kRotateFillBlank);
    }
    gdk_flush();
  });
  GdkPixmap* pixmap = kq::PictureDrawable(target)->GetPixmap();
  GdkGC* gc = gdk_gc_new(pixmap);
  const double theirs = Seconds([&] {
    for (int r = 0; r < rounds; ++r) {
      GdkPixbuf* read = PixelsOf(source);
      GdkPixbuf* turned = gdk_pixbuf_rotate_simple(read, GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE);
      gdk_draw_pixbuf(pixmap, gc, turned, 0, 0, 0, 0, side, side, GDK_RGB_DITHER_NONE, 0, 0);
      g_object_unref(turned);
      g_object_unref(read);
    }
    gdk_flush();
  });
  Report("PixMapRotate of 500x500 by pi/2, 10 times", ours, "read, rotate_simple, draw", theirs);
  g_object_unref(gc);
  kq::RuntimeUnlockObject(target);
  kq::RuntimeUnlockObject(source);
}

void BenchPictures() {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::printf("pictures: no display, skipped\n");
    return;
  }
  BenchScaledDrawPicture();
  BenchFloodFill();
  BenchPicturePacker();
  BenchQuarterTurn();
}

// The pop-up menu's rows against a GtkComboBox over a GtkListStore doing the
// same in the same window: 10,000 rows added, each selected, all deleted.
struct PopupTimes {
  double add;
  double select;
  double clear;
};

PopupTimes TimePopupMenu(kq::Window* window, const std::vector<kq::TULOstring>& rows) {
  kq::TextStyle style{};
  kq::ComboBox* pane = kq::NewPopupMenuPane(nullptr, style, window, -1, kq::Rect{10, 10, 40, 200}, false, false);
  const int count = static_cast<int>(rows.size());
  PopupTimes times{};
  times.add = Seconds([&] {
    for (kq::TULOstring row : rows) pane->AddRow(row, nullptr);
  });
  times.select = Seconds([&] {
    for (int i = 0; i < count; ++i) pane->SetListIndex(i, true);
  });
  gSink = static_cast<uint64_t>(pane->GetListIndex());
  times.clear = Seconds([&] { pane->DeleteAllRows(); });
  pane->AsSubPane()->Close();
  return times;
}

PopupTimes TimeGtkComboBox(kq::Window* window, const std::vector<std::string>& rows) {
  GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
  GtkWidget* combo = gtk_combo_box_new_with_model(GTK_TREE_MODEL(store));
  GtkCellRenderer* cell = gtk_cell_renderer_text_new();
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo), cell, TRUE);
  gtk_cell_layout_set_attributes(GTK_CELL_LAYOUT(combo), cell, "text", 0, nullptr);
  gtk_fixed_put(window->GetContentFixed(), combo, 10, 50);
  gtk_widget_set_size_request(combo, 190, 30);
  gtk_widget_show(combo);
  gtk_widget_realize(combo);
  const int count = static_cast<int>(rows.size());
  PopupTimes times{};
  times.add = Seconds([&] {
    for (const std::string& row : rows) {
      GtkTreeIter iter;
      gtk_list_store_append(store, &iter);
      gtk_list_store_set(store, &iter, 0, row.c_str(), -1);
    }
  });
  times.select = Seconds([&] {
    for (int i = 0; i < count; ++i) gtk_combo_box_set_active(GTK_COMBO_BOX(combo), i);
  });
  gSink = static_cast<uint64_t>(gtk_combo_box_get_active(GTK_COMBO_BOX(combo)));
  times.clear = Seconds([&] { gtk_list_store_clear(store); });
  gtk_widget_destroy(combo);
  g_object_unref(store);
  return times;
}

void BenchPopupMenu() {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::printf("PopupMenu of 10,000 rows: no display, skipped\n");
    return;
  }
  const int count = 10000;
  std::vector<std::string> texts;
  texts.reserve(count);
  std::vector<kq::TULOstring> rows;
  for (int i = 0; i < count; ++i) {
    texts.push_back("Row " + std::to_string(i));
    rows.push_back(kq::StringFromLiteral(texts.back().c_str()));
  }
  kq::Window* window = new kq::Window(nullptr, kq::Rect{100, 100, 300, 400}, kq::kFrameDocument, true, nullptr, true,
                                      true, 0, true);
  gtk_widget_show_all(GTK_WIDGET(window->GetGtkWindow()));
  const PopupTimes ours = TimePopupMenu(window, rows);
  const PopupTimes theirs = TimeGtkComboBox(window, texts);
  Report("PopupMenu: AddRow 10,000 rows", ours.add, "GtkComboBox, GtkListStore", theirs.add);
  Report("PopupMenu: ListIndex of each row", ours.select, "gtk_combo_box_set_active", theirs.select);
  Report("PopupMenu: DeleteAllRows", ours.clear, "gtk_list_store_clear", theirs.clear);
  const double total = ours.add + ours.select + ours.clear;
  Report("PopupMenu: all three", total, "GtkComboBox", theirs.add + theirs.select + theirs.clear);
  window->Close();
  for (kq::TULOstring row : rows) kq::StringRelease(row);
}

// The styled multi-line edit pane against the GtkTextBuffer under it doing
// the same work directly.
kq::EditControlGTK* NewStyledPane(kq::Window* window) {
  const kq::TextStyle style{kq::StringFromLiteral("System"), 0, 0, 0, 0, 12.0f};
  kq::EditControl* pane =
      kq::EditControlCreateMultiline(nullptr, window, 0, kq::Rect{0, 0, 200, 300}, true, style, true, false);
  kq::StringRelease(style.fontName);
  return kq::AsEditControlGTK(pane);
}

std::string MegabyteOfText() {
  std::string text;
  while (text.size() < (1u << 20)) text += "A line of text for the edit pane, with \xC3\xA9 and \xE2\x82\xAC in it.\n";
  return text;
}

void TimeStyledPane(kq::Window* window) {
  const std::string text = MegabyteOfText();
  kq::TULOstring megabyte = kq::StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kq::kEncodingUTF8);
  kq::EditControlGTK* pane = NewStyledPane(window);
  const double insertOurs = Seconds([&] { pane->InsertText(megabyte); });
  // The peer shows its buffer as the pane does.
  GtkWidget* peer = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_container_add(GTK_CONTAINER(peer), scrolled);
  gtk_window_resize(GTK_WINDOW(peer), 200, 100);
  gtk_widget_show_all(peer);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  const double insertTheirs =
      Seconds([&] { gtk_text_buffer_insert_at_cursor(buffer, text.data(), static_cast<gint>(text.size())); });
  Report("Edit pane: 1 MB inserted", insertOurs, "gtk_text_buffer_insert, shown", insertTheirs);

  const int runs = 10000;
  const double applyOurs = Seconds([&] {
    for (int i = 0; i < runs; ++i) {
      if (i % 2) {
        pane->SetColor(i * 4, 4, 0xFF0000);
      } else {
        pane->SetRangeBold(i * 4, 4, true);
      }
    }
  });
  GtkTextTag* bold = gtk_text_buffer_create_tag(buffer, "bold", "weight", PANGO_WEIGHT_BOLD, nullptr);
  GtkTextTag* red = gtk_text_buffer_create_tag(buffer, "red", "foreground", "#FF0000", nullptr);
  const double applyTheirs = Seconds([&] {
    for (int i = 0; i < runs; ++i) {
      GtkTextIter first, last;
      gtk_text_buffer_get_iter_at_offset(buffer, &first, i * 4);
      gtk_text_buffer_get_iter_at_offset(buffer, &last, i * 4 + 4);
      gtk_text_buffer_apply_tag(buffer, i % 2 ? red : bold, &first, &last);
    }
  });
  Report("Edit pane: 10,000 bold and colour runs", applyOurs, "gtk_text_buffer_apply_tag, shown", applyTheirs);

  const double readOurs = Seconds([&] {
    const int32_t count = pane->RunCount();
    for (int32_t i = 0; i < count; ++i) {
      kq::StyleRunObject* run = pane->Run(i);
      gSink = gSink + run->bold;
      kq::RuntimeUnlockObject(&run->header);
    }
  });
  const double readTheirs = Seconds([&] {
    GtkTextIter iter;
    gtk_text_buffer_get_start_iter(buffer, &iter);
    while (gtk_text_iter_forward_to_tag_toggle(&iter, nullptr)) {
      GSList* tags = gtk_text_iter_get_tags(&iter);
      gSink = gSink + g_slist_length(tags);
      g_slist_free(tags);
    }
  });
  Report("Edit pane: those runs read as StyleRuns", readOurs, "walking the tag toggles", readTheirs);
  gtk_widget_destroy(peer);
  kq::StringRelease(megabyte);
}

void TimeStyleData(kq::Window* window) {
  std::string text;
  while (text.size() < 100000) text += "Styled text, in lines of about sixty characters like prose.\n";
  kq::TULOstring hundred = kq::StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kq::kEncodingUTF8);
  kq::EditControlGTK* pane = NewStyledPane(window);
  pane->SetText(hundred);
  for (int32_t i = 0; i < static_cast<int32_t>(text.size()); i += 26) pane->SetRangeBold(i, 13, true);
  const double ours = Seconds([&] {
    kq::TULOstring data = pane->GetStyleData();
    gSink = kq::StringLength(data);
    kq::StringRelease(data);
  });
  GtkTextBuffer* buffer = pane->Buffer();
  const double theirs = Seconds([&] {
    GtkTextIter iter;
    gtk_text_buffer_get_start_iter(buffer, &iter);
    do {
      GSList* tags = gtk_text_iter_get_tags(&iter);
      gSink = gSink + g_slist_length(tags);
      g_slist_free(tags);
    } while (gtk_text_iter_forward_char(&iter));
  });
  Report("Edit pane: TextStyleData of 100 KB", ours, "each character's tags", theirs);
  kq::StringRelease(hundred);
}

void BenchEditPane() {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::printf("Edit pane: no display, skipped\n");
    return;
  }
  kq::Window* window = new kq::Window(nullptr, kq::Rect{100, 100, 300, 400}, kq::kFrameDocument, true, nullptr, true,
                                      true, 0, true);
  gtk_widget_show_all(GTK_WIDGET(window->GetGtkWindow()));
  TimeStyledPane(window);
  TimeStyleData(window);
  window->Close();
}

}  // namespace

int main() {
  std::printf("kqrt core benchmarks (ratio = kqrt time / peer time)\n");
  BenchConcatenation();
  BenchStringMap();
  BenchCompareNoCase();
  BenchImportResolution();
  BenchObjectLifetime();
  BenchEventHandlerLookup();
  BenchReadLongUntilEOF();
  BenchReadLine();
  BenchVirtualVolumeFiles();
  BenchVirtualVolumeData();
  BenchFolderListing();
  BenchPictures();
  BenchPopupMenu();
  BenchEditPane();
  return 0;
}
