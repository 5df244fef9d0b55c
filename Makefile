# make run   builds the program and starts it (ARGS="--port sim" to pass options)
# make test  builds and runs every test, then again under ASan + UBSan and
#            under valgrind memcheck, then each fuzzer briefly
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run build test test-plain test-sanitize test-valgrind fuzz bench deps clean

deps:
	@bash tools/deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	./build/trp520 $(ARGS)

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRP520_SANITIZE=ON -DTRP520_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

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
