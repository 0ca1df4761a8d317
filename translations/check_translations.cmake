# Run by the test translations_complete: updates a copy of each .ts from the sources with the
# options of update_translations and fails when that changes the copy (a text was added or
# dropped in the sources since the last update) or when a text is left untranslated.
foreach(ts IN LISTS TS)
  get_filename_component(name ${ts} NAME)
  file(MAKE_DIRECTORY ${WORK})
  set(copy ${WORK}/${name})
  file(COPY_FILE ${ts} ${copy})
  execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${SOURCES} -ts ${copy}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}: ${errors}")
  endif()
  file(READ ${copy} updated)
  string(REGEX MATCHALL "type=\"(unfinished|vanished|obsolete)\"" open "${updated}")
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\"" named "${updated}")
  string(REGEX MATCHALL "<translation></translation>" empty "${updated}")
  list(LENGTH open open_count)
  list(LENGTH empty empty_count)
  if(open_count GREATER 0 OR empty_count GREATER 0)
    string(REPLACE ";" "\n  " shown "${named}")
    message(FATAL_ERROR "${name}: ${open_count} texts unfinished or gone, ${empty_count} empty translations:\n  ${shown}\n"
                        "Run: cmake --build build/release --target update_translations, then translate them.")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${copy} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} is not up to date with the sources: "
                        "run cmake --build build/release --target update_translations.")
  endif()
endforeach()
