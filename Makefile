# The two commands of the README: `make play` and `make test`. Both set the machine up first.
MAKEFLAGS += --no-print-directory
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: setup configure build play test bench format soak snapshots install uninstall deb clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/src/app/rolvanes $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benches >/dev/null
	@scripts/bench $(BUILD)

# The full soak: 200,000 frames of random play over every level, checked after every frame.
soak: build
	@$(BUILD)/tools/soak/rolvanes_soak --frames $(or $(FRAMES),200000) --seed $(or $(SEED),1)

snapshots: configure
	@cmake --build $(BUILD) -j $(JOBS) --target snapshots
	@echo "snapshots in $(BUILD)/snapshots"

# Installs the game under PREFIX (DESTDIR, when given, is put in front of every path, for staging).
# Its list of files is kept apart: the tests install into a scratch folder from the same tree.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt

# Removes what the last `make install` of this build tree installed, as it listed it.
uninstall:
	@test -f $(BUILD)/installed-files.txt || { echo "nothing installed from $(BUILD)" >&2; exit 1; }
	@xargs -d '\n' rm -vf -- < $(BUILD)/installed-files.txt
	@sed 's|/[^/]*$$||' $(BUILD)/installed-files.txt | grep '/rolvanes\(/screenshots\)\?$$' | \
	  sed 'p;s|/screenshots$$||' | sort -ur | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
	@rm $(BUILD)/installed-files.txt

# The Debian package, from this build tree: $(BUILD)/packages/rolvanes_VERSION_ARCH.deb.
deb: build
	@cd $(BUILD) && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
	@sed -n 's/^CPack: - package: \(.*\) generated\./\1/p' $(BUILD)/cpack.log

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
