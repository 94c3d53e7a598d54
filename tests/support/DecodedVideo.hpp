/*
 * Reads a media file from start to end and returns what it held as plain values. Packets are
 * routed by stream index to a picture or a sound decoder, and one shared lambda drains the decoder
 * into the result after each packet, then once more after a flush. Only the latest picture is kept
 * whole, and it is converted to RGB at the very end. Failures are reported in `error` rather than
 * thrown and can leave the other fields partly filled, so read `error` first.
 */
#pragma once

// A video file read back with FFmpeg's libraries, for the checks of the video export: what the
// file holds (container, codecs, size, duration), a brightness per picture, the last picture in
// RGB and the sound's first channel as floats.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// pictureTimes and meanLuma grow together, so one index means the same picture in both.
struct DecodedVideo {
    std::string error;  // "" when the whole file decoded
    std::string container, videoCodec, soundCodec;
    int width = 0, height = 0;
    double duration = 0;                // seconds, the container's
    std::vector<double> pictureTimes;   // seconds, per picture in order
    std::vector<double> meanLuma;       // per picture, 0..255
    std::vector<std::uint8_t> lastRgb;  // the last picture, width × height × 3
    int soundRate = 0;
    double soundStart = 0;     // seconds, the time of sound[0]
    std::vector<float> sound;  // the first channel

    std::int64_t pictures() const { return static_cast<std::int64_t>(meanLuma.size()); }
    // The time of the first sample louder than `level` (full scale 1), or -1.
    double firstSoundAbove(float level) const {
        // With soundStart 0.5 and soundRate 48000, sample 24000 gives 1.0 s. With no sound the
        // loop body never runs, so a soundRate of 0 is never divided by.
        for (std::size_t i = 0; i < sound.size(); ++i)
            if (sound[i] > level || sound[i] < -level) return soundStart + double(i) / soundRate;
        return -1;
    }
};

inline DecodedVideo decodeVideo(const std::string& path) {
    DecodedVideo d;
    // This level is process-wide and stays set after the return.
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, path.c_str(), nullptr, nullptr) < 0) {
        d.error = "cannot open " + path;
        return d;
    }
    // Owns everything FFmpeg allocates from here on, so each later return frees it. The free
    // functions accept null, which covers a decoder that was never opened.
    struct Cleanup {
        AVFormatContext*& in;
        AVCodecContext* v = nullptr;
        AVCodecContext* a = nullptr;
        AVFrame* frame = av_frame_alloc();
        AVFrame* last = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        ~Cleanup() {
            avcodec_free_context(&v);
            avcodec_free_context(&a);
            av_frame_free(&frame);
            av_frame_free(&last);
            av_packet_free(&packet);
            avformat_close_input(&in);
        }
    } c{in};
    avformat_find_stream_info(in, nullptr);
    d.container = in->iformat->name;
    // The container counts in microseconds: 2500000 becomes 2.5. An unknown duration is negative
    // and becomes 0.
    d.duration = in->duration > 0 ? in->duration / double(AV_TIME_BASE) : 0;
    int vi = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int ai = av_find_best_stream(in, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    auto openDecoder = [&](int index, AVCodecContext*& ctx, std::string& name) {
        // A missing stream leaves its context null and its name empty; that is an error for
        // pictures but not for sound.
        if (index < 0) return;
        const AVCodecParameters* par = in->streams[index]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        name = avcodec_get_name(par->codec_id);
        ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, par);
        if (avcodec_open2(ctx, codec, nullptr) < 0) d.error = "cannot decode " + name;
    };
    openDecoder(vi, c.v, d.videoCodec);
    openDecoder(ai, c.a, d.soundCodec);
    if (!c.v) d.error = "no picture in " + path;
    if (!d.error.empty()) return d;
    d.width = c.v->width;
    d.height = c.v->height;
    bool soundStarted = false;

    auto take = [&](AVCodecContext* ctx, int index) {
        // One packet may yield no frame or several, so this receives until the decoder has nothing
        // more to give.
        while (avcodec_receive_frame(ctx, c.frame) == 0) {
            const AVRational tb = in->streams[index]->time_base;
            const double t = c.frame->best_effort_timestamp * av_q2d(tb);
            if (ctx == c.v) {
                d.pictureTimes.push_back(t);
                double sum = 0;
                // Rows are linesize bytes apart, which may exceed the width because of padding.
                for (int y = 0; y < c.frame->height; ++y)
                    for (int x = 0; x < c.frame->width; ++x)
                        sum += c.frame->data[0][y * c.frame->linesize[0] + x];
                d.meanLuma.push_back(sum / (double(c.frame->width) * c.frame->height));
                // The old picture must be released before the move, which would otherwise leak it;
                // the move leaves c.frame blank for the next receive.
                av_frame_unref(c.last);
                av_frame_move_ref(c.last, c.frame);
            } else {
                if (!soundStarted) {
                    d.soundRate = c.frame->sample_rate;
                    // The decoder drops the encoder's lead-in (Opus's pre-skip) from the first
                    // piece but cannot move its timestamp on; the first sample kept is later.
                    const int skipped = in->streams[index]->codecpar->initial_padding;
                    // For example, t = -0.0065 with 312 samples skipped at 48000 gives 0.
                    d.soundStart = t < 0 && skipped > 0 ? t + double(skipped) / d.soundRate : t;
                }
                soundStarted = true;
                const AVSampleFormat f = static_cast<AVSampleFormat>(c.frame->format);
                // Interleaved stereo has its first channel at s[0], s[2], s[4]; planar sound has
                // it contiguous in data[0].
                const int step = av_sample_fmt_is_planar(f) ? 1 : c.frame->ch_layout.nb_channels;
                // Mapping to the packed format first lets one comparison accept both float
                // layouts.
                if (av_get_packed_sample_fmt(f) != AV_SAMPLE_FMT_FLT) {
                    d.error = "sound not in floats";
                } else {
                    const float* s = reinterpret_cast<const float*>(c.frame->data[0]);
                    for (int i = 0; i < c.frame->nb_samples; ++i) d.sound.push_back(s[i * step]);
                }
                av_frame_unref(c.frame);
            }
        }
    };
    while (av_read_frame(in, c.packet) >= 0) {
        AVCodecContext* ctx = c.packet->stream_index == vi   ? c.v
                              : c.packet->stream_index == ai ? c.a
                                                             : nullptr;
        if (ctx && avcodec_send_packet(ctx, c.packet) >= 0) take(ctx, c.packet->stream_index);
        av_packet_unref(c.packet);
    }
    for (auto [ctx, index] : {std::pair{c.v, vi}, std::pair{c.a, ai}}) {
        if (!ctx) continue;
        // A null packet makes the decoder hand over the frames it still holds back; without it the
        // final pictures could be missing and lastRgb would show an earlier one.
        avcodec_send_packet(ctx, nullptr);
        take(ctx, index);
    }
    if (d.meanLuma.empty()) {
        d.error = "no picture decoded from " + path;
        return d;
    }
    SwsContext* rgb = sws_getContext(d.width, d.height, static_cast<AVPixelFormat>(c.last->format),
                                     d.width, d.height, AV_PIX_FMT_RGB24,
                                     SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    d.lastRgb.resize(static_cast<std::size_t>(d.width) * d.height * 3);
    std::uint8_t* planes[1] = {d.lastRgb.data()};
    // Rows are packed without padding, so pixel (x, y) starts at (y * width + x) * 3: at width
    // 640, pixel (2, 1) starts at 1926.
    int strides[1] = {d.width * 3};
    sws_scale(rgb, c.last->data, c.last->linesize, 0, d.height, planes, strides);
    sws_freeContext(rgb);
    return d;
}

}  // namespace testsupport
