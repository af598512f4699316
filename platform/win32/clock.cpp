// The device's clock: microseconds since start-up on the performance
// counter, and the waits, which sleep on a waitable timer and wake at once
// for a message, so that a close request ends the program without delay.
#include <windows.h>
// timeapi.h needs windows.h before it.
#include <timeapi.h>

#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/win32/internal.h"

namespace {

// The flag is in Windows 10 since 1803; the headers lack its name.
constexpr DWORD kHighResolution = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

LARGE_INTEGER CounterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

const LARGE_INTEGER kStart = CounterNow();

std::int64_t CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

// A high-resolution timer where Windows has one; else an ordinary one,
// with the system's timer resolution raised to a millisecond for it.
HANDLE MakeTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolution,
                                        TIMER_ALL_ACCESS);
  if (timer) return timer;
  timeBeginPeriod(1);
  return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

HANDLE Timer() {
  static const HANDLE timer = MakeTimer();
  return timer;
}

}  // namespace

namespace device {

std::int64_t Now() {
  static const std::int64_t frequency = CounterFrequency();
  const std::int64_t ticks = CounterNow().QuadPart - kStart.QuadPart;
  return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

void WaitUntil(std::int64_t until) {
  for (;;) {
    core::Poll();
    const std::int64_t now = Now();
    if (now >= until) return;
    win32::SleepOrMessage(until - now);
  }
}

void Sleep(std::int64_t us) { WaitUntil(Now() + us); }

}  // namespace device

namespace win32 {

// The timer's due time is relative, in units of 100 ns. Without a timer
// the wait's own timeout serves, in whole milliseconds rounded up.
void SleepOrMessage(std::int64_t us) {
  HANDLE timer = Timer();
  LARGE_INTEGER due;
  due.QuadPart = -us * 10;
  if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  } else {
    MsgWaitForMultipleObjectsEx(0, nullptr,
                                static_cast<DWORD>((us + 999) / 1000),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  NoteWake();
}

}  // namespace win32
