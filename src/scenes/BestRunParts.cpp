/*
 * Adds the best-run objects to the main game scene, each component on an object of its own. The
 * recorder is handed the runner's parts, while the ghost and the playback get nothing from here.
 * Those three are made for every attempt, but the note only when a kept run is being watched. That
 * is asked once, so the choice must be made before the scene is built.
 */
#include "scenes/BestRunParts.h"

#include "game/bestrun/BestRunPlayback.h"
#include "game/bestrun/BestRunRecorder.h"
#include "game/bestrun/GhostRunner.h"
#include "game/flow/WatchSetup.h"
#include "game/gameplay/RunnerSetup.h"
#include "game/localization/LocalizedUIText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
namespace Style = InterfaceStyle;

// Above the HUD, below the pause menu's.
constexpr int kWatchNoteSortOrder = 20;

// "Best run · tap to return", at the top of the screen while a kept run plays.
void BuildWatchNote() {
    GameObject& root = GameObject::Create("WatchNote");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(kWatchNoteSortOrder);
    // Anchors and pivot sit at the top centre, so the pill hangs 28 units below the upper edge at
    // any screen width.
    RectTransform& pill = Style::Node("Note", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28}, {760, 72});
    // Taking no rays keeps the pill out of the hit list, so a tap on it goes to what lies beneath.
    Style::Panel(pill, {0.086f, 0.110f, 0.180f, 0.78f}, Style::Sprites::Get().pill).SetRaycastTarget(false);
    RectTransform& label = Style::Fill("Label", pill.GetGameObject());
    // Starts empty because the localized component added next supplies the words for its key.
    Style::Label(label, "", 32, Style::kInk, Text::AlignmentEnum::MiddleCenter, true);
    label.GetGameObject().AddComponent<VXLocalization::LocalizedUIText>("WatchingBestRun");
}

}  // namespace

void BuildBestRunParts(const RunnerParts& runner) {
    auto& recorder = GameObject::Create("BestRunRecorder").AddComponent<BestRunRecorder>();
    recorder.SetParts({runner.body, runner.color, runner.groundedCheck, runner.speedUpPickupPlayerBoost});
    GameObject::Create("Ghost").AddComponent<GhostRunner>();
    GameObject::Create("BestRunPlayback").AddComponent<BestRunPlayback>();
    if (WatchSetup::IsWatching()) BuildWatchNote();
}

}  // namespace game
