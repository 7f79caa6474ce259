#pragma once

#include "app/main/MainWindowState.h"

// The main window's state for a unit's tests, which arrange a case by
// writing the fields the way only the controller may.
class EditableMainState final : public MainWindowState {
public:
    EditableMainState() : MainWindowState(AppPreferences{}) {}
    MainView::Content& editContent() { return content_; }
    AppPreferences& editPrefs() { return prefs_; }
    std::shared_ptr<MeterSession>& editSession() { return session_; }
};
