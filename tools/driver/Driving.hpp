// The driver's moves and how it judges them.
//
// A plan is a list of moves, one per segment of kSegmentFrames frames. A move is open-loop: the
// same keys whatever the game does, so one plan is one key sequence that plays the same on every
// seed (level 6's terrain differs by seed; its replay must pass on each). A move holds a drive
// key (up, none or down) and a tilt key (none, left = nose up, right = nose down) for the whole
// segment, and may tap space at its start.
//
// A move is judged by playing it and then driving on for kLookaheadFrames with a plain
// closed-loop policy (full throttle, keep the body level; where that loses, also hopping as the
// tank falls): where that leaves the tank says how promising the move was (see judgeMove for
// waiting first). A loss anywhere in that time is the
// worst mark; a pass is the best.
#pragma once

namespace rolvanes::driver {

class DriveRun;

inline constexpr int kSegmentFrames = 6;
inline constexpr int kLookaheadFrames = 75;
inline constexpr int kMoves = 18;
// A hop is refused within 1000 ms of the last one: 30 frames are exactly 1000 ms, not more.
inline constexpr int kHopGapFrames = 32;

struct Move {
    int drive = 0;  // 0 up, 1 none, 2 down
    int tilt = 0;   // 0 none, 1 left, 2 right
    bool hop = false;

    static Move of(int index) { return {index % 3, (index / 3) % 3, index / 9 == 1}; }
};

// Marks, higher is better. A mark at or below kLostMark means a life was lost.
inline constexpr double kPassedMark = 1e9;
inline constexpr double kLostMark = -1e8;

// Plays one move on `run` (kSegmentFrames frames). Returns what the last frame's check said.
struct SegmentResult {
    bool passed = false;
    bool lost = false;
};
SegmentResult playMove(DriveRun& run, int move);

// Plays `move` and the look-ahead on `run` and marks the outcome (destroys `run`'s future: call
// it on a copy of the process). A patient look-ahead drives on for `driveFirst` frames, then
// stands still for `waitFrames`, then drives on: a moving platform or a rolling ball is often
// worth waiting for, before it or on it. A hopping look-ahead hops whenever the tank falls
// freely and the hop wait allows: driving straight on drops into a gap that a hop at its edge
// would clear, and without it the look-ahead sees only that the tank is lost and the search
// would keep the tank short of the gap for ever.
struct Patience {
    int driveFirst = 0;
    int waitFrames = -1;  // < 0: no waiting at all, over the short look-ahead
    bool hopWhenFalling = false;
};
double judgeMove(DriveRun& run, int move, Patience patience = {});

// The waits tried when nothing that drives straight on gets through. They are fine-grained and
// every wait's look-ahead ends at the same frame, so the earliest start that gets through marks
// best: a coarse or open-ended choice would put the start off again at every segment.
// The longest is a little over a moving platform's whole cycle (3 s one way, 6 s back).
inline constexpr int kWaits[] = {0,  6,  12,  18,  24,  30,  40,  50,  60,
                                 75, 90, 110, 130, 150, 180, 210, 240, 280};
// Driving on before the wait, to stand on what is ahead (only the plain drive moves try these).
inline constexpr int kDrivesFirst[] = {15, 30, 45};
inline constexpr int kLongestDriveFirst = 45;
inline constexpr int kLongestWait = 280;

}  // namespace rolvanes::driver
