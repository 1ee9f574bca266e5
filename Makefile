# make run    builds and starts the calculator
# make test   builds and runs every test
# make bench  builds and runs the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test bench deps configure clean

all: $(BUILD)/brinovex_inclusion

deps:
	@tools/ensure-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

$(BUILD)/brinovex_inclusion: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: $(BUILD)/brinovex_inclusion
	@$(BUILD)/brinovex_inclusion

test: $(BUILD)/brinovex_inclusion
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: $(BUILD)/brinovex_inclusion
	@for b in $(BUILD)/brinovex_bench $(BUILD)/batch/brinovex_batch_bench; do \
	  [ ! -x $$b ] || $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; \
	done

clean:
	rm -rf $(BUILD)
