# The renamers' benchmark: quilvane-cli against a bare rename loop in C and a shell mv loop.
# Run bench/run-renamers-bench.sh BUILD_DIR.
enable_language(C)
add_executable(bench_rename_floor ${CMAKE_CURRENT_LIST_DIR}/rename_floor.c)
set_target_properties(bench_rename_floor PROPERTIES C_STANDARD 11 C_EXTENSIONS ON)
add_dependencies(bench_rename_floor quilvane-cli)
