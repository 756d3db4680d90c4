/*
 * Gives each libav object a single owner that frees it with libav's matching call, so that an
 * early return or an exception leaves nothing behind, and turns libav's error codes into an
 * `Error` that can be read.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "engine/base/result.h"

// Owners for libav's objects.

namespace velmix {

struct LibavDeleter {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(SwrContext* resampler) const { swr_free(&resampler); }
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
  void operator()(AVIOContext* io) const {
    // The buffer isn't freed along with the context, and libav may have replaced the one first
    // handed over. So it is taken from the context, and before the context goes.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

template <typename T>
using Owned = std::unique_ptr<T, LibavDeleter>;

/// Takes over what libav has allocated.
template <typename T>
Owned<T> Own(T* allocated) {
  if (!allocated) throw std::bad_alloc();
  return Owned<T>(allocated);
}

/// "`what` (libav's reason)."
inline Error LibavError(std::string_view what, int code) {
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, reason, sizeof reason);
  return Error{std::string(what) + " (" + reason + ")."};
}

}  // namespace velmix
