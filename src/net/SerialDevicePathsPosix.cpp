/*
 * Turns port numbers into device paths and counts the ports by probing those paths.
 */
#include <memory>

#include "files/FolderItemImpUnix.h"
#include "net/SerialPortClass.h"

namespace kq {

namespace {

enum class Probe { kExists, kFolder };

bool PathIs(const std::string& path, Probe probe) {
  std::unique_ptr<FolderItemImpUnix> item(FolderItemImpUnixConstruct(path, nullptr));
  if (!item || !item->Exists()) return false;
  return probe == Probe::kExists || item->Directory();
}

const std::string& DevicePrefix() {
  // Probed on the first call and then kept for the life of the process.
  static const std::string prefix = PathIs("/dev/tts", Probe::kFolder) ? "/dev/tts/" : "/dev/ttyS";
  return prefix;
}

}  // namespace

std::string SerialDevicePath(int32_t number) { return DevicePrefix() + std::to_string(number); }

int32_t getSerialPortCount() {
  // Counting stops at the first gap: with numbers 0, 1 and 3 present the result is 2.
  int32_t count = 0;
  while (count < INT32_MAX && PathIs(SerialDevicePath(count), Probe::kExists)) ++count;
  return count;
}

}  // namespace kq
