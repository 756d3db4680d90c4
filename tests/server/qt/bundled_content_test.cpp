/*
 * Checks the catalogue that the build produced by serving it on loopback and fetching it through
 * the engine's own requests. List returns the "data" of a list, Download saves a linked file in
 * the test's folder, and Await runs engine frames until each answer is there. The tests then judge
 * the files with outside tools: FFmpeg for the music, cmake and sha256sum for the fonts.
 */
#include <nlohmann/json.hpp>

#include "catalogue/request/catalogue_request.h"
#include "engine/base/strings.h"
#include "engine/io/web.h"
#include "platform/child_process.h"
#include "server/http/content_server.h"
#include "tests/support/await.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

/// What the build has made, fetched as the app fetches it.
class BundledContent : public QtEngineTest {
 protected:
  nlohmann::json List(const std::string& url, RequestVariant variant) {
    return nlohmann::json::parse(*Await(engine(), CatalogueRequest(engine(), settings, url, "1", variant)))
        .at("data");
  }

  /// The path of the downloaded file.
  std::string Download(const std::string& link) {
    // Dropping the leading slash makes the link relative, so "/music/a.mp3" is saved as
    // music/a.mp3 under temp.
    return temp.Write(link.substr(1),
                      AsText(*Await(engine(), engine().web().Get(settings.catalogueHost + link))));
  }

  const std::unique_ptr<ContentServer> server =
      *ContentServer::Start(ContentServer::OnLoopback(VELMIX_DATA_DIR "/catalogue"));
  // Refers into the server, so it must be declared after it.
  const CatalogueSettings& settings = server->settings();
};

TEST_F(BundledContent, TracksFillTheLongestClipWithoutClippingOrGaps) {
  constexpr int kRate = 44100;
  const auto tracks = List(settings.musicUrl(), RequestVariant::kListService);
  EXPECT_GE(tracks.size(), 4U);
  for (const auto& track : tracks) {
    SCOPED_TRACE(track.at("Name").get<std::string>());
    const std::string file = Download(track.at("AudioLink"));
    const std::vector<float> samples = DecodeSamples(file, kRate, 2);
    EXPECT_EQ(Probe(file, "stream=codec_name"), "mp3");
    EXPECT_NEAR(samples.size() / 2.0 / kRate, track.at("Duration").get<double>(), 0.1);
    // Thirty seconds are 30 * 2 * 44100 = 2,646,000 interleaved samples.
    ASSERT_GE(samples.size(), 30U * 2 * kRate);

    // Only whole seconds are looked at. Second 3 starts at sample 3 * 2 * 44100 = 264,600.
    for (std::size_t second = 0; second < samples.size() / 2 / kRate; ++second) {
      const float* first = &samples[second * 2 * kRate];
      const float peak = *std::max_element(first, first + 2 * kRate);
      EXPECT_LT(peak, 0.95) << second;
      // From second 30 on a track may be quiet, while the upper limit holds to the end.
      EXPECT_TRUE(second >= 30 || peak > 0.1) << second;
    }
  }
}

TEST_F(BundledContent, TheFontBundleMatchesItsManifestAndTheResourcesAndCarriesLicences) {
  const auto entry = List(settings.fontsUrl, RequestVariant::kOtherService).at(0).at("ListFont").at(0);
  // Nothing here makes this folder, and env fails without it, so the downloads must create it
  // through links that begin with "/fonts/".
  const std::string folder = temp / "fonts";
  // Unpacking comes first, because the checksum list behind ImageURL names files relative to the
  // folder.
  for (const Arguments& command : {Arguments{"cmake", "-E", "tar", "xf", Download(entry.at("LinkTtfURL"))},
                                   Arguments{"sha256sum", "--check", Download(entry.at("ImageURL"))}}) {
    Arguments inFolder{"env", "--chdir", folder};
    inFolder.insert(inFolder.end(), command.begin(), command.end());
    ASSERT_EQ(RunProgram(inFolder, std::chrono::minutes(1))->exitCode, 0) << command[0];
  }

  int faces = 0;
  for (const std::string& name : NamesIn(folder)) {
    // Matches both ttf and otf.
    if (!name.ends_with("tf")) continue;
    ++faces;
    EXPECT_TRUE(ReadText(folder + "/" + name) ==
                ReadText(VELMIX_DATA_DIR "/resources/FontsCollection/" + name))
        << name;
    EXPECT_TRUE(
        Contains(ReadText(folder + "/licences/" + name.substr(0, name.rfind('.')) + ".txt"), "OFL-1.1"))
        << name;
  }
  // Without this, an archive with no fonts would pass, since the loop would check nothing.
  EXPECT_GE(faces, 8);
}

}  // namespace
}  // namespace velmix
