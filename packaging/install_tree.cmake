# Installs the build into a staging prefix and checks what lands there: the
# program, the desktop entry and the metainfo, and the installed tree as
# AppStream sees it (the launchable must resolve to the installed desktop
# entry).
foreach(var DESKTOP_FILE_VALIDATE APPSTREAMCLI BUILD_DIR STAGE APP_ID BINDIR DATADIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(expected ${STAGE}/${DATADIR}/applications/${APP_ID}.desktop
             ${STAGE}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml
             ${STAGE}/${BINDIR}/voltara)
foreach(f ${expected})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND test -x ${STAGE}/${BINDIR}/voltara RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed program is not executable")
endif()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${STAGE}/${DATADIR}/applications/${APP_ID}.desktop
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate rejects the installed entry")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --strict ${STAGE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree rejects the installed tree")
endif()
