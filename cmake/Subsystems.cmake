# Every subsystem is a folder under src/. Plain code (no widgets) builds into
# voxtrel_core; src/<subsystem>/ui/ builds into voxtrel_ui; src/<subsystem>/cli/
# builds into voxtrel-cli. A subsystem that needs an extra library adds a file
# src/<subsystem>/deps.cmake that links it to the right target.
set(VOXTREL_SUBSYSTEMS app drivers components enclosure construction crossover
    diagram project eq measlink print)

function(voxtrel_glob out pattern)
  file(GLOB found CONFIGURE_DEPENDS ${pattern})
  set(${out} ${found} PARENT_SCOPE)
endfunction()
