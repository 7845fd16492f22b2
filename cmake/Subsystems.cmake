# Every subsystem is a folder under src/ (src/cli/ is the command-line entry,
# not a subsystem). Plain code (no widgets) builds into voxtrel_core;
# src/<subsystem>/ui/ builds into voxtrel_ui; src/<subsystem>/cli/ builds into
# voxtrel-cli. A subsystem that needs an extra library adds a file
# src/<subsystem>/deps.cmake that links it to the right target.
file(GLOB subsystem_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*")
set(VOXTREL_SUBSYSTEMS)
foreach(dir ${subsystem_dirs})
  get_filename_component(name "${dir}" NAME)
  if(IS_DIRECTORY "${dir}" AND NOT name STREQUAL "cli")
    list(APPEND VOXTREL_SUBSYSTEMS ${name})
  endif()
endforeach()

function(voxtrel_glob out pattern)
  file(GLOB found CONFIGURE_DEPENDS ${pattern})
  set(${out} ${found} PARENT_SCOPE)
endfunction()
