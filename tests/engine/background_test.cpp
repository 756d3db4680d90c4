#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/image/image_codec.h"
#include "engine/io/web.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;

/// Decodes pictures as slowly as a hostile file would: each decode holds its worker until the test lets it
/// go, or until a bound passes. Counts those that ran out that bound.
class HeldCodec final : public ImageCodec {
 public:
  Result<Bitmap> Decode(ByteView /*file*/, int /*maxSide*/, std::stop_token stop) const override {
    std::unique_lock lock(mutex_);
    ++held_;
    changed_.notify_all();
    if (!changed_.wait_for(lock, stop, kBound, [&] { return released_; }) && !stop.stop_requested())
      ++ranOut_;
    --held_;
    return Bitmap({1, 1});
  }
  Result<Size> ReadSize(ByteView /*file*/) const override { return Size{1, 1}; }
  Result<Bytes> EncodePng(const Bitmap& /*picture*/) const override { return Bytes{}; }
  Result<Bytes> EncodeJpeg(const Bitmap& /*picture*/, int /*quality*/) const override { return Bytes{}; }

  int held() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  int ranOut() const {
    std::lock_guard lock(mutex_);
    return ranOut_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  static constexpr auto kBound = 10s;

  mutable std::mutex mutex_;
  mutable std::condition_variable_any changed_;
  mutable int held_ = 0, ranOut_ = 0;
  bool released_ = false;
};

class Background : public EngineTest {
 protected:
  Background() { host.imageCodec = &codec; }
  ~Background() override { codec.Release(); }

  /// Eight covers that a server sent, each decoding for as long as the codec holds it.
  void StartCovers() {
    const std::string cover = temp.Write("cover.jpg", "a cover");
    for (int i = 0; i < 8; ++i) scene().AddChild("Cover").Add<Component>().StartRoutine(Fetch(cover));
    ASSERT_TRUE(StepUntil([&] { return codec.held() > 0; }));
  }

  Routine Fetch(std::string path) { co_await engine().web().GetTexture("file://" + path); }

  HeldCodec codec;
};

TEST_F(Background, TheUsersOwnWorkDoesNotWaitBehindTheDecodingOfAServersPictures) {
  StartCovers();
  auto own = engine().InBackground([] { return true; });
  ASSERT_TRUE(StepUntil([&] { return own.done(); }));
  EXPECT_EQ(codec.ranOut(), 0) << "the user's work waited until the covers were given up";
}

TEST_F(Background, AQuitDoesNotWaitForAServersPictureToBeDecoded) {
  StartCovers();
  DestroyEngine();
  EXPECT_EQ(codec.held(), 0);
  EXPECT_EQ(codec.ranOut(), 0) << "the quit waited for the decoding to end";
}

}  // namespace
}  // namespace velmix
