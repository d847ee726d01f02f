/* The peer of the backward folder walk: a plain program that reads the folder
   once and then, from the last entry to the first, either looks at each
   (lstat) or deletes it (unlink), as a C programmer empties a folder.
     folder-walk-peer look|delete FOLDER
   prints the seconds the work took, reading included. */
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 3 || (strcmp(argv[1], "look") != 0 && strcmp(argv[1], "delete") != 0)) {
    fprintf(stderr, "usage: folder-walk-peer look|delete FOLDER\n");
    return 2;
  }
  const int deleting = strcmp(argv[1], "delete") == 0;
  const double start = Now();
  DIR* folder = opendir(argv[2]);
  if (!folder) return 1;
  size_t count = 0, room = 1024;
  char** names = malloc(room * sizeof *names);
  for (struct dirent* entry; (entry = readdir(folder)) != NULL;) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    if (count == room) names = realloc(names, (room *= 2) * sizeof *names);
    names[count++] = strdup(entry->d_name);
  }
  closedir(folder);
  unsigned long sink = 0;
  char path[4096];
  for (size_t i = count; i-- > 0;) {
    snprintf(path, sizeof path, "%s/%s", argv[2], names[i]);
    struct stat status;
    sink += deleting ? (unsigned long)unlink(path) : (unsigned long)lstat(path, &status) + strlen(names[i]);
    free(names[i]);
  }
  free(names);
  printf("%.6f %lu\n", Now() - start, sink);
  return 0;
}
