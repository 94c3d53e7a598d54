// One seed's run in a process of its own, driven through a pair of pipes.
//
// Contexts and the key service are one per process, so each seed of a search lives in its own
// worker process. The worker keeps its run at the end of the plan so far; to judge the next
// moves it forks once per move, so each trial starts from the very same state without playing
// the plan again. Going back in the plan starts a new worker that plays the kept moves (a few
// thousand frames: a fraction of a second). It must be a new process: a second run built in a
// process that has run one before does not always repeat the executable's run exactly, and the
// replay has to.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <vector>

namespace rolvanes::driver {

struct WorkerStatus {
    double x = 0;
    double y = 0;
    std::int64_t frame = 0;
    int health = 0;
    int passed = 0;
    int lost = 0;
};

class SeedWorker {
  public:
    // Starts the worker process; `trials` is how many forked trials it runs at once. Call it
    // from a process that has run no game: the worker's run must be its process's first.
    SeedWorker(int level, std::uint64_t seed, int trials);
    ~SeedWorker();
    SeedWorker(const SeedWorker&) = delete;
    SeedWorker& operator=(const SeedWorker&) = delete;

    std::uint64_t seed() const { return seed_; }
    bool started() const { return started_; }

    // Marks of every move from the current end of the plan; `skip[i]` moves are not tried and
    // get the lost mark. `patient`: each move's best mark over the look-ahead's waits.
    std::vector<double> judge(const std::vector<bool>& skip, bool patient);
    WorkerStatus commit(int move);
    // Drops the plan's moves after the first `keep`.
    WorkerStatus rewind(int keep);
    // Starts again on another plan (a new worker that plays it).
    void replan(const std::vector<int>& plan);
    const std::vector<int>& plan() const { return plan_; }
    // Drives on for a moment after the pass, lets go of every key and writes the replay.
    // Empty string on success, else why not.
    std::string write(const std::string& path);

  private:
    void send(const void* data, std::size_t size);
    void receive(void* data, std::size_t size);
    void launch();
    void stop();

    int level_;
    int trials_;
    std::vector<int> plan_;
    std::uint64_t seed_;
    pid_t pid_ = -1;
    int toWorker_ = -1;
    int fromWorker_ = -1;
    bool started_ = false;
};

}  // namespace rolvanes::driver
