# The compile launcher removes the precompiled header it is about to write
# and nothing else: cmake -DSCRIPT=cmake/FreshPch.sh -DWORK=<scratch> -P cmake/FreshPchTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(f old.gch x.o kept.gch)
  file(WRITE ${WORK}/${f} "stale")
endforeach()
# The "compile" lists the folder, so the test also sees what it saw.
execute_process(COMMAND sh ${SCRIPT} sh -c "ls ${WORK} > ${WORK}/seen" -x c++-header -include kept -o ${WORK}/old.gch
                RESULT_VARIABLE rc)
execute_process(COMMAND sh ${SCRIPT} sh -c "exit 3" -o ${WORK}/x.o RESULT_VARIABLE rc_object)
file(READ ${WORK}/seen seen)
if(NOT rc EQUAL 0 OR NOT rc_object EQUAL 3)
  message(FATAL_ERROR "the compile's status is not passed on: ${rc}, ${rc_object}")
endif()
if(seen MATCHES "old.gch")
  message(FATAL_ERROR "the header being made was still there when the compile ran")
endif()
if(NOT EXISTS ${WORK}/x.o OR NOT EXISTS ${WORK}/kept.gch)
  message(FATAL_ERROR "a file that is no header being made was removed")
endif()
