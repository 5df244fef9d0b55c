# make run   installs what the program needs, builds it alone and starts it
#            in run/, where the data files it saves stay out of git
#            (ARGS="--port sim" to pass options)
# make test  builds and runs every test, again in the pt_BR.UTF-8 locale,
#            the Windows build's under wine, then again under ASan + UBSan
#            and under valgrind memcheck, then each fuzzer briefly
# make windows  cross-builds build-windows/trp520.exe (mingw-w64)
# make package  the Debian package and the Windows zip, in build-package/
# The builds are the presets of CMakePresets.json (cmake --list-presets);
# WERROR=OFF lets a compiler newer than the project's warn without failing.
JOBS ?= $(shell nproc)
ARGS ?=
WERROR ?= ON
export WERROR  # the scripts of tools/ build with it too

.PHONY: run build deps-run deps-windows deps-wine deps-package test test-plain test-locale test-windows test-package test-sanitize \
        test-valgrind fuzz bench deps clean windows windows-tests package

deps:
	@bash tools/deps.sh

# The compiler, CMake and the libraries of the program: no test tools.
deps-run:
	@bash tools/deps.sh run

# The cross compiler and the GoogleTest sources; wine for the tests.
deps-windows:
	@bash tools/deps.sh windows

deps-wine:
	@bash tools/deps.sh windows wine

deps-package:
	@bash tools/deps.sh package

build: deps
	cmake --preset release -DTRP520_WERROR=$(WERROR)
	cmake --build --preset release -j $(JOBS)

run: deps-run
	cmake --preset release -DTRP520_WERROR=$(WERROR)
	cmake --build --preset release -j $(JOBS) --target trp520
	@mkdir -p run
	cd run && ../build/trp520 $(ARGS)

test-plain: build
	ctest --preset release -j $(JOBS)

# The unit and screen tests and the end-to-end scripts once more where most
# technicians are: a Brazilian desktop, whose locale writes numbers with a
# decimal comma. Screens, files, listings and messages must not change.
# The spooler's queues (shared, slow) and the spreadsheet had their run.
TEST_LOCALE = pt_BR.UTF-8
test-locale: build
	TRP520_TEST_LOCALE=$(TEST_LOCALE) LANG=$(TEST_LOCALE) LC_ALL=$(TEST_LOCALE) \
	  ctest --preset release -j $(JOBS) -E 'cups|spreadsheet'

windows: deps-windows
	cmake --preset windows -DTRP520_WERROR=$(WERROR)
	cmake --build --preset windows -j $(JOBS) --target trp520

windows-tests: windows
	cmake --build --preset windows -j $(JOBS) --target trp520_tests

# The Windows tests under wine (tools/windows-tests.sh): skipped with the
# reason where wine cannot run, never counted as passed.
test-windows: deps-wine windows-tests build
	@bash tools/windows-tests.sh

# The Debian package and the Windows zip (tools/package.sh), in build-package/.
package: deps-package build windows
	@bash tools/package.sh

# What the packages hold, installed into a scratch root and run there; the
# manual page rendered without a warning (tests/package/).
test-package: package
	@bash tests/package/packages.sh build-package build

test-sanitize: deps
	cmake --preset debug-asan -DTRP520_WERROR=$(WERROR)
	cmake --build --preset debug-asan -j $(JOBS)
	ctest --preset debug-asan -j $(JOBS)

# The test binary under memcheck: no invalid access, no leak at exit.
test-valgrind: build
	@bash tools/valgrind-check.sh

test: test-plain test-locale test-windows test-package test-sanitize test-valgrind
	@bash tools/run-fuzzers.sh short

fuzz: deps
	@bash tools/run-fuzzers.sh long

# The benchmark's report (bench/main.cc); BENCH_ARGS="--runs 9 --pin 3" and
# the like are passed on.
BENCH_ARGS ?=
bench: build
	./build/trp520_bench $(BENCH_ARGS)

clean:
	rm -rf build build-asan build-fuzz build-windows build-package
