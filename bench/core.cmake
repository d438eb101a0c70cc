qm_bench(frame_loop_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameLoopBench.cpp DEPS engine_core)
