#pragma once

#include "base/Singleton.h"

#include <juce_data_structures/juce_data_structures.h>

namespace application
{
// The one undo history of the application.
class ApplicationUndoManager : public juce::UndoManager,
                               public Singleton<ApplicationUndoManager>,
                               public juce::DeletedAtShutdown
{
public:
    static constexpr int maxUnits = 2000000;
    static constexpr int minTransactions = 20;

    // The limits set at start-up.
    void applyDefaultLimits() { setMaxNumberOfStoredUnits (maxUnits, minTransactions); }
};
} // namespace application
