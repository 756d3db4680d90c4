#include "desktop/qt/qt_sound_device.h"

#include <QAudioSink>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace velmix {
namespace {

using namespace std::chrono_literals;

/// Silence played ahead of the first block, so that one which comes a little late leaves no gap.
constexpr std::chrono::microseconds kCushion = 60ms;
/// What does not fit is dropped, which keeps a slow device from falling behind the picture.
constexpr std::chrono::microseconds kCapacity = 140ms;
/// Long enough for the last block to be heard, and for a scrub not to reopen the device each time.
constexpr std::chrono::milliseconds kLinger = 2s;

QByteArray ToInt16(std::span<const float> samples) {
  QByteArray bytes(static_cast<qsizetype>(samples.size() * sizeof(qint16)), Qt::Uninitialized);
  std::ranges::transform(samples, reinterpret_cast<qint16*>(bytes.data()),
                         [](float sample) { return static_cast<qint16>(sample * 32767); });
  return bytes;
}

}  // namespace

class QtSoundDevice::Output {
 public:
  explicit Output(AudioFormat format) {
    format_.setSampleRate(format.sampleRate);
    format_.setChannelCount(format.channels);
    format_.setSampleFormat(QAudioFormat::Int16);
    closer_->setSingleShot(true);
    closer_->callOnTimeout([this] { Close(); });
    closer_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, closer_, &QObject::deleteLater);
    thread_.setObjectName("sound");
    thread_.start();
  }

  ~Output() {
    thread_.quit();
    thread_.wait();
  }

  void Play(QByteArray block) {
    QMetaObject::invokeMethod(closer_, [this, block = std::move(block), fresh = QDeadlineTimer(kCushion)] {
      closer_->stop();
      if (!std::exchange(lookedFor_, true)) Open();
      if (!fresh.hasExpired()) Write(block);
    });
  }

  void Rest() {
    QMetaObject::invokeMethod(closer_, [this] {
      cushioned_ = false;
      closer_->start(kLinger);
    });
  }

 private:
  void Open() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    sink_ = new QAudioSink(device, format_, closer_);
    sink_->setBufferSize(format_.bytesForDuration(kCapacity.count()));
    stream_ = sink_->start();
  }

  void Close() {
    delete std::exchange(sink_, nullptr);
    stream_ = nullptr;
    lookedFor_ = false;
  }

  void Write(const QByteArray& block) {
    if (!stream_ || sink_->state() == QAudio::StoppedState) return;
    if (!std::exchange(cushioned_, true))
      stream_->write(QByteArray(format_.bytesForDuration(kCushion.count()), 0));
    if (sink_->bytesFree() >= block.size()) stream_->write(block);
  }

  QAudioFormat format_;
  QThread thread_;
  // The rest is used on the thread alone, which deletes the timer as it ends, and with it the sink.
  QTimer* closer_ = new QTimer;
  QAudioSink* sink_ = nullptr;
  QIODevice* stream_ = nullptr;
  bool lookedFor_ = false;
  bool cushioned_ = false;
};

QtSoundDevice::QtSoundDevice() = default;
QtSoundDevice::~QtSoundDevice() = default;

double QtSoundDevice::latency() const { return std::chrono::duration<double>(kCushion).count(); }

void QtSoundDevice::Play(std::span<const float> samples) {
  if (!output_) output_ = std::make_unique<Output>(format());
  output_->Play(ToInt16(samples));
}

void QtSoundDevice::Rest() {
  if (output_) output_->Rest();
}

}  // namespace velmix
