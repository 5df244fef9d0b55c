# make run   builds the program and starts it (ARGS="--port sim" to pass options)
# make test  builds and runs every test, then again under ASan + UBSan and
#            under valgrind memcheck, then each fuzzer briefly
# The builds are the presets of CMakePresets.json (cmake --list-presets);
# WERROR=OFF lets a compiler newer than the project's warn without failing.
JOBS ?= $(shell nproc)
ARGS ?=
WERROR ?= ON
export WERROR  # the scripts of tools/ build with it too

.PHONY: run build test test-plain test-sanitize test-valgrind fuzz bench deps clean

deps:
	@bash tools/deps.sh

build: deps
	cmake --preset release -DTRP520_WERROR=$(WERROR)
	cmake --build --preset release -j $(JOBS)

run: build
	./build/trp520 $(ARGS)

test-plain: build
	ctest --preset release -j $(JOBS)

test-sanitize: deps
	cmake --preset debug-asan -DTRP520_WERROR=$(WERROR)
	cmake --build --preset debug-asan -j $(JOBS)
	ctest --preset debug-asan -j $(JOBS)

# The test binary under memcheck: no invalid access, no leak at exit.
test-valgrind: build
	@bash tools/valgrind-check.sh

test: test-plain test-sanitize test-valgrind
	@bash tools/run-fuzzers.sh short

fuzz: deps
	@bash tools/run-fuzzers.sh long

bench: build
	./build/trp520_bench

clean:
	rm -rf build build-asan build-fuzz
