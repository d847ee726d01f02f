// The version properties of Application, read from the application's version record.
#include "kernel/application/Application.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/resources/VersionRecord.h"

namespace kq {
namespace {

// In the order of the property parameters.
constexpr int32_t VersionRecord::*kVersionNumbers[] = {
    &VersionRecord::majorVersion,      &VersionRecord::minorVersion, &VersionRecord::bugVersion,
    &VersionRecord::stageCode,         &VersionRecord::nonReleaseVersion, &VersionRecord::regionCode,
};

// Indexed by the property parameter of the text getter, so the order is fixed: 0 is shortVersion,
// 2 is packageInfo.
constexpr TULOstring VersionRecord::*kVersionTexts[] = {
    &VersionRecord::shortVersion,
    &VersionRecord::longVersion,
    &VersionRecord::packageInfo,
};

// N is deduced from the table, so the bound follows when a row is added. With the six version
// numbers, 5 passes while 6 and -1 do not.
template <typename Field, int32_t N>
bool IsSelector(int32_t param, Field (&)[N]) {
  return param >= 0 && param < N;
}

}  // namespace

int32_t AppIntegerVersionStuffGetter(RuntimeObjectHeader*, int32_t param) {
  // The check must come before the table is indexed; a parameter outside it gives -1, and the text
  // getter gives nil.
  if (!IsSelector(param, kVersionNumbers)) return -1;
  return VersionRecordNumber(ResourceManagerGetVersionInfo(), kVersionNumbers[param]);
}

TULOstring AppStringVersionStuffGetter(RuntimeObjectHeader*, int32_t param) {
  if (!IsSelector(param, kVersionTexts)) return nullptr;
  return VersionRecordString(ResourceManagerGetVersionInfo(), kVersionTexts[param]);
}

}  // namespace kq
