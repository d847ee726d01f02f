# Programs that only the build and its tests run (test programs, fuzz replays,
# the benchmark) link with lld where it is installed: it links them in a third
# of the default linker's time, and some sixty of them link in every build.
# The run-time and the payload builder, which users run, keep the default linker.
find_program(KQRT_LLD ld.lld)

function(kqrt_link_quickly target)
  if(KQRT_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
endfunction()
