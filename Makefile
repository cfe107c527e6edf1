# The two everyday commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
CLUB ?= club

# The club directory may be relative or absolute, so the program is started
# by its absolute path from inside it.
BIN := $(abspath $(BUILD))

.PHONY: all build configure program test run bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what `make run` needs: the program and its set-up tool.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target teeup teeup-setup

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

run: program
	@test -e "$(CLUB)/PLAYER.dat" || "$(BIN)/teeup-setup" "$(CLUB)"
	cd "$(CLUB)" && "$(BIN)/teeup"

bench: build
	./$(BUILD)/fairway_bench

clean:
	rm -rf $(BUILD)
