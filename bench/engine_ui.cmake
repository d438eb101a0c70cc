qm_bench(engine_ui_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_ui/UiFrameBench.cpp
  DEPS engine_ui)
