#include "TempHome.h"

#include <cstdlib>

namespace brsn_test
{
TempHome::TempHome()
{
    auto root = juce::File (juce::SystemStats::getEnvironmentVariable ("BRSN_TEST_HOME_ROOT", {}));
    if (root.getFullPathName().isEmpty())
        root = juce::File::getSpecialLocation (juce::File::tempDirectory);
    folder = root.getNonexistentChildFile ("home", {}, false);
    folder.createDirectory();

    previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    hadConfig = std::getenv ("XDG_CONFIG_HOME") != nullptr;
    previousConfig = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
}

TempHome::~TempHome()
{
    setenv ("HOME", previousHome.toRawUTF8(), 1);
    if (hadConfig)
        setenv ("XDG_CONFIG_HOME", previousConfig.toRawUTF8(), 1);
    folder.deleteRecursively();
}

void pumpMessages (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
} // namespace brsn_test
