# The browser page: the game linked into PB_WEB_OUTPUT/index.html (with its .js, .wasm and .data), the
# content, the generated clips (PB_WEB_SOUNDS, made by the native build) and the two fonts packed
# into its data file.
if(NOT PB_WEB_SOUNDS)
  message(FATAL_ERROR "the browser build needs PB_WEB_SOUNDS, the clips the native build generates")
endif()
set(PB_WEB_OUTPUT ${CMAKE_BINARY_DIR}/www CACHE PATH "Where the page is written")
set(PB_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${PB_WEB_FONTS})
# Cut down to the scripts and signs the game's texts use (Latin and its punctuation, arrows, maths
# and shapes): a tenth of the download of the whole fonts.
find_program(PB_FONT_SUBSET pyftsubset REQUIRED)
foreach(font DejaVuSans DejaVuSans-Bold)
  execute_process(
    COMMAND ${PB_FONT_SUBSET} /usr/share/fonts/truetype/dejavu/${font}.ttf
            --unicodes=U+0020-007E,U+00A0-017F,U+2000-206F,U+2190-21FF,U+2200-22FF,U+25A0-25FF
            --output-file=${PB_WEB_FONTS}/${font}.ttf
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Exceptions are the game's error path (the JSON readers throw); the browser build keeps them.
# Its libc++ has coroutines only under std::experimental, which its clang warns of at every one.
foreach(target pb_engine pb_game packbreaker)
  target_compile_options(${target} PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
endforeach()

# The WAV of a clip kept as Ogg Vorbis stays out of the download.
include(${PROJECT_SOURCE_DIR}/cmake/long_clips.cmake)
set(PB_WEB_SKIPPED_CLIPS)
foreach(clip ${PB_LONG_CLIPS})
  list(APPEND PB_WEB_SKIPPED_CLIPS "SHELL:--exclude-file ${PB_WEB_SOUNDS}/${clip}.wav")
endforeach()

set(PB_WEB_PACKED_EXTRA ${PB_WEB_FONTS}/DejaVuSans.ttf ${PB_WEB_FONTS}/DejaVuSans-Bold.ttf)
foreach(clip ${PB_LONG_CLIPS})
  list(APPEND PB_WEB_PACKED_EXTRA ${PB_WEB_SOUNDS}/${clip}.ogg)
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
  LINK_DEPENDS "${PB_WEB_SHELL};${PB_WEB_SOUNDS}/.generated;${PB_WEB_CONTENT};${PB_WEB_PACKED_EXTRA}")
target_link_options(packbreaker PRIVATE
  -fexceptions -sUSE_SDL=0 -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=5MB
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PB_WEB_LIBRARY_FUNCTIONS}
  # SHELL: keeps each pair whole; CMake would fold the repeated --preload-file into one.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${PB_WEB_SOUNDS}@/sounds" ${PB_WEB_SKIPPED_CLIPS}
  "SHELL:--preload-file ${PB_WEB_FONTS}@/fonts"
  "SHELL:--shell-file ${PB_WEB_SHELL}")
