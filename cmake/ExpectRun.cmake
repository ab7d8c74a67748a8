# cmake -DPROGRAM=... -DARGS=a;b -DEXIT=n -DSTREAM=stdout|stderr -DTEXT=... -P ExpectRun.cmake
# Runs PROGRAM with ARGS and fails unless it exits with EXIT and writes TEXT to STREAM.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
                TIMEOUT 60)
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: exit ${code}, expected ${EXIT}\nstdout: ${stdout}\nstderr: ${stderr}")
endif()
string(FIND "${${STREAM}}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: ${STREAM} lacks \"${TEXT}\"\nstdout: ${stdout}\nstderr: ${stderr}")
endif()
