#include "SeedWorker.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "DriveRun.hpp"
#include "Driving.hpp"
#include "host/Replay.hpp"
#include "render/AtomicFile.hpp"

namespace rolvanes::driver {

namespace {

enum Op : int { JUDGE = 1, COMMIT, WRITE, QUIT };

// Frames the replay goes on after the pass, so the report shows the level's end settled.
constexpr int kAfterPassFrames = 45;
// How much worse than it promised a kept wait may do, six frames on, and still be followed.
constexpr double kFollowSlack = 50;

void writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("driver: pipe write failed");
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Worker {
    int level;
    std::uint64_t seed;
    int trials;
    std::unique_ptr<DriveRun> run;
    std::vector<int> plan;
    SegmentResult last;
    // What the last patient judging found best for each move: its mark and its look-ahead.
    std::vector<std::pair<double, Patience>> patientBest;
    // The look-ahead that the move just kept was marked by, while it still holds: waiting for a
    // platform takes many segments, and trying the whole grid of waits again at every one of them
    // would spend most of the search on a wait already found.
    std::optional<std::pair<double, Patience>> following;
    bool keepPatientBest = false;  // the last judging was patient

    void build() {
        run = std::make_unique<DriveRun>(level, seed);
        if (!run->start())
            throw std::runtime_error("driver: Play on the start screen did not start the level");
        last = {};
        for (int move : plan) last = playMove(*run, move);
    }

    WorkerStatus status() const {
        const TankState s = run->tank();
        return {s.x, s.y, run->framesRun(), s.health, last.passed ? 1 : 0, last.lost ? 1 : 0};
    }

    // Forks one trial per move, `trials` at a time, and gathers their marks.
    std::vector<double> judge(const std::vector<char>& skip, bool patient) {
        std::vector<double> marks(kMoves, kLostMark * 2);
        patientBest.assign(kMoves, {kLostMark * 2, Patience{}});
        if (patient && following) {
            if (followOn(skip, marks)) return marks;
            marks.assign(kMoves, kLostMark * 2);
            patientBest.assign(kMoves, {kLostMark * 2, Patience{}});
        }
        std::vector<std::pair<int, Patience>> work;
        for (int move = 0; move < kMoves; ++move) {
            if (skip[static_cast<std::size_t>(move)]) continue;
            const Move m = Move::of(move);
            if (!patient) {
                work.emplace_back(move, Patience{});
            } else if (!m.hop) {
                // Standing still first makes a hop at the start pointless.
                for (int wait : kWaits) work.emplace_back(move, Patience{0, wait});
                if (m.tilt == 0)
                    for (int drive : kDrivesFirst)
                        for (int wait : kWaits) work.emplace_back(move, Patience{drive, wait});
                // A platform is often boarded with a hop as the tank drops off toward it. Once
                // the wait is over the look-ahead steers by itself, so the plain drive is enough
                // to try that with.
                if (m.drive == 0 && m.tilt == 0)
                    for (int drive : {0, kDrivesFirst[0], kDrivesFirst[1], kDrivesFirst[2]})
                        for (int wait : kWaits)
                            work.emplace_back(move, Patience{drive, wait, true});
            }
        }
        runTrials(work, marks);
        if (patient) {
            keepPatientBest = true;
            return marks;
        }
        // Only where driving straight on loses: hopping look-aheads cost a second round, and on
        // open ground they would only make the tank jump about.
        work.clear();
        for (int move = 0; move < kMoves; ++move)
            if (!skip[static_cast<std::size_t>(move)] &&
                marks[static_cast<std::size_t>(move)] <= kLostMark / 2)
                work.emplace_back(move, Patience{0, -1, true});
        runTrials(work, marks);
        return marks;
    }

    // The kept look-ahead, six frames on, after each move, with a little slack in the wait.
    // True when one of them does about as well as it promised: the wait still works.
    bool followOn(const std::vector<char>& skip, std::vector<double>& marks) {
        const auto [promised, was] = *following;
        Patience next = was;
        const int shift = std::min(kSegmentFrames, next.driveFirst);
        next.driveFirst -= shift;
        if (next.waitFrames > 0)
            next.waitFrames = std::max(0, next.waitFrames - (kSegmentFrames - shift));
        std::vector<std::pair<int, Patience>> work;
        for (int move = 0; move < kMoves; ++move) {
            if (skip[static_cast<std::size_t>(move)] || Move::of(move).hop) continue;
            for (int slack : {-kSegmentFrames, 0, kSegmentFrames}) {
                Patience p = next;
                if (p.waitFrames > 0 || slack > 0) p.waitFrames = std::max(0, p.waitFrames + slack);
                work.emplace_back(move, p);
            }
        }
        runTrials(work, marks);
        keepPatientBest = true;
        return *std::max_element(marks.begin(), marks.end()) >= promised - kFollowSlack;
    }

    // Each move's mark becomes the best of its own and those of its trials in `work`.
    void runTrials(const std::vector<std::pair<int, Patience>>& work, std::vector<double>& marks) {
        struct Trial {
            pid_t pid;
            int fd;
            int move;
            Patience patience;
        };
        std::vector<Trial> running;
        auto reap = [&](Trial t) {
            double mark = kLostMark * 2;
            if (readAll(t.fd, &mark, sizeof mark)) {
                double& best = marks[static_cast<std::size_t>(t.move)];
                if (mark > best) {
                    best = mark;
                    patientBest[static_cast<std::size_t>(t.move)] = {mark, t.patience};
                }
            }
            ::close(t.fd);
            int status = 0;
            ::waitpid(t.pid, &status, 0);
        };
        for (const auto& [move, patience] : work) {
            if (static_cast<int>(running.size()) >= trials) {
                reap(running.front());
                running.erase(running.begin());
            }
            int fds[2];
            if (::pipe(fds) != 0) throw std::runtime_error("driver: pipe failed");
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid < 0) throw std::runtime_error("driver: fork failed");
            if (pid == 0) {
                ::close(fds[0]);
                const double mark = judgeMove(*run, move, patience);
                writeAll(fds[1], &mark, sizeof mark);
                ::_exit(0);
            }
            ::close(fds[1]);
            running.push_back({pid, fds[0], move, patience});
        }
        for (const Trial& t : running) reap(t);
    }

    std::string write(const std::string& path) {
        for (int f = 0; f < kAfterPassFrames; ++f) run->frame();
        run->releaseAll();
        run->frame();
        const std::string text = host::formatReplay(run->replay());
        return render::writeFileAtomically(path, text);
    }
};

[[noreturn]] void serve(Worker& w, int in, int out) {
    try {
        w.build();
        int op = 0;
        while (readAll(in, &op, sizeof op)) {
            if (op == JUDGE) {
                int patient = 0;
                std::vector<char> skip(kMoves);
                if (!readAll(in, &patient, sizeof patient)) break;
                if (!readAll(in, skip.data(), skip.size())) break;
                const std::vector<double> marks = w.judge(skip, patient != 0);
                writeAll(out, marks.data(), marks.size() * sizeof(double));
            } else if (op == COMMIT) {
                int arg = 0;
                if (!readAll(in, &arg, sizeof arg)) break;
                w.plan.push_back(arg);
                w.last = playMove(*w.run, arg);
                w.following.reset();
                if (w.keepPatientBest) {
                    const auto& best = w.patientBest[static_cast<std::size_t>(arg)];
                    if (best.first > kLostMark / 2 && best.second.waitFrames >= 0)
                        w.following = best;
                }
                w.keepPatientBest = false;
                const WorkerStatus s = w.status();
                writeAll(out, &s, sizeof s);
            } else if (op == WRITE) {
                std::size_t n = 0;
                if (!readAll(in, &n, sizeof n)) break;
                std::string path(n, '\0');
                if (!readAll(in, path.data(), n)) break;
                const std::string why = w.write(path);
                const std::size_t m = why.size();
                writeAll(out, &m, sizeof m);
                writeAll(out, why.data(), m);
            } else {
                break;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ::_exit(1);
    }
    ::_exit(0);
}

}  // namespace

SeedWorker::SeedWorker(int level, std::uint64_t seed, int trials)
    : level_(level), trials_(trials), seed_(seed) {
    launch();
}

SeedWorker::~SeedWorker() {
    stop();
}

void SeedWorker::launch() {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) return;
    if (pid_ == 0) {
        ::close(down[1]);
        ::close(up[0]);
        Worker w{level_, seed_, trials_, nullptr, plan_, {}, {}, {}, false};
        serve(w, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    toWorker_ = down[1];
    fromWorker_ = up[0];
    started_ = true;
}

void SeedWorker::stop() {
    if (!started_) return;
    const int op = QUIT;
    (void)::write(toWorker_, &op, sizeof op);
    ::close(toWorker_);
    ::close(fromWorker_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    started_ = false;
}

void SeedWorker::send(const void* data, std::size_t size) {
    writeAll(toWorker_, data, size);
}

void SeedWorker::receive(void* data, std::size_t size) {
    if (!readAll(fromWorker_, data, size))
        throw std::runtime_error("driver: the worker for seed " + std::to_string(seed_) + " died");
}

std::vector<double> SeedWorker::judge(const std::vector<bool>& skip, bool patient) {
    const int ops[2] = {JUDGE, patient ? 1 : 0};
    send(ops, sizeof ops);
    std::vector<char> bytes(kMoves);
    for (int i = 0; i < kMoves; ++i)
        bytes[static_cast<std::size_t>(i)] = skip[static_cast<std::size_t>(i)];
    send(bytes.data(), bytes.size());
    std::vector<double> marks(kMoves);
    receive(marks.data(), marks.size() * sizeof(double));
    return marks;
}

WorkerStatus SeedWorker::commit(int move) {
    const int ops[2] = {COMMIT, move};
    send(ops, sizeof ops);
    WorkerStatus s;
    receive(&s, sizeof s);
    plan_.push_back(move);
    return s;
}

WorkerStatus SeedWorker::rewind(int keep) {
    stop();
    plan_.resize(static_cast<std::size_t>(keep));
    launch();
    if (!started_) throw std::runtime_error("driver: could not start a worker");
    // A commit-less status: the new worker answers the first command once it has replayed.
    return {};
}

void SeedWorker::replan(const std::vector<int>& plan) {
    stop();
    plan_ = plan;
    launch();
    if (!started_) throw std::runtime_error("driver: could not start a worker");
}

std::string SeedWorker::write(const std::string& path) {
    const int op = WRITE;
    send(&op, sizeof op);
    const std::size_t n = path.size();
    send(&n, sizeof n);
    send(path.data(), n);
    std::size_t m = 0;
    receive(&m, sizeof m);
    std::string why(m, '\0');
    receive(why.data(), m);
    return why;
}

}  // namespace rolvanes::driver
