/* The peer of the virtual-volume write row: a plain program that lays a file
   handed to it in pieces of 64 KiB into the volume's block layout (blocks of
   1,024 bytes: a 28-byte header naming the file, its place in the chain, the
   block's length and the next block, then the data and an end tag, all
   big-endian), a record of 256 bytes before the data, then the block map (12
   bytes a block) in blocks of its own, as a C programmer who knows the layout
   would: each block filled once in memory and every finished block written
   out with one write() per piece.
     volume-write-peer MIB FILE
   prints the seconds the work took and a fold of the bytes written. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kBlock = 1024, kHeader = 28, kData = kBlock - kHeader - 4, kPiece = 1 << 16 };
/* The blocks a piece and the record before it finish, the block being filled and one spare. */
enum { kOutRoom = (kPiece / kData + 4) * kBlock };

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + now.tv_nsec / 1e9;
}

static void Put32(uint8_t* at, uint32_t value) {
  at[0] = (uint8_t)(value >> 24);
  at[1] = (uint8_t)(value >> 16);
  at[2] = (uint8_t)(value >> 8);
  at[3] = (uint8_t)value;
}

static void PutDouble(uint8_t* at, double value) {
  uint64_t bits;
  memcpy(&bits, &value, 8);
  Put32(at, (uint32_t)(bits >> 32));
  Put32(at + 4, (uint32_t)bits);
}

/* One file's chain being written: finished blocks wait in `out` until the
   piece is laid out; the last block stays until the next byte or the end says
   where its chain goes on. */
struct Chain {
  int descriptor;
  uint32_t fileID;
  uint32_t sequence;
  uint64_t position; /* of the block being filled */
  uint32_t filled;   /* data bytes in it */
  uint8_t* out;
  size_t outLength;
  uint8_t* map; /* 12 bytes a block */
  size_t mapLength;
};

static uint8_t* Current(struct Chain* chain) { return chain->out + chain->outLength; }

static void StartBlock(struct Chain* chain) {
  uint8_t* block = Current(chain);
  memset(block, 0, kBlock);
  Put32(block, 0x426C6B53);
  Put32(block + 4, chain->fileID);
  Put32(block + 8, chain->sequence);
  PutDouble(block + 12, kBlock);
  Put32(block + kBlock - 4, 0x426C6B45);
  if (chain->map) {
    Put32(chain->map + chain->mapLength, (uint32_t)chain->position);
    Put32(chain->map + chain->mapLength + 4, chain->fileID);
    Put32(chain->map + chain->mapLength + 8, chain->sequence);
    chain->mapLength += 12;
  }
  chain->filled = 0;
}

static void Add(struct Chain* chain, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    if (chain->filled == kData) {
      PutDouble(Current(chain) + 20, (double)(chain->position + kBlock));
      chain->outLength += kBlock;
      chain->position += kBlock;
      ++chain->sequence;
      StartBlock(chain);
    }
    size_t room = kData - chain->filled;
    size_t step = count < room ? count : room;
    memcpy(Current(chain) + kHeader + chain->filled, bytes, step);
    chain->filled += (uint32_t)step;
    bytes += step;
    count -= step;
  }
}

static int WriteOut(struct Chain* chain, size_t length) {
  if (length > 0 && write(chain->descriptor, chain->out, length) != (ssize_t)length) return 0;
  memmove(chain->out, chain->out + length, chain->outLength + kBlock - length);
  chain->outLength -= length;
  return 1;
}

static int Finish(struct Chain* chain) {
  chain->outLength += kBlock;
  return WriteOut(chain, chain->outLength);
}

int main(int argc, char** argv) {
  if (argc != 3 || atoi(argv[1]) <= 0) {
    fprintf(stderr, "usage: volume-write-peer MIB FILE\n");
    return 2;
  }
  const size_t total = (size_t)atoi(argv[1]) << 20;
  uint8_t* piece = malloc(kPiece);
  for (size_t i = 0; i < kPiece; ++i) piece[i] = (uint8_t)(i * 31 + 7);
  const size_t blocks = total / kData + 2;
  const double start = Now();
  int descriptor = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (descriptor < 0) return 1;
  struct Chain data = {descriptor, 3, 0, 0, 0, malloc(kOutRoom), 0, malloc(blocks * 12 + 8), 8};
  StartBlock(&data);
  uint8_t record[256] = {0};
  PutDouble(record, (double)total);
  Add(&data, record, sizeof record);
  for (size_t written = 0; written < total; written += kPiece) {
    Add(&data, piece, kPiece);
    if (!WriteOut(&data, data.outLength)) return 1;
  }
  if (!Finish(&data)) return 1;
  Put32(data.map, 0x424D6170);
  Put32(data.map + 4, (uint32_t)(data.mapLength / 12));
  struct Chain map = {descriptor, 1, 1, data.position + kBlock, 0, malloc(kOutRoom), 0, NULL, 0};
  StartBlock(&map);
  for (size_t at = 0; at < data.mapLength; at += kPiece) {
    const size_t step = data.mapLength - at < kPiece ? data.mapLength - at : kPiece;
    Add(&map, data.map + at, step);
    if (!WriteOut(&map, map.outLength)) return 1;
  }
  if (!Finish(&map) || close(descriptor) != 0) return 1;
  const double seconds = Now() - start;
  printf("%.6f %lu\n", seconds, (unsigned long)(data.mapLength + map.sequence));
  return 0;
}
