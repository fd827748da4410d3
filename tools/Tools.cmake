# Fixture tools: bankpack packs a bank text into a compressed bank file; bankimport imports a bank file
# into a database through the program's own import.
add_executable(bankpack ${CMAKE_CURRENT_LIST_DIR}/bankpack.cpp ${CMAKE_CURRENT_LIST_DIR}/BankPacker.h)
target_include_directories(bankpack PRIVATE ${CMAKE_SOURCE_DIR})

add_executable(bankimport ${CMAKE_CURRENT_LIST_DIR}/bankimport.cpp)
target_link_libraries(bankimport PRIVATE pelvanos_core)

# The demo question banks beside the executable. Each database/demo/<name>.txt (readable UTF-8 text)
# with its attachment folder database/demo/<name>/ is packed into demo/<name>.dat with the folder
# copied beside it, and egyeni.gdb is the empty database with every demo bank imported, in name order,
# through the program's own import.
file(GLOB DEMO_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/database/demo/*.txt)
list(SORT DEMO_TEXTS)
set(DEMO_DIR ${CMAKE_BINARY_DIR}/demo)
set(DEMO_DB ${DEMO_DIR}/egyeni.gdb)
set(DEMO_BANKS)
set(DEMO_IMPORTS)
foreach(text ${DEMO_TEXTS})
  get_filename_component(name ${text} NAME_WE)
  set(source_folder ${CMAKE_SOURCE_DIR}/database/demo/${name})
  set(bank ${DEMO_DIR}/${name}.dat)
  set(copy_folder)
  set(attachments)
  if(IS_DIRECTORY ${source_folder})
    file(GLOB attachments CONFIGURE_DEPENDS ${source_folder}/*)
    set(copy_folder COMMAND ${CMAKE_COMMAND} -E copy_directory ${source_folder} ${DEMO_DIR}/${name})
  endif()
  add_custom_command(OUTPUT ${bank}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DEMO_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_DIR}
    ${copy_folder}
    COMMAND ${RUN_TOOL} $<TARGET_FILE:bankpack> --utf8 --crlf ${text} ${bank}
    DEPENDS bankpack ${text} ${attachments}
    COMMENT "Packing the demo question bank ${name}")
  list(APPEND DEMO_BANKS ${bank})
  list(APPEND DEMO_IMPORTS COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${SANITIZER_ENV}
       $<TARGET_FILE:bankimport> ${DEMO_DB}.part ${bank})
endforeach()

# The freshly built database goes to demo/egyeni.gdb; the program's own egyeni.gdb beside the
# executable is made from it when there is none yet, or when it was made from other database scripts.
# A rebuild otherwise never replaces the learner's recorded results.
add_custom_command(OUTPUT ${DEMO_DB}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DEMO_DB}.part
  COMMAND ${CMAKE_COMMAND} -E copy ${TEMPLATE_DB} ${DEMO_DB}.part
  ${DEMO_IMPORTS}
  COMMAND ${CMAKE_COMMAND} -E rename ${DEMO_DB}.part ${DEMO_DB}
  DEPENDS ${TEMPLATE_DB} ${DEMO_BANKS} bankimport
  COMMENT "Creating the practice database with the demo question bank")
set(PRACTICE_DB ${CMAKE_BINARY_DIR}/egyeni.gdb)
add_custom_target(practice_db ALL
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/place-db ${DEMO_DB} ${PRACTICE_DB} ${DATABASE_SCRIPTS}
          ${CMAKE_SOURCE_DIR}/database/sysdba-password
  DEPENDS ${DEMO_DB} ${CMAKE_SOURCE_DIR}/scripts/place-db
  COMMENT "Placing the practice database beside the program"
  VERBATIM)

# printsheet prints the cover, the test sheet and the answer key of one sheet of a database into PDF
# files through the program's own print command.
add_executable(printsheet ${CMAKE_CURRENT_LIST_DIR}/printsheet.cpp)
target_link_libraries(printsheet PRIVATE pelvanos_core)
