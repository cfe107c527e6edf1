# The two everyday commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
CLUB ?= club

.PHONY: all build configure test run bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@test -d $(CLUB) || ./$(BUILD)/teeup-setup $(CLUB)
	cd $(CLUB) && ../$(BUILD)/teeup

bench: build
	./$(BUILD)/fairway_bench

clean:
	rm -rf $(BUILD)
