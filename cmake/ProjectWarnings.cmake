# The project's own code compiles without warnings; JUCE's module sources are left alone.
set(WENDREL_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)

# Floating-point expressions are evaluated exactly as written: never fused into multiply-adds
# (whatever instruction set a build targets), so that every build gives the same output bits.
set(WENDREL_FLOAT_FLAGS -ffp-contract=off)

# Applies the warning and floating-point flags to the project's own source files of a target, not to the JUCE
# module sources that JUCE adds to the same target.
function(wendrel_own_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${WENDREL_WARNING_FLAGS};${WENDREL_FLOAT_FLAGS}")
endfunction()
