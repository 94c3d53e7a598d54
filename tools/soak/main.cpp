// rolvanes_soak: plays the whole game headless with random input and checks it after every frame.
//
//   rolvanes_soak [--frames N] [--seed S]      exit 0 when every check held, 1 otherwise
#include <CLI/CLI.hpp>

#include <iostream>

#include "Soak.hpp"

int main(int argc, char** argv) {
    rolvanes::soak::SoakSettings settings;
    CLI::App cli{"Plays every level headless with random input and checks every frame."};
    cli.add_option("--frames", settings.frames, "frames in all, shared over the twelve levels")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", settings.seed, "seed of the random player and of the games");
    CLI11_PARSE(cli, argc, argv);

    settings.progress = &std::cout;
    rolvanes::soak::SoakResult r = rolvanes::soak::runSoak(settings);
    std::cout << "soak: " << r.frames << " frames, resident " << r.rssMarkKb << " kB after "
              << settings.memoryMark << " frames, " << r.rssEndKb << " kB at the end\n"
              << "soak: events " << r.events.dump() << '\n'
              << "soak: frames per state " << r.states.dump() << '\n';
    if (!r.ok()) {
        std::cerr << "soak: FAILED: " << r.failure << '\n';
        return 1;
    }
    std::cout << "soak: every frame checked, all held\n";
    return 0;
}
