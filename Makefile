# The two everyday commands: `make run` and `make test`.
BUILD ?= build
# One compile of the tests takes up to about 1.5 GB: the job count is bounded
# by the memory available as well as by the cores.
JOBS ?= $(shell cores=$$(nproc); mem=$$(awk '/MemAvailable/ {print int($$2 / 1572864)}' /proc/meminfo 2>/dev/null); \
  [ -n "$$mem" ] && [ "$$mem" -lt "$$cores" ] && cores=$$mem; [ "$$cores" -lt 1 ] && cores=1; echo $$cores)
CMAKE_FLAGS ?=
CLUB ?= club

# The club directory may be relative or absolute, so the program is started
# by its absolute path from inside it.
BIN := $(abspath $(BUILD))

.PHONY: all build configure program test run bench clean deps-run deps-test

all: build

# The packages the build needs are installed first (scripts/deps).
deps-run:
	@scripts/deps run

deps-test:
	@scripts/deps test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what `make run` needs: the program, its set-up tool, the export and
# the backup tools.
program: deps-run configure
	cmake --build $(BUILD) -j $(JOBS) --target teeup teeup-setup teeup-export teeup-backup \
	  teeup-restore

test: deps-test build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

run: program
	@test -e "$(CLUB)/PLAYER.dat" || "$(BIN)/teeup-setup" "$(CLUB)"
	cd "$(CLUB)" && "$(BIN)/teeup"

# The benchmarks in a Release build of their own, in build/bench. A subset:
# make bench BENCH_FILTER=Listing (a regular expression of benchmark names).
BENCH_BUILD ?= $(BUILD)/bench
BENCH_FILTER ?=

bench: deps-test
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target fairway_bench
	./$(BENCH_BUILD)/fairway_bench $(if $(BENCH_FILTER),--benchmark_filter='$(BENCH_FILTER)')

clean:
	rm -rf $(BUILD)
