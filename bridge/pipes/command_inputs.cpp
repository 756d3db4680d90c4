/*
 * Decides whether bytes handed to a command are held for a coming run, passed to the current one
 * or dropped. BuildAndStart moves the held items into the new inputs in their order, and Discard
 * ends the run's inputs.
 */
#include "bridge/pipes/command_inputs.h"

#include <algorithm>

#include "bridge/ffmpeg_command.h"

namespace velmix {

Result<std::string> CommandInputs::BuildAndStart(std::vector<std::string> inputOptions) {
  bytesInputs_ = FfmpegBytesInputs::GetNewInstance(std::move(inputOptions), command_);
  everBuilt_ = true;
  // Lowered before the held items are passed, because Pass raises fed_ again.
  building_ = fed_ = false;
  for (Item& item : std::exchange(held_, {})) Pass(std::move(item));
  // The writers start only now, with the held items already queued.
  return bytesInputs_->BuildAndStart();
}

void CommandInputs::Discard() {
  // The exchange comes first, so building_ falls even when a start is pending. In that case the
  // held items stay for that start.
  if (std::exchange(building_, false) && !command_.IsStartPending()) held_.clear();
  if (bytesInputs_) bytesInputs_->Dispose();
  bytesInputs_.reset();
}

const FfmpegBytesInputs* CommandInputs::open() const {
  return bytesInputs_ && !bytesInputs_->IsStop() ? bytesInputs_.get() : nullptr;
}

bool CommandInputs::holding() const { return !everBuilt_ || building_ || command_.IsStartPending(); }

std::size_t CommandInputs::heldCount() const {
  return std::ranges::count_if(held_, [](const Item& item) { return item.buffer.has_value(); });
}

std::vector<ByteView> CommandInputs::HeldBuffers(int inputNo) const {
  std::vector<ByteView> buffers;
  for (const Item& item : held_) {
    if (item.inputNo == inputNo && item.buffer) buffers.push_back(item.buffer->bytes());
  }
  return buffers;
}

bool CommandInputs::HoldsEnd(int inputNo) const {
  return std::ranges::any_of(held_,
                             [&](const Item& item) { return item.inputNo == inputNo && !item.buffer; });
}

void CommandInputs::HandOver(Item item) {
  // Asked before open(), so once a new start is pending, items go to that run even if the old one
  // still takes bytes.
  if (holding()) {
    held_.push_back(std::move(item));
  } else if (open()) {
    Pass(std::move(item));
  }
}

void CommandInputs::Pass(Item item) {
  fed_ = true;
  if (item.buffer) {
    bytesInputs_->AddInputBytes(std::move(*item.buffer), item.inputNo);
  } else {
    bytesInputs_->EndInput(item.inputNo);
  }
}

}  // namespace velmix
