// What the process sets up before anything else runs, so that the game ends cleanly whatever the
// system does to it.
//
// Stop signals: SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the run to stop after the
// current frame, in the window and headless alike, so that the recording, the report and the
// snapshot are complete. The process then exits with 128 + the signal's number, as a shell reports
// a process ended by that signal, so a script can tell a run cut short from one that finished.
// A second stop signal while the first is being handled ends the process at once (the handlers
// reset themselves).
//
// Standard descriptors: a descriptor 0, 1 or 2 that the game was started without would be handed
// to the first file it opens (a recording, say), and the report or a message would be written into
// that file. Each missing one is opened on /dev/null instead, and a missing standard output is
// remembered, so that the report can fail as it should.
#pragma once

namespace rolvanes::host {

class ProcessGuard {
  public:
    // Installs the stop handlers and fills closed standard descriptors. One at a time.
    ProcessGuard();
    // Puts the previous signal handlers back.
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    // The stop signal caught, 0 for none.
    static int stopSignal();
    static bool stopRequested() { return stopSignal() != 0; }
    // Whether the process was started without a standard output.
    bool standardOutputWasClosed() const { return stdoutClosed_; }

  private:
    bool stdoutClosed_ = false;
};

}  // namespace rolvanes::host
