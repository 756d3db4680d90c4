/*
 * Plays one file at a time on a page that is built once and used again for each URL. The picture
 * gets the player's texture when preparation completes, and `Update` copies the player's state to
 * the icon and the slider, so the controls keep none of their own. The back button and a playback
 * error both just hide the page; `OnDisable` then stops the player.
 */
#include "app/album/movie_page.h"

#include "app/theme/panels.h"
#include "common/notice.h"
#include "engine/io/files.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"

namespace velmix {

using namespace theme;

MoviePage& MoviePage::AddTo(Object& parent) {
  Object& page = AddPage(parent, "Movie");
  page.Get<Box>()->color = kBlack;
  auto& movie = page.Add<MoviePage>();

  Object& screen = page.AddChild("Screen", Placement::Fill(Insets::Sides(0, kTopBarHeight)));
  screen.Add<AspectFitter>();
  screen.Add<AudioSource>();
  movie.picture_ = screen.Add<RawImage>();
  VideoPlayer& player = screen.Add<VideoPlayer>();
  movie.player_ = player;
  player.upright = true;
  player.prepareCompleted.Connect([&movie, &player] { movie.picture_->Show(player.texture()); });
  player.errorReceived.Connect([&page](const Error& error) {
    ShowNotice(page.engine(), "This video can't be played. " + error.message);
    page.SetActive(false);
  });

  const TopBar bar = AddTopBar(page, "");
  bar.title.fontSize = kMuted.size;
  bar.back.clicked.Connect([&page] { page.SetActive(false); });
  movie.title_ = bar.title;
  movie.AddControls();
  return movie;
}

void MoviePage::AddControls() {
  Object& row =
      AddRow(object(), "Controls", Placement::Bottom(kTopBarHeight), 0, {.left = 4, .right = kMargin});
  Button& toggle = AddIconButton(row, "PlayMovie", icon::kPause);
  toggle.clicked.Connect([this] { player_->isPlaying() ? player_->Pause() : player_->Play(); });
  playIcon_ = toggle.object().GetInChildren<Icon>();

  position_ = AddSlider(row, "MoviePosition", 0, 1, 0);
  position_->object().placement.flex = 1;
  position_->changed.Connect([this](float seconds) { player_->Seek(seconds); });
}

void MoviePage::Play(const std::string& url) {
  title_->text = LastSegment(url);
  // Otherwise the last frame of the previous video would show until the new one is prepared.
  picture_->texture = nullptr;
  object().SetActive(true);
  player_->SetUrl(url);
  player_->Play();
}

void MoviePage::Update() {
  playIcon_->Show(player_->isPlaying() ? icon::kPause : icon::kPlay);
  // The range goes before the value: a time of 90 s would not fit the slider's initial range of 0
  // to 1.
  position_->maxValue = static_cast<float>(player_->length());
  // During a drag the slider belongs to the user, and playback must not pull it back.
  if (!position_->dragging()) position_->SetValue(static_cast<float>(player_->time()));
}

void MoviePage::OnDisable() { player_->Stop(); }

}  // namespace velmix
