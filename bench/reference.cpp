// zelmaris-reference [--sdl-full-screen]: the minimal SDL2 program that the
// window benchmark measures the game against. A window covering the screen, on
// SDL's software renderer; every 1/60 s a 320 x 200 texture is uploaded and
// presented, scaled by whole steps, until Escape or a close request. Other
// keys are read and left alone, as a game reads a player's keys.
#include <SDL.h>

#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// What the benchmark looks for at the centre of the screen.
constexpr Uint32 kColour = 0x00336699;
constexpr double kFrameMs = 1000.0 / 60;

bool Ended() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return true;
    if (event.type == SDL_KEYDOWN &&
        event.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
      return true;
  }
  return false;
}

double NowMs() {
  return double(SDL_GetPerformanceCounter()) * 1000 /
         double(SDL_GetPerformanceFrequency());
}

}  // namespace

int main(int argc, char** argv) {
  const bool sdl_full_screen =
      argc > 1 && SDL_strcmp(argv[1], "--sdl-full-screen") == 0;
  // The software renderer on the window's own surface, not on a GL
  // texture standing in for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Covering the screen without asking a window manager; or SDL's full
  // screen, which on a server without one leaves the window at its first
  // size, 320 x 200.
  SDL_DisplayMode desktop;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
      SDL_GetDesktopDisplayMode(0, &desktop) != 0)
    return 1;
  SDL_Window* window =
      sdl_full_screen
          ? SDL_CreateWindow("Zelmaris reference", SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                             SDL_WINDOW_FULLSCREEN_DESKTOP)
          : SDL_CreateWindow("Zelmaris reference", 0, 0, desktop.w, desktop.h,
                             SDL_WINDOW_BORDERLESS);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
               : nullptr;
  if (!texture) return 1;
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  const std::vector<Uint32> pixels(kWidth * kHeight, kColour);
  // The deadlines advance by exact sixtieths of a second, slept to in
  // whole milliseconds (rounded up, as a display's refresh would wait).
  for (double next = NowMs(); !Ended(); next += kFrameMs) {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const double now = NowMs();
    if (next > now) SDL_Delay(Uint32(next - now + 0.999));
  }
  SDL_Quit();
  return 0;
}
