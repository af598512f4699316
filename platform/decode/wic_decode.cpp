// The Windows build's picture decoder: Windows Imaging Component reads
// the BMP file from memory and converts it to 32-bit pixels, so that no
// library but Windows' own comes into the program.
#include <wincodec.h>
#include <windows.h>

#include "platform/decode/decode.h"

namespace decode {
namespace {

// Releases a COM interface when it goes out of scope.
template <typename T>
struct Held {
  T* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
};

// The imaging factory, made once; COM is started for the game's thread
// the first time (the sound device shares it).
IWICImagingFactory* Factory() {
  static IWICImagingFactory* factory = [] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IWICImagingFactory* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr,
                                CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made))))
      return static_cast<IWICImagingFactory*>(nullptr);
    return made;
  }();
  return factory;
}

// The first frame of the file in `bytes`, as 32-bit blue, green, red and
// a fourth byte that the picture does not keep.
HRESULT Converted(const std::string& bytes, IWICBitmapSource** out) {
  IWICImagingFactory* factory = Factory();
  if (!factory) return E_FAIL;
  Held<IWICStream> stream;
  Held<IWICBitmapDecoder> decoder;
  Held<IWICBitmapFrameDecode> frame;
  HRESULT result = factory->CreateStream(&stream.p);
  if (SUCCEEDED(result))
    result = stream.p->InitializeFromMemory(
        reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
        static_cast<DWORD>(bytes.size()));
  if (SUCCEEDED(result))
    result = factory->CreateDecoderFromStream(
        stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder.p);
  if (SUCCEEDED(result)) result = decoder.p->GetFrame(0, &frame.p);
  if (SUCCEEDED(result))
    result = WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.p, out);
  return result;
}

}  // namespace

bool Bmp(const std::string& bytes, Picture& picture, std::string& reason) {
  Held<IWICBitmapSource> source;
  UINT width = 0, height = 0;
  HRESULT result = Converted(bytes, &source.p);
  if (SUCCEEDED(result)) result = source.p->GetSize(&width, &height);
  if (SUCCEEDED(result)) {
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(std::size_t{width} * height, 0);
    result = source.p->CopyPixels(
        nullptr, width * 4, static_cast<UINT>(picture.pixels.size() * 4),
        reinterpret_cast<BYTE*>(picture.pixels.data()));
  }
  if (FAILED(result)) {
    reason = "Windows cannot decode this BMP file";
    return false;
  }
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  return true;
}

}  // namespace decode
