#pragma once

#include "app/theme/controls.h"

// The themed frames that controls lie in.

namespace velmix {

/// Covers its parent, and keeps input from what lies under it. It starts hidden.
Object& AddPage(Object& parent, std::string name);

struct TopBar {
  /// Further controls go at its right end.
  Object& row;
  /// Named "Back". Escape taps it too.
  Button& back;
  Text& title;
};

TopBar AddTopBar(Object& parent, std::string title);

struct Dialog {
  /// The shade over the parent, which bears the name. It starts hidden.
  Object& root;
  /// A column under the title and the message, for buttons or anything else.
  Object& card;
  Text& title;
  Text& message;
};

/// A card in the middle of its parent, which nothing under it can be worked past.
Dialog AddDialog(Object& parent, std::string name, std::string title, std::string message);

/// Adds the button that hides the dialog, as Escape then does too.
Button& AddDismissButton(const Dialog& dialog, std::string name, const ButtonLook& look);

/// What a list shows in place of its items: a spinner while they come, or the reason why there are none.
class ListStatus final : public Component {
 public:
  /// It starts hidden, and lies in the middle of its placement.
  static ListStatus& AddTo(Object& parent, std::string name, IconDrawing drawing, Placement placement = {});

  void ShowLoading();
  void ShowReason(std::string reason);
  void Hide() { object().SetActive(false); }

 private:
  void Show(bool loading);

  Handle<Object> spinner_;
  Handle<Object> icon_;
  Handle<Text> reason_;
};

/// Gives `parent` the app's `Notice`, and the object named "Notice" that shows its lines for a few seconds.
void AddNoticeView(Object& parent);

}  // namespace velmix
