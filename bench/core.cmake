qm_bench(frame_loop_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameLoopBench.cpp DEPS engine_core)
qm_bench(json_parse_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonParseBench.cpp DEPS engine_core)
