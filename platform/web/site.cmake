# The browser build, included by the top CMakeLists.txt when em++ configures it:
#   emcmake cmake -S . -B build-web -DTAV_LEVELS_DIR=build/levels && cmake --build build-web
# gives build-web/site/: the page, tav.js, tav.wasm, the teacher page with prof.js and
# prof.wasm, the icon and the level files found in
# TAV_LEVELS_DIR (the native build makes them from the models).
set(TAV_LEVELS_DIR "" CACHE PATH "Folder of TAV1.NBR .. TAV4.NBR to put beside the page")

# No SDL2 and no libpng here: their ports are downloaded at build time. The scripted
# backend stays, without its shots.
list(FILTER TAV_CORE_SOURCES EXCLUDE REGEX "/platform/sdl/")
list(FILTER TAV_CORE_SOURCES EXCLUDE REGEX "/platform/script/png\\.cpp$")

add_library(tavcore STATIC ${TAV_CORE_SOURCES})
target_include_directories(tavcore PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(tavcore PRIVATE ${TAV_WARNINGS})

set(TAV_SITE ${CMAKE_BINARY_DIR}/site)
set(TAV_PAGE_DIR ${CMAKE_SOURCE_DIR}/web)
add_executable(tav app/main.cpp)
target_compile_options(tav PRIVATE ${TAV_WARNINGS})
target_link_libraries(tav PRIVATE tavcore)
set_target_properties(tav PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAV_SITE} SUFFIX ".js")
# Asyncify turns the program's blocking waits into yields to the browser. The program's
# folder is kept in IndexedDB (IDBFS); the page fills it before main starts (storage.js).
target_link_options(tav PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=JsSleep -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME=1
  -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
  --pre-js ${TAV_PAGE_DIR}/storage.js)
set_property(TARGET tav APPEND PROPERTY LINK_DEPENDS ${TAV_PAGE_DIR}/storage.js)

# The teacher page's module, prof.js and prof.wasm: the code of tav-bilan and of
# tav-levels build and sheet, run in the page and in its worker. The PNG writer stays
# out: the sheet goes to a canvas.
file(GLOB TAV_PROF_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/tav_bilan/*.cpp
     ${CMAKE_SOURCE_DIR}/tools/tav_levels/*.cpp ${CMAKE_SOURCE_DIR}/tools/tav_prof/*.cpp)
list(FILTER TAV_PROF_SOURCES EXCLUDE REGEX "/main\\.cpp$|/command_[a-z_]+\\.cpp$|/contact_sheet_png\\.cpp$")
add_executable(prof ${TAV_PROF_SOURCES})
target_compile_options(prof PRIVATE ${TAV_WARNINGS})
target_link_libraries(prof PRIVATE tavcore)
set_target_properties(prof PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAV_SITE} SUFFIX ".js")
target_link_options(prof PRIVATE
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,ccall,HEAPU8 -sEXPORTED_FUNCTIONS=_malloc,_free)

# The workbook of tav-bilan --xlsx, by its own file and libxlsxwriter, when
# tools/web/xlsx-libs.sh has built that library and zlib from Debian's sources. Without
# them the module says so and the page leaves the workbook to the command.
set(TAV_XLSX_PREFIX ${CMAKE_BINARY_DIR}/xlsx/prefix CACHE PATH "zlib and libxlsxwriter built for WebAssembly")
if(EXISTS ${TAV_XLSX_PREFIX}/lib/libxlsxwriter.a AND EXISTS ${TAV_XLSX_PREFIX}/lib/libz.a)
  message(STATUS "teacher page: the workbook by libxlsxwriter of ${TAV_XLSX_PREFIX}")
  target_sources(prof PRIVATE ${CMAKE_SOURCE_DIR}/tools/tav_bilan/command_xlsx.cpp
                 ${CMAKE_SOURCE_DIR}/tools/tav_bilan/command_files.cpp)
  target_include_directories(prof SYSTEM PRIVATE ${TAV_XLSX_PREFIX}/include)
  target_compile_definitions(prof PRIVATE TAV_PROF_XLSX=1)
  target_link_libraries(prof PRIVATE ${TAV_XLSX_PREFIX}/lib/libxlsxwriter.a ${TAV_XLSX_PREFIX}/lib/libz.a)
  set(TAV_PROF_LICENCES ${TAV_SITE}/prof-licences.txt)
  add_custom_command(OUTPUT ${TAV_PROF_LICENCES}
    COMMAND ${CMAKE_COMMAND} -E copy ${TAV_XLSX_PREFIX}/LICENCES.txt ${TAV_PROF_LICENCES}
    DEPENDS ${TAV_XLSX_PREFIX}/LICENCES.txt VERBATIM)
else()
  message(STATUS "teacher page: no libxlsxwriter in ${TAV_XLSX_PREFIX}, the workbook is left to tav-bilan --xlsx")
endif()

# The pages themselves, their scripts, the icon and the level files, copied beside tav.js.
file(GLOB TAV_PAGE_FILES CONFIGURE_DEPENDS ${TAV_PAGE_DIR}/*.html ${TAV_PAGE_DIR}/page.js ${TAV_PAGE_DIR}/log_store.js ${TAV_PAGE_DIR}/service_worker.js ${TAV_PAGE_DIR}/scorm*.js ${TAV_PAGE_DIR}/prof*.js
     ${TAV_PAGE_DIR}/*.css ${TAV_PAGE_DIR}/*.svg)
set(TAV_SITE_FILES)
foreach(file ${TAV_PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${TAV_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${TAV_SITE}/${name} DEPENDS ${file} VERBATIM)
  list(APPEND TAV_SITE_FILES ${TAV_SITE}/${name})
endforeach()
foreach(level 1 2 3 4)
  set(file ${TAV_LEVELS_DIR}/TAV${level}.NBR)
  if(TAV_LEVELS_DIR AND EXISTS ${file})
    add_custom_command(OUTPUT ${TAV_SITE}/TAV${level}.NBR
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${TAV_SITE}/TAV${level}.NBR DEPENDS ${file} VERBATIM)
    list(APPEND TAV_SITE_FILES ${TAV_SITE}/TAV${level}.NBR)
  endif()
endforeach()
add_custom_target(site ALL DEPENDS ${TAV_SITE_FILES} ${TAV_PROF_LICENCES})
add_dependencies(site tav prof)
# Each file also compressed beside it (FILE.gz, FILE.br), for servers that send those.
add_custom_target(site_precompressed ALL
  COMMAND ${CMAKE_SOURCE_DIR}/tools/web/precompress.sh ${TAV_SITE} VERBATIM)
add_dependencies(site_precompressed site)
