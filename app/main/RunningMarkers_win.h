#pragma once

// The named mutexes "NOVARK.ZVR8.App.Running" and
// "Global\NOVARK.ZVR8.App.Running", created once per process and held until
// it ends. Nothing looks for them: a second instance runs like the first.
// One that cannot be made is skipped.
void createRunningMarkers();
