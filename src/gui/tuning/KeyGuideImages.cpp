#include "gui/tuning/KeyGuideImages.h"

#include "gui/look/Artwork.h"

KeyGuideImages::KeyGuideImages()
{
    for (int pc = 0; pc < 12; ++pc)
        held[pc] = v58314_ui::Artwork::createDrawable (("tuning_guide_" + juce::String (pc) + "_svg").toRawUTF8());
    off = v58314_ui::Artwork::createDrawable ("tuning_guide_off_svg");
}

KeyGuideImages::~KeyGuideImages() { instance = nullptr; }

KeyGuideImages& KeyGuideImages::get()
{
    if (instance == nullptr)
        instance = new KeyGuideImages();
    return *instance;
}

void KeyGuideImages::draw (juce::Graphics& g, int pitchClass, juce::Rectangle<float> area) const
{
    // The off picture is empty: nothing to draw for the many guides of keys not held,
    // which keeps a repaint of the editor cheap.
    if (!juce::isPositiveAndBelow (pitchClass, 12))
        return;
    auto& image = held[pitchClass];
    // Scaled from the pictures' 42 x 16 canvas, not fitted to the drawn key: the lit key
    // must stay where it sits in the octave.
    if (image != nullptr)
        image->draw (g, 1.0f,
                     juce::AffineTransform::scale (area.getWidth() / 42.0f, area.getHeight() / 16.0f)
                         .translated (area.getX(), area.getY()));
}
