quilvane_add_test(tst_backgroundlogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundlogic.cpp)
quilvane_add_test(tst_backgroundwindows GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundwindows.cpp)
# The real browser view: it needs a display (the test script runs ctest in a virtual one).
quilvane_add_test(tst_backgroundpreview GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundpreview.cpp)
set_tests_properties(tst_backgroundpreview PROPERTIES
    ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1" TIMEOUT 300)
