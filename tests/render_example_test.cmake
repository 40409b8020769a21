# Runs the render example headless with --screenshot into a folder of its own
# under the tests' scratch folder, and checks that it ends with status 0 and
# writes a 640 x 480 BMP, read from the file's own headers. The folder goes
# whatever the outcome.
#   cmake -DEXAMPLE=PROGRAM -DSCRATCH=FOLDER [-DEMULATOR="RUNNER ARGS"]
#         [-DLIBRARY_DIR=FOLDER] -P render_example_test.cmake
# Under wine, the example finds the library's DLL in LIBRARY_DIR, put first
# on WINEPATH.
foreach(var EXAMPLE SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
if(emulator AND LIBRARY_DIR)
  set(ENV{WINEPATH} "${LIBRARY_DIR};$ENV{WINEPATH}")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(shot "${SCRATCH}/render.bmp")
execute_process(COMMAND ${emulator} "${EXAMPLE}" --screenshot "${shot}"
  RESULT_VARIABLE status TIMEOUT 60)

# The little-endian integer of size bytes at offset in the hex dump of the file.
function(read_le out hex offset size)
  math(EXPR start "${offset} * 2")
  math(EXPR length "${size} * 2")
  string(SUBSTRING "${hex}" ${start} ${length} bytes)
  set(value "")
  math(EXPR last "${size} - 1")
  foreach(i RANGE ${last} 0 -1)
    math(EXPR at "${i} * 2")
    string(SUBSTRING "${bytes}" ${at} 2 byte)
    string(APPEND value "${byte}")
  endforeach()
  math(EXPR value "0x${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

set(failure "")
if(NOT status STREQUAL "0")
  set(failure "the example ended with status ${status}")
elseif(NOT EXISTS "${shot}")
  set(failure "the example wrote no ${shot}")
else()
  file(SIZE "${shot}" file_size)
  file(READ "${shot}" header LIMIT 30 HEX)
  string(LENGTH "${header}" header_length)
  if(header_length LESS 60 OR NOT header MATCHES "^424d") # "BM"
    set(failure "${shot} is not a BMP file")
  else()
    read_le(pixels_at "${header}" 10 4)
    read_le(info_size "${header}" 14 4)
    read_le(width "${header}" 18 4)
    read_le(height "${header}" 22 4)
    read_le(bits "${header}" 28 2)
    if(height GREATER_EQUAL 2147483648) # a top-down file's height is negative
      math(EXPR height "4294967296 - ${height}")
    endif()
    # Each row is padded to a multiple of 4 bytes.
    math(EXPR row "(${width} * ${bits} + 31) / 32 * 4")
    math(EXPR needed "${pixels_at} + ${row} * ${height}")
    if(info_size LESS 40)
      set(failure "${shot} has a ${info_size}-byte info header, not a Windows BMP's")
    elseif(NOT width EQUAL 640 OR NOT height EQUAL 480)
      set(failure "${shot} is ${width} x ${height}, want 640 x 480")
    elseif(bits LESS 24)
      set(failure "${shot} has ${bits} bits a pixel, want 24 or 32")
    elseif(file_size LESS needed)
      set(failure "${shot} holds ${file_size} bytes, its pixels need ${needed}")
    endif()
  endif()
endif()

file(REMOVE_RECURSE "${SCRATCH}")
if(failure)
  message(FATAL_ERROR "${failure}")
endif()
message(STATUS "${EXAMPLE} wrote a ${width} x ${height} BMP of ${bits} bits a pixel")
