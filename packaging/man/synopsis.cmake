# help2man knows "Usage:" and "or:" only in English: on the Russian page the usage lines of
# --help ("Использование: …", "или: …") are moved into a SYNOPSIS section of their own, one
# line per form, as help2man does with the English words.
# cmake -DPAGE=file.1 -P synopsis.cmake
file(READ "${PAGE}" text)
string(REGEX MATCH "\\.SH DESCRIPTION\nИспользование: ([^\n]*)\n((\\.TP\nили:\n[^\n]*\n)*)\\.PP\n" usage "${text}")
set(alternatives "${CMAKE_MATCH_2}")
if(usage)
  string(REGEX REPLACE "\\.SH DESCRIPTION\nИспользование: ([^\n]*)\n.*" "\\1" first "${usage}")
  string(REGEX REPLACE "\\.TP\nили:\n([^\n]*)\n" ".br\n\\1\n" others "${alternatives}")
  string(REPLACE "${usage}" ".SH SYNOPSIS\n${first}\n${others}.SH DESCRIPTION\n" text "${text}")
  file(WRITE "${PAGE}" "${text}")
endif()
