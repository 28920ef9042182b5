// The voice clips, played through winmm loaded from the system folder only.
#pragma once

// Load winmm on a thread of its own, so that the first clip finds it loaded; call on the window's
// thread, after RestrictDllSearch. PlayClip and StopClips wait for that load to end.
void StartLoadingSound();

// Start the WAVE resource `name` of the program asynchronously; a clip still playing stops.
void PlayClip(const char* name);

// Stop any clip of this program.
void StopClips();
