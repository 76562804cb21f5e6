# One fuzz target's short run in the test run, started from its committed corpus. The corpus is
# copied into a scratch folder of the build first and the target runs on the copy, so the inputs
# libFuzzer adds go there and never into fuzz/corpus/. A target without a corpus fails: from
# nothing, a short run never builds a whole record, and the properties that need one never run.
#
#   cmake -D FUZZER=<target> -D CORPUS=<fuzz/corpus/name> -D SCRATCH=<folder> -D RUNS=<n>
#         -P run_on_corpus.cmake
foreach(setting FUZZER CORPUS SCRATCH RUNS)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "run_on_corpus.cmake: ${setting} not given")
  endif()
endforeach()

file(GLOB inputs LIST_DIRECTORIES false "${CORPUS}/*")
if(NOT inputs)
  message(FATAL_ERROR "no corpus: ${CORPUS} is missing or empty")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(COPY ${inputs} DESTINATION "${SCRATCH}")

execute_process(
  COMMAND "${FUZZER}" -runs=${RUNS} -max_len=4096 -seed=1 "${SCRATCH}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${status}")
endif()
