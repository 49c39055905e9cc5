# Compiler settings shared by every target, one concern per interface target.

# grabora_options: what the image arithmetic depends on.
add_library(grabora_options INTERFACE)
# The effects are specified to the bit; a fused multiply-add would change their results.
target_compile_options(grabora_options INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-ffp-contract=off>)

# grabora_warnings: warnings we want to hear about, the one set every target uses.
# GRABORA_WERROR=ON turns them into errors.
option(GRABORA_WERROR "Treat warnings as errors" OFF)
add_library(grabora_warnings INTERFACE)
target_compile_options(grabora_warnings INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused -Wnull-dereference -Wformat=2
    -Wconversion -Wimplicit-fallthrough>
  # Clang's -Wconversion also warns on every sign change, which GCC's does not in C++: keep the two alike.
  $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-Wno-sign-conversion>
  $<$<AND:$<BOOL:${GRABORA_WERROR}>,$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>>:-Werror>)

# GRABORA_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
option(GRABORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# GRABORA_FUZZ=ON (clang) adds libFuzzer's coverage instrumentation to that build and the fuzz_*
# harnesses: one build serves the unit tests, the fixture replays and the fuzzers.
option(GRABORA_FUZZ "Build the libFuzzer harnesses too (clang only; implies GRABORA_SANITIZE)" OFF)
if(GRABORA_SANITIZE OR GRABORA_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GRABORA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# GRABORA_TSAN=ON builds everything with ThreadSanitizer, for the code that runs on several threads.
option(GRABORA_TSAN "Build with ThreadSanitizer" OFF)
if(GRABORA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Debian's hardening flags, as `dpkg-buildflags` gives them with every hardening feature on
# (stack protector, _FORTIFY_SOURCE, format checks, full RELRO with immediate binding), for every
# optimised build that is not instrumented; optimisation and debug information stay the build
# type's. They guard against memory faults and change no computed result.
find_program(GRABORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(GRABORA_DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT GRABORA_SANITIZE AND NOT GRABORA_TSAN
   AND NOT GRABORA_FUZZ)
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${GRABORA_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g$|^-O|^-ffile-prefix-map=")
    set(GRABORA_HARDENING_${kind} ${flags})
  endforeach()
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${GRABORA_HARDENING_CPPFLAGS}>"
                      "$<$<COMPILE_LANGUAGE:C>:${GRABORA_HARDENING_CFLAGS}>"
                      "$<$<COMPILE_LANGUAGE:CXX>:${GRABORA_HARDENING_CXXFLAGS}>")
  add_link_options(${GRABORA_HARDENING_LDFLAGS})
endif()

# A Debian system keeps a package's private libraries (the text engine module) in the multiarch
# library folder, /usr/lib/<triplet>/grabora: cpack's DEB generator adds an ldconfig call to the
# maintainer scripts for a library directly in /usr/lib or one folder below it, which a module
# loaded by its path does not want. GNUInstallDirs picks that folder by itself for the prefix /usr
# only; the build's prefix is another, so the folder is named here (over the plain default "lib").
if(CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version
   AND (NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} OR "$CACHE{CMAKE_INSTALL_LIBDIR}" STREQUAL "lib"))
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries" FORCE)
endif()
