# Configures, builds and installs the library alone from the jfont sources in
# SOURCE, static or shared (SHARED=OFF or ON), in the fresh build folder
# BUILD and into the fresh PREFIX, with the generator, compilers, build type,
# library folder and sanitizer setting of the build tree that runs the tests.
file(REMOVE_RECURSE "${BUILD}" "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BUILD}"
                  -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
                  "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
                  "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCMAKE_INSTALL_LIBDIR=${LIBDIR}"
                  "-DBUILD_SHARED_LIBS=${SHARED}" "-DJFONT_SANITIZE=${SANITIZE}"
                  -DJFONT_INSTALL=ON -DJFONT_BUILD_TESTS=OFF -DJFONT_BUILD_DEMO=OFF
                  -DJFONT_BUILD_EXAMPLES=OFF
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --parallel 4
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                COMMAND_ERROR_IS_FATAL ANY)
