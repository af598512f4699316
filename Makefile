# The two commands: `make run` builds and starts the game, `make test`
# builds and runs every test (then again under AddressSanitizer and UBSan).
# Both first install the Debian packages that are missing.

# The Debian packages each target installs when they are missing. Playing
# (and installing) needs the compiler, SDL2 and the tools of the font's
# glyphs and the icons (dpkg-dev for Debian's hardening flags); the
# browser and the Windows builds need that host build's glyphs and their
# own compiler; the tests need everything.
PLAY_PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev \
  libsdl2-ttf-dev xfonts-75dpi imagemagick dpkg-dev
WEB_PACKAGES := $(PLAY_PACKAGES) emscripten brotli
# The Windows build's cross compiler, and zip for its release file.
WINDOWS_PACKAGES := $(PLAY_PACKAGES) g++-mingw-w64-x86-64-posix zip
# The replay tool for other CPUs: Debian's cross compilers (their static
# C libraries come with them), and qemu-user to run it.
CPU_PACKAGES := g++-i686-linux-gnu g++-aarch64-linux-gnu g++-s390x-linux-gnu
# The tests' own: the Windows tests run it under wine, the focus test
# under a window manager (openbox), and read its resources with icoutils;
# the Wayland test's compositor, screenshots and keys.
PACKAGES := $(sort $(WEB_PACKAGES) $(WINDOWS_PACKAGES) $(CPU_PACKAGES) \
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils \
  libx11-dev chromium clang libclang-rt-14-dev clang-format clang-tidy wine \
  openbox icoutils qemu-user-static sway grim wtype)

JOBS := $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
WEB_BUILD := build-web
WINDOWS_BUILD := build-windows
WEB_PORT := 8000
# The developers' builds make every warning an error; a user's build
# (make run, make install, make package, a packager's cmake) does not.
# make test passes it on to the host build it configures first.
WERROR := -DZELMARIS_WERROR=ON
# The host build that the browser and Windows builds take the glyphs
# from: alone without its tests, but as make test builds it under it.
HOST_FLAGS = -DZELMARIS_TESTS=OFF
test: HOST_FLAGS = $(HOST_TEST_FLAGS)
test: HOST_TEST_FLAGS = -DZELMARIS_TESTS=ON $(WERROR)
HOST_CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  $(HOST_FLAGS)

.PHONY: run test deps deps-play configure build assets golden bench clean
.PHONY: web web-dist serve web-npm windows windows-bench cpus
.PHONY: soak fuzz stress-test

run: build
	./$(BUILD)/zelmaris

test: deps web web-npm windows cpus
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMARIS_TESTS=ON \
	  $(WERROR)
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELMARIS_SANITIZE=ON \
	  $(WERROR)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS) -LE nosan

# Installs what is missing of a list of packages, with sudo when not
# root; `apt-get update` runs only when something must be installed. Two
# checkouts building at once take turns at apt rather than failing on
# its lock.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' \
	    || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	  echo "Installing:$$missing"; \
	  $$sudo flock /tmp/zelmaris-apt.lock sh -c 'apt-get update && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y \
	    -o DPkg::Lock::Timeout=600 $$0 "$$@"' $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

deps-play:
	$(call install_missing,$(PLAY_PACKAGES))

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(HOST_TEST_FLAGS)

# The game alone: no test is configured, so playing needs fewer packages.
build: deps-play
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMARIS_TESTS=OFF
	cmake --build $(BUILD) -j$(JOBS) --target zelmaris

# Rewrites the golden traces after an intended change of behaviour, and
# the example demo, recorded from one of their scripts: read the diff,
# and explain it in the commit.
golden: configure
	cmake --build $(BUILD) -j$(JOBS) --target zelmaris-replay
	for s in tests/golden/*.script; do \
	  ./$(BUILD)/tools/replay/zelmaris-replay $$s > $${s%.script}.trace \
	    || exit 1; done
	./$(BUILD)/tools/replay/zelmaris-replay --quiet \
	  --record docs/example.demo tests/golden/fire_and_hit.script > /dev/null

# Regenerates bmp/ and wav/ from the sources under assets/ and the sound
# recipes of tools/mkassets/, then the contact sheet of all the pictures.
assets: configure
	cmake --build $(BUILD) -j$(JOBS) --target mkassets
	./$(BUILD)/tools/mkassets/mkassets assets .
	tools/mkassets/contact-sheet.sh ./$(BUILD)/tools/mkassets/mkassets . \
	  docs/contact-sheet.png

# The browser build: the host build renders the font's glyphs, emcc
# builds the page into $(WEB_BUILD)/, and $(WEB_BUILD)/dist/ gets what a
# static web host serves. `make web-dist` also lists that folder, `make
# serve` serves it on 127.0.0.1.
web:
	$(call install_missing,$(WEB_PACKAGES))
	$(HOST_CONFIGURE)
	cmake --build $(BUILD) -j$(JOBS) --target zelmaris_platform
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR) \
	  -DZELMARIS_GLYPHS=$(abspath $(BUILD))/generated/glyphs.cpp
	cmake --build $(WEB_BUILD) -j$(JOBS)

web-dist: web
	@ls -l $(WEB_BUILD)/dist

serve: web-dist
	node platform/web/serve.mjs $(WEB_BUILD)/dist $(WEB_PORT)

# The Windows build, cross-built with mingw-w64 into $(WINDOWS_BUILD)/:
# zelmaris.exe, zelmaris-replay.exe and zelmaris-<version>-win64.zip. The
# host build renders the font's glyphs, as for the browser.
windows:
	$(call install_missing,$(WINDOWS_PACKAGES))
	$(HOST_CONFIGURE)
	cmake --build $(BUILD) -j$(JOBS) --target zelmaris_platform
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DZELMARIS_GLYPHS=$(abspath $(BUILD))/generated/glyphs.cpp
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The replay tool alone, cross-built without SDL for i386 (x87 floats,
# with g++ and with clang++), arm64 and s390x (big-endian) into
# build-cpu-<cpu>/, statically linked: the trace tests run it on each CPU,
# under qemu-user where it is not this one. The host build renders the
# font's glyphs, as for the browser.
CPUS := i686 i686-clang aarch64 s390x
cpus: configure
	$(call install_missing,$(CPU_PACKAGES))
	cmake --build $(BUILD) -j$(JOBS) --target zelmaris_platform
	for cpu in $(CPUS); do \
	  target=$${cpu%-clang}; clang=OFF; [ $$target = $$cpu ] || clang=ON; \
	  cmake -S . -B build-cpu-$$cpu -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake \
	    -DZELMARIS_TARGET=$$target-linux-gnu -DZELMARIS_CLANG=$$clang \
	    -DZELMARIS_REPLAY_ONLY=ON $(WERROR) \
	    -DZELMARIS_GLYPHS=$(abspath $(BUILD))/generated/glyphs.cpp && \
	  cmake --build build-cpu-$$cpu -j$(JOBS) || exit 1; done

# Not part of make test: the CPU the .exe takes under wine beside the
# desktop build's and a minimal Win32 program's (bench/wine_cpu.sh, into
# bench/windows-results.md), and the cost of showing a picture
# through GDI and through Direct3D 11 (zelmaris-present-bench.exe).
windows-bench: windows
	cmake --build $(BUILD) -j$(JOBS) --target zelmaris
	cmake --build $(WINDOWS_BUILD) -j$(JOBS) --target zelmaris-present-bench \
	  zelmaris-win32-reference
	bench/wine_cpu.sh $(BUILD) $(WINDOWS_BUILD)

# playwright-core for the browser test, as tests/web/package-lock.json
# pins it; npm ci runs again only when the lock file changes. Debian's
# npm is installed only when no npm is on the PATH: a Node.js from
# elsewhere brings its own, and conflicts with Debian's.
NPM_PACKAGES := $(if $(shell command -v npm),,npm)
web-npm: deps
	$(call install_missing,$(NPM_PACKAGES))
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] \
	  || npm ci --prefix tests/web --no-audit --no-fund

# `make install PREFIX=...` installs the game and the replay tool under
# PREFIX (DESTDIR is honoured), `make uninstall` with the same PREFIX (and
# DESTDIR) removes them again; `make package` builds the Debian package
# $(BUILD)/zelmaris_<version>_<arch>.deb.
PREFIX ?= /usr/local
# Packaging needs file besides what playing needs: cpack picks out the
# programs with it for dpkg-dev's dpkg-shlibdeps, which computes the
# package's dependencies.
DEB_PACKAGES := file
PACKAGES += $(DEB_PACKAGES) lintian appstream desktop-file-utils librsvg2-bin
INSTALLED := zelmaris zelmaris-replay zelmaris_dist
.PHONY: install uninstall package

# Installing needs only what playing needs.
install: build
	cmake --build $(BUILD) -j$(JOBS) --target $(INSTALLED)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall: build
	cmake --build $(BUILD) -j$(JOBS) --target $(INSTALLED)
	DESTDIR="$(DESTDIR)" bash cmake/uninstall.sh $(BUILD) "$(PREFIX)"

# `make package ARCH=arm64` (or another Debian architecture) cross-builds
# the same package into build-<arch>/ with Debian's cross compiler and the
# architecture's own SDL2 libraries (multiarch: this adds the
# architecture to dpkg), the glyphs coming from the host build, checks it
# with lintian as the host's is checked, and runs its replay tool under
# qemu-user on a golden script.
HOST_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
ARCH ?= $(HOST_ARCH)
ifeq ($(ARCH),$(HOST_ARCH))
package: build
	$(call install_missing,$(DEB_PACKAGES))
	cmake --build $(BUILD) -j$(JOBS) --target $(INSTALLED)
	cd $(BUILD) && cpack
else
ARCH_TYPE = $(shell dpkg-architecture -a$(ARCH) -qDEB_HOST_GNU_TYPE 2>/dev/null)
ARCH_CPU = $(firstword $(subst -, ,$(ARCH_TYPE)))
ARCH_BUILD := build-$(ARCH)
ARCH_DEB = $(ARCH_BUILD)/zelmaris_$(VERSION)_$(ARCH).deb
package: build
	@dpkg --print-foreign-architectures | grep -qx '$(ARCH)' || { \
	  sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	  echo "Adding the architecture $(ARCH) to dpkg"; \
	  $$sudo flock /tmp/zelmaris-apt.lock dpkg --add-architecture $(ARCH); }
	$(call install_missing,$(DEB_PACKAGES) lintian qemu-user-static \
	  g++-$(ARCH_TYPE) libsdl2-dev:$(ARCH) libsdl2-mixer-dev:$(ARCH))
	cmake -S . -B $(ARCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZELMARIS_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake \
	  -DZELMARIS_TARGET=$(ARCH_TYPE) \
	  -DZELMARIS_GLYPHS=$(abspath $(BUILD))/generated/glyphs.cpp
	cmake --build $(ARCH_BUILD) -j$(JOBS) --target $(INSTALLED)
	cd $(ARCH_BUILD) && DEB_HOST_ARCH=$(ARCH) cpack
	tests/package/lintian.sh $(ARCH_DEB)
	rm -rf $(ARCH_BUILD)/unpacked && dpkg-deb -x $(ARCH_DEB) $(ARCH_BUILD)/unpacked
	qemu-$(ARCH_CPU)-static \
	  $(ARCH_BUILD)/unpacked/usr/lib/games/zelmaris/zelmaris-replay \
	  tests/golden/fire_and_hit.script | cmp - tests/golden/fire_and_hit.trace
	@echo "$(ARCH_DEB): lintian clean, its replay tool writes the golden trace"
endif

# `make dist`: the source tarball $(BUILD)/zelmaris-<version>.tar.gz, git
# archive of the committed tree in the folder zelmaris-<version>/.
VERSION := $(shell grep -m1 -o 'zelmaris VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
.PHONY: dist
dist:
	mkdir -p "$(BUILD)"
	git archive --format=tar.gz --prefix=zelmaris-$(VERSION)/ \
	  -o "$(BUILD)/zelmaris-$(VERSION).tar.gz" HEAD

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD) \
	  $(CPUS:%=build-cpu-%) $(filter-out build-$(HOST_ARCH),build-$(ARCH))

# Not part of make test: the whole ctest of both trees of make test, N
# times over (N=5 unless given), while N processes that only spin load
# the machine (LOAD=, N unless given). Lists every test that failed at
# least once, with the output of each failure (tests/stress/run.sh).
N := 5
LOAD := $(N)
stress-test: deps web web-npm windows cpus
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMARIS_TESTS=ON
	cmake --build $(BUILD) -j$(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELMARIS_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	tests/stress/run.sh $(N) $(LOAD) $(JOBS) $(BUILD) $(ASAN_BUILD)

# Not part of make test: the game on the Linux console (KMS/DRM) in a
# QEMU guest of Debian's kernel, driven by a uinput gamepad, checked by
# QEMU's screenshots (tests/kms/kms_check.sh). Downloads the kernel's
# package (apt-get download) into $(BUILD)/kms-check/.
KMS_PACKAGES := qemu-system-x86 busybox-static kmod python3-evdev
.PHONY: kms-check
kms-check: configure
	$(call install_missing,$(KMS_PACKAGES))
	cmake --build $(BUILD) -j$(JOBS) --target zelmaris zelmaris-replay
	tests/kms/kms_check.sh $(BUILD)/zelmaris \
	  $(BUILD)/tools/replay/zelmaris-replay $(BUILD)/kms-check

# Random play under the sanitizers: 100 seeds of an hour of virtual time
# each (SOAK_SEED picks the first), the first four with full traces that
# are checked for the record lists' sizes. Prints the real time it took.
SOAK_SEED := 1001
soak: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELMARIS_SANITIZE=ON \
	  $(WERROR)
	cmake --build $(ASAN_BUILD) -j$(JOBS) --target zelmaris-replay \
	  zelmaris-soakgen zelmaris-tracecheck
	tools/soakgen/soak.sh --bin $(ASAN_BUILD) --seeds 100 --minutes 60 \
	  --detailed 4 --first-seed $(SOAK_SEED)

# libFuzzer with clang, ASan and UBSan: each loader, the script parser and
# the demo reader for FUZZ_RUNS inputs. Not part of `make test`, which
# replays the saved corpus (fuzz/corpus/) and reproducers through the same
# targets.
FUZZ_BUILD := build-fuzz
FUZZ_RUNS := 1000000
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
	  -DZELMARIS_SANITIZE=ON -DZELMARIS_FUZZ=ON -DZELMARIS_TESTS=OFF $(WERROR)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_RUNS)

# Benchmarks, not part of `make test`: ImagesCollide, the headless replay's
# speed and the real program on Xvfb, in a build of their own with the SDL
# device's timing log, into bench/results.md; the browser build's page in
# Chromium, into bench/browser-results.md; the Windows build under wine
# (windows-bench). Each prints its table too.
BENCH_BUILD := build-bench
bench: deps web web-npm
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZELMARIS_BENCH=ON -DZELMARIS_TIMING_LOG=ON -DZELMARIS_TESTS=OFF \
	  $(WERROR)
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target zelmaris-bench
	./$(BENCH_BUILD)/bench/zelmaris-bench --results bench/results.md
	ZELMARIS_WEB_DIR=$(WEB_BUILD)/dist node bench/browser_bench.mjs \
	  --results bench/browser-results.md
	$(MAKE) windows-bench
