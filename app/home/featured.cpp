/*
 * Builds the carousel and the showcase, two home sections that each present a category through
 * four picture slots, and opens such a category in its panel. Both are laid out before their
 * category is known: the builders append the slots and connect handlers to `loadEnded`, which
 * later fill in the names and hide what got no content. A tap on a carousel card goes through
 * `OpenFeaturedCategory` and then preselects that card's template.
 */
#include "app/home/category_page.h"
#include "app/home/section_parts.h"
#include "app/home/sections.h"
#include "catalogue/looks/downloads.h"
#include "common/globals.h"
#include "engine/base/log.h"

namespace velmix {
namespace {

using namespace theme;

constexpr int kSlots = 4;
constexpr Vec2 kCardSize{248, 184};
constexpr float kShowcaseAspect = 2.5f;

/// A section that names its category once that is known, and leaves the list if there is none.
FeaturedCategory& AddFeaturedSection(Object& column, std::string name, std::string title) {
  Object& section = AddColumn(column, std::move(name), {}, 0, {.bottom = kGap});
  auto& featured = section.Add<FeaturedCategory>();
  const SectionHeading heading = AddSectionHeading(section, std::move(title));
  AddIcon(heading.row, icon::kForward, kMutedText, 20);
  // `heading` is a local, but its `detail` is a reference, so this capture binds to the Text in
  // the scene and stays valid after the function returns. Without a category the whole section is
  // switched off, heading included.
  featured.loadEnded.Connect([&featured, &detail = heading.detail] {
    featured.object().SetActive(featured.category() != nullptr);
    if (featured.category()) detail.text = ReadText(*featured.category(), "Name");
  });
  featured.button = section.Add<Button>();
  featured.button->interactable = featured.button->lightsUp = false;
  return featured;
}

/// Writes the name of look j over the foot of `frame`, once it has come.
Text& AddLookName(Object& frame, FeaturedCategory& featured, int j, TextStyle style, float margin) {
  Object& foot = frame.AddChild("Foot", Placement::Bottom(72));
  foot.Add<Box>(kTransparent).colorBottom = kBlack.WithAlpha(0.85f);
  Text& name = AddLine(foot, "", {style.size, style.weight, kText},
                       Placement::Bottom(style.size + 2 * margin, Insets::Sides(margin)));
  // Slot j must be in `slots` before `loadEnded` fires, so both callers append it before they call
  // this. A slot that got no material has no look to name, and its template isn't read.
  featured.loadEnded.Connect([&featured, &name, j] {
    if (featured.slots[j]->material) name.text = LabelOf(ReadText(featured.lutTemplate(j), "LinkThumbnail"));
  });
  return name;
}

void AddCarouselCard(Object& cards, FeaturedCategory& carousel, int j, const TexturePtr& samplePicture) {
  RawImage& picture = AddPicture(cards, "Item", Placement::Width(kCardSize.x), kCardRadius);
  picture.Show(samplePicture);
  picture.color = Color::Hex(0x606060);
  carousel.slots.emplace_back(picture);

  // The card is the frame around the picture. The name and the button go on it, and switching it
  // off removes all three from the row.
  Object& card = *picture.object().parent();
  AddLookName(card, carousel, j, kStrong, 12);
  auto& button = card.Add<Button>(kCardRadius);
  button.interactable = false;
  button.clicked.Connect([&carousel, j] {
    OpenFeaturedCategory(carousel);
    PreselectTemplate(carousel.lutTemplate(j), carousel.globals());
  });
  // A card whose picture got no material is hidden, so a category with fewer than four looks
  // leaves no blank cards.
  carousel.loadEnded.Connect([&card, &picture, &button] {
    card.SetActive(picture.material != nullptr);
    button.interactable = true;
  });
}

void AddShowcaseBand(Object& bands, FeaturedCategory& showcase, int j) {
  Object& band = bands.AddChild("Band", Placement::Flex());
  band.Add<Mask>();
  // Every band holds the whole picture at the same place, and shows its own quarter.
  const auto left = static_cast<float>(-j);
  // Anchors count in widths of the band. For j = 2 they run from -2 to 2: the picture is four
  // bands wide and starts two bands to the left, at the first band's edge, so the mask leaves its
  // third quarter visible. All bands thus line up into one picture, but for the gaps of one unit.
  Object& picture = band.AddChild("Image", {.anchorMin = {left, 0}, .anchorMax = {left + kSlots, 1}});
  picture.Add<AspectFitter>(AspectFitter::Mode::kCover);
  showcase.slots.emplace_back(picture.Add<RawImage>());
  AddLookName(band, showcase, j, kCaption, kGap).align = TextAlign::kCentre;
}

}  // namespace

FeaturedCategory& AddCarousel(Object& column, const TexturePtr& samplePicture) {
  FeaturedCategory& carousel = AddFeaturedSection(column, "Carousel", "Trending");
  // The section's button opens the category without choosing a look, unlike a tap on a card.
  carousel.button->clicked.Connect([&carousel] { OpenFeaturedCategory(carousel); });
  ScrollList& list =
      AddScrollList(carousel.object(), "Trending", Axis::kHorizontal, Placement::Height(kCardSize.y));
  list.content->Add<Stack>(Axis::kHorizontal, kGap, Insets::Sides(kMargin));
  for (int j = 0; j < kSlots; ++j) AddCarouselCard(*list.content, carousel, j, samplePicture);
  return carousel;
}

FeaturedCategory& AddShowcase(Object& column) {
  FeaturedCategory& showcase = AddFeaturedSection(column, "Showcase", "Showcase");
  Object& room = showcase.object().AddChild("Picture");
  room.Add<AspectFitter>(AspectFitter::Mode::kFit, kShowcaseAspect);
  Object& bands = AddRow(room, "Bands", Placement::Fill(Insets::Sides(kMargin)), 1);
  bands.Add<Mask>(kCardRadius);
  bands.Add<Box>(kSurface, kCardRadius);
  for (int j = 0; j < kSlots; ++j) AddShowcaseBand(bands, showcase, j);
  return showcase;
}

void OpenFeaturedCategory(FeaturedCategory& featured) {
  // The panel is looked up at the time of the tap, through the global, so the sections can be
  // built before the category page exists.
  const Object* shown = featured.globals().Get(global::myPhotoPanel).get();
  auto* panel = shown ? shown->Get<CategoryPanel>() : nullptr;
  if (!featured.category() || !panel) {
    return LogWarning("The category of \"{}\" can't be opened: it or its panel is missing.",
                      featured.object().name());
  }
  // `Choose` comes before `Open`, so that the panel finds this category's templates in `subJson`
  // and not those of an earlier choice.
  featured.Choose();
  const Json& category = *featured.category();
  panel->Open({.name = ReadText(category, "Name"), .description = ReadText(category, "Des")});
}

}  // namespace velmix
