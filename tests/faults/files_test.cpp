// Bad files in place of one asset, each made the way a player's folder
// may hold it: things that are no file at all, files the system will not
// let the game read, pictures whose headers no decoder should trust, and
// sounds the mixer would refuse.
// The game never hangs or crashes on them: one line on standard error
// names the file and the true reason, the handle stays 0 and start-up
// goes on to the end of the run. Started as root, the test first gives
// up root's power to read every file, since one of the table has no read
// permission; it stays root, so a checkout under /root still serves.
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/faults/outcome.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void Put(std::string& bytes, std::size_t at, std::int64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = char(value >> (8 * i));
}

// The fields of a BMP file's headers; `offset` -1 puts the pixels right
// after the palette.
struct BmpFields {
  std::int64_t header = 40, width = 8, height = 8, planes = 1, bits = 24,
               compression = 0, colours = 0, offset = -1;
};

// A BMP file of those headers, its palette (for 8 bits or fewer, of 256
// colours at most) and
// pixels of one grey, or for RLE8 the end-of-picture code alone.
std::string Bmp(const BmpFields& f) {
  const std::int64_t entries =
      f.colours ? f.colours : std::int64_t{1} << f.bits;
  const std::int64_t palette =
      f.bits <= 8 ? 4 * std::min<std::int64_t>(entries, 256) : 0;
  const std::int64_t stride = (f.width * f.bits + 31) / 32 * 4;
  const std::string pixels = f.compression == 1
                                 ? std::string("\0\1", 2)
                                 : std::string(stride * f.height, '\x40');
  std::string b(14 + f.header + palette, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 10, f.offset < 0 ? std::int64_t(b.size()) : f.offset, 4);
  Put(b, 14, f.header, 4);
  Put(b, 18, f.width, 4);
  Put(b, 22, f.height, 4);
  Put(b, 26, f.planes, 2);
  Put(b, 28, f.bits, 2);
  Put(b, 30, f.compression, 4);
  Put(b, 46, f.colours, 4);
  b += pixels;
  Put(b, 2, std::int64_t(b.size()), 4);
  return b;
}

// A BMP file of the 12-byte core header, its sides 16-bit, unsigned:
// 24-bit pixels of one grey, as many rows as fit in `rows_given`.
std::string CoreBmp(std::int64_t width, std::int64_t height,
                    std::int64_t rows_given) {
  std::string b(14 + 12, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 10, 14 + 12, 4);
  Put(b, 14, 12, 4);
  Put(b, 18, width, 2);
  Put(b, 20, height, 2);
  Put(b, 22, 1, 2);
  Put(b, 24, 24, 2);
  b += std::string((width * 3 + 3) / 4 * 4 * rows_given, '\x40');
  Put(b, 2, std::int64_t(b.size()), 4);
  return b;
}

// A WAV file of 16-bit silence, `frames` sample frames at `rate`, its
// format chunk claiming `format_size` bytes (16 is right), holding 16
// bytes for it all the same.
std::string Wav(int channels, int format_size = 16, int rate = 22050,
                int frames = 100) {
  std::string w = "RIFF....WAVEfmt ....";
  auto put = [&w](std::int64_t v, int size) {
    w += std::string(size, '\0');
    Put(w, w.size() - size, v, size);
  };
  Put(w, 16, format_size, 4);
  put(1, 2);  // PCM
  put(channels, 2);
  put(rate, 4);
  put(rate * 2 * channels, 4);
  put(2 * channels, 2);
  put(16, 2);
  w += "data";
  put(2 * channels * frames, 4);
  w += std::string(2 * channels * frames, '\0');
  Put(w, 4, std::int64_t(w.size()) - 8, 4);
  return w;
}

BmpFields With(const std::function<void(BmpFields&)>& change) {
  BmpFields f;
  change(f);
  return f;
}

// The game's asset folders, copied to a scratch folder of their own.
struct Folder {
  Folder()
      : dir(fs::path(::testing::TempDir()) /
            ("zelmaris-bad-files-" + std::to_string(getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* sub : {"bmp", "wav"})
      fs::copy(fs::path(ZELMARIS_SOURCE_DIR) / sub, dir / sub);
  }
  ~Folder() { fs::remove_all(dir); }
  fs::path dir;
};

struct Case {
  const char* what;
  const char* file;                           // the asset made bad
  std::function<void(const fs::path&)> make;  // makes it, given its path
  std::string reason;                         // what the line says of it
  const char* named = nullptr;                // the file named, when another
};

void Replace(const fs::path& file, const std::function<void()>& make) {
  fs::remove(file);
  make();
}

auto Picture(const BmpFields& f) {
  return [f](const fs::path& file) { Write(file, Bmp(f)); };
}

auto CorePicture(std::int64_t width, std::int64_t height,
                 std::int64_t rows_given) {
  return [=](const fs::path& file) {
    Write(file, CoreBmp(width, height, rows_given));
  };
}

auto Sound(int channels, int format_size = 16, int rate = 22050,
           int frames = 100) {
  return [=](const fs::path& file) {
    Write(file, Wav(channels, format_size, rate, frames));
  };
}

const Case kCases[] = {
    {"a folder", "bmp/alien1.bmp",
     [](const fs::path& p) { Replace(p, [&] { fs::create_directory(p); }); },
     "not a regular file: a directory"},
    {"a FIFO", "bmp/ship.bmp",
     [](const fs::path& p) {
       Replace(p, [&] { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); });
     },
     "not a regular file: a FIFO"},
    {"a FIFO for a sound", "wav/appear.wav",
     [](const fs::path& p) {
       Replace(p, [&] { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); });
     },
     "not a regular file: a FIFO"},
    {"a character device", "bmp/alien2.bmp",
     [](const fs::path& p) {
       Replace(p, [&] { fs::create_symlink("/dev/zero", p); });
     },
     "not a regular file: a character device"},
    {"a symbolic link to itself", "bmp/alien3.bmp",
     [](const fs::path& p) {
       Replace(p, [&] { fs::create_symlink(p.filename(), p); });
     },
     "Too many levels of symbolic links"},
    {"a link to nowhere", "wav/invaders.wav",
     [](const fs::path& p) {
       Replace(p, [&] { fs::create_symlink("gone.wav", p); });
     },
     "No such file or directory"},
    {"no read permission", "bmp/alienbullett.bmp",
     [](const fs::path& p) { fs::permissions(p, fs::perms::none); },
     "Permission denied"},
    {"a /proc file, read to its end", "bmp/alien4.bmp",
     [](const fs::path& p) {
       Replace(p, [&] { fs::create_symlink("/proc/self/status", p); });
     },
     "not a BMP file"},
    {"a file past the size limit", "wav/playerfire.wav",
     [](const fs::path& p) { fs::resize_file(p, 300 << 20); },
     "file too large (more than 256 MB)"},
    {"a sound of 8 channels, the most the mixer takes", "wav/appear.wav",
     Sound(8), ""},
    {"a sound of 255 channels", "wav/invaders.wav", Sound(255),
     "the mixer cannot play WAV samples of 255 channels at 22050 Hz: "
     "Invalid source channels"},
    {"a format chunk claiming 8 bytes", "wav/playerfire.wav", Sound(1, 8),
     "WAV chunk of bytes 0x44 0xac 0x00 0x00 runs past the file's end"},
    {"a kilobyte of sound at 1 Hz", "wav/playerfire.wav", Sound(1, 16, 1, 500),
     "sound of 88200000 bytes at the mixer's rate is more than the 67108864 "
     "left of the 67108864-byte budget for all sounds"},
    {"a megabyte at 100 Hz after the sounds before", "wav/invaders.wav",
     Sound(1, 16, 100, 500000),
     "sound of 882000000 bytes at the mixer's rate is more than the 66941280 "
     "left of the 67108864-byte budget for all sounds"},
    {"two bits a pixel", "bmp/alien5.bmp",
     Picture(With([](BmpFields& f) { f.bits = 2; })), "BMP of 2 bits a pixel"},
    {"planes 0", "bmp/alien6.bmp",
     Picture(With([](BmpFields& f) { f.planes = 0; })),
     "BMP header gives 0 planes, not 1"},
    {"planes 2", "bmp/alien7.bmp",
     Picture(With([](BmpFields& f) { f.planes = 2; })),
     "BMP header gives 2 planes, not 1"},
    {"compression 4 (JPEG)", "bmp/alien8.bmp",
     Picture(With([](BmpFields& f) { f.compression = 4; })),
     "BMP compression 4 with 24 bits a pixel cannot be read"},
    {"compression 5 (PNG)", "bmp/alien9.bmp",
     Picture(With([](BmpFields& f) { f.compression = 5; })),
     "BMP compression 5 with 24 bits a pixel cannot be read"},
    {"compression 6", "bmp/ship.bmp", Picture(With([](BmpFields& f) {
       f.bits = 32;
       f.compression = 6;
     })),
     "BMP compression 6 with 32 bits a pixel cannot be read"},
    {"compression 11", "bmp/playerbullett.bmp",
     Picture(With([](BmpFields& f) { f.compression = 11; })),
     "BMP compression 11 with 24 bits a pixel cannot be read"},
    {"a huge compression", "bmp/zelmaris.bmp",
     Picture(With([](BmpFields& f) { f.compression = 0xdeadbeef; })),
     "BMP compression 3735928559 with 24 bits a pixel cannot be read"},
    {"RLE8 on 24 bits", "bmp/alien1.bmp",
     Picture(With([](BmpFields& f) { f.compression = 1; })),
     "BMP compression 1 with 24 bits a pixel cannot be read"},
    {"pixels at offset 0", "bmp/alien2.bmp",
     Picture(With([](BmpFields& f) { f.offset = 0; })),
     "BMP pixel data at byte 0 lies inside the headers, which end at byte 54"},
    {"pixels inside the palette", "bmp/alien3.bmp",
     Picture(With([](BmpFields& f) {
       f.bits = 8;
       f.offset = 60;
     })),
     "BMP pixel data at byte 60 lies inside the headers, which end at byte "
     "1078"},
    {"pixels past the end", "bmp/alien4.bmp",
     Picture(With([](BmpFields& f) { f.offset = 100000; })),
     "BMP pixel data at byte 100000 lies past the file's end, at byte 246"},
    {"a huge palette", "bmp/alien5.bmp", Picture(With([](BmpFields& f) {
       f.bits = 8;
       f.colours = 0x10000000;
       f.offset = 1078;
     })),
     "BMP palette of 268435456 colours, more than 256 at 8 bits"},
    {"a palette too large for 4 bits", "bmp/alien6.bmp",
     Picture(With([](BmpFields& f) {
       f.bits = 4;
       f.colours = 17;
     })),
     "BMP palette of 17 colours, more than 16 at 4 bits"},
    {"a core header of 0xfff0 rows", "bmp/zelmaris.bmp",
     CorePicture(1000, 0xfff0, 4),
     "picture too large (1000 x 65520, at most 4096 a side)"},
    {"a core header of 0x8000 rows", "bmp/alien8.bmp",
     CorePicture(8, 0x8000, 4),
     "picture too large (8 x 32768, at most 4096 a side)"},
    {"a header of no known size", "bmp/alien7.bmp",
     Picture(With([](BmpFields& f) { f.header = 41; })),
     "BMP header of 41 bytes is of no known kind"},
    {"RLE8 of 4096 x 4096 in a few bytes", "bmp/zelmaris.bmp",
     Picture(With([](BmpFields& f) {
       f.width = f.height = 4096;
       f.bits = 8;
       f.compression = 1;
     })),
     "picture of 4096 x 4096 pixels is more than the 4194304 left of the "
     "4194304-pixel budget for all pictures"},
    {"the budget spent by the pictures before", "bmp/alienbullett.bmp",
     Picture(With([](BmpFields& f) {
       f.width = f.height = 2048;
       f.bits = 8;
       f.compression = 1;
     })),
     "picture of 2048 x 2048 pixels is more than the 4188488 left of the "
     "4194304-pixel budget for all pictures"},
};

// For good, in this program and the replays it starts: root without
// these two capabilities meets a file's permissions as anyone does.
void LeaveReadingEverything() {
  if (geteuid() != 0) return;
  constexpr int kCaps[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
  for (int cap : kCaps) ASSERT_EQ(prctl(PR_CAPBSET_DROP, cap, 0, 0, 0), 0);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
  for (int cap : kCaps) {
    const std::uint32_t bit = 1u << cap;  // both lie in the first word
    data[0].effective &= ~bit;
    data[0].permitted &= ~bit;
    data[0].inheritable &= ~bit;
  }
  ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}

// Space starts a game (the warp-in sound, then the swarm's), Enter fires.
const char kPlay[] =
    "500 down space\n520 up space\n1500 down enter\n1540 up enter\n";

TEST(BadFiles, EachIsRefusedWithItsReasonAndTheGameGoesOn) {
  ASSERT_NO_FATAL_FAILURE(LeaveReadingEverything());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    c.make(folder.dir / c.file);
    Outcome o = RunReplayIn(folder.dir.string(), "--until 3000 -", kPlay);
    EXPECT_EQ(o.status, 0);
    ASSERT_FALSE(o.trace.empty());
    EXPECT_EQ(o.trace.back().str("end"), "until");
    std::string named = c.named ? c.named : c.file;
    if (c.reason.empty()) {  // the edge of what is taken: it plays
      EXPECT_TRUE(o.errors.empty()) << o.errors.front();
      EXPECT_TRUE(
          std::any_of(o.trace.begin(), o.trace.end(),
                      [&](const TraceLine& l) { return l.has(named); }));
      continue;
    }
    EXPECT_EQ(o.errors, std::vector<std::string>{"zelmaris: cannot load " +
                                                 named + ": " + c.reason});
    // Its handle is 0, as on the desktop: a sound refused never plays.
    for (const TraceLine& l : o.trace) EXPECT_FALSE(l.has(named)) << l.text;
  }
}

}  // namespace
