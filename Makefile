# make demo | make test | make build | make bench | make fuzz
NATIVE := build/native
WINDOWS := build/windows

BENCH := build/bench

.PHONY: all setup build build-native build-windows test demo bench clean

all: build

setup:
	@tools/setup.sh

build: build-native build-windows

build-native: setup
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE)

build-windows: setup
	@cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
	@cmake --build $(WINDOWS)

test: build
	ctest --test-dir $(NATIVE) --output-on-failure
	ctest --test-dir $(WINDOWS) --output-on-failure

# The example project published as a page: its record, site structure and publish-folder table.
DEMO_FOLDERS = $(foreach entry,$(shell cat examples/publish-folders.txt),--folder '$(entry)')

demo: build
	@mkdir -p out
	./corvane publish --out out/demo --record examples/menu-record.bin --site examples/site.xml \
		$(DEMO_FOLDERS) --media 1:600
	./corvane preview --out out/demo/preview.png --record examples/menu-record.bin
	@echo "$(CURDIR)/out/demo/index.html"

# Benchmarks need an optimised build without sanitizers.
bench: setup
	@cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAMULET_SANITIZE=OFF >/dev/null
	@cmake --build $(BENCH)
	@for b in $(BENCH)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build out
