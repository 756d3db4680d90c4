#include "app/text/text_tool.h"

#include "app/editor/editor_frame.h"
#include "app/text/pages.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

using namespace theme;

constexpr const char* kToolName = "Text";
constexpr float kWidestPages = 560;
constexpr float kPageHeight = 104;

/// A row of captions, of which one at a time shows its page.
class Pages final : public Component {
 public:
  Pages(Object& tabs, Object& room) : tabs_(tabs), room_(room) {}

  /// The driver's "TextTabs/NAME". The first page is the open one.
  Object& Add(const std::string& name) {
    Object& tab = AddRow(*tabs_, name, {}, 0, Insets::Sides(4));
    AddLine(tab, name, {13, FontWeight::kSemiBold, kMutedText});
    tab.Get<Stack>()->justify = Align::kCentre;
    tab.placement.flex = static_cast<float>(name.size()) + 2;
    tab.Add<Button>(kRadius).clicked.Connect(*this, [this, &tab] { Open(tab.siblingIndex()); });
    Object& page = room_->AddChild(name + "Page");
    Open(0);
    return page;
  }

 private:
  void Open(int index) {
    for (int i = 0; i < tabs_->childCount(); ++i) {
      tabs_->child(i).GetInChildren<Text>()->color = i == index ? kAccent : kMutedText;
      room_->child(i).SetActive(i == index);
    }
  }

  Handle<Object> tabs_;
  Handle<Object> room_;
};

/// What the panel shows while no title is selected.
Object& AddInvitation(Object& panel, TitleBoard& board) {
  Object& column = AddColumn(panel, "NoTitle", {}, 12, Insets::Sides(kMargin));
  column.Get<Stack>()->justify = Align::kCentre;
  Button& add = AddButton(column, "AddText", {.label = "Add text", .icon = icon::kPlus});
  add.object().placement.size.x = 176;
  add.clicked.Connect(board, &TitleBoard::AddTitle);
  Text& hint = AddCentredLabel(column, "", kMuted);
  board.selected.Connect(hint, [&hint, &board](Title*) {
    hint.text =
        board.titleCount() > 0 ? "Tap a text on the picture to change it." : "Give the picture a title.";
  });
  return column;
}

}  // namespace

void AddTextTool(EditorFrame& frame, const CatalogueSettings& catalogue, std::function<void()> replay) {
  Object& panel = frame.AddTool(kToolName, icon::kText, kTouch + kPageHeight);
  TitleBoard& board = TitleBoard::AddTo(frame);
  Object& invitation = AddInvitation(panel, board);

  Object& styling = AddColumn(panel, "Styling", {}, 0);
  styling.Add<MaxWidth>(kWidestPages);
  Object& bar = AddRow(styling, "Bar", Placement::Height(kTouch), 0, {.left = kGap});
  auto& pages = styling.Add<Pages>(AddRow(bar, "TextTabs", Placement::Flex(), 0),
                                   styling.AddChild("Pages", Placement::Height(kPageHeight)));
  AddIconButton(bar, "AddText", icon::kPlus).clicked.Connect(board, &TitleBoard::AddTitle);

  FillFontPage(pages.Add("Font"), board, catalogue);
  FillStylePage(pages.Add("Style"), board);
  FillColourPage(pages.Add("Colour"), board);
  FillShadowPage(pages.Add("Shadow"), board);
  if (replay) FillAnimationPage(pages.Add("Animate"), board, std::move(replay));

  // As long as a title says "Type here" that holds, also after a tap on a font or a colour.
  Reflect(styling, board, [&styling](Title& title) {
    const Widget* focus = title.engine().screen().focused();
    if (title.copy().text.empty() && focus && focus->object().IsWithin(styling)) title.Activate();
  });
  board.selected.Connect(panel, [&invitation, &styling](const Title* title) {
    invitation.SetActive(title == nullptr);
    styling.SetActive(title != nullptr);
  });
  board.worked.Connect(frame, [&frame] { frame.OpenTool(kToolName); });
  frame.toolOpened.Connect(board, [&board](const std::string& name) {
    if (name != kToolName) board.Select(nullptr);
  });
  board.Select(nullptr);
}

}  // namespace velmix
