# Everyday entry points. Each target runs the set-up first, so a fresh Debian machine needs nothing else.
JOBS ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
BENCH_DIR := build/bench
WEB_OBJ_DIR := build/web-obj
WEB_DIR := build/web
# Where `make web-play` listens: 127.0.0.1 for this machine only, 0.0.0.0 for phones on the network.
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

.PHONY: setup play demo soak test e2e window-fps bench sim tools debug release clean crash-sweep fuzz web web-play web-test web-bench gallery

setup:
	bash scripts/setup

release: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTACKFRONT_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target stackfront-desktop stackfront-sim stackfront-tools

debug: setup
	cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTACKFRONT_SANITIZE=ON
	cmake --build $(DEBUG_DIR) -j $(JOBS)

play: release
	bash scripts/play $(RELEASE_DIR)

test: debug
	# intercept_tls_get_addr=0: LeakSanitizer's tracking of the GL driver's dynamic TLS can read a stale
	# entry and crash at exit; without it leaks are still found (at worst it reports more, never fewer).
	cd $(DEBUG_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 600

# The game played in a real X window (Xvfb) with X pointer and key events, from a fresh data folder
# through the tutorial to a restart; screenshots and logs in out/e2e/. Uses the test build's game.
e2e: debug
	/usr/bin/python3 tests/e2e/window_play.py $(DEBUG_DIR)/stackfront out/e2e

# Frames per second of the window on this machine (set-up screen and a full-board battle).
window-fps: release
	/usr/bin/python3 tests/e2e/window_play.py --fps $(RELEASE_DIR)/stackfront out/window-fps

bench: setup
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTACKFRONT_TESTS=OFF -DSTACKFRONT_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bash scripts/bench $(BENCH_DIR)

# Kills the game at every store commit of the sessions in tests/crash/sessions, then at every
# single file write, restarts it on the same file each time and checks what it finds; prints kill
# points tried and violations.
crash-sweep: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTACKFRONT_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target stackfront-crash-sweep
	cd tests && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
		$(CURDIR)/$(RELEASE_DIR)/stackfront-crash-sweep --resources $(CURDIR)/resources crash/sessions/*.sim
	cd tests && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
		$(CURDIR)/$(RELEASE_DIR)/stackfront-crash-sweep --kill-writes --resources $(CURDIR)/resources crash/sessions/*.sim

sim: release
	$(RELEASE_DIR)/stackfront-sim

# The game plays 30 levels by itself headless; a screenshot per level goes to out/demo/.
demo: release
	SDL_VIDEODRIVER=offscreen $(RELEASE_DIR)/stackfront-sim --resources $(CURDIR)/resources --demo --levels 30 --shots out/demo

# The memory soak: 500 levels played headless; prints the peak memory and its growth per level
# after the warm-up (samples in out/soak/). LEVELS=N and WARMUP=N change the run.
soak: release
	bash scripts/soak $(RELEASE_DIR)

# The screenshot gallery: every screen and panel in a settled state, from the scenario scripts in
# tests/gallery (each from a fresh store, expectations checked), into out/gallery with a contact
# sheet (out/gallery/index.html). GALLERY_JOBS=N runs that many scripts at once.
GALLERY_JOBS ?= 2
gallery: release
	/usr/bin/python3 scripts/gallery.py $(RELEASE_DIR)/stackfront-sim resources tests/gallery out/gallery --jobs $(GALLERY_JOBS)

# Regenerates every generated resource (tables, unit models, art, sounds, card pictures).
tools: release
	SDL_VIDEODRIVER=offscreen $(RELEASE_DIR)/stackfront-tools all

# Builds the libFuzzer programs with clang (build/fuzz) and runs each for FUZZ_SECONDS (180).
fuzz: setup
	JOBS=$(JOBS) bash scripts/fuzz

# The browser build: build/web holds the page, the script, the module and the resource bundle.
web: setup
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_OBJ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DSTACKFRONT_TESTS=OFF -DSTACKFRONT_WEB_OUT=$(CURDIR)/$(WEB_DIR)
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_OBJ_DIR) -j $(JOBS) --target stackfront-site

web-play: web
	node scripts/web-serve.js --root $(WEB_DIR) --host $(WEB_HOST) --port $(WEB_PORT)

# The browser test: the game played by touch in headless Chromium, reloaded and started offline.
web-test: web
	node tests/web/play.js --root $(WEB_DIR)

# The browser budgets: transferred size, start-up time, frame rate of the heaviest battle.
web-bench: web
	node tests/web/bench.js --root $(WEB_DIR)

clean:
	rm -rf build
