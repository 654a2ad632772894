#include "MainComponent.h"

MainComponent::MainComponent() { setSize (870, 590); }

MainComponent::~MainComponent() = default;

void MainComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0x80262626)); }
