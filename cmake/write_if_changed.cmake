# tessaly_write_if_changed(<file> <text>) writes the text into the file only
# when the file does not already hold it: a configure that changes nothing
# then leaves the file's time alone, and nothing made from it is made again.
include_guard(GLOBAL)

function(tessaly_write_if_changed file text)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
endfunction()
