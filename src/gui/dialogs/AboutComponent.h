#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace v58314_ui
{
// The about box: the artwork, the version of this build and the maker's notice.
class AboutComponent : public juce::Component
{
public:
    AboutComponent();

    void paint (juce::Graphics&) override;

    // "version: " and the version of the build.
    static juce::String getVersionText();

    juce::Label& getVersionLabel() { return versionLabel; }
    juce::Label& getNoticeLabel() { return noticeLabel; }

private:
    std::unique_ptr<juce::Drawable> artwork;
    juce::Label versionLabel, noticeLabel;
};
} // namespace v58314_ui
