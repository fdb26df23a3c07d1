# Every program, one game_program_row() each, read by the entries (hosts/), the artwork, the
# golden tests, the web page, the packaging and the tests:
#   NAME     its executable, whose entry is hosts/ENTRY linked with its drawing back-end BACKEND
#   SHEETS   the extension of its sheets, TITLES that of its title pictures (logo and swap), as
#            its display::ProgramDescription names them
#   GOLDEN   its golden files' folder
#   TITLE    its desktop entry's name, its description's window title; COLOURS and SUMMARY
#            describe it in its package
# GAME_PROGRAMS lists the names; GAME_PROGRAM_<NAME>_<FIELD> holds each field, and
# GAME_PROGRAM_<NAME>_IMAGES its image files' patterns. The build writes the rows to
# bin/programs.txt for the scripts: "NAME GOLDEN PATTERN...", one line each.

set(GAME_PROGRAMS)
set(GAME_PROGRAM_LINES "")

macro(game_program_row name)
  cmake_parse_arguments(row "" "ENTRY;BACKEND;SHEETS;TITLES;GOLDEN;TITLE;COLOURS;SUMMARY" "" ${ARGN})
  list(APPEND GAME_PROGRAMS ${name})
  foreach(field ENTRY BACKEND SHEETS TITLES GOLDEN TITLE COLOURS SUMMARY)
    set(GAME_PROGRAM_${name}_${field} "${row_${field}}")
  endforeach()
  set(GAME_PROGRAM_${name}_IMAGES "*${row_SHEETS}" "*${row_TITLES}")
  list(REMOVE_DUPLICATES GAME_PROGRAM_${name}_IMAGES)
  list(JOIN GAME_PROGRAM_${name}_IMAGES " " row_patterns)
  string(APPEND GAME_PROGRAM_LINES "${name} ${row_GOLDEN} ${row_patterns}\n")
endmacro()

game_program_row(game-ega ENTRY main_ega.cpp BACKEND display_ega SHEETS .img TITLES .img
                 GOLDEN tests/golden TITLE "Swap Tiles" COLOURS 16
                 SUMMARY "The tile-swapping puzzle in 16 colours")
game_program_row(game-cga ENTRY main_cga.cpp BACKEND display_cga SHEETS .cmg TITLES .cga
                 GOLDEN tests/golden/cga TITLE "Swap Tiles (4 colours)" COLOURS 4
                 SUMMARY "The tile-swapping puzzle in 4 colours")

file(WRITE ${GAME_BIN_DIR}/programs.txt "${GAME_PROGRAM_LINES}")
