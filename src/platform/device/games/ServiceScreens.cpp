/*
 * Builds and runs three modal screens over the game: a leaderboard, the achievements and the
 * sign-in question. Each Show function works out its panel size, calls Open, which first closes a
 * screen still showing, and then fills the panel. The root object carries a ServiceScreen
 * component that remembers the game's selection and, for the sign-in question, the caller's
 * answer. The buttons, the back key and the next Open all end a screen through its Close. The
 * sprites, the words and the reference to the showing screen live in a ScreenState held by the
 * current Application.
 */
#include "platform/device/games/ServiceScreens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"

namespace platform::ServiceScreens {

namespace {

// The service's own look: a slate system panel with a green accent, unlike the game's screens.
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kPanel{0.125f, 0.141f, 0.157f, 1};
constexpr Color kRow{0.173f, 0.192f, 0.216f, 1};
constexpr Color kPlayerRow{0.196f, 0.341f, 0.255f, 1};
constexpr Color kAccent{0.373f, 0.827f, 0.553f, 1};
constexpr Color kInk{0.949f, 0.961f, 0.969f, 1};
constexpr Color kMuted{0.596f, 0.635f, 0.671f, 1};
constexpr Color kLocked{0.349f, 0.373f, 0.400f, 1};
constexpr int kSortOrder = 1000;

using Align = Text::AlignmentEnum;

// Tears the screen down: restores the scene's selection and tells the sign-in question's
// caller "cancel" when the screen goes without an answer.
class ServiceScreen : public Component {
public:
    // Set for the sign-in question alone; the other screens leave it empty and close without
    // telling anyone.
    std::function<void(bool)> answer;
    Ref<GameObject> previousSelected, previousFirstSelected;
    std::vector<EventSubscription> subscriptions;

    void Answer(bool accepted) {
        // Emptied before the call, so an answer that closes this screen in turn finds nothing left
        // to call and the caller hears one result.
        auto call = std::move(answer);
        answer = nullptr;
        if (call) call(accepted);
    }
    // The selection is put back before the answer is called, so a screen opened from within the
    // answer saves the game's selection and not a button of this one. `_closing` turns a second
    // call into a no-op.
    void Close(bool accepted) {
        if (_closing) return;
        _closing = true;
        if (EventSystem* events = EventSystem::Current()) {
            events->SetFirstSelectedGameObject(previousFirstSelected.Get());
            events->SetSelectedGameObject(previousSelected.Get());
        }
        Destroy(GetGameObject());
        Answer(accepted);
    }
    bool Closing() const { return _closing; }
    // Reaches a caller whose screen was destroyed without Close. While the application quits, or
    // when there is none, the question stays unanswered, so no game code is started during
    // teardown.
    void OnDestroy() override {
        Application* app = Application::CurrentOrNull();
        if (answer && app && !app->IsQuitting()) Answer(false);
    }

private:
    bool _closing = false;
};

struct ScreenState {
    Ref<ServiceScreen> showing;
    Words words;
    std::function<Words()> wordsSource;  // made into `words` when a screen first opens
    std::shared_ptr<Sprite> rounded, pill, disc, ring;
};

// Needs a current Application. The four sprites are made together on first use, which is why
// testing `rounded` alone is enough; a new sprite belongs inside the same block.
ScreenState& State() {
    ScreenState& state = Application::Current().Statics<ScreenState>();
    if (!state.rounded) {
        state.rounded = ShapeSprites::RoundedRect(22);
        state.pill = ShapeSprites::RoundedRect(34);
        state.disc = ShapeSprites::Disc(48);
        state.ring = ShapeSprites::Ring(48, 6);
    }
    return state;
}

// `pattern` with "{0}" and "{1}" replaced.
std::string WithValues(std::string pattern, std::string_view first, std::string_view second = {}) {
    // Replaces the first occurrence of each mark and skips a mark the pattern lacks: "{0} of {1}"
    // with 3 and 12 gives "3 of 12". When `second` is left out, "{1}" is replaced by nothing.
    for (const auto& [mark, value] :
         {std::pair<std::string_view, std::string_view>{"{0}", first}, {"{1}", second}})
        if (const std::size_t at = pattern.find(mark); at != std::string::npos)
            pattern.replace(at, mark.size(), value);
    return pattern;
}

// Both anchors are the same point, so `size` is the real size and does not follow the parent's.
RectTransform& Node(const char* name, GameObject& parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                    Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Set(anchor, anchor, pivot, position, size);
    return rect;
}

// Placed from the parent's top-left corner, y downwards.
RectTransform& TopLeft(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    // Anchored positions grow upwards, so y is negated here: {56, 40} is stored as {56, -40}. Code
    // that reads a position back gets the negated value.
    return Node(name, parent, {0, 1}, {0, 1}, {position.x, -position.y}, size);
}

// With a sprite the image is sliced, which keeps the rounded corners in shape at any size; a
// caller that wants the sprite scaled as a whole sets the type afterwards. Rays are off by default
// so that decoration does not catch the taps meant for buttons.
Image& Fill(RectTransform& rect, Color color, const std::shared_ptr<Sprite>& sprite, bool takesRays = false) {
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    if (sprite) image.SetType(Image::TypeEnum::Sliced);
    image.SetColor(color);
    image.SetRaycastTarget(takesRays);
    return image;
}

Text& Label(RectTransform& rect, std::string_view content, float size, Color color, Align alignment,
            bool bold = false) {
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetRichText(false);  // names and titles from outside show as they are
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    if (bold) text.SetFont(Font::Bold());
    return text;
}

// A button whose right edge is `right` (from the panel's left), as wide as its caption needs with
// room on either side, and never narrower than the others' 240.
Button& MakeButton(GameObject& parent, const char* name, std::string_view caption, float right, float y,
                   Color color, Color ink) {
    constexpr float kMinWidth = 240, kHeight = 72, kRoom = 32;
    // Starts at the minimum width, because the caption has to exist before its width can be
    // measured.
    RectTransform& rect = TopLeft(name, parent, {right - kMinWidth, y}, {kMinWidth, kHeight});
    Image& face = Fill(rect, color, State().pill, true);
    Button& button = rect.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    ColorBlock colors;
    colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1};
    colors.selectedColor = {1.12f, 1.12f, 1.12f, 1};
    colors.pressedColor = {0.75f, 0.75f, 0.75f, 1};
    colors.fadeDuration = 0.08f;
    button.SetColors(colors);
    RectTransform& label = Node("Label", rect.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.Stretch();
    Text& text = Label(label, caption, 30, ink, Align::MiddleCenter, true);
    // A caption 200 wide gives 200 + 64 = 264; one 150 wide would give 214 and stays at 240.
    const float width = std::max(kMinWidth, std::ceil(text.PreferredWidth()) + 2 * kRoom);
    // The right edge stays fixed and the left one moves: with `right` 904 and a width of 264 the
    // button starts at 640.
    rect.Set({0, 1}, {0, 1}, {0, 1}, {right - width, -y}, {width, kHeight});
    return button;
}

// The left edge of a button made by `MakeButton`, for the one to its left.
float LeftOf(const Button& button, float gap = 24) {
    // Works because MakeButton places the button by its top-left corner, so the anchored x is the
    // left edge. It has to be read after MakeButton has set the final width.
    const RectTransform* rect = button.GetGameObject().GetComponent<RectTransform>();
    return rect->AnchoredPosition().x - gap;
}

// Plain pointers for use while a screen is being built. Click handlers, which run later, hold a
// Ref instead.
struct Built {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    ServiceScreen* screen = nullptr;
};

// The canvas above everything, its dimmed backdrop taking every tap, and a centred panel.
Built Open(Vector2 panelSize) {
    // Comes first, so that the old screen restores the game's selection before this one saves it,
    // and a question still open is answered with false.
    CloseShowing();
    ScreenState& state = State();
    Built built;
    GameObject& root = GameObject::Create(kRootName);
    // The screen survives a scene change, while the objects it saved as selected may not; hence
    // those are kept as Ref.
    DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    // Sizes and positions in these screens are in units of this 1920 by 1080 reference, scaled
    // with equal weight on width and height.
    canvas.SetReferenceResolution({1920, 1080});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortOrder(kSortOrder);
    RectTransform& backdrop = Node("Backdrop", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Fill(backdrop, kBackdrop, nullptr, true);
    RectTransform& panel = Node("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, panelSize);
    Fill(panel, kPanel, state.rounded, true);
    built.root = &root;
    built.panel = &panel.GetGameObject();
    built.screen = &root.AddComponent<ServiceScreen>();
    EventSystem* events = EventSystem::Current();
    if (!events) {
        // The event system made here sits on the root and goes away with the screen; there is no
        // earlier selection to save.
        events = &root.AddComponent<EventSystem>();
    } else {
        built.screen->previousSelected = events->CurrentSelectedGameObject();
        built.screen->previousFirstSelected = events->FirstSelectedGameObject();
    }
    state.showing = built.screen;
    return built;
}

void Heading(GameObject& panel, float width, std::string_view kicker, std::string_view title,
             std::string_view subtitle) {
    // 56 is the margin on either side of the panel, so `width - 112` is the room between them.
    Label(TopLeft("Kicker", panel, {56, 40}, {width - 112, 30}), kicker, 22, kAccent, Align::MiddleLeft,
          true);
    // Titles and subtitles may carry the player's name: a long one ends in an ellipsis.
    Text& shownTitle =
        Label(TopLeft("Title", panel, {56, 74}, {width - 112, 60}), "", 46, kInk, Align::MiddleLeft, true);
    // The label is made empty first, so its font, size and width are already set when the title is
    // shortened to fit.
    TextFit::SetShortened(shownTitle, title);
    Text& shownSubtitle =
        Label(TopLeft("Subtitle", panel, {56, 136}, {width - 112, 34}), "", 26, kMuted, Align::MiddleLeft);
    TextFit::SetShortened(shownSubtitle, subtitle);
}

void CloseButton(const Built& built, Vector2 panelSize) {
    // The button's top lies 112 above the panel's bottom: 72 for its height and 40 of margin.
    Button& close = MakeButton(*built.panel, "CloseButton", CurrentWords().close, panelSize.x - 56,
                               panelSize.y - 112, kAccent, kPanel);
    // The only control on its screen: without navigation, direction keys cannot carry the
    // selection from it to the game's controls behind.
    close.SetNavigation(Selectable::NavigationEnum::None);
    Ref<ServiceScreen> screen(built.screen);
    built.screen->subscriptions.push_back(close.OnClick().Subscribe([screen] {
        if (ServiceScreen* s = screen.Get()) s->Close(false);
    }));
    if (EventSystem* events = EventSystem::Current()) {
        events->SetFirstSelectedGameObject(&close.GetGameObject());
        events->SetSelectedGameObject(&close.GetGameObject());
    }
}

// One row of a board: rank, name and time on a band (the player's band in green).
void LeaderboardBand(GameObject& list, const LeaderboardRow& row, float y, float width) {
    RectTransform& band = TopLeft(row.isPlayer ? "PlayerRow" : "Row", list, {0, y}, {width, 62});
    Fill(band, row.isPlayer ? kPlayerRow : kRow, State().rounded);
    GameObject& b = band.GetGameObject();
    Label(TopLeft("Rank", b, {16, 0}, {90, 62}), std::to_string(row.rank), 30,
          row.isPlayer ? kAccent : kMuted, Align::MiddleRight, true);
    // On the leaderboard's 1008 wide list the name gets 1008 - 136 - 260 = 612, which leaves 20
    // before the time column.
    Text& name = Label(TopLeft("Name", b, {136, 0}, {width - 136 - 260, 62}), "", 30, kInk, Align::MiddleLeft,
                       row.isPlayer);
    name.SetHorizontalOverflow(Text::HorizontalOverflowEnum::Overflow);
    TextFit::SetShortened(name, row.name);
    Label(TopLeft("Time", b, {width - 240, 0}, {216, 62}), FormatTime(row.milliseconds), 30, kInk,
          Align::MiddleRight);
}

}  // namespace

GameObject& ShowLeaderboard(const std::string& title, const std::vector<LeaderboardRow>& rows,
                            const std::string& playerName) {
    // The panel grows with its rows; a gap row goes where the ranks jump.
    float listHeight = 0;
    // Has to match the drawing loop below, 70 for a row and 44 for a gap. Ranks 1, 2, 3 and 57
    // give 4 * 70 + 44 = 324. Rows are expected in rising rank order, as they are neither sorted
    // here nor later.
    for (std::size_t i = 0; i < rows.size(); ++i)
        listHeight += (i > 0 && rows[i].rank > rows[i - 1].rank + 1 ? 44.0f : 0.0f) + 70.0f;
    // The floor of 120 makes room for the text of an empty board; a single row of 70 gets it too.
    listHeight = std::max(listHeight, 120.0f);
    // 196 for the heading, 40 between list and button, 112 for the button and its margin: a list
    // of 324 makes a panel 672 high.
    const Vector2 size{1120, 196 + listHeight + 40 + 112};
    Built built = Open(size);
    const Words& words = CurrentWords();
    Heading(*built.panel, size.x, words.leaderboardKicker, title,
            playerName.empty() ? words.allTimeSignedOut : WithValues(words.allTimeAs, playerName));
    const float width = size.x - 112;
    RectTransform& list = TopLeft("Rows", *built.panel, {56, 196}, {width, listHeight});
    if (rows.empty())
        Label(TopLeft("Empty", list.GetGameObject(), {0, 0}, {width, 120}), words.noTimesYet, 30, kMuted,
              Align::MiddleCenter);
    float y = 0;
    // Zero marks the first row, which gets no gap before it even if its rank is 40.
    int previousRank = 0;
    for (const LeaderboardRow& row : rows) {
        // A row that does not follow the one above (the player far below the best) comes after a gap.
        if (previousRank > 0 && row.rank > previousRank + 1) {
            Label(TopLeft("Gap", list.GetGameObject(), {0, y}, {width, 40}), "\u22ee", 30, kMuted,
                  Align::MiddleCenter);
            y += 44;
        }
        LeaderboardBand(list.GetGameObject(), row, y, width);
        y += 70;
        previousRank = row.rank;
    }
    CloseButton(built, size);
    return *built.root;
}

GameObject& ShowAchievements(const std::vector<AchievementRow>& rows, const std::string& playerName) {
    // Unlike the leaderboard, this panel does not grow. Its list is 620 high and seven lines need
    // 6 * 86 + 76 = 592, so two columns hold 14 achievements; more need a larger panel.
    const Vector2 size{1480, 960};
    Built built = Open(size);
    const auto unlocked = std::count_if(rows.begin(), rows.end(),
                                        [](const AchievementRow& row) { return row.percent >= 100.0; });
    const Words& words = CurrentWords();
    const std::string count =
        WithValues(words.unlockedCount, std::to_string(unlocked), std::to_string(rows.size()));
    Heading(*built.panel, size.x, words.achievementsKicker,
            playerName.empty() ? words.notSignedIn : playerName, count);
    ScreenState& state = State();
    // Rounded up, so the first column takes the odd one: 13 rows split into 7 and 6, and row index
    // 7 starts the second column.
    const int perColumn = static_cast<int>((rows.size() + 1) / 2);
    const float columnWidth = (size.x - 112 - 24) / 2;
    RectTransform& list = TopLeft("Tiles", *built.panel, {56, 196}, {size.x - 112, 620});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AchievementRow& row = rows[i];
        const bool done = row.percent >= 100.0;
        const int column = static_cast<int>(i) / std::max(perColumn, 1);
        const int line = static_cast<int>(i) % std::max(perColumn, 1);
        RectTransform& tile = TopLeft(done ? "Unlocked" : "Locked", list.GetGameObject(),
                                      {column * (columnWidth + 24), line * 86.0f}, {columnWidth, 76});
        Fill(tile, kRow, state.rounded);
        GameObject& t = tile.GetGameObject();
        RectTransform& mark = TopLeft("Mark", t, {18, 14}, {48, 48});
        // Drawn as a whole instead of sliced, since a disc or ring has no straight edges to
        // stretch.
        Fill(mark, done ? kAccent : kLocked, done ? state.disc : state.ring).SetType(Image::TypeEnum::Simple);
        if (done)
            Label(Node("Check", mark.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48}), "\u2713",
                  30, kPanel, Align::MiddleCenter, true);
        // The progress column takes the longest "done" word of the shipped languages ("Conseguido").
        Label(TopLeft("Title", t, {88, 0}, {columnWidth - 88 - 176, 76}), row.title, 27, done ? kInk : kMuted,
              Align::MiddleLeft, done);
        // Rounded down, so 99.9 shows as 99 and a locked achievement never reads as 100. Negative
        // progress shows as 0.
        const std::string percent =
            done ? words.done
                 : WithValues(words.percent,
                              std::to_string(static_cast<int>(std::floor(std::max(row.percent, 0.0)))));
        Label(TopLeft("Progress", t, {columnWidth - 176, 0}, {156, 76}), percent, 24, done ? kAccent : kMuted,
              Align::MiddleRight);
    }
    CloseButton(built, size);
    return *built.root;
}

GameObject& ShowSignIn(const std::string& playerName, std::function<void(bool accepted)> answer) {
    const Vector2 size{960, 460};
    Built built = Open(size);
    // Stored only after Open, which may first have called the answer of an earlier question. From
    // here on the sign-in button gives true; cancel, the back key and another screen opening give
    // false.
    built.screen->answer = std::move(answer);
    const Words& words = CurrentWords();
    Heading(*built.panel, size.x, words.signInKicker, words.signInTitle,
            WithValues(words.signInAs, playerName));
    Text& message = Label(TopLeft("Message", *built.panel, {56, 190}, {size.x - 112, 100}),
                          words.signInMessage, 27, kInk, Align::UpperLeft);
    message.SetHorizontalOverflow(Text::HorizontalOverflowEnum::Wrap);
    Button& signIn =
        MakeButton(*built.panel, "SignInButton", words.signIn, size.x - 56, size.y - 112, kAccent, kPanel);
    // Made second because its place depends on the measured width of the sign-in button: at 240
    // wide that one starts at 664, so cancel ends at 640.
    Button& cancel =
        MakeButton(*built.panel, "CancelButton", words.cancel, LeftOf(signIn), size.y - 112, kRow, kInk);
    Ref<ServiceScreen> screen(built.screen);
    built.screen->subscriptions.push_back(cancel.OnClick().Subscribe([screen] {
        if (ServiceScreen* s = screen.Get()) s->Close(false);
    }));
    built.screen->subscriptions.push_back(signIn.OnClick().Subscribe([screen] {
        if (ServiceScreen* s = screen.Get()) s->Close(true);
    }));
    if (EventSystem* events = EventSystem::Current()) {
        // Sign-in starts out selected. Both buttons keep their default navigation, unlike a lone
        // close button, so the player can move between them by keys.
        events->SetFirstSelectedGameObject(&signIn.GetGameObject());
        events->SetSelectedGameObject(&signIn.GetGameObject());
    }
    return *built.root;
}

void SetWords(Words words) {
    ScreenState& state = State();
    state.words = std::move(words);
    // Drops a source that has not run yet; otherwise the next CurrentWords would overwrite the
    // words just set.
    state.wordsSource = nullptr;
}

// The source is only stored here; the words already in use stay until CurrentWords is next called.
void SetWordsSource(std::function<Words()> source) { State().wordsSource = std::move(source); }

// Runs a waiting source once and then drops it, so a change of language needs new words or a new
// source. The reference points into the shared state: a later SetWords changes what it shows.
const Words& CurrentWords() {
    ScreenState& state = State();
    if (state.wordsSource) {
        state.words = state.wordsSource();
        state.wordsSource = nullptr;
    }
    return state.words;
}

GameObject* Showing() {
    Application* app = Application::CurrentOrNull();
    if (!app) return nullptr;
    // Reads the state directly instead of through State(), which would make the sprites just to
    // answer a question. A screen that is closing no longer counts, even if its object still
    // exists.
    ServiceScreen* screen = app->Statics<ScreenState>().showing.Get();
    return screen && !screen->Closing() ? &screen->GetGameObject() : nullptr;
}

void CloseShowing() {
    if (GameObject* root = Showing()) root->GetComponent<ServiceScreen>()->Close(false);
}

bool HandleBackKey() {
    // The screen is tested first, so without one the key is left to the game. A true result tells
    // the caller that the key was used up.
    if (!Showing() || !Input::GetButtonDown("Cancel")) return false;
    CloseShowing();
    // The key closed the screen; nothing behind it hears it in this frame.
    Input::ResetInputAxes();
    return true;
}

// 83045 gives "1:23.045". Minutes are not turned into hours, so 3600000 gives "60:00.000", and a
// negative time shows as "0:00.000".
std::string FormatTime(long long milliseconds) {
    milliseconds = std::max(milliseconds, 0LL);
    const long long minutes = milliseconds / 60000, seconds = milliseconds / 1000 % 60,
                    ms = milliseconds % 1000;
    std::string text = std::to_string(minutes) + ":";
    if (seconds < 10) text += '0';
    text += std::to_string(seconds) + ".";
    if (ms < 100) text += '0';
    if (ms < 10) text += '0';
    return text + std::to_string(ms);
}

// Splits where a capital follows a non-capital and where digits begin or end, and lowers capitals
// after the first character: "Level10Complete" becomes "Level 10 complete". A run of capitals
// stays one word, so "WinABC" becomes "Win abc".
std::string TitleFromIdentifier(const std::string& identifier) {
    std::string title;
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        const char c = identifier[i];
        // The cast is needed because the character functions are undefined for negative values,
        // which a plain char may hold for non-ASCII bytes.
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (i > 0) {
            const char before = identifier[i - 1];
            const bool beforeDigit = std::isdigit(static_cast<unsigned char>(before)) != 0;
            // One condition for all the breaks, so a capital after a digit, which meets two of
            // them, still adds a single blank.
            if ((upper && !std::isupper(static_cast<unsigned char>(before))) || (digit && !beforeDigit) ||
                (!digit && beforeDigit))
                title += ' ';
        }
        title += (i > 0 && upper) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return title;
}

}  // namespace platform::ServiceScreens
