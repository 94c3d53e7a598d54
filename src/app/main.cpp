// rolvanes: options → wiring → the host's frame loop.
#include <exception>
#include <iostream>

#include "app/App.hpp"
#include "app/GameProgram.hpp"
#include "app/Options.hpp"
#include "host/ProcessGuard.hpp"

int main(int argc, char** argv) {
    auto parsed = rolvanes::app::parseOptions(argc, argv);
    if (!parsed.options) {
        if (parsed.exitCode == 0)
            std::cout << parsed.message;
        else
            std::cerr << parsed.message << '\n';
        return parsed.exitCode;
    }
    rolvanes::host::ProcessGuard guard;
    // Started without a standard output: the report must fail, not go to /dev/null.
    if (guard.standardOutputWasClosed()) std::cout.setstate(std::ios::badbit);
    try {
        return rolvanes::app::runApp(*parsed.options, rolvanes::app::makeGameProgram, std::cout,
                                     std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "rolvanes: " << e.what() << '\n';
        return 1;
    }
}
