// zelmaris-present-bench gdi|d3d11 [PICTURES]: what showing one picture
// costs on Windows (or under wine), the game's 320 x 200 enlarged 4x into
// a 1280 x 800 window, unpaced: through GDI's StretchDIBits, as the Win32
// device shows it, or through a Direct3D 11 swap chain (the picture
// enlarged on the CPU into a texture copied to the back buffer). Prints
// the process's CPU time and the wall time per picture. Built by the
// Windows build on request (make windows-bench), not by make test.
#include <windows.h>
// After windows.h, which they need.
#include <d3d11.h>
#include <dxgi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 200, kFactor = 4;
constexpr int kBigWidth = kWidth * kFactor, kBigHeight = kHeight * kFactor;

// WS_POPUP gives a window without border or title, so its client area is the full 1280 x 800 that
// both presenters fill.
HWND MakeWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"present-bench";
  RegisterClassW(&wc);
  return CreateWindowExW(0, wc.lpszClassName, L"present-bench",
                         WS_POPUP | WS_VISIBLE, 0, 0, kBigWidth, kBigHeight,
                         nullptr, nullptr, wc.hInstance, nullptr);
}

// Empties the message queue without waiting: PeekMessageW returns at once when nothing is left,
// where GetMessageW would block the loop.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
}

// A FILETIME counts steps of 100 ns in two 32-bit halves, so the high half weighs 2^32 and 1e7
// steps make a second: high 0 and low 25,000,000 give 2.5.
double Seconds(FILETIME time) {
  return (double(time.dwHighDateTime) * 4294967296.0 + time.dwLowDateTime) /
         1e7;
}

// Kernel and user time summed over all threads of the process, so work on a driver's own threads
// counts too and the sum can exceed the wall time.
double CpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  return Seconds(kernel) + Seconds(user);
}

double WallSeconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return double(now.QuadPart) / double(frequency.QuadPart);
}

// A different picture each time, so that nothing can skip the copy.
void Draw(std::vector<std::uint32_t> &pixels, int picture) {
  // The unsigned product wraps modulo 2^32, and the mask clears the unused top byte. Pixel 0 is 0
  // in picture 0 and 1 in picture 1, and every other pixel moves on by one likewise.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (std::uint32_t(i) * 2654435761u + picture) & 0xFFFFFF;
}

class Gdi {
 public:
  explicit Gdi(HWND window) : dc_(GetDC(window)) {
    // Enlarges by repeating pixels, without blending, as the Direct3D path does in its own loop.
    SetStretchBltMode(dc_, COLORONCOLOR);
    info_.bmiHeader.biSize = sizeof info_.bmiHeader;
    info_.bmiHeader.biWidth = kWidth;
    // A negative height makes the rows run from the top down, the order of the pixel vector; a
    // positive one would show the picture upside down.
    info_.bmiHeader.biHeight = -kHeight;
    info_.bmiHeader.biPlanes = 1;
    info_.bmiHeader.biBitCount = 32;
    info_.bmiHeader.biCompression = BI_RGB;
  }
  void Show(const std::vector<std::uint32_t> &pixels) {
    StretchDIBits(dc_, 0, 0, kBigWidth, kBigHeight, 0, 0, kWidth, kHeight,
                  pixels.data(), &info_, DIB_RGB_COLORS, SRCCOPY);
    // GDI may batch calls; the flush makes this picture's drawing part of its own turn in the
    // measured loop.
    GdiFlush();
  }

 private:
  HDC dc_;
  BITMAPINFO info_{};
};

// Each picture passes through three buffers of window size: big_ in main memory, picture_ as the
// upload target, and back_, the swap chain's buffer.
class Direct3D {
 public:
  explicit Direct3D(HWND window) : big_(std::size_t{kBigWidth} * kBigHeight) {
    DXGI_SWAP_CHAIN_DESC chain{};
    chain.BufferDesc.Width = kBigWidth;
    chain.BufferDesc.Height = kBigHeight;
    chain.BufferDesc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    chain.SampleDesc.Count = 1;
    chain.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    chain.BufferCount = 1;
    chain.OutputWindow = window;
    chain.Windowed = TRUE;
    // Only a hardware device is accepted, with no fallback to a software one, whose figures would
    // mean something else.
    if (FAILED(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE,
                                             nullptr, 0, nullptr, 0,
                                             D3D11_SDK_VERSION, &chain, &chain_,
                                             &device_, nullptr, &context_))) {
      std::fprintf(stderr, "present-bench: no Direct3D 11 device\n");
      std::exit(1);
    }
    chain_->GetBuffer(0, __uuidof(ID3D11Texture2D),
                      reinterpret_cast<void **>(&back_));
    // CopyResource needs the same size, format and sample count as the back buffer, so these
    // fields must change together with the chain's.
    D3D11_TEXTURE2D_DESC texture{};
    texture.Width = kBigWidth;
    texture.Height = kBigHeight;
    texture.MipLevels = texture.ArraySize = 1;
    texture.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    texture.SampleDesc.Count = 1;
    texture.Usage = D3D11_USAGE_DEFAULT;
    device_->CreateTexture2D(&texture, nullptr, &picture_);
  }
  void Show(const std::vector<std::uint32_t> &pixels) {
    // Integer division repeats each source pixel in a 4 x 4 block: x 0 to 3 read column 0, and x
    // 1279 reads column 319.
    for (int y = 0; y < kBigHeight; ++y)
      for (int x = 0; x < kBigWidth; ++x)
        big_[std::size_t(y) * kBigWidth + x] =
            pixels[std::size_t(y / kFactor) * kWidth + x / kFactor];
    context_->UpdateSubresource(picture_, 0, nullptr, big_.data(),
                                kBigWidth * 4, 0);
    context_->CopyResource(back_, picture_);
    // Sync interval 0 presents without waiting for the display's refresh, which would otherwise
    // set the wall time.
    chain_->Present(0, 0);
  }

 private:
  std::vector<std::uint32_t> big_;
  IDXGISwapChain *chain_ = nullptr;
  ID3D11Device *device_ = nullptr;
  ID3D11DeviceContext *context_ = nullptr;
  ID3D11Texture2D *back_ = nullptr;
  ID3D11Texture2D *picture_ = nullptr;
};

// The presenter is built before the clocks start, so its set-up is not counted; pumping messages
// and filling the pixels are, equally for both presenters.
template <typename Presenter>
void Measure(Presenter &presenter, const char *name, int pictures) {
  std::vector<std::uint32_t> pixels(std::size_t{kWidth} * kHeight);
  const double cpu = CpuSeconds(), wall = WallSeconds();
  for (int picture = 0; picture < pictures; ++picture) {
    Pump();
    Draw(pixels, picture);
    presenter.Show(pixels);
  }
  std::printf("%s: %.3f ms CPU, %.3f ms wall a picture (%d pictures)\n", name,
              (CpuSeconds() - cpu) * 1000 / pictures,
              (WallSeconds() - wall) * 1000 / pictures, pictures);
}

}  // namespace

int main(int argc, char **argv) {
  const bool d3d = argc > 1 && std::strcmp(argv[1], "d3d11") == 0;
  // At least 1, since Measure divides by it: atoi turns text that is no number into 0.
  const int pictures = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 600;
  HWND window = MakeWindow();
  Pump();
  if (d3d) {
    Direct3D presenter(window);
    Measure(presenter, "Direct3D 11", pictures);
  } else {
    Gdi presenter(window);
    Measure(presenter, "GDI StretchDIBits", pictures);
  }
  return 0;
}
