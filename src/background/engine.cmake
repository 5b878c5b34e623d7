# Logic (Qt Core only)
target_sources(quilvane_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/pagerewriter.h ${CMAKE_CURRENT_LIST_DIR}/pagerewriter.cpp
)
