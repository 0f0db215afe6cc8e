# Installs the desktop component into a scratch prefix and checks that the
# pieces fit together: the menu entry's icon exists in every hicolor size,
# it starts the installed executable's name, and (when appstreamcli is
# there) the metadata validates against the installed tree.
#   cmake -DBUILD_DIR=... -DPREFIX=... [-DAPPSTREAMCLI=...] -P check_install_tree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component desktop --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing the desktop component failed")
endif()

set(desktop "${PREFIX}/share/applications/gearspan.desktop")
if(NOT EXISTS "${desktop}")
  message(FATAL_ERROR "no menu entry installed at ${desktop}")
endif()
file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
if(NOT exec_line STREQUAL "Exec=gearspan")
  message(FATAL_ERROR "menu entry starts '${exec_line}', expected Exec=gearspan")
endif()

set(missing "")
foreach(size 16x16 32x32 48x48 64x64 128x128 256x256)
  if(NOT EXISTS "${PREFIX}/share/icons/hicolor/${size}/apps/${icon}.png")
    list(APPEND missing "${size}/apps/${icon}.png")
  endif()
endforeach()
if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/${icon}.svg")
  list(APPEND missing "scalable/apps/${icon}.svg")
endif()
if(missing)
  message(FATAL_ERROR "the menu entry's icon '${icon}' is not installed as: ${missing}")
endif()

if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed:\n${out}")
  endif()
endif()
