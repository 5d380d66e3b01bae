# The browser page: the game linked into PB_WEB_OUTPUT/index.html (with its .js, .wasm and .data), the
# content, the generated clips (PB_WEB_SOUNDS, made by the native build) and the two fonts packed
# into its data file.
if(NOT PB_WEB_SOUNDS)
  message(FATAL_ERROR "the browser build needs PB_WEB_SOUNDS, the clips the native build generates")
endif()
set(PB_WEB_OUTPUT ${CMAKE_BINARY_DIR}/www CACHE PATH "Where the page is written")
set(PB_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${PB_WEB_FONTS})
file(COPY /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
     DESTINATION ${PB_WEB_FONTS})

# Exceptions are the game's error path (the JSON readers throw); the browser build keeps them.
# Its libc++ has coroutines only under std::experimental, which its clang warns of at every one.
foreach(target pb_engine pb_game packbreaker)
  target_compile_options(${target} PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
endforeach()

# SDL's audio and its main loop call these from JavaScript; without them the page draws nothing.
# They go through a file: their '$' would not survive the build tool's and the shell's quoting.
set(PB_WEB_LIBRARY_FUNCTIONS ${CMAKE_BINARY_DIR}/library_functions.json)
file(WRITE ${PB_WEB_LIBRARY_FUNCTIONS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

set(PB_WEB_SHELL ${PROJECT_SOURCE_DIR}/web/shell.html)
# The data file is packed as the game links, so a change to the content links it again.
file(GLOB_RECURSE PB_WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_target_properties(packbreaker PROPERTIES
  OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${PB_WEB_OUTPUT}
  LINK_DEPENDS "${PB_WEB_SHELL};${PB_WEB_SOUNDS}/.generated;${PB_WEB_CONTENT}")
target_link_options(packbreaker PRIVATE
  -fexceptions -sUSE_SDL=0 -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=5MB
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PB_WEB_LIBRARY_FUNCTIONS}
  # SHELL: keeps each pair whole; CMake would fold the repeated --preload-file into one.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${PB_WEB_SOUNDS}@/sounds"
  "SHELL:--preload-file ${PB_WEB_FONTS}@/fonts"
  "SHELL:--shell-file ${PB_WEB_SHELL}")
