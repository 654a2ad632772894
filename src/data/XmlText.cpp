/*
 * Escapes text for XML one whole character at a time: kept characters go out unchanged, the rest
 * through a switch that ends in a numeric reference.
 */
#include "data/XmlText.h"

#include <cstring>

namespace v58314_data
{
namespace
{
bool isKeptAsIs (juce::juce_wchar c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also matches the closing zero of its string, so c > 0 keeps zero out; c < 128 makes
    // the caller's cast to char lossless.
    return c > 0 && c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr;
}
} // namespace

void XmlText::appendEscaped (std::string& out, const juce::String& text)
{
    for (auto t = text.getCharPointer(); !t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (isKeptAsIs (c))
        {
            out += (char) c;
            continue;
        }
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '\n':
            case '\r':
                out += (char) c;
                break;
            default:
                // A tab is written with the number 9, é with 233.
                out += "&#";
                out += std::to_string ((int) c);
                out += ';';
                break;
        }
    }
}
} // namespace v58314_data
