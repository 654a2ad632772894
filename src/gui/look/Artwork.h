#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace v58314_ui
{
// Our artwork is SVG carried in the executable. Components draw it as vector
// drawables (sharp at any display scale) or take it as an image where the framework
// wants one (button faces, the window icon).
class Artwork
{
public:
    // Resource names of the pictures (file names under resources/images).
    static constexpr const char* appIcon = "app_icon_svg";
    static constexpr const char* favoriteTile = "favorite_tile_svg";
    static constexpr const char* favoriteTileHighlighted = "favorite_tile_highlighted_svg";
    static constexpr const char* headerButton = "header_button_svg";
    static constexpr const char* headerButtonPressed = "header_button_pressed_svg";
    static constexpr const char* headerCaptionProgram = "header_caption_program_svg";
    static constexpr const char* headerCaptionUser = "header_caption_user_svg";
    static constexpr const char* headerDisplayFrame = "header_display_frame_svg";
    static constexpr const char* headerLogo = "header_logo_svg";
    static constexpr const char* paneBackground = "pane_background_svg";

    // A fresh drawable of the picture; null when there is no such picture.
    static std::unique_ptr<juce::Drawable> createDrawable (const char* resourceName);

    // The picture rendered into an image of width x height pixels times scale,
    // stretched to fill it; an empty transparent image when there is no such picture.
    static juce::Image createImage (const char* resourceName, int width, int height, float scale = 2.0f);
};
} // namespace v58314_ui
