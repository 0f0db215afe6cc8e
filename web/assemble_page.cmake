# Writes the page from web/page/index.html: MODE=single inlines the style
# sheet and the scripts (emscripten then inlines its module at {{{ SCRIPT }}});
# MODE=site links them as files beside the page.
#   cmake -DMODE=single|site -DPAGE_DIR=<web/page> -DOUTPUT=<file> -P assemble_page.cmake
set(scripts texts.js drawing.js checks_view.js app.js)
file(READ ${PAGE_DIR}/index.html page)
if(MODE STREQUAL "single")
  file(READ ${PAGE_DIR}/style.css css)
  set(style "<style>\n${css}</style>")
  set(script_tags "{{{ SCRIPT }}}")
  foreach(s IN LISTS scripts)
    file(READ ${PAGE_DIR}/${s} js)
    string(APPEND script_tags "\n<script>\n${js}</script>")
  endforeach()
else()
  set(style "<link rel=\"stylesheet\" href=\"style.css\">")
  set(script_tags "<script src=\"gearspan.js\"></script>")
  foreach(s IN LISTS scripts)
    string(APPEND script_tags "\n<script src=\"${s}\"></script>")
  endforeach()
endif()
string(REPLACE "<!-- @STYLE@ -->" "${style}" page "${page}")
string(REPLACE "<!-- @SCRIPTS@ -->" "${script_tags}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
