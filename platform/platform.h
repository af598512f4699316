// The 2D runtime the game is written against: display, drawing, images,
// sound, keyboard, time, random numbers and the program's end.
//
// Handles (images, sounds, channels, timers) are integers; 0 is none. Any
// operation given 0 or a handle it never issued does nothing and returns 0:
// it draws nothing, never collides and plays nothing.
//
// Everything here runs on the game's one thread. The three blocking calls
// (Flip, WaitTimer, Delay) are where a closed window ends the program.
#pragma once

#include <string>

// Display: called once at start-up, before any drawing.
void AppTitle(const std::string& title);
void Graphics(int width, int height, int depth, int mode);
int BackBuffer();
void SetBuffer(int buffer);

// Shows the back buffer; with vwait 1 it waits for the display's next
// refresh. The back buffer keeps what was drawn into it.
void Flip(int vwait);

// Drawing into the back buffer, clipped to the screen.
void ClsColor(int red, int green, int blue);
void Cls();
void Color(int red, int green, int blue);
void Rect(int x, int y, int width, int height, int solid);
void Text(int x, int y, const std::string& text, int centre_x, int centre_y);
void DrawImage(int image, int x, int y, int frame);

// Images: black (0, 0, 0) is transparent.
int LoadImage(const std::string& file);
int LoadAnimImage(const std::string& file, int cellwidth, int cellheight,
                  int first, int count);
int ImagesCollide(int image1, int x1, int y1, int frame1, int image2, int x2,
                  int y2, int frame2);

// Sound samples on channels that overlap freely.
int LoadSound(const std::string& file);
void LoopSound(int sound);
int PlaySound(int sound);
void StopChannel(int channel);

// Keyboard by scan code (Escape 1, Enter 28, A 30, S 31, L 38, Space 57).
int KeyDown(int key);
int KeyHit(int key);
void FlushKeys();

// Time.
int CreateTimer(int hertz);
int WaitTimer(int timer);
void FreeTimer(int timer);
void Delay(int millisecs);

// Random numbers: the same sequence on every run.
float Rnd(float from, float to);

// The value as a float in memory holds it: rounded to single precision.
// Some CPUs (i386's x87) compute floats in wider registers and round them
// only when stored, and compilers differ in when they store; every step of
// a float calculation passed through Single rounds the same everywhere.
// The store is volatile so that no optimiser can leave it out.
inline float Single(float value) {
  volatile float stored = value;
  return stored;
}

// Every place the game stores a float in an int rounds this way: to the
// nearest integer, halves to the even neighbour (2.5 -> 2, -0.5 -> 0).
int ToInt(float value);

// Ends the program at once, without a message.
[[noreturn]] void End();
