# Navigation: crowd update and mesh build, each against raw Recast/Detour.
qm_bench(nav_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nav/NavBench.cpp ${CMAKE_CURRENT_LIST_DIR}/nav/RawRecast.cpp
  DEPS qm_level qm_combat engine_citygen engine_nav)
