# Writes the Win32 window's control table from the one stored design of the
# main window, ui/form1.ui, which the Qt window is built from too: window
# placement, title, fonts, and the thirty children in creation order with
# their kind, rectangle, text, caption font height and tab order.
#   cmake -DDESIGN=ui/form1.ui -DOUTPUT=form1_design.inc -P generate_form_design.cmake
# The .ui file is regular (one property per element, as Qt Designer writes
# it), so a few patterns read it; anything unexpected stops the build.
cmake_minimum_required(VERSION 3.25)
file(READ "${DESIGN}" ui)

function(fail message)
  message(FATAL_ERROR "generate_form_design: ${message}")
endfunction()

# The C++ wide-string literal of a text (UTF-8 in, L"..." out).
function(wide_literal text out)
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "L\"${text}\"" PARENT_SCOPE)
endfunction()

# <rect> of the property `name` inside `block`: "left, top, width, height".
function(rect_of block name out)
  if(NOT block MATCHES "<property name=\"${name}\"[^>]*>[ \n]*<rect>[ \n]*<x>(-?[0-9]+)</x>[ \n]*<y>(-?[0-9]+)</y>[ \n]*<width>([0-9]+)</width>[ \n]*<height>([0-9]+)</height>")
    fail("no rectangle ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()

function(number_of block name default out)
  if(block MATCHES "<property name=\"${name}\"[^>]*>[ \n]*<number>(-?[0-9]+)</number>")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "${default}" PARENT_SCOPE)
  endif()
endfunction()

function(string_of block name out)
  if(block MATCHES "<property name=\"${name}\"[^>]*>[ \n]*<string[^>]*>([^<]*)</string>")
    wide_literal("${CMAKE_MATCH_1}" literal)
  else()
    set(literal "L\"\"")
  endif()
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

function(family_of block out)
  if(block MATCHES "<property name=\"font\">[ \n]*<font>[ \n]*<family>([^<]*)</family>")
    wide_literal("${CMAKE_MATCH_1}" literal)
  else()
    fail("no font family")
  endif()
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# The window: everything before the first child of the client area.
string(FIND "${ui}" "<widget class=\"QWidget\" name=\"ClientArea\">" client_start)
if(client_start LESS 0)
  fail("no ClientArea")
endif()
string(SUBSTRING "${ui}" 0 ${client_start} window_part)
rect_of("${window_part}" outerGeometry window_rect)
string_of("${window_part}" windowTitle window_title)
family_of("${window_part}" window_family)
number_of("${window_part}" characterHeight 0 window_height)
number_of("${window_part}" designResolution 0 design_resolution)
number_of("${window_part}" designTextHeight 0 design_text_height)

# The tab order.
string(REGEX MATCHALL "<tabstop>[A-Za-z0-9]+</tabstop>" tabstops "${ui}")
set(tab_names "")
foreach(stop IN LISTS tabstops)
  string(REGEX REPLACE "</?tabstop>" "" stop "${stop}")
  list(APPEND tab_names "${stop}")
endforeach()

# The children, in the order the file holds them: the creation order.
string(SUBSTRING "${ui}" ${client_start} -1 client_part)
string(REGEX MATCHALL "<widget class=\"[A-Za-z]+\" name=\"[A-Za-z0-9]+\">" starts "${client_part}")
list(POP_FRONT starts)  # the client area itself
set(rows "")
set(count 0)
foreach(start IN LISTS starts)
  string(REGEX MATCH "class=\"([A-Za-z]+)\" name=\"([A-Za-z0-9]+)\"" _ "${start}")
  set(class "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  # The child's own elements: from its start to the next </widget>.
  string(FIND "${client_part}" "${start}" at)
  string(SUBSTRING "${client_part}" ${at} -1 rest)
  string(FIND "${rest}" "</widget>" stop)
  string(SUBSTRING "${rest}" 0 ${stop} block)
  if(class STREQUAL "QLabel")
    set(kind Label)
  elseif(class STREQUAL "QLineEdit")
    set(kind Edit)
  elseif(class STREQUAL "QPushButton")
    set(kind Button)
  elseif(class STREQUAL "PhotographView")
    set(kind Picture)
  else()
    fail("unknown class ${class} of ${name}")
  endif()
  rect_of("${block}" geometry rect)
  string_of("${block}" text text)
  number_of("${block}" characterHeight 0 caption_height)
  list(FIND tab_names "${name}" tab)
  string(APPEND rows "    {L\"${name}\", TControlKind::${kind}, {${rect}}, ${text}, ${caption_height}, ${tab}},\n")
  math(EXPR count "${count} + 1")
endforeach()

list(LENGTH tab_names tab_count)
# The table's sizes are fixed in form_design.h.
if(NOT count EQUAL 30 OR NOT tab_count EQUAL 15)
  fail("expected 30 controls and 15 tab stops, found ${count} and ${tab_count}")
endif()
set(tab_rows "")
foreach(stop IN LISTS tab_names)
  string(APPEND tab_rows "L\"${stop}\", ")
endforeach()

file(WRITE "${OUTPUT}.new" "// Generated from ui/form1.ui by ui-windows/generate_form_design.cmake: do not edit.
// Included by form_design.cpp only.
const TFormDesign Form1Design{
    ${window_title},
    {${window_rect}},
    ${window_family},
    ${window_height},
    ${design_resolution},
    ${design_text_height},
};

const std::array<TControlDesign, ControlCount> Form1Controls{{
${rows}}};

const std::array<const wchar_t*, TabStopCount> Form1TabOrder{${tab_rows}};
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
