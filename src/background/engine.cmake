# Logic (Qt Core only)
target_sources(quilvane_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/pageencoding.h ${CMAKE_CURRENT_LIST_DIR}/pageencoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bodytag.h ${CMAKE_CURRENT_LIST_DIR}/bodytag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagerewriter.h ${CMAKE_CURRENT_LIST_DIR}/pagerewriter.cpp
)
