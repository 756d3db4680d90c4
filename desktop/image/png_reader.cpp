/*
 * Decodes PNG bytes held in memory into a bitmap with libpng. `ReadBytes` feeds libpng and raises
 * an error when the bytes run out or a stop is asked for; `Fail` then jumps back to the `setjmp`
 * of the running `Decoder` method, which returns false. A `Decoder` is used in one order: `made`,
 * `ReadHeader`, `ReadPixels`.
 */
#include "desktop/image/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace velmix {
namespace {

struct Reading {
  ByteView file;
  std::size_t at = 0;
  const std::stop_token* stop = nullptr;
};

/// libpng's messages say nothing that the caller's errors don't: only the jump back is wanted.
[[noreturn]] void Fail(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void ReadBytes(png_structp png, png_bytep data, std::size_t count) {
  auto& reading = *static_cast<Reading*>(png_get_io_ptr(png));
  if (reading.stop->stop_requested()) png_error(png, kPngGivenUp.data());
  // `at` never passes the size, so the subtraction cannot wrap, as `at + count` could.
  if (count > reading.file.size() - reading.at) png_error(png, "The picture is damaged or cut off");
  std::memcpy(data, reading.file.data() + reading.at, count);
  reading.at += count;
}

/// Owns libpng's state for one file.
class Decoder {
 public:
  explicit Decoder(Reading& reading)
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, Fail, IgnoreWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {
    if (info_) png_set_read_fn(png_, &reading, ReadBytes);
  }
  // Also frees `png_` when only the info could not be made.
  ~Decoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool made() const { return info_ != nullptr; }

  // A failure jumps back into these, so they hold nothing that would need destroying.

  bool ReadHeader(Size& size) {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_read_info(png_, info_);
    size = {static_cast<int>(png_get_image_width(png_, info_)),
            static_cast<int>(png_get_image_height(png_, info_))};
    return true;
  }

  bool ReadPixels(png_bytep* rows) {
    // Set anew in each method, since a jump into one that has returned is undefined.
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png_);
    // Applies the settings above, which make every row four bytes a pixel, as the bitmap's rows
    // are. It must come before the first row is read.
    png_read_update_info(png_, info_);
    png_read_image(png_, rows);
    // Reads on to the closing chunk, so a file cut off after its last row fails too.
    png_read_end(png_, nullptr);
    return true;
  }

 private:
  png_structp png_;
  png_infop info_;
};

}  // namespace

Result<Size> ReadPngSize(ByteView file) {
  Reading reading{.file = file};
  const std::stop_token never;
  // `ReadBytes` reads through this pointer unchecked, so even a call that cannot be stopped needs
  // a token.
  reading.stop = &never;
  Decoder decoder(reading);
  Size size;
  if (!decoder.made() || !decoder.ReadHeader(size)) return Error{"The picture is damaged or cut off"};
  return size;
}

Result<Bitmap> ReadPng(ByteView file, const std::stop_token& stop) {
  Reading reading{.file = file, .stop = &stop};
  Decoder decoder(reading);
  Size size;
  if (!decoder.made() || !decoder.ReadHeader(size)) return Error{"The picture is damaged or cut off"};
  if (!Bitmap::CanHold(size)) {
    return Error{"The picture is too large: " + std::to_string(size.width) + " by " +
                 std::to_string(size.height) + " pixels"};
  }
  Bitmap picture(size);
  std::vector<png_bytep> rows(size.height);
  for (int y = 0; y < size.height; ++y) rows[y] = reinterpret_cast<png_bytep>(picture.row(y));
  if (!decoder.ReadPixels(rows.data())) {
    // `Fail` drops the message, so the token tells a stop from damage.
    if (stop.stop_requested()) return Error{std::string(kPngGivenUp)};
    return Error{"The picture is damaged or cut off"};
  }
  return picture;
}

}  // namespace velmix
