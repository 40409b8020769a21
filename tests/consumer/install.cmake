# Configures, builds and installs the library alone from the jfont sources in
# SOURCE, against SDL 1.2 or SDL2 (SDL=1 or 2), static or shared (SHARED=OFF
# or ON), in the fresh build folder BUILD and into the fresh PREFIX, with the
# generator, compilers (or TOOLCHAIN file), build type, library folder and
# sanitizer setting of the build tree that runs the tests.
#
# With BESIDE=ON (for SDL2) it first installs the SDL 1.2 build, in BUILD-sdl1
# and into the same PREFIX, and then checks that the two packages share no
# file but the glyph sheets and the licences, which both install alike.
cmake_minimum_required(VERSION 3.20)

# TOOLCHAIN, when the tree that runs the tests is cross-compiled, is its
# toolchain file, which names the compilers.
if(TOOLCHAIN)
  set(compilers "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
else()
  set(compilers "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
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
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --parallel 4
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${PREFIX}"
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE "${BUILD}" "${BUILD}-sdl1" "${PREFIX}")
if(BESIDE)
  install_jfont(1 "${BUILD}-sdl1")
endif()
install_jfont(${SDL} "${BUILD}")

if(BESIDE)
  file(STRINGS "${BUILD}-sdl1/install_manifest.txt" first)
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
      message(FATAL_ERROR "SDL2's jfont-sdl2 installs ${file} over SDL 1.2's jfont")
    endif()
  endforeach()
  list(LENGTH both count)
  message(STATUS "jfont and jfont-sdl2 installed side by side, sharing ${count} files: ${both}")
endif()
