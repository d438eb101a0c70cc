# Navigation: crowd update and mesh build, each against raw Recast/Detour.
qm_bench(nav_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nav/NavBench.cpp ${CMAKE_CURRENT_LIST_DIR}/nav/RawRecast.cpp
  DEPS engine_nav)
