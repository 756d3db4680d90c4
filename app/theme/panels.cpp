/*
 * Builds the app's pages, bars, dialogs, list statuses and notices by hanging boxes, text and
 * buttons on child objects. A dialog is a page whose background is swapped for a translucent
 * shade, with a card column inside it. Pages, statuses and the notice card start inactive, and
 * showing or hiding one later means calling `SetActive` on its root. A notice arrives through the
 * `raised` signal, which hands its line to a view that times the card.
 */
#include "app/theme/panels.h"

#include "common/notice.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kWidestCard = 400;

/// A column, no wider than a card should be, whose children lie together at `where`.
Object& AddCardColumn(Object& parent, Insets margins, Align where) {
  Object& column = AddColumn(parent, "Column", Placement::Fill(margins));
  column.Add<MaxWidth>(kWidestCard);
  column.Get<Stack>()->justify = where;
  return column;
}

// Sits on the column around the card, so that it does not switch off its own object when it hides
// the card.
class NoticeView final : public Component {
 public:
  NoticeView(Object& card, Text& line) : card_(card), line_(line) {}

  void Show(const std::string& line) {
    line_->text = line;
    // The earlier routine has to end first, or its last step would hide the new line too early:
    // with lines at 0 s and 4 s, the card would go at 6 s and not at 10 s.
    timer_.Stop();
    timer_ = StartRoutine(ShowForAWhile());
  }

 private:
  Routine ShowForAWhile() {
    card_->SetActive(true);
    co_await Seconds(6);
    card_->SetActive(false);
  }

  Handle<Object> card_;
  Handle<Text> line_;
  RoutineHandle timer_;
};

}  // namespace

Object& AddPage(Object& parent, std::string name) {
  Object& page = parent.AddChild(std::move(name));
  page.Add<Box>(kBackground);
  page.Add<Blocker>();
  page.Add<FadeIn>();
  page.SetActive(false);
  return page;
}

TopBar AddTopBar(Object& parent, std::string title) {
  Object& row = AddRow(parent, "TopBar", Placement::Top(kTopBarHeight), 4, {.left = 4, .right = kMargin});
  Button& back = AddIconButton(row, "Back", icon::kBack);
  back.goesBack = true;
  return {row, back, AddLine(row, std::move(title), kTitle, Placement::Flex())};
}

Dialog AddDialog(Object& parent, std::string name, std::string title, std::string message) {
  Object& root = AddPage(parent, std::move(name));
  root.Get<Box>()->color = kShade;
  Object& card =
      AddColumn(AddCardColumn(root, Insets::All(24), Align::kCentre), "Card", {}, kGap, Insets::All(24));
  card.Add<Box>(kSurface, 24);
  const Dialog dialog{root, card, AddLabel(card, std::move(title), kTitle),
                      AddLabel(card, std::move(message), kMuted)};
  card.AddChild("Space", Placement::Height(kGap));
  return dialog;
}

Button& AddDismissButton(const Dialog& dialog, std::string name, const ButtonLook& look) {
  Button& button = AddButton(dialog.card, std::move(name), look);
  button.goesBack = true;
  // Captures the root object and not the `Dialog`, which may be a local that is gone by the time
  // of a click.
  button.clicked.Connect([&root = dialog.root] { root.SetActive(false); });
  return button;
}

ListStatus& ListStatus::AddTo(Object& parent, std::string name, IconDrawing drawing, Placement placement) {
  Object& column = AddColumn(parent, std::move(name), placement, kGap, Insets::Sides(32, kGap));
  column.Get<Stack>()->justify = Align::kCentre;
  auto& status = column.Add<ListStatus>();
  status.spinner_ = AddSpinner(column);
  status.icon_ = AddIcon(column, drawing, kMutedText, 32).object();
  status.reason_ = AddCentredLabel(column, "", kMuted);
  status.Hide();
  return status;
}

void ListStatus::ShowLoading() { Show(true); }

void ListStatus::ShowReason(std::string reason) {
  reason_->text = std::move(reason);
  Show(false);
}

// The spinner is the opposite of icon and reason, so a status that passes from loading to a reason
// does not keep both. The last step wakes the column, which `Hide` puts to sleep.
void ListStatus::Show(bool loading) {
  spinner_->SetActive(loading);
  icon_->SetActive(!loading);
  reason_->object().SetActive(!loading);
  object().SetActive(true);
}

void AddNoticeView(Object& parent) {
  Object& column = AddCardColumn(parent, {kMargin, kTopBarHeight + kGap, kMargin, 0}, Align::kStart);
  Object& card = AddRow(column, "Notice", {}, 12, Insets::Sides(kMargin, 12));
  auto& box = card.Add<Box>(kRaised, kRadius);
  box.borderWidth = 1;
  box.border = kDanger.WithAlpha(0.5f);
  card.Add<FadeIn>();
  card.SetActive(false);
  AddIcon(card, icon::kAlert, kDanger);
  Text& line = AddLabel(card, "", {14, FontWeight::kRegular, kText}, Placement::Flex());
  line.maxLines = 4;
  column.Add<Notice>().raised.Connect(column.Add<NoticeView>(card, line), &NoticeView::Show);
}

}  // namespace velmix
