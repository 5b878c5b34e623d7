quilvane_add_test(tst_backgroundcli SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundcli.cpp)
target_compile_definitions(tst_backgroundcli PRIVATE QUILVANE_CLI="$<TARGET_FILE:quilvane-cli>")
add_dependencies(tst_backgroundcli quilvane-cli)
