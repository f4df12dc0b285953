# make demo | make test | make build | make bench | make fuzz
NATIVE := build/native
WINDOWS := build/windows

BENCH := build/bench
TOOL := build/tool
# Compiler jobs: one per core, but no more than the free memory holds (about 1 GiB each), so that several
# builds on one machine slow down instead of running it out of memory.
JOBS ?= $(shell awk -v cores=$$(nproc) '/MemAvailable/ { n = int($$2 / 1048576); if (n > cores) n = cores; if (n < 1) n = 1; print n }' /proc/meminfo)
FUZZ := build/fuzz
# Seconds each fuzzer runs: long in make fuzz, short in make test so that a regression shows up there too.
FUZZ_SECONDS ?= 300
TEST_FUZZ_SECONDS ?= 30
# Tests run side by side, as many as there are cores (at least two); those that share a resource (a Wine
# desktop, an X server) take turns through their locks, and every test has a time limit.
TEST_JOBS ?= $(shell n=$$(nproc); [ $$n -lt 2 ] && n=2; [ $$n -gt 8 ] && n=8; echo $$n)

.PHONY: all setup build build-native build-windows build-tool build-fuzz help-document test demo demo-page bench fuzz clean

all: build

setup:
	@tools/setup.sh

build: build-native build-windows build-tool

build-native: setup
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

build-windows: setup
	@cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
	@cmake --build $(WINDOWS) -j $(JOBS)

# The module's native tool as ./corvane runs it for its tool verbs: optimised, without sanitizers (the tests run
# the sanitizer build's, from build/native).
build-tool: setup
	@cmake -S . -B $(TOOL) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAMULET_SANITIZE=OFF >/dev/null
	@cmake --build $(TOOL) -j $(JOBS) --target ramulet-inspect

# libFuzzer needs clang: its own build tree, sanitizers chosen per fuzzer.
build-fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAMULET_SANITIZE=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzzers

# The help document with the pictures the build makes (the screenshot runs under Xvfb): make demo leaves it.
help-document: build-windows
	@cmake --build $(WINDOWS) --target help_document

test: build build-fuzz help-document
	ctest --test-dir $(NATIVE) --output-on-failure -j $(TEST_JOBS)
	ctest --test-dir $(WINDOWS) --output-on-failure -j $(TEST_JOBS)
	tools/run-fuzzers.sh $(FUZZ) $(TEST_FUZZ_SECONDS)

fuzz: build-fuzz
	tools/run-fuzzers.sh $(FUZZ) $(FUZZ_SECONDS)

# The example project published as a page: its record, site structure and publish-folder table, and
# the document around the menu in the example's language.
DEMO_FOLDERS = $(foreach entry,$(shell cat examples/publish-folders.txt),--folder '$(entry)')
DEMO_PAGE = --lang de --title 'Café Ramulet' --label 'Seitenmenü'

DEMO_OUT ?= out/demo

demo: build help-document
	@$(MAKE) -s demo-page
	@echo "$(CURDIR)/$(DEMO_OUT)/index.html"
	@echo "$(CURDIR)/$(WINDOWS)/bin/Ramulet.pdf"

# The page alone, from a built tree (the README-commands test publishes it into a folder of its own).
demo-page:
	@mkdir -p "$(dir $(DEMO_OUT))"
	./corvane publish --out "$(DEMO_OUT)" --record examples/menu-record.bin --site examples/site.xml \
		$(DEMO_FOLDERS) --media 1:600 $(DEMO_PAGE)
	./corvane preview --out "$(DEMO_OUT)/preview.png" --record examples/menu-record.bin

# Benchmarks need an optimised build without sanitizers; each runs five times, the repetitions of all
# interleaved, and the tables take the medians.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
bench: setup build-windows
	@cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAMULET_SANITIZE=OFF >/dev/null
	@cmake --build $(BENCH) -j $(JOBS)
	@for b in $(BENCH)/bin/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS); done
	@ctest --test-dir $(WINDOWS) -R '^wine_prefix$$' >/dev/null
	@for b in $(WINDOWS)/bin/bench_*.exe; do echo "== $$b (under Wine)"; \
		WINEPREFIX=$(CURDIR)/$(WINDOWS)/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= DISPLAY= wine $$b $(BENCH_ARGS); done

clean:
	rm -rf build out
