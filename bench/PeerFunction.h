// A peer function standing for a library's: out of the compiler's sight and
// first on a page of its own. Under qemu a call within the caller's page is
// chained straight to its target, while a call to another page goes through a
// lookup; the run-time's exports never share a page with the compiled code
// that calls them, so a peer function must not share one with a row's loop.
#ifndef KQRT_BENCH_PEERFUNCTION_H
#define KQRT_BENCH_PEERFUNCTION_H

#define KQBENCH_PEER_FUNCTION __attribute__((noinline, section(".text.peer"), aligned(4096)))

#endif
