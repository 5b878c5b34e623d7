# Windows
target_sources(quilvane_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/backgroundwizard.h ${CMAKE_CURRENT_LIST_DIR}/backgroundwizard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webpreview.h ${CMAKE_CURRENT_LIST_DIR}/webpreview.cpp
)
