# Quick start: `make demo` and `make test`. Both set up, build incrementally, then act.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The developers' builds treat warnings as errors (a packager's own cmake run does not).
WERROR_FLAGS = -DLUMATYPE_WERROR=ON
# A compiler cache shared by every build folder and clone of the tree, when there is one.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all setup configure build test package package-check demo bench bench-peers sanitize tsan fuzz clean

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(WERROR_FLAGS) $(LAUNCHER)

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package of what `make build` made, in $(BUILD)/package/ (CPack's DEB generator).
package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake

# Builds the package from $(BUILD) and checks it: lintian, its listing, the validators, a scratch install.
package-check: build
	bash tests/packaging/check_package $(BUILD)

demo: build
	bash scripts/demo $(BUILD)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# Our conversions beside pygmentize, highlight + LibreOffice and tidy, whole processes, one table.
bench-peers: configure
	cmake --build $(BUILD) -j $(JOBS) --target lumatype-cli lumatype_data
	python3 bench/peers --build $(BUILD)

# The flags are applied on every run, so a build-asan/ configured otherwise (no sanitizers, no window
# tests) cannot pass for the sanitizer run.
SANITIZE_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DLUMATYPE_SANITIZE=ON -DLUMATYPE_GUI=ON -DLUMATYPE_BENCH=OFF $(WERROR_FLAGS)

sanitize: setup
	cmake -S . -B build-asan -G Ninja $(SANITIZE_FLAGS) $(LAUNCHER)
	$(MAKE) test BUILD=build-asan

# The thread sanitizer over the tests of the pieces that run on several threads (layout, page
# files, page encoding, highlighting ahead, PDF compression) and a two-job batch of every road.
# Not part of CI. fontconfig is not instrumented: fuzz/tsan.supp leaves its own lazily made lock out.
TSAN_ENV = TSAN_OPTIONS="suppressions=$(CURDIR)/fuzz/tsan.supp"
TSAN_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMATYPE_GUI=OFF -DLUMATYPE_BENCH=OFF -DLUMATYPE_WERROR=OFF \
	-DCMAKE_CXX_FLAGS="-fsanitize=thread -O1" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread

tsan: setup
	cmake -S . -B build-tsan -G Ninja $(TSAN_FLAGS) $(LAUNCHER)
	cmake --build build-tsan -j $(JOBS) --target test_engine test_export test_images test_pdf lumatype-cli lumatype_data
	for t in engine export images pdf; do $(TSAN_ENV) build-tsan/bin/test_$$t || exit 1; done
	rm -rf build-tsan/batch && mkdir -p build-tsan/batch
	$(TSAN_ENV) build-tsan/bin/lumatype-cli convert \
		--to pdf,svg,png,xls,rtf,html-raw -j 2 --out-dir build-tsan/batch \
		../shared/corpus/whatwg-html/small.html ../shared/corpus/whatwg-html/medium.html

# libFuzzer targets (clang, ASan + UBSan) in build-fuzz/bin; scripts/fuzz runs one.
FUZZ_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMATYPE_FUZZ=ON -DLUMATYPE_WERROR=OFF -DLUMATYPE_GUI=OFF \
	-DLUMATYPE_TESTS=OFF -DLUMATYPE_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

fuzz: setup
	cmake -S . -B build-fuzz -G Ninja $(FUZZ_FLAGS) $(LAUNCHER)
	cmake --build build-fuzz -j $(JOBS) --target fuzzers

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz out
