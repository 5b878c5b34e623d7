add_executable(bench_rewrite ${CMAKE_CURRENT_LIST_DIR}/bench_rewrite.cpp)
target_link_libraries(bench_rewrite PRIVATE quilvane_core)
