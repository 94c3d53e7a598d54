// The wiring of a run: from parsed options to a finished run and its exit code.
//
//   replay (if any) → seed and level → runtime context (text measurer, host services, audio)
//   → the program on the stage → the headless or window host's frame loop
//   → snapshot, recorded replay, report.
//
// Exit codes: 0 done, 1 the run could not be carried out (no display, a file that cannot be
// written, an error thrown by the program), 2 bad input (a replay file that does not parse).
#pragma once

#include <iosfwd>

#include "app/Options.hpp"
#include "app/Program.hpp"
#include "host/Settings.hpp"

namespace rolvanes::app {

// The player's settings for one run: the file's, with what the command line says over them. The
// options win for this run only and are never written into the file.
host::Settings settingsForRun(const Options& options, host::Settings fromFile);

int runApp(const Options& options, const ProgramFactory& makeProgram, std::ostream& out,
           std::ostream& err);

}  // namespace rolvanes::app
