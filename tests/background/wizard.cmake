quilvane_add_test(tst_backgroundlogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundlogic.cpp)
quilvane_add_test(tst_backgroundwindows GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundwindows.cpp)
