// Files, virtual volumes and folder listings, printed as plain lines.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "files/DataFile.h"
#include "files/Exports.h"

#include "BenchRow.h"

namespace kqbench {
namespace {

// A file of the given bytes under /tmp, removed when the holder goes.
struct ScratchFile {
  std::string path;
  explicit ScratchFile(const std::string& bytes) {
    // mkstemp rewrites the X characters in place, so the pattern has to be a writable array, and
    // path can be taken from it only after the call.
    char pattern[] = "/tmp/kqrt-bench-XXXXXX";
    const int descriptor = mkstemp(pattern);
    path = pattern;
    // A write that stores fewer bytes than asked counts as a failure too, hence the comparison
    // with the full size.
    if (descriptor < 0 || write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror("bench file");
    }
    // Only the name is kept: each side opens the file again by its path, so the descriptor has no
    // further use.
    if (descriptor >= 0) close(descriptor);
  }
  ~ScratchFile() { unlink(path.c_str()); }
};

// Opens the file read-only and passes the result to make, one of the kq::New...Stream functions.
// The cast is unchecked, so the Stream named by the caller has to be the type that make really
// returns.
template <typename Stream, typename Make>
Stream* OpenForReading(const ScratchFile& file, Make make) {
  return reinterpret_cast<Stream*>(make(kq::OpenDataFileByPathMode(file.path.c_str(), kq::kDataFileReadOnly, nullptr)));
}

void BenchReadLongUntilEOF() {
  // 4,194,304 values of four bytes each, a file of 16 MiB.
  const uint32_t values = 4u << 20;
  std::string bytes(values * 4, '\0');
  // Only the last byte of each value is set, so read big-endian the value is i modulo 256: i = 300
  // stores 0, 0, 0, 44 and reads as 44.
  for (uint32_t i = 0; i < values; ++i) bytes[i * 4 + 3] = static_cast<char>(i);
  ScratchFile file(bytes);
  auto* stream = OpenForReading<kq::BinaryStreamObject>(file, kq::NewBinaryStream);
  double ours = Seconds([&] {
    while (!kq::BinaryStreamEOF(stream)) gSink = gSink + kq::BinaryStreamReadLong(stream);
  });
  // The stream is opened before the clock starts and let go after it stops, so the first figure
  // covers the reading loop alone; the peer's fopen and fclose lie inside its own.
  kq::RuntimeUnlockObject(&stream->header);
  double theirs = Seconds([&] {
    std::FILE* peer = std::fopen(file.path.c_str(), "r");
    uint32_t value = 0;
    while (!std::feof(peer)) {
      // feof turns true only after a read has run into the end. The loop therefore enters once
      // more after the last value, and that fread returns 0 and must not be added.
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
      // Each call hands back a string that is released within the same turn, so the cost of making
      // and dropping it belongs to the measured time.
      kq::TULOstring line = kq::TextInputStreamReadLine(stream, nullptr);
      gSink = gSink + kq::StringLength(line);
      kq::StringRelease(line);
    }
  });
  kq::RuntimeUnlockObject(&stream->header);
  double theirs = Seconds([&] {
    std::FILE* peer = std::fopen(file.path.c_str(), "r");
    // Starting from null and 0 lets getline allocate the buffer itself. It reuses and grows that
    // one buffer for all lines, so a single free after the loop is enough.
    char* line = nullptr;
    size_t capacity = 0;
    // Signed, because getline returns -1 at the end of the file; otherwise the length includes the
    // newline.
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

// The seconds of the two phases, filled in alike by TimeVolumeFiles and TimePlainFiles so that the
// figures can be set side by side.
struct VolumeFiles {
  double create;
  double list;
};

// Creates count files in a new volume, then lists them through the same root. The count is part of
// the volume's name, so the runs with 10,000 and 20,000 files can share a folder without meeting.
VolumeFiles TimeVolumeFiles(const std::string& folder, int count) {
  const std::string path = folder + "/files" + std::to_string(count) + ".vv";
  kq::RuntimeObjectHeader* host = kq::NewFolderItemForPath(path.c_str());
  kq::VirtualVolumeObject* volume = kq::FolderItemCreateVirtualVolume(host);
  kq::RuntimeObjectHeader* root = kq::VirtVolRootGetter(volume, 0);
  // Both timed parts work through this pointer, so root is unlocked only after the second.
  kq::FolderItemImp* rootImp = kq::FolderItemGetImp(root);
  const std::string data(100, 'v');
  VolumeFiles times{};
  times.create = Seconds([&] {
    for (int i = 0; i < count; ++i) {
      kq::FolderItemImp* child = kq::ChildNamed(rootImp, ("file" + std::to_string(i)).c_str(), 0);
      kq::RandomAccessMechanism* stream = child->CreateFile(nullptr);
      stream->Write(data.data(), 100);
      // The stream goes before the item that made it, and both go within the turn, so closing each
      // file is part of the create time.
      delete stream;
      delete child;
    }
  });
  times.list = Seconds([&] {
    // Item counts from 0 here, unlike kq::FolderItemItem in WalkWithFolderItems, which is asked
    // for 1 to count.
    for (int i = 0, n = rootImp->Count(); i < n; ++i) {
      kq::FolderItemImp* item = rootImp->Item(i, 0);
      kq::TULOstring name = item->Name();
      gSink = gSink + kq::StringLength(name);
      kq::StringRelease(name);
      delete item;
    }
  });
  // Let go in the reverse of the order in which they were obtained: root, volume, then the folder
  // item of the host file.
  kq::RuntimeUnlockObject(root);
  kq::RuntimeUnlockObject(&volume->header);
  kq::RuntimeUnlockObject(host);
  return times;
}

// The plain counterpart of TimeVolumeFiles: the same number of files with the same 100 bytes. It
// leaves them in place, and the caller removes the whole folder.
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
  // Names only, without a stat for each. readdir also returns "." and "..", so 10,000 files give
  // 10,002 names.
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
  // Twice the files show how the cost grows: a ratio near 2 means linear, near 4 quadratic.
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
  // The same item first creates the file and then reopens it, so it is deleted only after both
  // timed parts.
  kq::FolderItemImp* file = kq::ChildNamed(kq::FolderItemGetImp(root), "big", 0);
  double oursWrite = Seconds([&] {
    kq::RandomAccessMechanism* stream = file->CreateFile(nullptr);
    for (int i = 0; i < chunks; ++i) stream->Write(data.data(), chunk);
    // Deleting the stream inside the timed part counts its closing as part of the write.
    delete stream;
  });
  double oursRead = Seconds([&] {
    // The volume stays open between the two parts, so the read time includes opening the stream
    // but not the volume.
    kq::RandomAccessMechanism* stream = file->OpenStream(true, false);
    uint32_t got = 0;
    for (int i = 0; i < chunks; ++i) stream->Read(data.data(), chunk, &got);
    delete stream;
  });
  delete file;
  kq::RuntimeUnlockObject(root);
  kq::RuntimeUnlockObject(&volume->header);
  kq::RuntimeUnlockObject(host);
  // Lies beside data.vv in the same folder, so both sides use the same file system.
  const std::string plain = folder + "/plain";
  // There is no fsync, so this time ends once the kernel has taken the data, not once the disk has
  // it.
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

// Writing a large file into a new volume, closing it included, against a
// plain program laying the same data into the same block layout.
constexpr const char* kVolumeWrite = "volume: write 300 MiB in 64 KiB pieces";
constexpr int kVolumeWriteMiB = 300;

double WriteVolumeFile(const std::string& path, int mebibytes) {
  std::vector<uint8_t> piece(1 << 16);
  // Byte i is (i * 31 + 7) modulo 256: 7, 38, 69 and so on, with i = 9 wrapping from 286 to 30. As
  // 31 is odd, all 256 values occur before the pattern repeats.
  for (size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<uint8_t>(i * 31 + 7);
  // Creating the volume and the three unlocks at the end are inside the timed part, unlike in
  // BenchVirtualVolumeData, where they stay outside it.
  return Seconds([&] {
    kq::RuntimeObjectHeader* host = kq::NewFolderItemForPath(path.c_str());
    kq::VirtualVolumeObject* volume = kq::FolderItemCreateVirtualVolume(host);
    kq::RuntimeObjectHeader* root = kq::VirtVolRootGetter(volume, 0);
    kq::FolderItemImp* file = kq::ChildNamed(kq::FolderItemGetImp(root), "big", 0);
    kq::RandomAccessMechanism* stream = file->CreateFile(nullptr);
    // Sixteen pieces of 64 KiB make one MiB, so 300 MiB takes 4,800 writes.
    for (int i = 0; i < mebibytes * 16; ++i) stream->Write(piece.data(), static_cast<uint32_t>(piece.size()));
    delete stream;
    delete file;
    kq::RuntimeUnlockObject(root);
    kq::RuntimeUnlockObject(&volume->header);
    kq::RuntimeUnlockObject(host);
  });
}

// The seconds the peer program, a process of its own, says its writing took.
double PeerVolumeWrite(const std::string& path, int mebibytes) {
  // The shell splits this line into the program, the size and the path; the single quotes keep a
  // path with spaces in one argument.
  const std::string command =
      std::string(KQRT_VOLUME_WRITE_PEER) + " " + std::to_string(mebibytes) + " '" + path + "'";
  FILE* peer = popen(command.c_str(), "r");
  double seconds = 0;
  unsigned long sink = 0;
  // The peer has to print two numbers, its seconds and a sum for gSink. Printing only the first
  // counts as a failure as well.
  if (!peer || std::fscanf(peer, "%lf %lu", &seconds, &sink) != 2) std::printf("the volume write peer failed\n");
  // pclose waits for the peer to end, so it no longer runs beside the next measurement.
  if (peer) pclose(peer);
  gSink = gSink + sink;
  return seconds;
}

// Three runs of each side, taking turns; the medians are compared.
void BenchVolumeWrite() {
  const std::string folder = MakeTempFolder();
  std::vector<double> ours;
  std::vector<double> theirs;
  for (int run = 0; run < 3; ++run) {
    ours.push_back(WriteVolumeFile(folder + "/ours.vv", kVolumeWriteMiB));
    // Removed before the next run, so every run starts with a new file and the folder holds no
    // more than one large file at a time.
    unlink((folder + "/ours.vv").c_str());
    theirs.push_back(PeerVolumeWrite(folder + "/theirs.vv", kVolumeWriteMiB));
    unlink((folder + "/theirs.vv").c_str());
  }
  // After sorting three values, index 1 is the median: 2.1, 1.9, 2.6 become 1.9, 2.1, 2.6, and 2.1
  // is reported.
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  Report(kVolumeWrite, ours[1], "volume-write-peer", theirs[1]);
  std::printf("%-44s %9.2f (goal: at most 2)\n", "  ratio of the medians", ours[1] / theirs[1]);
  // rmdir removes only an empty folder, so it relies on the unlink after each run.
  rmdir(folder.c_str());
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

// What a walk does with each item.
enum class WalkStep { kName, kDelete };

// Count, then Item(i) of each index from the first or the last, taking its
// Name or deleting it.
double WalkWithFolderItems(const std::string& path, bool backward, WalkStep step) {
  return Seconds([&] {
    kq::RuntimeObjectHeader* folder = kq::NewFolderItemForPath(path.c_str());
    // Asked once, before the loop, so deleting suits only the backward walk: removing the last
    // item leaves the indexes below it unchanged. Going forward, deleting Item(1) would shift the
    // others down, and the later indexes would skip items and run past the end.
    const int32_t count = kq::fileCountGetter(folder, 0);
    for (int32_t n = 1; n <= count; ++n) {
      // With count 3 the backward walk asks for 3, 2, 1 while n runs 1, 2, 3.
      kq::RuntimeObjectHeader* item = kq::FolderItemItem(folder, backward ? count + 1 - n : n);
      if (step == WalkStep::kDelete) {
        kq::FolderItemDelete(item);
        gSink = gSink + static_cast<uint64_t>(kq::FolderItemGetLastError(item, 0));
      } else {
        kq::TULOstring name = kq::fileNameGetter(item, 0);
        gSink = gSink + kq::StringLength(name);
        kq::StringRelease(name);
      }
      kq::RuntimeUnlockObject(item);
    }
    kq::RuntimeUnlockObject(folder);
  });
}

double ListWithFolderItems(const std::string& path) { return WalkWithFolderItems(path, false, WalkStep::kName); }

double ListWithReaddir(const std::string& path) {
  return Seconds([&] {
    DIR* folder = opendir(path.c_str());
    while (const dirent64* entry = readdir64(folder)) {
      struct stat64 status;
      // d_name is the bare name, so the full path is put together for every entry; lstat describes
      // a link itself, not its target.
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
  // Only our side is repeated with twice the entries. Linear growth gives about 2 and quadratic
  // about 4, so the limit of 3 tells them apart.
  const double twice = ListWithFolderItems(large.path);
  std::printf("%-44s %9.2f (linear: at most 3)\n", "  20,000 entries / 10,000 entries", twice / ours);
}

// The seconds the peer program, a process of its own, says its walk took.
double PeerWalk(const char* mode, const std::string& path) {
  // The mode is "look" or "delete". The peer answers as in PeerVolumeWrite, with its seconds and a
  // sum.
  const std::string command = std::string(KQRT_FOLDER_WALK_PEER) + " " + mode + " '" + path + "'";
  FILE* peer = popen(command.c_str(), "r");
  double seconds = 0;
  unsigned long sink = 0;
  if (!peer || std::fscanf(peer, "%lf %lu", &seconds, &sink) != 2) std::printf("the folder walk peer failed\n");
  if (peer) pclose(peer);
  gSink = gSink + sink;
  return seconds;
}

// Emptying a folder from its end, Item(Count) down to Item(1), reuses the
// listing of the first Item and drops each deleted name from it: both walks
// stay within twice the forward walk.
constexpr const char* kBackwardWalk = "Item(Count) down to Item(1)";

void BenchFolderWalkBackward() {
  EntriesFolder forward(10000);
  EntriesFolder backward(10000);
  const double ours = WalkWithFolderItems(forward.path, false, WalkStep::kName);
  const double oursBackward = WalkWithFolderItems(backward.path, true, WalkStep::kName);
  const double theirs = PeerWalk("look", backward.path);
  Report((std::string(kBackwardWalk) + ".Name, 10,000").c_str(), oursBackward, "folder-walk-peer look", theirs);
  // Comes last on this folder: the two walks before it only look and leave all 10,000 entries in
  // place, while this one empties it.
  const double oursClearing = WalkWithFolderItems(backward.path, true, WalkStep::kDelete);
  // The peer's deleting walk needs a full folder of its own, as the one above has just been
  // emptied.
  EntriesFolder again(10000);
  const double theirsClearing = PeerWalk("delete", again.path);
  Report((std::string(kBackwardWalk) + ".Delete, 10,000").c_str(), oursClearing, "folder-walk-peer delete",
         theirsClearing);
  std::printf("%-44s %9.2f (goal: at most 2)\n", "  backward walk / forward walk", oursBackward / ours);
  std::printf("%-44s %9.2f (goal: at most 2)\n", "  clearing loop / forward walk", oursClearing / ours);
}

}  // namespace

// The measurements outside the rows, each picked as a row is by a word of the
// titles it prints, so that one can be measured again without the hour of
// every row.
void RunFileBenchmarks(const Options& options) {
  // A function that prints two rows has both titles in one string, joined by a semicolon, so a
  // word from either picks it and both rows are measured. A title changed in a Report call has to
  // be changed here too, unless both use the same constant.
  const struct {
    const char* title;
    void (*run)();
  } benchmarks[] = {
      {"While Not EOF ReadLong", BenchReadLongUntilEOF},
      {"ReadLine over 20 MB", BenchReadLine},
      {"volume: create 10,000 files of 100 bytes; volume: list 10,000 files", BenchVirtualVolumeFiles},
      {"volume: write a 64 MB file; volume: read a 64 MB file", BenchVirtualVolumeData},
      {"Count and Item(i).Name over 10,000 entries", BenchFolderListing},
      {kBackwardWalk, BenchFolderWalkBackward},
      {kVolumeWrite, BenchVolumeWrite},
  };
  for (const auto& benchmark : benchmarks) {
    if (Selected(benchmark.title, options)) benchmark.run();
  }
}

}  // namespace kqbench
