/*
 * Hands copies of pictures and sound to one worker thread, which encodes them in order. One lock
 * guards the queue, the spare buffers, the picture count and the first error; one condition
 * variable wakes both the worker, when work has come, and a caller waiting for room. An encoder
 * error surfaces late, in the answer to a later call, so the answer of drain() is the one that
 * covers the whole run.
 */
#include "host/video/EncoderThread.hpp"

#include <cstring>

namespace rolvanes::host {

EncoderThread::EncoderThread(VideoEncoder& encoder)
    : encoder_(encoder), worker_([this] { work(); }) {}

EncoderThread::~EncoderThread() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        // With the queue empty the worker returns at its next check; a job already being encoded
        // is still finished before the join.
        queue_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

EncoderThread::Job EncoderThread::takeSpare() {
    std::lock_guard<std::mutex> hold(lock_);
    if (spare_.empty()) return Job{};
    Job job = std::move(spare_.back());
    spare_.pop_back();
    return job;
}

void EncoderThread::push(Job job) {
    std::unique_lock<std::mutex> hold(lock_);
    if (job.picture) {
        // The count includes the picture being encoded, as work() lowers it afterwards: with a
        // limit of 3, one in the encoder and two queued make a fourth wait. Sound is not held
        // back.
        changed_.wait(hold, [this] { return queuedPictures_ < kQueuedPictures || stopping_; });
        ++queuedPictures_;
    }
    queue_.push_back(std::move(job));
    changed_.notify_all();
}

std::string EncoderThread::addPicture(const unsigned char* argb, int stride, int height) {
    Job job = takeSpare();
    job.picture = true;
    job.stride = stride;
    job.pixels.resize(static_cast<std::size_t>(stride) * height);
    std::memcpy(job.pixels.data(), argb, job.pixels.size());
    push(std::move(job));
    std::lock_guard<std::mutex> hold(lock_);
    return error_;
}

std::string EncoderThread::addSound(const float* stereo, int frames) {
    Job job = takeSpare();
    job.picture = false;
    job.sound.assign(stereo, stereo + 2 * static_cast<std::ptrdiff_t>(frames));
    push(std::move(job));
    std::lock_guard<std::mutex> hold(lock_);
    return error_;
}

std::string EncoderThread::drain() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    return error_;
}

void EncoderThread::work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty()) return;  // stopping, and nothing left
        Job job = std::move(queue_.front());
        queue_.pop_front();
        const bool failed = !error_.empty();
        // Encoding runs unlocked, so callers can queue meanwhile.
        hold.unlock();
        // After an error the rest is only taken off the queue: the export is lost anyway.
        std::string why;
        if (!failed) {
            why = job.picture
                      ? encoder_.addPicture(job.pixels.data(), job.stride)
                      : encoder_.addSound(job.sound.data(), static_cast<int>(job.sound.size() / 2));
        }
        hold.lock();
        if (error_.empty()) error_ = why;
        if (job.picture) --queuedPictures_;
        spare_.push_back(std::move(job));
        changed_.notify_all();
    }
}

}  // namespace rolvanes::host
