# Fixture tools: bankpack packs a bank text into a compressed bank file; bankimport imports a bank file
# into a database through the program's own import.
add_executable(bankpack ${CMAKE_CURRENT_LIST_DIR}/bankpack.cpp ${CMAKE_CURRENT_LIST_DIR}/BankPacker.h)
target_include_directories(bankpack PRIVATE ${CMAKE_SOURCE_DIR})

add_executable(bankimport ${CMAKE_CURRENT_LIST_DIR}/bankimport.cpp)
target_link_libraries(bankimport PRIVATE pelvanos_core)
