# Build helpers: one call per library, test program or benchmark.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "" FORCE)
endif()

find_program(QO_CCACHE ccache)
if(QO_CCACHE)
  # ccache refuses sources compiled with a precompiled header unless told that the header's
  # macros and time stamps may be trusted: without this nearly every compile misses the cache.
  # Its depend mode takes the included files from the compiler's dependency file instead of running
  # the preprocessor once more on every miss: a cold build (a fresh machine's CI) costs ccache a
  # fortieth of the compiler's time instead of a seventeenth (the qo_report library with what it
  # needs, on two processors: 471 processor-seconds against 487; 460 without ccache).
  set(QO_CCACHE_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_DEPEND=true ${QO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${QO_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QO_CCACHE_LAUNCHER})
endif()

# A library's sources compile in batches of up to 64 (one translation unit each): the headers, the
# standard library's templates and the sanitizers' code for inline functions are then made once
# per batch instead of once per source: batches of eight more than halved a clean build,
# batches of 32 took a sixth less processor time again and batches of 64 a twentieth less again
# (the sanitizer build's libraries, cold on two processors: 1,050 -> 1,003 processor-seconds; a
# batch then takes up to 2 GB to compile).
# A test program compiles in one batch (up to 64 sources): reading the headers and the test
# framework is nine tenths of a test batch. Two sources' helpers of one name would then meet as
# overloads and a call could silently take the other file's, so the build checks first that no
# name defined at namespace scope, nor a macro left defined, is in two sources of one library or
# program, other than the overloads of a function the library's headers declare
# (cmake/unity-names.py). A source that
# includes Xlib compiles on its own: its macros (None, KeyPress, ...) would rename names after it.
option(QO_UNITY "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${QO_UNITY})
set(QO_UNITY_BATCH 64 CACHE STRING "Sources per batch of a library or program")
set(QO_TEST_UNITY_BATCH 64 CACHE STRING "Sources per batch of a test program")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QO_UNITY_BATCH})

# Every binary lands in one folder: the module folder, next to the copied resources.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH "$ORIGIN")
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# LLVM's linker (Debian's lld, from scripts/setup) links a test program in a third of the time
# GNU ld takes, with the same archive and whole-archive rules for what we link.
find_program(QO_LLD ld.lld)
option(QO_USE_LLD "Link with lld when it is installed" ON)
if(QO_USE_LLD AND QO_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC collects its garbage whenever its heap grew by a third since the last time; with our
  # batches, which each grow to about a gigabyte, that costs a tenth of the compile. Collecting
  # once the heap passes a gigabyte costs a fifth more memory per compile and saves the tenth.
  add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The window classes override some virtuals without saying so and declare others of the same
  # name with other parameters, as the classes they copy do.
  add_compile_options(-Wno-inconsistent-missing-override -Wno-overloaded-virtual)
endif()
if(QO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QO_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in every library; only the fuzz programs link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(QO_SANITIZE ON)
endif()
if(QO_TSAN)
  if(QO_SANITIZE)
    message(FATAL_ERROR "QO_TSAN and QO_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(QO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # GCC says that AddressSanitizer is on with __SANITIZE_ADDRESS__, clang 14 only through
    # __has_feature; the code asks for GCC's name (leak suppressions, the tests' time scale).
    add_compile_definitions(__SANITIZE_ADDRESS__=1)
    # Clang links its runtime into each program, GCC loads it as a library. The program's
    # pthread_create (qo/app/ExceptionLogger.cpp) and a test's operator new hand each call on to
    # the next definition (RTLD_NEXT), which has to be the runtime's: from inside the program
    # it is libc's, and the runtime then never hears of the threads (their stacks unscanned, the
    # objects they hold reported as leaks) nor of the allocations. The runtime as a library, as
    # with GCC.
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so
      OUTPUT_VARIABLE qo_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(qo_asan_runtime_dir "${qo_asan_runtime}" DIRECTORY)
    add_link_options(-shared-libasan "LINKER:-rpath,${qo_asan_runtime_dir}")
  endif()
endif()

set(QO_ROOT ${CMAKE_SOURCE_DIR})

# CI builds the product's code with line tables only too (.ci/run): a sanitizer's report still
# names every product frame's file and line, and the compile takes a tenth less; a debugger's build
# keeps the variables and types.
option(QO_LINE_TABLES "Debug information of line tables only, for the product's code too" OFF)
if(QO_LINE_TABLES AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-g1)
endif()
# The product's code of a Debug build optimised for debugging (-Og), the test code still at -O0.
# Under the sanitizers the chart, formula, indicator and platform test programs ran in a fifth
# to three fifths of their processor time at -Og (test_qo_chart 179 s -> 37 s), and a batch of
# the product's code compiled in a twentieth more. Off until a whole CI run has passed with it.
option(QO_DEBUG_OPT "Debug build: the product's code at -Og" OFF)
if(QO_DEBUG_OPT AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-Og)
endif()

# The test code (the test programs, their support library and precompiled header) is built
# without UndefinedBehaviorSanitizer and with line tables only, which takes the test code's half
# of the sanitizer build down by about two fifths; a test's own report still names its file and
# line. The product's code keeps both sanitizers and full debug information, with one seam: an
# inline function of a product header that a test source also uses may be linked, in that test
# program, from the test's copy (the linker keeps the first copy it meets), and is then checked
# by AddressSanitizer only; the client's own runs in the desktop suite check it with both.
# AddressSanitizer stays on in the test code for that reason too, without its check of a stack
# variable used after its scope ended: that check poisons and unpoisons every scope's variables,
# and a test's assertions make a temporary in nearly every statement, so it was two fifths of a
# test batch's compile (test_qo_trade: 67 s -> 42 s). The product's own code keeps it.
set(QO_TEST_CODE_OPTIONS)
if(QO_SANITIZE)
  list(APPEND QO_TEST_CODE_OPTIONS -fno-sanitize=undefined -fno-sanitize-address-use-after-scope)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Each of the test code's memory accesses is checked by a call into the runtime instead of
    # inline code: the same checks, and the test code compiles in a twentieth less time (the
    # tests' run time is the product's code).
    list(APPEND QO_TEST_CODE_OPTIONS --param=asan-instrumentation-with-call-threshold=0)
  endif()
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  # With the product's debug information cut to line tables (QO_LINE_TABLES, as CI builds), the
  # test code takes none: a test's failure names its file and line through the test framework,
  # a sanitizer's report names the product's lines and the test's functions, and a test batch
  # compiles in a fifteenth less time.
  if(QO_LINE_TABLES)
    list(APPEND QO_TEST_CODE_OPTIONS -g0)
  else()
    list(APPEND QO_TEST_CODE_OPTIONS -g1)
  endif()
  # Code generation is most of a test batch's compile, which -Og makes two fifths longer.
  if(QO_DEBUG_OPT)
    list(APPEND QO_TEST_CODE_OPTIONS -O0)
  endif()
elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
  # An optimised test build is there for the product's code (scripts/test's optimized build). The
  # test code's assertions compile in two fifths less time at -O1 than at -O3, and an inline
  # function of a product header that a test calls, linked from the test's copy, is still
  # optimised.
  list(APPEND QO_TEST_CODE_OPTIONS -O1)
endif()
# The standard headers most of the libraries' sources include, precompiled once for every library
# (NO_STD_PCH: one with a precompiled header of its own or other options, e.g. test code): a batch
# of 32 sources then compiles in a tenth less time. Every library is built position-independent,
# so one header serves them all; a library's own definitions (its export macro) are not read by
# these headers.
option(QO_STD_PCH "Precompile the standard headers once for every library" ON)
if(QO_STD_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/qo_std_pch.cpp "// Builds the libraries' precompiled header.\n")
  add_library(qo_std_pch OBJECT ${CMAKE_BINARY_DIR}/qo_std_pch.cpp)
  target_precompile_headers(qo_std_pch PRIVATE
    <algorithm> <array> <atomic> <cctype> <cerrno> <chrono> <climits> <cmath> <condition_variable>
    <cstdarg> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <ctime> <deque> <exception>
    <filesystem> <fstream> <functional> <initializer_list> <iterator> <list> <map> <memory> <mutex>
    <new> <optional> <set> <sstream> <stdexcept> <string> <string_view> <system_error> <thread>
    <type_traits> <unordered_map> <utility> <variant> <vector>)
endif()

# qo_test_code(<target>): builds the target as test code (see above).
function(qo_test_code target)
  target_compile_options(${target} PRIVATE ${QO_TEST_CODE_OPTIONS})
endfunction()

# The program's libraries depend on each other in cycles (the hub, panes, charts and application
# reach one another), so executables take their libraries as one group the linker rescans.
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> -Wl,--start-group <LINK_LIBRARIES> -Wl,--end-group")

# qo_library(<name> [SHARED|STATIC] [NO_STD_PCH] [DIR <folder>] [LIBS <targets...>]
#            [PRIVATE_LIBS <targets...>])
# Builds every .cpp of the folder (default: the current source folder) into one library.
function(qo_library name)
  cmake_parse_arguments(A "SHARED;STATIC;NO_STD_PCH" "DIR" "LIBS;PRIVATE_LIBS;SOURCES" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  list(APPEND srcs ${A_SOURCES})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${srcs})
  target_include_directories(${name} PUBLIC ${QO_ROOT} ${QO_ROOT}/platform)
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set(pch)
  if(NOT A_NO_STD_PCH)
    set(pch STD_PCH)
  endif()
  qo_library_batches(${name} ${A_DIR} ${pch})
endfunction()

# qo_library_batches(<target> <folder> [STD_PCH]): what every library's batches take (qo_library
# gives it; a library made otherwise asks for it): its sources are checked for names that would
# meet in a batch (cmake/unity-names.py) before they compile, the folder's headers saying which
# names are the library's interface; STD_PCH: the standard headers' precompiled header.
function(qo_library_batches name dir)
  cmake_parse_arguments(A "STD_PCH" "" "" ${ARGN})
  if(QO_STD_PCH AND A_STD_PCH)
    target_precompile_headers(${name} REUSE_FROM qo_std_pch)
  endif()
  if(NOT QO_UNITY)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.names-checked)
  # (the toolkit's generated sources are its own business)
  set(sources "$<FILTER:$<TARGET_PROPERTY:${name},SOURCES>,INCLUDE,\\.cpp$>")
  set(sources "$<FILTER:${sources},EXCLUDE,_autogen/>")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${QO_ROOT}/cmake/unity-names.py --program ${name}
            --stamp ${stamp} ${sources} ${headers}
    DEPENDS ${QO_ROOT}/cmake/unity-names.py ${sources} ${headers}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Checking the names of ${name}'s sources" COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(${name}_names DEPENDS ${stamp})
  add_dependencies(${name} ${name}_names)
endfunction()

# qo_call_table(<name> <file name> <folder> <libraries...>): a library of a system library's own
# functions in a table, no code of ours, that the program opens on first use. It is built
# without the sanitizers: an instrumented library opened late keeps the sanitizer's runtime until
# the end of the exit, past the X libraries a GL driver unloads, and the exit's leak check then
# reports their display records as lost (the desktop suite's clean exits).
function(qo_call_table name output dir)
  qo_library(${name} SHARED NO_STD_PCH DIR ${dir} PRIVATE_LIBS ${ARGN})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(QO_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
    target_link_options(${name} PRIVATE -fno-sanitize=all)
  endif()
endfunction()

# qo_link_whole(<target> <libraries...>): links the libraries whole (every object, so that
# classes made by name are there even when no code names them), then normally, which brings what
# they link in turn. The whole archives go in as link options, ahead of every library, so that the
# linker never meets them twice inside the whole-archive switch.
function(qo_link_whole target)
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files $<TARGET_FILE:${lib}>)
  endforeach()
  target_link_options(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive)
  target_link_libraries(${target} PRIVATE ${ARGN})
  add_dependencies(${target} ${ARGN})
endfunction()

# qo_test(<folder relative to tests/> [LIBS <targets...>] [SHARDS n] [PROCESS_PER_TEST])
# One test program per folder: tests/qo/app -> test_qo_app, found by ctest. A process of the
# sanitizer build costs a second or more before its first case, so ctest runs a program's cases in
# one process, or split into n shards that run side by side (test_x-0 ... test_x-<n-1>); a failing
# case is named in the shard's output. PROCESS_PER_TEST gives every case its own process, for
# programs whose cases each start the whole application (it starts once per process): each shard
# (8 unless SHARDS says) forks a child per case from the loaded program (tests/support/TestMain.cpp,
# QO_TEST_FORK_EACH), which spares each case the program's start.
# A folder without test sources yet, or whose libraries are not built yet, is skipped; so is one
# outside QO_OPTIMIZED_TESTS when QO_TEST_SET is "optimized" (tests/CMakeLists.txt). Each program
# made joins the target qo_tests.
function(qo_test folder)
  cmake_parse_arguments(A "PROCESS_PER_TEST;OWN_SHARDS;WEB_ENGINE" "SHARDS" "LIBS" ${ARGN})
  string(REPLACE "/" "_" name "test_${folder}")
  if(QO_TEST_SET STREQUAL "optimized" AND NOT folder IN_LIST QO_OPTIMIZED_TESTS)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${QO_ROOT}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  foreach(lib ${A_LIBS})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  # A program that runs the browser engine takes its sanitizer options and its exit
  # (tests/support/web/WebEngineProgram.cpp).
  if(A_WEB_ENGINE)
    list(APPEND srcs ${QO_ROOT}/tests/support/web/WebEngineProgram.cpp)
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${QO_TEST_UNITY_BATCH})
  if(QO_UNITY)
    # The names of its sources are checked before they compile as one (see QO_TEST_UNITY_BATCH);
    # sources added to the program later are checked too.
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.names-checked)
    # (a program built without batches, UNITY_BUILD OFF, has nothing to check)
    set(sources "$<FILTER:$<TARGET_PROPERTY:${name},SOURCES>,INCLUDE,\\.cpp$>")
    set(sources "$<$<BOOL:$<TARGET_PROPERTY:${name},UNITY_BUILD>>:${sources}>")
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${QO_ROOT}/cmake/unity-names.py --program ${name}
              --stamp ${stamp} ${sources}
      DEPENDS ${QO_ROOT}/cmake/unity-names.py ${sources}
      COMMENT "Checking the names of ${name}'s sources" COMMAND_EXPAND_LISTS VERBATIM)
    add_custom_target(${name}_names DEPENDS ${stamp})
    add_dependencies(${name} ${name}_names)
  endif()
  qo_test_code(${name})
  add_dependencies(qo_tests ${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} qo_test_support GTest::gtest GTest::gmock)
  # The test framework's headers, precompiled once for every test program (a header is only used
  # by sources compiled with the same code model, hence no position-independence flag on either).
  target_precompile_headers(${name} REUSE_FROM qo_test_pch)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  # A fixture in an anonymous namespace is legal; in a batch its source is an included file and
  # GCC would warn about every such fixture.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    # Optimised, GCC 12 follows the test framework's messages into std::string's inlined copies
    # and reports overflows and overlaps no run can reach; the test build itself is unoptimised.
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
      target_compile_options(${name} PRIVATE -Wno-stringop-overflow -Wno-restrict -Wno-array-bounds
                                             -Wno-stringop-truncation)
    endif()
  endif()
  # A position-dependent test program has far fewer relocations for the loader to apply at start.
  target_link_options(${name} PRIVATE -no-pie)
  add_dependencies(${name} qo_resources)
  # The programs a test starts (the client, the broker, qosnap) are built with the sanitizers
  # too: their exit's leak check goes without the runtime's guess at thread-local blocks, as
  # the test programs' own does (tests/support/TestMain.cpp says why).
  set(env_change)
  if(QO_SANITIZE)
    set(env_change ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::intercept_tls_get_addr=0")
  endif()
  # Every test of the program carries its name as a label, so a run can pick programs
  # (ctest -L, as scripts/tsan does) whatever its cases are called.
  set(fork_each)
  if(A_PROCESS_PER_TEST)
    set(fork_each ";QO_TEST_FORK_EACH=1")
    if(NOT A_SHARDS)
      set(A_SHARDS 8)
    endif()
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  # How many processes the program's tests run in, for tests/CMakeLists.txt's costs.
  set_property(GLOBAL PROPERTY QO_SHARDS_${name} ${A_SHARDS})
  math(EXPR last "${A_SHARDS} - 1")
  foreach(i RANGE ${last})
    set(test_name ${name})
    if(A_SHARDS GREATER 1)
      set(test_name ${name}-${i})
    endif()
    add_test(NAME ${test_name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    # OWN_SHARDS: the program splits its cases itself (the desktop suite's rows build on each
    # other in order, which the test framework's round-robin split would break).
    set(shard_env "GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}")
    if(A_OWN_SHARDS)
      set(shard_env "QO_TEST_TOTAL_SHARDS=${A_SHARDS};QO_TEST_SHARD_INDEX=${i}")
    endif()
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "${QO_TEST_ENV};${shard_env}${fork_each}"
      ${env_change} TIMEOUT 1800 LABELS ${name})
  endforeach()
endfunction()

# qo_bench(<name> SOURCES <files...> LIBS <targets...>)
function(qo_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()
