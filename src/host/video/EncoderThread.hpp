// A VideoEncoder fed on a thread of its own, so the game draws its next picture while the last
// one is being encoded (drawing and encoding take about as long as each other; in turn they
// would not keep up with the run).
//
// Pictures and sound are copied into a short queue and encoded in the order given. The queue
// holds a few pictures at most: a caller that draws faster than the encoder waits, so memory
// stays flat over a run of any length. Buffers are reused from job to job.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/video/VideoEncoder.hpp"

namespace rolvanes::host {

class EncoderThread {
  public:
    // `encoder` is used by the thread alone until drain() returns; it must outlive this.
    explicit EncoderThread(VideoEncoder& encoder);
    ~EncoderThread();  // drops what is still queued
    EncoderThread(const EncoderThread&) = delete;
    EncoderThread& operator=(const EncoderThread&) = delete;

    // As VideoEncoder's, `height` rows of the picture. The first error the encoder met so far
    // (from this or an earlier job), or "".
    std::string addPicture(const unsigned char* argb, int stride, int height);
    std::string addSound(const float* stereo, int frames);
    // Waits until everything queued is encoded, then stops the thread; the first error or "".
    std::string drain();

  private:
    struct Job {
        bool picture = true;
        std::vector<unsigned char> pixels;
        int stride = 0;
        std::vector<float> sound;
    };
    static constexpr int kQueuedPictures = 3;

    Job takeSpare();
    void push(Job job);
    void work();

    VideoEncoder& encoder_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::vector<Job> spare_;
    int queuedPictures_ = 0;
    bool stopping_ = false;
    std::string error_;
    std::thread worker_;
};

}  // namespace rolvanes::host
