#pragma once

// Observer interfaces of the shared status objects. None of the notifications
// carries arguments: observers read the current value from the singleton.

namespace data
{
class DataChangeObserver
{
public:
    virtual void dataChanged() = 0;
    virtual ~DataChangeObserver() = default;
};

class PresetDataChangeBroadcasterObserver
{
public:
    virtual ~PresetDataChangeBroadcasterObserver() = default;
    virtual void presetDataChanged() = 0;
};
} // namespace data

namespace application
{
class PreferencesDataChangeBroadcasterObserver
{
public:
    virtual void preferencesDataChanged() = 0;
    virtual ~PreferencesDataChangeBroadcasterObserver() = default;
};

class DataEditStatusListener
{
public:
    virtual void dataEditStatusChanged() = 0;
    virtual ~DataEditStatusListener() = default;
};

class LastSavedFileStatusListener
{
public:
    virtual void lastSavedFileChanged() = 0;
    virtual ~LastSavedFileStatusListener() = default;
};
} // namespace application

namespace ui
{
class ModalDialogStateObserver
{
public:
    virtual ~ModalDialogStateObserver() = default;
    virtual void modalDialogStateChanged() = 0;
};

class SelectedProgramStatusObserver
{
public:
    virtual ~SelectedProgramStatusObserver() = default;
    virtual void selectedProgramsChanged() = 0;
};

class SelectedUserSlotStatusObserver
{
public:
    virtual ~SelectedUserSlotStatusObserver() = default;
    virtual void selectedUserSlotsChanged() = 0;
};

// One interface per user unit list, so a view can follow one list only.
class SelectedUserOscStatusObserver : public SelectedUserSlotStatusObserver
{
};
class SelectedUserModFXStatusObserver : public SelectedUserSlotStatusObserver
{
};
class SelectedUserDelFXStatusObserver : public SelectedUserSlotStatusObserver
{
};
class SelectedUserRevFXStatusObserver : public SelectedUserSlotStatusObserver
{
};

class SelectedTabStatusObserver
{
public:
    virtual ~SelectedTabStatusObserver() = default;
    virtual void selectedTabChanged() = 0;
};
} // namespace ui
