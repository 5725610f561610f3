# Runs vedar on a course that is not there: exit code 2 and one line naming the reason.
execute_process(COMMAND ${VEDAR} --course ${COURSE} --lint struct_main.txt
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "exit code ${code}, not 2: ${err}")
endif()
string(REGEX MATCHALL "\n" lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT err MATCHES "нет такого файла или папки" OR NOT out STREQUAL "")
  message(FATAL_ERROR "not one line of the reason: ${out}${err}")
endif()
