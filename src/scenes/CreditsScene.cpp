/*
 * Builds the credits screen on the shared menu frame: title, back button and a sheet of paper with
 * a scrolling text. The text sits in a content node inside a masked view; the scroll rect moves
 * the content, and the credits controller is given both the scroll rect and the view. The screen
 * is finished last, when all its parts are in place.
 */
#include "game/menus/CreditsController.h"
#include "game/menus/CreditsText.h"
#include "game/menus/SmallMenuManagers.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuScreen.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

// Paper behind the credits, so their black headings read.
constexpr Color kPaper{0.945f, 0.937f, 0.905f, 1};
constexpr Color kPaperInk{0.23f, 0.25f, 0.32f, 1};

// The blocks are handed over in this order. All but the last end in an empty line, which keeps
// them apart. The array size is fixed, so a block left out would leave an empty string at the end.
std::array<std::string, 7> Bodies() {
    return {
        "Ada Marsh\nTeo Lindqvist\nNoor Haddad\nJun Park\n\n",
        "Mara Quill\nOskar Brandt\n\n",
        "Hanna Berg\nMateo Ruiz\nYuki Tanaka\n\n",
        "Box2D\nSDL\nFreeType\ncairo\nDebian\n\n",
        "Lena Vogel\nClaire Dumont\nLucía Ortega\nGiulia Ferri\nRafael Costa\nAna Beatriz Lima\nElin "
        "Sjöberg\nIrina Volkova\nMarta Nowak\nHaruto Sato\nLi Wei\n\n",
        "Sam Okafor\nPriya Raman\nTomás Reyes\nKaisa Niemi\nBen Archer\n\n",
        "DejaVu fonts: Bitstream Vera Fonts Copyright (c) 2003 Bitstream, Inc.\nDejaVu changes are in the "
        "public domain.\nDroid Sans Fallback: Copyright (c) 2006-2011 Google, Inc.,\nlicensed under the "
        "Apache License, Version 2.0.\n",
    };
}

}  // namespace

void BuildCreditsScene(Scene&) {
    MenuScreen::Parts parts = MenuScreen::Build("Credits");
    GameObject& screen = *parts.screen;
    CreditsMenuManager& manager = screen.AddComponent<CreditsMenuManager>();
    manager.SetAnimator(parts.animator);
    MenuScreen::Title(screen, Localized("SettingsCredits"));
    // The back button is selected first, so the screen has a starting point without a pointer.
    parts.events->SetFirstSelectedGameObject(
        &MenuScreen::BackButton(screen, [&manager] { manager.BackButtonPressed(); }).GetGameObject());

    // Fixed in width but stretched in height: on a parent 1080 units high the paper is 810 high
    // and centred 75 below the middle, leaving 210 above for the title and 60 below.
    RectTransform& paper = Node("Paper", screen, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -75}, {1200, -270});
    Panel(paper, kPaper, Sprites::Get().rounded).SetRaycastTarget(false);
    RectTransform& view = Fill("CreditsView", paper.GetGameObject(), 30);
    // Invisible, but it gives the view a graphic for pointer rays, so a drag that starts between
    // the lines can still scroll; the paper behind takes none.
    view.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());
    view.GetGameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementTypeEnum::Clamped);
    // Anchored and pivoted at the top, so a change from the starting height of 100 extends it
    // downwards and the first line stays in place.
    RectTransform& content =
        Node("Content", view.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 100});
    scroll.SetContent(&content);
    Text& text = Label(content, "", 30, kPaperInk, Text::AlignmentEnum::UpperCenter);
    CreditsText& credits = content.GetGameObject().AddComponent<CreditsText>();
    credits.SetText(&text);
    credits.SetBodies(Bodies());
    view.GetGameObject().AddComponent<CreditsController>().SetParts(&scroll, &view);
    MenuScreen::Finish(parts);
}

}  // namespace game
