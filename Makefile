# Everyday entry points. Each target runs the set-up first, so a fresh Debian machine needs nothing else.
JOBS ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
BENCH_DIR := build/bench

.PHONY: setup play demo soak test e2e window-fps bench sim tools debug release clean crash-sweep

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

# Regenerates every generated resource (tables, unit models, art, sounds, card pictures).
tools: release
	SDL_VIDEODRIVER=offscreen $(RELEASE_DIR)/stackfront-tools all

clean:
	rm -rf build
