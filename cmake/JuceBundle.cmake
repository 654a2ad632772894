# The JUCE modules are compiled once into one static library that every layer
# links, instead of each target compiling the module sources again.
add_library(juce_bundle STATIC)

target_link_libraries(juce_bundle
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_cryptography
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
    PUBLIC
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

target_compile_definitions(juce_bundle
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_USE_XRANDR=1
        JUCE_USE_XINERAMA=1)

# Hand the include paths and module definitions that the module targets gave
# the bundle on to everything that links it.
target_include_directories(juce_bundle
    INTERFACE $<TARGET_PROPERTY:juce_bundle,INCLUDE_DIRECTORIES>)
target_compile_definitions(juce_bundle
    INTERFACE $<TARGET_PROPERTY:juce_bundle,COMPILE_DEFINITIONS>)

set_target_properties(juce_bundle PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    VISIBILITY_INLINES_HIDDEN ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
