# Shows that a layer's library cannot see a higher layer's headers: a unit that includes a
# header of the layer's own compiles with the library's include folders, and the same unit
# with a header of a higher layer does not, for want of that header.
# Run as: cmake -DCOMPILER=c++ -DINCLUDES="a|b" -DOWN=core/ref.h -DHIGHER=level/toy.h -P ...
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags)
foreach(folder ${folders})
  list(APPEND flags -I${folder})
endforeach()
set(unit ${CMAKE_CURRENT_BINARY_DIR}/layer_probe_${LABEL}.cpp)

function(compile header out_rc out_err)
  file(WRITE ${unit} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${unit}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

compile(${OWN} rc err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${LABEL}: its own header ${OWN} does not compile:\n${err}")
endif()
compile(${HIGHER} rc err)
if(rc EQUAL 0)
  message(FATAL_ERROR "${LABEL}: ${HIGHER} compiled with the library's include folders")
endif()
if(NOT err MATCHES "${HIGHER}: No such file")
  message(FATAL_ERROR "${LABEL}: ${HIGHER} failed for another reason than its absence:\n${err}")
endif()
message("${LABEL}: ${OWN} compiles, ${HIGHER} is out of reach")
