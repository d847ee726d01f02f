/* What the loopback peers share: a listener on 127.0.0.1 with a port of the
   kernel's choice, the first output line that tells the test that port, the
   byte pattern the tests compare with, and the control channel on standard
   input (a line per command; its end tells the peer to leave). */
#pragma once

#include <stddef.h>
#include <stdint.h>

/* A non-blocking listener on 127.0.0.1:0 (type SOCK_STREAM or SOCK_DGRAM;
   listening only when listen is non-zero), or exits. */
int PeerLoopbackSocket(int type, int listen);

/* Writes "PORT\n" for the descriptor's bound port and flushes it. */
void PeerAnnouncePort(int descriptor);

/* The bytes the tests' PatternBytes makes: state continues across calls. */
void PeerPatternFill(uint8_t* bytes, size_t count, uint32_t* state);
#define PEER_PATTERN_SEED 2463534242u

/* The next line of standard input without its newline, or 0 at its end. */
const char* PeerNextCommand(void);

/* Lets descriptors past the soft limit (1,024 by default) be opened. */
void PeerRaiseDescriptorLimit(void);

/* For a peer that connects: writes "0" for its port line, then waits for a
   "go" line on standard input; 0 when the input ended or said otherwise. */
int PeerWaitForGo(void);

/* A blocking connection to 127.0.0.1:port, or -1. */
int PeerConnectLoopback(int port);

/* Writes every byte on a blocking descriptor; 0 when the peer went away. */
int PeerWriteAll(int descriptor, const uint8_t* bytes, size_t count);
