#include "gui/look/Artwork.h"

#include "BrsnBinaryData.h"

namespace v58314_ui
{
std::unique_ptr<juce::Drawable> Artwork::createDrawable (const char* resourceName)
{
    int size = 0;
    auto* data = BrsnBinaryData::getNamedResource (resourceName, size);
    if (data == nullptr || size <= 0)
        return nullptr;
    auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));
    if (xml == nullptr)
        return nullptr;
    return juce::Drawable::createFromSVG (*xml);
}

juce::Image Artwork::createImage (const char* resourceName, int width, int height, float scale)
{
    const int w = juce::jmax (1, juce::roundToInt ((float) width * scale));
    const int h = juce::jmax (1, juce::roundToInt ((float) height * scale));
    juce::Image image (juce::Image::ARGB, w, h, true);
    if (auto drawable = createDrawable (resourceName))
    {
        juce::Graphics g (image);
        drawable->drawWithin (g, juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h),
                              juce::RectanglePlacement::stretchToFit, 1.0f);
    }
    return image;
}
} // namespace v58314_ui
