# Writes the one source file that names the version and the commit the programs are built from.
# Run at every build (cmake -P): the file is rewritten only when its text changes, so a new commit
# recompiles that file and relinks, nothing more. Outside a git checkout (a source tarball) the
# commit is "unknown".
# In: SOURCE_DIR, VERSION, TEMPLATE, OUTPUT.
set(LUMATYPE_COMMIT unknown)
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE top RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # The sources may sit unpacked inside someone else's repository: that one's commit is not ours.
  if(rc EQUAL 0 AND top)
    file(REAL_PATH ${top} top)
    file(REAL_PATH ${SOURCE_DIR} source)
  endif()
  if(rc EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
      OUTPUT_VARIABLE commit RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0 AND commit)
      set(LUMATYPE_COMMIT ${commit})
      execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes RESULT_VARIABLE rc ERROR_QUIET)
      if(rc EQUAL 0 AND changes)
        string(APPEND LUMATYPE_COMMIT "-dirty")
      endif()
    endif()
  endif()
endif()
set(LUMATYPE_VERSION ${VERSION})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
