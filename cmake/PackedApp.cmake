# Small applications packed with kqpack and run as real processes. They are
# compiled with the toolchain directly: the run-time's own flags (sanitizers
# among them) must not reach application code. An application's objects
# depend on the headers beside them and on the SDK's.
set(app_sdk ${PROJECT_SOURCE_DIR}/sdk)

# Each packed application is a whole copy of the run-time: with its debug
# information each was 37 MB, 32 MB of them that, and some sixty of them wrote
# two gigabytes in every build. They carry a copy without it, refreshed
# whenever the run-time links; its symbol table stays, so backtraces and the
# sanitizers' reports still name every function, though not its line.
set(KQRT_PACKED_RUNTIME ${PROJECT_BINARY_DIR}/kqrt-without-debug-information)
function(kqrt_keep_copy_for_packing runtime)
  add_custom_command(TARGET ${runtime} POST_BUILD
                     COMMAND ${CMAKE_OBJCOPY} --strip-debug $<TARGET_FILE:${runtime}> ${KQRT_PACKED_RUNTIME} VERBATIM)
endfunction()

function(kqrt_app name)
  set(objects "")
  file(GLOB app_headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(source ${ARGN})
    get_filename_component(stem ${source} NAME_WE)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${stem}.o)
    if(source MATCHES "\\.s$")
      set(compile as --32 -I ${app_sdk} -o ${object} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    else()
      set(compile ${CMAKE_C_COMPILER} -m32 -fno-pic -O0 -Wall -Wextra -Werror -I ${app_sdk}
                  -c -o ${object} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    add_custom_command(OUTPUT ${object} COMMAND ${compile}
                       DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${app_headers} ${app_sdk}/kqrt.h ${app_sdk}/kqmarkers.inc VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.kq
                     COMMAND kqpack --runtime ${KQRT_PACKED_RUNTIME} --output ${name}.kq ${objects}
                     DEPENDS ${objects} kqpack kqrt VERBATIM)
  add_custom_target(kqrt_app_${name} ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.kq)
endfunction()
