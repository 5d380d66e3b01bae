# Box2D for both builds: built static from Debian's source package (the version of the system's
# libbox2d-dev, Debian's patches applied), with the patches of cmake/box2d-patches on top, each of
# which says why. The browser build takes the source its libraries were fetched with
# (scripts/web-deps.sh); the native build fetches it into the build folder once.
#
# The library's profile timer is compiled out here, for every build: the engine reads no profile,
# and the clock reads cost a tenth of a headless frame. PB_BOX2D_PROFILE_CLOCK=ON keeps the clock,
# for a look at b2World::GetProfile.
option(PB_BOX2D_PROFILE_CLOCK "Let Box2D's step read the clock for its profile" OFF)

if(EMSCRIPTEN)
  file(GLOB pb_box2d_found LIST_DIRECTORIES true "${PB_WEB_PREFIX}/../src/box2d-[0-9]*")
  list(SORT pb_box2d_found)
  list(POP_BACK pb_box2d_found pb_box2d_debian)
else()
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/box2d-source.sh ${CMAKE_BINARY_DIR}/deps/box2d
    OUTPUT_VARIABLE pb_box2d_debian OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE pb_box2d_fetched)
  if(NOT pb_box2d_fetched EQUAL 0)
    message(FATAL_ERROR "could not fetch Box2D's Debian source (scripts/box2d-source.sh)")
  endif()
endif()
if(NOT IS_DIRECTORY "${pb_box2d_debian}/src")
  message(FATAL_ERROR "no Box2D source found (looked for '${pb_box2d_debian}')")
endif()

# The patched copy is made again whenever a patch changes.
file(GLOB pb_box2d_patches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/box2d-patches/*.patch)
list(SORT pb_box2d_patches)
set(pb_box2d_key "${pb_box2d_debian}")
foreach(patch ${pb_box2d_patches})
  file(SHA256 ${patch} hash)
  string(APPEND pb_box2d_key " ${hash}")
endforeach()
string(SHA256 pb_box2d_key "${pb_box2d_key}")
set(pb_box2d_source ${CMAKE_BINARY_DIR}/deps/box2d/patched)
if(NOT EXISTS ${pb_box2d_source}/.patched-${pb_box2d_key})
  file(REMOVE_RECURSE ${pb_box2d_source})
  file(COPY ${pb_box2d_debian}/ DESTINATION ${pb_box2d_source})
  foreach(patch ${pb_box2d_patches})
    execute_process(COMMAND patch -p1 -s -i ${patch} WORKING_DIRECTORY ${pb_box2d_source}
                    RESULT_VARIABLE applied)
    if(NOT applied EQUAL 0)
      message(FATAL_ERROR "${patch} does not apply to ${pb_box2d_debian}")
    endif()
  endforeach()
  file(TOUCH ${pb_box2d_source}/.patched-${pb_box2d_key})
endif()

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${pb_box2d_source} ${CMAKE_BINARY_DIR}/deps/box2d/build EXCLUDE_FROM_ALL SYSTEM)
# Its warnings are its own: our -Werror is for our code.
target_compile_options(box2d PRIVATE -w)
if(NOT PB_BOX2D_PROFILE_CLOCK)
  target_compile_definitions(box2d PRIVATE B2_NO_PROFILE_TIMER)
endif()
# What the tests check the built library against.
target_compile_definitions(box2d INTERFACE PB_BOX2D_PROFILE_CLOCK=$<BOOL:${PB_BOX2D_PROFILE_CLOCK}>)
add_library(box2d::box2d ALIAS box2d)
