# The rename commands, run as the built program.
quilvane_add_test(tst_renamecommands SOURCES tst_renamecommands.cpp)
target_include_directories(tst_renamecommands PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../renamers)
target_compile_definitions(tst_renamecommands PRIVATE QUILVANE_CLI="$<TARGET_FILE:quilvane-cli>")
add_dependencies(tst_renamecommands quilvane-cli)
