# Mervik: `make run` builds and starts the program, `make test` builds and runs every test.
# Both first install the Debian packages that are missing.

DEPS := cmake ninja-build g++ pkg-config qt6-base-dev liblua5.1-0-dev libqcustomplot-dev \
        qt6-svg-dev gnuplot-nox libgtest-dev libbenchmark-dev emf2svg libwmf-bin locales \
        poppler-utils xvfb libxcb1-dev

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

.PHONY: run test build bench deps clean

run: build
	$(BUILD_DIR)/mervik

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$$(nproc)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench --target mervik_bench mervik_plot_bench mervik_basins_bench mervik_sweep_bench mervik_wait_bench
	build-bench/bench/mervik_bench
	build-bench/bench/mervik_plot_bench
	build-bench/bench/mervik_basins_bench
	build-bench/bench/mervik_sweep_bench
	build-bench/bench/mervik_wait_bench

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR)

deps:
	@missing=""; \
	for p in $(DEPS); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi

clean:
	rm -rf $(BUILD_DIR) build-bench
