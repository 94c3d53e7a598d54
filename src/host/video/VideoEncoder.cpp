/*
 * Encodes pictures and sound with FFmpeg and interleaves both into one WebM or MP4 file. open()
 * starts the encoders, then creates the file and writes its header; addPicture() and addSound()
 * feed the streams; finish() flushes the encoders and writes the trailer, after which nothing more
 * can be added. Sound passes through a queue that cuts whatever lengths the caller hands over into
 * the encoder's pieces. Time is counted in the pictures and samples passed in, not by a clock.
 */
#include "host/video/VideoEncoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cctype>
#include <thread>

#include "host/video/Yuv420.hpp"

namespace rolvanes::host {

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string lower(std::string s) {
    // tolower takes the values of an unsigned char; a negative char, as in a UTF-8 path, would be
    // undefined behaviour.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Codecs {
    const char* muxer;
    const char* video;
    const char* sound;
};

Codecs codecsOf(VideoContainer c) {
    return c == VideoContainer::WebM ? Codecs{"webm", "libvpx-vp9", "libopus"}
                                     : Codecs{"mp4", "libx264", "aac"};
}

// Encoder threads: the game's own drawing keeps one core busy beside them.
int encoderThreads() {
    // May be 0 when the count is unknown, which gives one thread; 4 cores give 3, and 16 give the
    // cap of 8.
    unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n > 1 ? n - 1 : 1u, 1u, 8u));
}

}  // namespace

// Goes by the ending alone, in capitals or not: Run.MP4 is Mp4, and a path with another ending or
// none gives nullopt.
std::optional<VideoContainer> containerOf(const std::string& path) {
    std::string p = lower(path);
    if (endsWith(p, ".webm")) return VideoContainer::WebM;
    if (endsWith(p, ".mp4")) return VideoContainer::Mp4;
    return std::nullopt;
}

struct VideoEncoder::State {
    AVFormatContext* out = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    SwrContext* resample = nullptr;
    AVAudioFifo* fifo = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* piece = nullptr;  // one encoder frame of sound
    AVPacket* packet = nullptr;
    std::int64_t pictures = 0;
    std::int64_t soundFrames = 0;  // sent to the sound encoder so far
    int pieceFrames = 0;
    std::int64_t leadIn = 0;  // see open()
    bool headerWritten = false;
    std::string path;

    ~State() {
        // Once finish() has closed the file pb is null, so this closes a file left unfinished.
        if (out && out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        swr_free(&resample);
        if (fifo) av_audio_fifo_free(fifo);
        av_frame_free(&picture);
        av_frame_free(&piece);
        av_packet_free(&packet);
    }

    // Writes every packet the encoder has ready; a null frame flushes it.
    std::string send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        int r = avcodec_send_frame(codec, frame);
        if (r < 0) return "cannot encode " + path + ": " + avError(r);
        for (;;) {
            r = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame first, EOF that a flush is complete;
            // both are normal ends, even when no packet came out.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return "";
            if (r < 0) return "cannot encode " + path + ": " + avError(r);
            // The muxer may have replaced the stream's time base when the header was written. With
            // a stream in milliseconds, picture 45 at 30 fps goes from 45 to 1500.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the same one serves the
            // next turn.
            r = av_interleaved_write_frame(out, packet);
            if (r < 0) return "cannot write " + path + ": " + avError(r);
        }
    }

    // Encodes whole pieces from the queue; at the end, what is left, padded with silence where
    // the encoder only takes whole pieces.
    std::string drainSound(bool last) {
        while (av_audio_fifo_size(fifo) >= pieceFrames || (last && av_audio_fifo_size(fifo) > 0)) {
            int n = std::min(pieceFrames, av_audio_fifo_size(fifo));
            // The encoder may still refer to the last piece's samples; in that case this gives the
            // frame a buffer of its own.
            if (int r = av_frame_make_writable(piece); r < 0) return avError(r);
            bool variable = sound->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
            if (n < pieceFrames && !variable)
                av_samples_set_silence(piece->data, n, pieceFrames - n, 2, sound->sample_fmt);
            av_audio_fifo_read(fifo, reinterpret_cast<void**>(piece->data), n);
            // With 300 frames left and pieces of 960, a variable encoder gets 300; another gets
            // 960, of which 660 are silence.
            piece->nb_samples = variable ? n : pieceFrames;
            // Counted in samples: with a lead-in of 312 and pieces of 960, the pieces are dated
            // 312, 1272, 2232.
            piece->pts = soundFrames + leadIn;
            soundFrames += piece->nb_samples;
            if (std::string why = send(sound, soundStream, piece); !why.empty()) return why;
        }
        return "";
    }
};

VideoEncoder::VideoEncoder(std::unique_ptr<State> state) : s_(std::move(state)) {}
VideoEncoder::~VideoEncoder() = default;

std::unique_ptr<VideoEncoder> VideoEncoder::open(const std::string& path, const VideoFormat& f,
                                                 std::string& error) {
    // FFmpeg's own chatter (encoder versions, hints) is not for the player; errors are ours.
    av_log_set_level(AV_LOG_ERROR);
    auto s = std::make_unique<State>();
    s->path = path;
    // Every failure below returns through this: the caller's error is set, and s, going out of
    // scope, frees whatever was built so far.
    auto fail = [&](std::string why) {
        error = std::move(why);
        return nullptr;
    };
    // 4:2:0 keeps one colour sample for each 2 by 2 pixels, so an odd side would not divide.
    if (f.width < 16 || f.height < 16 || f.width % 2 || f.height % 2)
        return fail("a video's width and height must be even and at least 16");
    if (f.fps <= 0) return fail("a video needs a frame rate above 0");
    const Codecs names = codecsOf(f.container);
    const std::string videoName = f.videoEncoder.empty() ? names.video : f.videoEncoder;
    const std::string soundName = f.soundEncoder.empty() ? names.sound : f.soundEncoder;

    const AVCodec* videoCodec = avcodec_find_encoder_by_name(videoName.c_str());
    if (!videoCodec)
        return fail("this FFmpeg has no " + videoName + " encoder, needed for " + path);
    const AVCodec* soundCodec = nullptr;
    if (f.soundRate > 0) {
        soundCodec = avcodec_find_encoder_by_name(soundName.c_str());
        if (!soundCodec)
            return fail("this FFmpeg has no " + soundName + " encoder, needed for " + path);
    }
    if (int r = avformat_alloc_output_context2(&s->out, nullptr, names.muxer, path.c_str()); r < 0)
        return fail("cannot make a " + std::string(names.muxer) + " file: " + avError(r));
    // Such a container keeps the codec's setup data in its own header, so the encoders must be
    // told before they open.
    const bool globalHeader = s->out->oformat->flags & AVFMT_GLOBALHEADER;

    // The picture.
    s->video = avcodec_alloc_context3(videoCodec);
    AVCodecContext* v = s->video;
    v->width = f.width;
    v->height = f.height;
    v->time_base = AVRational{1, f.fps};
    v->framerate = AVRational{f.fps, 1};
    v->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame at least every two seconds (60 pictures at 30 fps) bounds how far back a player
    // must go to seek.
    v->gop_size = 2 * f.fps;
    v->thread_count = encoderThreads();
    // The pictures are BT.601 in the limited range (Yuv420.hpp); say so, or players guess.
    v->colorspace = AVCOL_SPC_SMPTE170M;
    v->color_primaries = AVCOL_PRI_SMPTE170M;
    v->color_trc = AVCOL_TRC_SMPTE170M;
    v->color_range = AVCOL_RANGE_MPEG;
    if (globalHeader) v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* videoOptions = nullptr;
    if (videoName == "libvpx-vp9") {
        v->bit_rate = 0;  // with crf: constant quality
        av_dict_set(&videoOptions, "crf", "36", 0);
        av_dict_set(&videoOptions, "deadline", "realtime", 0);
        av_dict_set(&videoOptions, "cpu-used", "8", 0);
        av_dict_set(&videoOptions, "row-mt", "1", 0);
        av_dict_set(&videoOptions, "tile-columns", "2", 0);
    } else if (videoName == "libx264") {
        av_dict_set(&videoOptions, "crf", "23", 0);
        av_dict_set(&videoOptions, "preset", "veryfast", 0);
        av_dict_set(&videoOptions, "profile", "high", 0);
    }
    int r = avcodec_open2(v, videoCodec, &videoOptions);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed before the
    // result is looked at, on either outcome.
    av_dict_free(&videoOptions);
    if (r < 0) return fail("cannot start the " + videoName + " encoder: " + avError(r));
    s->videoStream = avformat_new_stream(s->out, nullptr);
    // Copied after the encoder has opened, since its setup data is filled in there.
    avcodec_parameters_from_context(s->videoStream->codecpar, v);
    s->videoStream->time_base = v->time_base;
    s->videoStream->avg_frame_rate = v->framerate;

    s->picture = av_frame_alloc();
    s->picture->format = v->pix_fmt;
    s->picture->width = f.width;
    s->picture->height = f.height;
    if ((r = av_frame_get_buffer(s->picture, 0)) < 0) return fail(avError(r));

    // The sound.
    if (soundCodec) {
        s->sound = avcodec_alloc_context3(soundCodec);
        AVCodecContext* a = s->sound;
        a->sample_rate = f.soundRate;
        av_channel_layout_default(&a->ch_layout, 2);
        // Starts from the first format listed, then takes a float one if there is any, as the
        // incoming sound is float: of s16 and flt it picks flt. Without a list, planar float is
        // assumed.
        a->sample_fmt = soundCodec->sample_fmts ? soundCodec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        for (const AVSampleFormat* p = soundCodec->sample_fmts; p && *p != AV_SAMPLE_FMT_NONE; ++p)
            if (*p == AV_SAMPLE_FMT_FLT || *p == AV_SAMPLE_FMT_FLTP) a->sample_fmt = *p;
        a->bit_rate = f.container == VideoContainer::WebM ? 128000 : 160000;
        a->time_base = AVRational{1, f.soundRate};
        if (globalHeader) a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((r = avcodec_open2(a, soundCodec, nullptr)) < 0)
            return fail("cannot start the " + soundName + " encoder: " + avError(r));
        s->soundStream = avformat_new_stream(s->out, nullptr);
        avcodec_parameters_from_context(s->soundStream->codecpar, a);
        s->soundStream->time_base = a->time_base;

        // Known once the encoder is open; 0 means it sets no size, and 960 is used.
        s->pieceFrames = a->frame_size > 0 ? a->frame_size : 960;
        // The encoder dates its first packet back by its own lead-in (Opus's pre-skip), which
        // WebM would answer by starting every stream that much later: the pictures would then
        // lag the sound. Dated forward by as much, the first sound lands on the first picture.
        if (f.container == VideoContainer::WebM) s->leadIn = a->initial_padding;
        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, 2);
        r = swr_alloc_set_opts2(&s->resample, &a->ch_layout, a->sample_fmt, a->sample_rate, &stereo,
                                AV_SAMPLE_FMT_FLT, f.soundRate, 0, nullptr);
        if (r < 0 || (r = swr_init(s->resample)) < 0)
            return fail("cannot convert the sound for " + path + ": " + avError(r));
        s->fifo = av_audio_fifo_alloc(a->sample_fmt, 2, 4 * s->pieceFrames);
        s->piece = av_frame_alloc();
        s->piece->format = a->sample_fmt;
        // Must be set before av_frame_get_buffer, which sizes the buffer by it.
        s->piece->nb_samples = s->pieceFrames;
        s->piece->sample_rate = a->sample_rate;
        av_channel_layout_copy(&s->piece->ch_layout, &a->ch_layout);
        if (!s->fifo || (r = av_frame_get_buffer(s->piece, 0)) < 0)
            return fail("out of memory for the sound of " + path);
    }

    s->packet = av_packet_alloc();
    // Opened this late, so that a missing encoder or a bad size leaves an existing file at this
    // path untouched.
    if ((r = avio_open(&s->out->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return fail("cannot write " + path + ": " + avError(r));
    AVDictionary* muxOptions = nullptr;
    // Moves the index to the front of the file when the trailer is written, so playback can start
    // before all of it has loaded.
    if (f.container == VideoContainer::Mp4) av_dict_set(&muxOptions, "movflags", "+faststart", 0);
    r = avformat_write_header(s->out, &muxOptions);
    av_dict_free(&muxOptions);
    if (r < 0) return fail("cannot write " + path + ": " + avError(r));
    s->headerWritten = true;
    return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(s)));
}

std::string VideoEncoder::addPicture(const unsigned char* argb, int stride) {
    State& s = *s_;
    // The encoder may still hold the picture before; writing over it would spoil a frame not yet
    // encoded.
    if (int r = av_frame_make_writable(s.picture); r < 0) return avError(r);
    const YuvPlanes out{s.picture->data[0],     s.picture->data[1],     s.picture->data[2],
                        s.picture->linesize[0], s.picture->linesize[1], s.picture->linesize[2]};
    argbToYuv420(argb, stride, s.video->width, 0, s.video->height, out);
    s.picture->pts = s.pictures++;
    return s.send(s.video, s.videoStream, s.picture);
}

std::string VideoEncoder::addSound(const float* stereo, int frames) {
    State& s = *s_;
    if (!s.sound || frames <= 0) return "";
    // Same rate in and out: swresample only changes the sample layout, frame for frame.
    if (av_audio_fifo_space(s.fifo) < frames &&
        av_audio_fifo_realloc(s.fifo, av_audio_fifo_size(s.fifo) + frames) < 0)
        return "out of memory for the sound of " + s.path;
    std::uint8_t* converted[2] = {};
    if (av_samples_alloc(converted, nullptr, 2, frames, s.sound->sample_fmt, 0) < 0)
        return "out of memory for the sound of " + s.path;
    const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(stereo)};
    int n = swr_convert(s.resample, converted, frames, in, frames);
    if (n > 0) av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(converted), n);
    // Both planes share one allocation that starts at the first pointer, so this frees them
    // together, and before the error return below.
    av_freep(&converted[0]);
    if (n < 0) return "cannot convert the sound for " + s.path + ": " + avError(n);
    // Encodes the whole pieces and keeps the rest for the next call. With 1600 frames a call and
    // pieces of 960: one piece and 640 left, then two and 320, then two and none.
    return s.drainSound(false);
}

// The order matters: the rest of the queue goes in before the sound encoder is flushed, and both
// encoders are emptied before the trailer, which completes the file. On an error the later steps
// are skipped, and State closes the file when it goes.
std::string VideoEncoder::finish() {
    State& s = *s_;
    if (s.sound) {
        if (std::string why = s.drainSound(true); !why.empty()) return why;
        if (std::string why = s.send(s.sound, s.soundStream, nullptr); !why.empty()) return why;
    }
    if (std::string why = s.send(s.video, s.videoStream, nullptr); !why.empty()) return why;
    if (int r = av_write_trailer(s.out); r < 0) return "cannot write " + s.path + ": " + avError(r);
    if (int r = avio_closep(&s.out->pb); r < 0) return "cannot write " + s.path + ": " + avError(r);
    return "";
}

}  // namespace rolvanes::host
