# Configures, builds and installs the library alone from the jfont sources in
# SOURCE, against SDL 1.2, SDL2 or SDL3 (SDL=1, 2 or 3), static or shared
# (SHARED=OFF or ON), in the fresh build folder BUILD and into the fresh
# PREFIX, with the generator, compilers (or TOOLCHAIN file), build type,
# library folder and
# sanitizer setting of the build tree that runs the tests.
#
# BESIDE lists, apart by commas, the other SDLs whose builds go into the
# same PREFIX first (1 for SDL2; 1,2 for SDL3), each in BUILD-sdlN; then each
# is checked to share no file with the last but the glyph sheets and the
# licences, which all install alike.
cmake_minimum_required(VERSION 3.20)

# TOOLCHAIN, when the tree that runs the tests is cross-compiled, is its
# toolchain file, which names the compilers.
if(TOOLCHAIN)
  set(compilers "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
else()
  set(compilers "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
endif()

# As many compilers as the tree that runs the tests has (scripts/test says
# so in CMAKE_BUILD_PARALLEL_LEVEL), else 4.
set(jobs 4)
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL} AND "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
endif()

function(install_jfont sdl build)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${build}"
                    -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" ${compilers}
                    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCMAKE_INSTALL_LIBDIR=${LIBDIR}"
                    "-DBUILD_SHARED_LIBS=${SHARED}" "-DJFONT_SANITIZE=${SANITIZE}"
                    "-DJFONT_SDL=${sdl}"
                    -DJFONT_INSTALL=ON -DJFONT_BUILD_TESTS=OFF -DJFONT_BUILD_DEMO=OFF
                    -DJFONT_BUILD_EXAMPLES=OFF
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --parallel ${jobs}
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${PREFIX}"
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

string(REPLACE "," ";" BESIDE "${BESIDE}")
file(REMOVE_RECURSE "${BUILD}" "${BUILD}-sdl1" "${BUILD}-sdl2" "${PREFIX}")
foreach(other IN LISTS BESIDE)
  install_jfont(${other} "${BUILD}-sdl${other}")
endforeach()
install_jfont(${SDL} "${BUILD}")

set(names "" "jfont" "jfont-sdl2" "jfont-sdl3")
list(GET names ${SDL} last)
foreach(other IN LISTS BESIDE)
  list(GET names ${other} earlier)
  file(STRINGS "${BUILD}-sdl${other}/install_manifest.txt" first)
  file(STRINGS "${BUILD}/install_manifest.txt" second)
  set(both "")
  foreach(file IN LISTS second)
    if(file IN_LIST first)
      list(APPEND both "${file}")
    endif()
  endforeach()
  get_filename_component(prefix "${PREFIX}" ABSOLUTE)
  foreach(file IN LISTS both)
    string(FIND "${file}" "${prefix}/share/jfont/" in_data)
    string(FIND "${file}" "${prefix}/share/doc/jfont/" in_doc)
    if(NOT in_data EQUAL 0 AND NOT in_doc EQUAL 0)
      message(FATAL_ERROR "${last} installs ${file} over ${earlier}")
    endif()
  endforeach()
  list(LENGTH both count)
  message(STATUS "${earlier} and ${last} installed side by side, sharing ${count} files: ${both}")
endforeach()
