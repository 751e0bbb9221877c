#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/synth/SoundRecipe.h"
#include "platform/audio/synth/Synthesizer.h"

using namespace platform::synth;

namespace {

std::vector<std::string> ShippedRecipes() {
    std::vector<std::string> paths;
    const std::filesystem::path root = std::filesystem::path(QUILLIBAR_ASSETS_DIR) / "Sounds";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The recipes sit in Game/, Menu/ and Music/; the data files beside them name clips.
        if (entry.path().extension() == ".json" && entry.path().parent_path() != root)
            paths.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ShippedSoundTest : public testing::TestWithParam<std::string> {};

}  // namespace

// Every shipped recipe renders, stays at or under -1 dBFS, and a loop's seam jumps no more than
// the largest step inside it; the music loops last a minute to two.
TEST_P(ShippedSoundTest, RendersCleanly) {
    const std::filesystem::path path = std::filesystem::path(QUILLIBAR_ASSETS_DIR) / "Sounds" / GetParam();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = SoundRecipe::Parse(text.str(), GetParam());
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    const SoundRecipe& recipe = *parsed.recipe;
    const std::vector<float> samples = Render(recipe);
    const SoundFigures figures = Measure(samples, recipe.channels);
    EXPECT_GT(figures.peak, 0.0f);
    EXPECT_LE(GainToDb(figures.peak), -1.0f + 1e-4f);
    if (recipe.loop) {
        EXPECT_LE(figures.seamStep, figures.largestStep);
    }
    if (GetParam().rfind("Music/", 0) == 0) {
        EXPECT_TRUE(recipe.loop);
        EXPECT_GE(recipe.length, 60.0);
        EXPECT_LE(recipe.length, 120.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, ShippedSoundTest, testing::ValuesIn(ShippedRecipes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 5);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
