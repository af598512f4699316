// What the Win32 device's files share: the game's window and its two
// flags (a close request, the input focus), the waits that keep its
// messages moving, and the teardown that Exit runs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace win32 {

// The caption and messages as Windows wants them: UTF-8 to UTF-16.
std::wstring Wide(const std::string& text);

// Makes the game's borderless window over the whole of the monitor it
// opens on, shown and in front; null when it cannot (window.cpp).
HWND MakeWindow(const std::string& title);

// The game's window, null before Open; the owner of the error box.
HWND Window();

// Ends the program with status 0 once the window has been asked to close.
// Called by every blocking call of the device (window.cpp).
void EndIfClosed();

// Waits for messages while the game lacks the input focus, and returns
// when it has it back or a close is requested. Used by Present and Sleep
// (window.cpp).
void HoldWhileUnfocused();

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
