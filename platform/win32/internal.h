// What the Win32 device's files share: the game's window, the waits that
// keep its messages moving, the pads, and the teardown that Exit runs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace win32 {

// The caption and messages as Windows wants them: UTF-8 to UTF-16.
std::wstring Wide(const std::string& text);

// Makes the game's borderless window over the whole of the monitor it
// opens on, shown and in front, for pictures of width x height; null when
// it cannot (window.cpp).
HWND MakeWindow(const std::string& title, int width, int height);

// The game's window, null before Open; the owner of the error box.
HWND Window();

// The window's size changed: the picture is placed anew and drawn whole
// (display.cpp, from WM_SIZE).
void Relayout();

// Posts the XInput pads' changes to the core; a few milliseconds apart at
// most, however often it is called (pads.cpp, from PumpInput).
void ReadPads();
// Whether a pad is plugged in: standing still, the device then wakes to
// read it.
bool AnyPad();

// Tells the next device::PumpInput that a wait woke, so that it reads the
// queue however soon after the last reading (window.cpp).
void NoteWake();

// Sleeps until a message comes or `us` microseconds have passed, on a
// high-resolution waitable timer where Windows has one (clock.cpp).
void SleepOrMessage(std::int64_t us);

// Draws the last picture again where Windows asks for it (display.cpp,
// from the window's WM_PAINT).
void Repaint();

// Release the window and the sound device; Exit calls them (window.cpp,
// sound.cpp).
void CloseDisplay();
void CloseSound();

}  // namespace win32
