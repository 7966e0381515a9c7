# Runs the built program and checks its exit code and the exact bytes it writes.
# Invoked as: cmake -DPROGRAM=... [-DEMULATOR=...] -DSCRATCH=folder -DCASE=default|usage|instruction
#   -P RunPawnsmith.cmake
string(ASCII 13 CR)
set(LF "\n")
set(CRLF "${CR}${LF}")

if(CASE STREQUAL "default")
  # The catalogue beside the program gives the colours: torso and arms 4, hips and legs 1.
  set(arguments figure)
  set(expected_code 0)
  set(expected_out
    "1 14 0 -68 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT${CRLF}"
    "1 4 0 -44 0 1 0 0 0 1 0 0 0 1  973.DAT${CRLF}"
    "1 4 15.55 -35 0 0.985 0.171 0 -0.171 0.985 0 0 0 1  981.DAT${CRLF}"
    "1 14 23.67 -17.46 -9.61 0.985 0.121 -0.121 -0.171 0.697 -0.697 0 0.707 0.707  983.DAT${CRLF}"
    "1 4 -15.55 -36 0 0.985 -0.171 0 0.171 0.985 0 0 0 1  982.DAT${CRLF}"
    "1 14 -23.67 -18.46 -9.61 0.985 -0.121 0.121 0.171 0.697 -0.697 0 0.707 0.707  983.DAT${CRLF}"
    "1 1 0 -12 0 1 0 0 0 1 0 0 0 1  970.DAT${CRLF}"
    "1 1 0 0 0 1 0 0 0 1 0 0 0 1  972.DAT${CRLF}"
    "1 1 0 0 0 1 0 0 0 1 0 0 0 1  971.DAT${CRLF}")
  string(CONCAT expected_out ${expected_out})
  set(expected_err "")
elseif(CASE STREQUAL "usage")
  set(arguments figure --angle head=400)
  set(expected_code 2)
  set(expected_out "")
  set(expected_err_part "outside 0 to 360")
elseif(CASE STREQUAL "instruction")
  # An instruction the figure's pose alone carries beyond the numbers a line holds: the command
  # line is right, the figure cannot be written.
  set(arguments figure --part right-tool=3959 --instruction right-tool=t,1.4e306,-1.4e306,0
                --angle right-hand=315)
  set(expected_code 1)
  set(expected_out "")
  set(expected_err_part "Placement out of range")
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()

# Through a file: an output variable would lose the CR of every CR LF.
if(NOT DEFINED SCRATCH)
  message(FATAL_ERROR "SCRATCH (a folder for the output) is not set")
endif()
file(MAKE_DIRECTORY "${SCRATCH}")
set(out_file "${SCRATCH}/pawnsmith-${CASE}.out")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
  RESULT_VARIABLE code OUTPUT_FILE "${out_file}" ERROR_VARIABLE err)
file(READ "${out_file}" out_hex HEX)
string(HEX "${expected_out}" expected_hex)

if(NOT code STREQUAL expected_code)
  message(FATAL_ERROR "exit code ${code}, expected ${expected_code}; standard error:\n${err}")
endif()
if(NOT out_hex STREQUAL expected_hex)
  file(READ "${out_file}" out)
  message(FATAL_ERROR "standard output differs:\n${out}\nbytes:    ${out_hex}\nexpected: ${expected_hex}")
endif()
if(DEFINED expected_err_part)
  string(FIND "${err}" "${expected_err_part}" at)
  if(at LESS 0)
    message(FATAL_ERROR "standard error lacks \"${expected_err_part}\":\n${err}")
  endif()
elseif(NOT err STREQUAL expected_err)
  message(FATAL_ERROR "unexpected standard error:\n${err}")
endif()
message(STATUS "pawnsmith ${arguments}: exit code ${code} as expected")
