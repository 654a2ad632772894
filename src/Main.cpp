#include "application/brsnLibrarianApplication.h"

START_JUCE_APPLICATION (brsnLibrarianApplication)
