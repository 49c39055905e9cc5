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
