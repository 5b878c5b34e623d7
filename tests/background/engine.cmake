quilvane_add_test(tst_pagerewrite SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagerewrite.cpp)
quilvane_add_test(tst_pagefiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagefiles.cpp)
