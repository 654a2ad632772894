# Warning flags for the project's own targets (never for the JUCE bundle).
function(brsn_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(BRSN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
