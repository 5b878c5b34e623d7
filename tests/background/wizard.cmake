quilvane_add_test(tst_backgroundlogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundlogic.cpp)
