cmake_minimum_required(VERSION 3.25)
# Fails when a program loads a library it must not: cmake -DPROGRAM=... -DFORBIDDEN=regex -P.
# ldd lists what the dynamic loader brings in at start, the libraries' own needs included.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "[^\n]*(${FORBIDDEN})[^\n]*" found "${libraries}")
if(found)
    string(REPLACE ";" "\n" found "${found}")
    message(FATAL_ERROR "${PROGRAM} loads what it must not:\n${found}")
endif()
message(STATUS "${PROGRAM}: nothing matching ${FORBIDDEN}")
