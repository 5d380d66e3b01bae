# The libraries of the browser build, static, from scripts/web-deps.sh: PB_WEB_PREFIX is its prefix.
# SDL2 and its companions install their own CMake packages; the header-only ones are plain folders
# of headers there. Box2D is built with the game, from the source fetched beside them
# (cmake/box2d.cmake).
if(NOT PB_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs PB_WEB_PREFIX, the prefix of scripts/web-deps.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${PB_WEB_PREFIX})
find_package(SDL2 REQUIRED CONFIG)
# Its Ogg Vorbis decoder is libvorbisfile, which needs libvorbis and libogg after it.
set(vorbisfile_LINK_LIBRARIES "${PB_WEB_PREFIX}/lib/libvorbis.a;${PB_WEB_PREFIX}/lib/libogg.a"
    CACHE STRING "What libvorbisfile needs")
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
# Built static, SDL's companions name their targets for that; the game links them by the usual names.
foreach(library SDL2_mixer SDL2_ttf SDL2_image)
  add_library(${library}::${library} INTERFACE IMPORTED)
  target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
endforeach()

function(pb_web_headers name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${PB_WEB_PREFIX}/include)
  target_compile_definitions(${name} INTERFACE ${ARGN})
endfunction()
pb_web_headers(nlohmann_json::nlohmann_json)
pb_web_headers(CLI11::CLI11)
# Debian's spdlog leaves its copy of fmt out; fmt comes header-only beside it.
pb_web_headers(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
