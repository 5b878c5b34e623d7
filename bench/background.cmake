add_executable(bench_background ${CMAKE_CURRENT_LIST_DIR}/bench_background.cpp)
target_link_libraries(bench_background PRIVATE Qt6::Core)
target_compile_definitions(bench_background PRIVATE QUILVANE_CLI="$<TARGET_FILE:quilvane-cli>")
add_dependencies(bench_background quilvane-cli)
