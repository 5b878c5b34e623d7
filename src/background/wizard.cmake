# Logic (Qt Core only)
target_sources(quilvane_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/backgroundstate.h ${CMAKE_CURRENT_LIST_DIR}/backgroundstate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagescan.h ${CMAKE_CURRENT_LIST_DIR}/pagescan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/applybackground.h ${CMAKE_CURRENT_LIST_DIR}/applybackground.cpp
)
# Windows
target_sources(quilvane_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/backgroundwizard.h ${CMAKE_CURRENT_LIST_DIR}/backgroundwizard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form11.h ${CMAKE_CURRENT_LIST_DIR}/form11.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form12.h ${CMAKE_CURRENT_LIST_DIR}/form12.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form13.h ${CMAKE_CURRENT_LIST_DIR}/form13.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form134.h ${CMAKE_CURRENT_LIST_DIR}/form134.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form14.h ${CMAKE_CURRENT_LIST_DIR}/form14.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webpreview.h ${CMAKE_CURRENT_LIST_DIR}/webpreview.cpp
)
