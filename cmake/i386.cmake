# Every object is 32-bit x86: compiled applications call into the run-time with
# 4-byte stack alignment, and exception dispatch walks the saved frame pointers.
set(KQRT_ARCH_FLAGS -m32 -fno-omit-frame-pointer -fno-optimize-sibling-calls -mstackrealign)
add_compile_options(${KQRT_ARCH_FLAGS})
add_link_options(-m32)
# The run-time is one program at a fixed address: without position-independent
# code its small exported functions need not find their global offset table
# first. Applications and plug-ins reach it through the export table alone.
# The sanitizers' build links at a fixed address too: as a position-independent
# program its loader applied a million relocations, a second of every test
# process under the emulator. The fuzzers' build keeps the compiler's default.
if(NOT KQRT_FUZZ)
  add_compile_options(-fno-pie)
  add_link_options(-no-pie)
endif()
add_compile_options(-Wall -Wextra)
if(KQRT_WERROR)
  add_compile_options(-Werror)
endif()
if(KQRT_SANITIZE)
  # AddressSanitizer places its stack redzones from the frame's address: it must
  # not count on the 16-byte alignment that compiled callers do not give.
  add_compile_options(-mincoming-stack-boundary=2)
  # Instrumenting at full optimisation with full debug information made this
  # build take twice as long; line tables still place every frame of a report.
  add_compile_options(-O1 -g1)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KQRT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KQRT_FUZZ needs clang (CC=clang CXX=clang++); tools/fuzz sets it up")
  endif()
  # Everything records the coverage that guides the fuzzer; each harness links
  # libFuzzer's own main. Method tables call every method through one pointer
  # type, as compiled applications do: clang's check of function types is off.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-sanitize=function)
  add_link_options(-fsanitize=address,undefined)
endif()

# pkg-config must describe the i386 libraries, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_SYSTEM_LIBRARY_PATH /usr/lib/i386-linux-gnu /lib/i386-linux-gnu ${CMAKE_SYSTEM_LIBRARY_PATH})
