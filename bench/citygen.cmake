qm_bench(citygen_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CityGenBench.cpp
  DEPS qm_level qm_combat engine_citygen engine_core)
