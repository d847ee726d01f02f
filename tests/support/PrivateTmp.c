/* 64-bit offsets and inode numbers: a 32-bit readdir or stat fails on a file
   system that has larger ones (an overlay) as if the folder were empty. */
#define _FILE_OFFSET_BITS 64
#define _GNU_SOURCE
#include "support/PrivateTmp.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

typedef struct Names {
  char** items;
  size_t count, room;
} Names;

static void FreeNames(Names* names) {
  for (size_t i = 0; i < names->count; ++i) free(names->items[i]);
  free(names->items);
}

static int AddName(Names* names, const char* name) {
  if (names->count == names->room) {
    const size_t room = names->room ? names->room * 2 : 64;
    char** items = realloc(names->items, room * sizeof *items);
    if (!items) return 0;
    names->items = items;
    names->room = room;
  }
  if (!(names->items[names->count] = strdup(name))) return 0;
  ++names->count;
  return 1;
}

/* The names in the shared /tmp, read through its descriptor, which stays
   open and usable once the tmpfs covers the path. */
static int ListShared(int shared, const char* leftOut, Names* names) {
  const int listing = dup(shared);
  DIR* folder = listing < 0 ? NULL : fdopendir(listing);
  if (!folder) {
    if (listing >= 0) close(listing);
    return 0;
  }
  int listed = 1;
  for (;;) {
    errno = 0;
    const struct dirent* entry = readdir(folder);
    if (!entry) {
      listed = errno == 0;
      break;
    }
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    if (strcmp(entry->d_name, leftOut) == 0) continue;
    if (!(listed = AddName(names, entry->d_name))) break;
  }
  const int failure = errno;
  closedir(folder);
  errno = failure;
  return listed;
}

/* Brings one shared entry into the private /tmp: a bind over a mount point of
   the same kind, or a copy of a symbolic link. An entry that went away since
   it was listed is passed over. */
static int BringBack(int shared, const char* name) {
  char source[PATH_MAX], target[PATH_MAX];
  if (snprintf(source, sizeof source, "/proc/self/fd/%d/%s", shared, name) >= (int)sizeof source ||
      snprintf(target, sizeof target, "/tmp/%s", name) >= (int)sizeof target) {
    errno = ENAMETOOLONG;
    return 0;
  }
  struct stat status;
  if (fstatat(shared, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISLNK(status.st_mode)) {
    char link[PATH_MAX];
    const ssize_t length = readlinkat(shared, name, link, sizeof link - 1);
    if (length < 0) return errno == ENOENT;
    link[length] = 0;
    return symlink(link, target) == 0;
  }
  if (S_ISDIR(status.st_mode)) {
    if (mkdir(target, 0700) != 0) return 0;
  } else {
    const int point = open(target, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (point < 0) return 0;
    close(point);
  }
  if (mount(source, target, NULL, MS_BIND | MS_REC, NULL) == 0) return 1;
  if (errno != ENOENT) return 0;
  S_ISDIR(status.st_mode) ? rmdir(target) : unlink(target);
  return 1;
}

enum PrivateTmpResult MakePrivateTmp(const char* leftOut) {
  if (unshare(CLONE_NEWNS) != 0 || mount(NULL, "/", NULL, MS_REC | MS_PRIVATE, NULL) != 0) {
    return kPrivateTmpUnavailable;
  }
  const int shared = open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Names names = {NULL, 0, 0};
  if (shared < 0 || !ListShared(shared, leftOut, &names)) {
    fprintf(stderr, "private /tmp: cannot list the shared /tmp: %s\n", strerror(errno));
    FreeNames(&names);
    if (shared >= 0) close(shared);
    return kPrivateTmpIncomplete;
  }
  if (mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0) {
    FreeNames(&names);
    close(shared);
    return kPrivateTmpUnavailable;
  }
  enum PrivateTmpResult result = kPrivateTmpMade;
  for (size_t i = 0; i < names.count && result == kPrivateTmpMade; ++i) {
    if (BringBack(shared, names.items[i])) continue;
    result = kPrivateTmpIncomplete;
    fprintf(stderr, "private /tmp: cannot bring back /tmp/%s: %s\n", names.items[i], strerror(errno));
  }
  FreeNames(&names);
  close(shared);
  return result;
}
