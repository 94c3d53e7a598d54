// physics_bench: the flat64 scene in the engine, timed the way the comparison peers time it.
//
//   physics_bench [--tanks K] [--steps N] [--repeats R] [--trace]
//
// One untimed warm-up run of N steps (sampled once per simulated second for the statistics),
// then R timed runs, each on a freshly built world; only the step loop is timed. The last line is
// the machine-readable one, with the median over the timed runs:
//
//   engine=keltoengine tanks=K steps=N ns_per_step=...

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Flat64Scene.hpp"

namespace {

struct Options {
    int tanks = 1;
    // At 30 steps per simulated second this is two minutes of driving.
    int steps = 3600;
    int repeats = 5;
    bool trace = false;
};

void usage(std::FILE* out, const char* program) {
    std::fprintf(out,
                 "usage: %s [--tanks K] [--steps N] [--repeats R] [--trace]\n"
                 "  --tanks K    tanks on the road, 1 to %d (default 1)\n"
                 "  --steps N    steps per run, one step is 1/30 s (default 3600)\n"
                 "  --repeats R  timed runs after the warm-up run (default 5)\n"
                 "  --trace      print tank 0 every 300 steps of the warm-up run\n",
                 program, flat64::kMaxTanks);
}

// Accepts a decimal number only if it fills the whole text and lies in low..high; otherwise value
// keeps what it had. "12x" stops at the x and is refused, and an empty text is refused because
// nothing was read.
bool parseCount(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    // A number too large for long comes back as the largest long, which is above the limits used
    // here and so fails the range test.
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// Returns only when every argument was understood: help ends the process with 0, a bad argument
// with 2. If an option is repeated, the later value wins.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage(stdout, argv[0]);
            std::exit(0);
        }
        if (arg == "--trace") {
            o.trace = true;
            continue;
        }
        // Points at the field the value will be written to; null marks an unknown option.
        int* target = arg == "--tanks"     ? &o.tanks
                      : arg == "--steps"   ? &o.steps
                      : arg == "--repeats" ? &o.repeats
                                           : nullptr;
        const int high = target == &o.tanks ? flat64::kMaxTanks : 100000000;
        // The order matters: the null and end-of-list tests must come before the next argument is
        // read and the target dereferenced.
        if (target == nullptr || i + 1 >= argc || !parseCount(argv[i + 1], 1, high, *target)) {
            // Names the value if a known option has one, else the option itself: "--tanks 60"
            // reports 60, a trailing "--tanks" reports --tanks.
            std::fprintf(stderr, "%s: bad argument '%s'\n", argv[0],
                         target != nullptr && i + 1 < argc ? argv[i + 1] : argv[i]);
            usage(stderr, argv[0]);
            std::exit(2);
        }
        // Steps over the value just consumed, so it is not parsed as an option.
        ++i;
    }
    return o;
}

void trace(const flat64::Flat64Scene& scene, int step, int tanks) {
    const flat64::Snapshot s = flat64::takeSnapshot(scene);
    const auto& w0 = scene.position(0, 0);
    const auto& w5 = scene.position(0, 5);
    const auto& head = scene.position(0, flat64::kHead);
    std::printf(
        "  step %5d  bodyCentre (%8.1f, %6.1f)  wheel0 (%8.1f, %6.1f)  wheel5 (%8.1f, %6.1f)"
        "  head (%8.1f, %6.1f)  on level %d/%d  upright %d  max strain %.1f%%\n",
        step, s.bodyCentre.x, s.bodyCentre.y, w0.x, w0.y, w5.x, w5.y, head.x, head.y, s.onLevel,
        tanks, s.upright, 100.0 * s.maxStrain);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    std::printf("keltoengine flat64: tanks=%d steps=%d repeats=%d drive=100px/s\n", o.tanks,
                o.steps, o.repeats);
    {
        // The block ends this world before the first timed one is built.
        flat64::Flat64Scene warmUp(o.tanks);
        double meanOnLevel = 0;
        double peakStrain = 0;
        int samples = 0;
        // Runs from 0 so that the untouched start is sampled as well: 3600 steps give 121 samples.
        // It also means samples is at least 1 when the mean is taken, even for a run shorter than
        // 30 steps.
        for (int step = 0; step <= o.steps; ++step) {
            if (step > 0) warmUp.step();
            if (step % 30 == 0) {
                const flat64::Snapshot s = flat64::takeSnapshot(warmUp);
                meanOnLevel += s.onLevel;
                peakStrain = std::max(peakStrain, s.maxStrain);
                ++samples;
            }
            if (o.trace && (step % 300 == 0 || step == o.steps)) trace(warmUp, step, o.tanks);
        }
        std::printf(
            "warm-up: tank0 bodyCentre x=%.1f; mean tanks on level %.1f/%d; peak spring strain "
            "%.1f%%\n",
            warmUp.position(0, flat64::kBodyCentre).x, meanOnLevel / samples, o.tanks,
            100.0 * peakStrain);
    }

    std::vector<double> nsPerStep;
    flat64::Snapshot last;
    for (int run = 1; run <= o.repeats; ++run) {
        // Building the world stays outside the clock, and a new one per run keeps a run from
        // starting in the state the previous one left.
        flat64::Flat64Scene scene(o.tanks);
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < o.steps; ++step) scene.step();
        const auto stop = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(stop - start).count();
        nsPerStep.push_back(ns / o.steps);
        // Taken after the clock has stopped; the final report and the exit code use the last run's
        // snapshot.
        last = flat64::takeSnapshot(scene);
        std::printf("run %d/%d: %.4f s, %.0f ns/step, tank0 bodyCentre x=%.1f\n", run, o.repeats,
                    ns * 1e-9, nsPerStep.back(), last.bodyCentre.x);
    }
    std::sort(nsPerStep.begin(), nsPerStep.end());
    const std::size_t n = nsPerStep.size();
    // At least one run is guaranteed by the parser, so the list is not empty. Five runs take index
    // 2; four take the mean of indices 1 and 2.
    const double median =
        n % 2 == 1 ? nsPerStep[n / 2] : 0.5 * (nsPerStep[n / 2 - 1] + nsPerStep[n / 2]);
    std::printf(
        "final: tank0 bodyCentre x=%.1f px y=%.1f px; on level %d/%d, of which upright %d; max "
        "spring strain %.1f%%\n",
        last.bodyCentre.x, last.bodyCentre.y, last.onLevel, o.tanks, last.upright,
        100.0 * last.maxStrain);
    if (!last.finite) std::printf("FAILED: a particle's position is not finite\n");
    std::printf("engine=keltoengine tanks=%d steps=%d ns_per_step=%.0f\n", o.tanks, o.steps,
                median);
    // A non-finite position turns into exit code 1, so a calling script can notice it although the
    // result line is still printed.
    return last.finite ? 0 : 1;
}
