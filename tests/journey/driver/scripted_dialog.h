#pragma once

#include <deque>

#include "platform/file_dialog.h"

namespace velmix {

/// A file dialog that stays open until it has been given an answer, before or after it was opened.
class ScriptedDialog final : public FileDialog {
 public:
  void Open(const Request&, Answer answer) override { open_.push_back(std::move(answer)); }

  /// No paths: the user cancels.
  void AnswerNext(std::vector<std::string> paths) { answers_.push_back(std::move(paths)); }

  /// Closes the oldest dialog if it has its answer, and says so.
  bool Deliver() {
    if (open_.empty() || answers_.empty()) return false;
    open_.front()(std::move(answers_.front()));
    open_.pop_front();
    answers_.pop_front();
    return true;
  }

 private:
  std::deque<Answer> open_;
  std::deque<std::vector<std::string>> answers_;
};

}  // namespace velmix
