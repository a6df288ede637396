# Runs desktop-file-validate on the desktop entry and appstreamcli (strict:
# warnings fail too) on the metainfo.
foreach(var DESKTOP_FILE_VALIDATE APPSTREAMCLI DESKTOP_FILE METAINFO_FILE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}")
  endif()
endfunction()

# desktop-file-validate exits 0 on hints and warnings; only an error or a
# warning is a fault here (the one hint it gives, about two main categories,
# is the menu placement we chose).
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${DESKTOP_FILE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "(error|warning):")
  message(FATAL_ERROR "desktop-file-validate rejects ${DESKTOP_FILE}")
endif()

run_checked(${APPSTREAMCLI} validate --no-net --strict ${METAINFO_FILE})
