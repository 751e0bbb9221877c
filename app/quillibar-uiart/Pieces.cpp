/*
 * Draws the interface's pictures as vector shapes with cairo, one function for each. `Render`
 * makes a transparent surface, scales it so that the picture is 100 units wide and calls the
 * piece's function from the `kPieces` table, so all coordinates below are in those units whatever
 * the pixel size. A function builds a path and then fills or strokes it, and later shapes cover
 * earlier ones, so the order of the calls is the order of the layers. Context state such as the
 * pen, the clip or the operator lasts until it is changed, but not beyond a piece, since each one
 * gets a fresh context.
 */
#include "Pieces.h"

#include <cmath>

#include "Shapes.h"

namespace uiart {

namespace {

const Rgba kWhite{1, 1, 1, 1};
// The dark outline of the tutorial's hand.
const Rgba kInk = Hex(0x1b2440);

// --- Medals ----------------------------------------------------------------------------------

struct Metal {
    // `Medal` shades the rim from `mid` to `rim` and the face from `light` to `dark`, so a new
    // metal needs these four in falling brightness to look lit from the top left.
    Rgba light, mid, dark, rim;
};
const Metal kGold{Hex(0xfff1a8), Hex(0xf2b233), Hex(0xb86f12), Hex(0x8a5208)};
const Metal kSilver{Hex(0xffffff), Hex(0xc9d1dc), Hex(0x8792a3), Hex(0x5d6778)};
const Metal kBronze{Hex(0xffd3a8), Hex(0xcd7f3f), Hex(0x8c4a1f), Hex(0x66341a)};

// One drawing for the three metals; only the colours differ. The face, of radius 39, covers the
// middle of the disc of radius 47, and the 8 units left over are the rim.
void Medal(cairo_t* cr, const Metal& m) {
    // Drop shadow, rim, face, inner ring, embossed star, glint.
    Circle(cr, 50, 52, 47);
    Fill(cr, {0, 0, 0, 0.25});
    Circle(cr, 50, 50, 47);
    FillRadial(cr, 36, 30, 70, m.mid, m.rim);
    Circle(cr, 50, 50, 39);
    FillRadial(cr, 38, 32, 60, m.light, m.dark);
    Circle(cr, 50, 50, 36.5);
    Stroke(cr, Mix(m.light, kWhite, 0.3), 1.6);
    // The dark star sits 1.7 units below the bright one that follows. The strip that stays visible
    // under it makes the star look raised, so the two must keep this order and the same radii.
    Star(cr, 50, 53.2, 23, 10, 5);
    Fill(cr, Mix(m.dark, m.rim, 0.6));
    Star(cr, 50, 51.5, 23, 10, 5);
    FillRadial(cr, 44, 40, 30, Mix(m.light, kWhite, 0.4), m.mid);
    // The glint is a circle squashed to 0.45 of its height. Its left end, at (16, 24), lies about
    // 43 units from the centre, outside the face of radius 39, hence the clip. The save and
    // restore undo both the clip and the scaling.
    cairo_save(cr);
    Circle(cr, 50, 50, 39);
    cairo_clip(cr);
    cairo_translate(cr, 42, 24);
    cairo_scale(cr, 1.0, 0.45);
    Circle(cr, 0, 0, 26);
    FillRadial(cr, 0, 0, 26, {1, 1, 1, 0.45}, {1, 1, 1, 0});
    cairo_restore(cr);
}

void MedalGold(cairo_t* cr) { Medal(cr, kGold); }
void MedalSilver(cairo_t* cr) { Medal(cr, kSilver); }
void MedalBronze(cairo_t* cr) { Medal(cr, kBronze); }
// Uses the same star as the metal medals, at the same place, so the star does not jump when an
// earned medal replaces this one.
void MedalNone(cairo_t* cr) {
    Circle(cr, 50, 50, 46);
    FillPreserve(cr, {1, 1, 1, 0.12});
    Stroke(cr, {1, 1, 1, 0.45}, 2.5);
    Star(cr, 50, 51.5, 23, 10, 5);
    Fill(cr, {1, 1, 1, 0.22});
}

// --- Locks -----------------------------------------------------------------------------------

void LockBody(cairo_t* cr) {
    // The shadow is the body's own shape moved down by 2 units; only its lower edge stays visible.
    RoundedRect(cr, 20, 44, 60, 48, 10);
    Fill(cr, {0, 0, 0, 0.25});
    RoundedRect(cr, 20, 42, 60, 48, 10);
    FillVertical(cr, 42, Hex(0xffd45e), 90, Hex(0xd98a1c));
    RoundedRect(cr, 20, 42, 60, 48, 10);
    Stroke(cr, Hex(0x9c5c0c), 2.2);
    RoundedRect(cr, 24, 45, 52, 9, 4.5);
    Fill(cr, {1, 1, 1, 0.28});
    // Keyhole.
    Circle(cr, 50, 62, 6.5);
    Fill(cr, Hex(0x5a3306));
    cairo_move_to(cr, 46.5, 64);
    cairo_line_to(cr, 53.5, 64);
    cairo_line_to(cr, 55, 78);
    cairo_line_to(cr, 45, 78);
    cairo_close_path(cr);
    Fill(cr, Hex(0x5a3306));
}

// Lifted by `lift` and turned by `swing` degrees about its left leg, which stays in the body.
void Shackle(cairo_t* cr, double lift, double swing) {
    // Transforms apply to points in reverse order of the calls: the foot of the left leg, (31,
    // 46), goes to the origin, is turned there, and is then put back `lift` higher. The angle is
    // negated because y points down, so a positive `swing` raises the right leg.
    cairo_save(cr);
    cairo_translate(cr, 31, 46 - lift);
    cairo_rotate(cr, -swing * M_PI / 180.0);
    cairo_translate(cr, -31, -46);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    cairo_move_to(cr, 31, 46);
    cairo_line_to(cr, 31, 30);
    // With y pointing down, the angles from pi to 2 pi run over the top, from (31, 30) through
    // (50, 11) to (69, 30), which joins the two legs.
    cairo_arc(cr, 50, 30, 19, M_PI, 2 * M_PI);
    cairo_line_to(cr, 69, 46);
    // The same path is stroked twice: the wide dark line keeps the path, and the narrower light
    // one on top leaves 2.25 units of dark edge on either side.
    Stroke(cr, Hex(0x6b7380), 11, true);
    Stroke(cr, Hex(0xc3cad4), 6.5);
    cairo_restore(cr);
}

void LockClosed(cairo_t* cr) {
    // The shackle comes first because its legs reach down to 46 and the body, which starts at 42,
    // has to hide their ends.
    Shackle(cr, 0, 0);
    LockBody(cr);
}
void LockOpen(cairo_t* cr) {
    // Makes room at the top. Lifted by 5 and turned by 12 degrees, the shackle's outer edge would
    // reach about -3.1 and be cut off; 4 units lower it ends at about 0.9.
    cairo_translate(cr, 0, 4);
    Shackle(cr, 5, 12);
    LockBody(cr);
}

// --- Rings and dots (white, tinted by the image colour) --------------------------------------

void RingBack(cairo_t* cr) {
    // The same radii as `RingFill`, so that the two line up when one is laid over the other.
    Ring(cr, 50, 50, 48, 40);
    Fill(cr, {1, 1, 1, 0.25});
}
void RingFill(cairo_t* cr) {
    Ring(cr, 50, 50, 48, 40);
    Fill(cr, kWhite);
}
void Dot(cairo_t* cr) {
    Circle(cr, 50, 50, 46);
    Fill(cr, kWhite);
}
void DotOutline(cairo_t* cr) {
    Circle(cr, 50, 50, 42);
    Stroke(cr, kWhite, 8);
}

// --- Icons (white, strokes with round ends) --------------------------------------------------

void Pen(cairo_t* cr, double width) {
    // Changes only the colour and the line style, not the path, so it may also be called between
    // building a path and drawing it. It resets the caps and joins as well, so any other style has
    // to be set after it.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void IconPause(cairo_t* cr) {
    RoundedRect(cr, 26, 20, 17, 60, 6);
    // Both bars are added to one path and painted by a single fill.
    RoundedRect(cr, 57, 20, 17, 60, 6);
    Fill(cr, kWhite);
}
void IconPlay(cairo_t* cr) {
    Pen(cr, 10);
    cairo_move_to(cr, 32, 22);
    cairo_line_to(cr, 76, 50);
    cairo_line_to(cr, 32, 78);
    cairo_close_path(cr);
    // The fill keeps the path and the stroke goes around it, which rounds the corners and grows
    // the triangle by half the line width, 5 units.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}
void IconRestart(cairo_t* cr) {
    Pen(cr, 11);
    // The arc covers 1.7 pi, or 306 degrees, and leaves a gap of 54 degrees at the top right,
    // where the arrowhead goes.
    cairo_arc(cr, 50, 52, 27, -0.25 * M_PI, 1.45 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, 60, 10);
    cairo_line_to(cr, 80, 31);
    cairo_line_to(cr, 53, 36);
    cairo_close_path(cr);
    // The thinner pen is set after the triangle's path is built but before it is drawn, so its
    // corners are rounded by 2 units and not by 5.5.
    Pen(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}
void IconHome(cairo_t* cr) {
    Pen(cr, 10);
    cairo_move_to(cr, 14, 48);
    cairo_line_to(cr, 50, 16);
    cairo_line_to(cr, 86, 48);
    cairo_stroke(cr);
    cairo_move_to(cr, 26, 44);
    cairo_line_to(cr, 26, 84);
    cairo_line_to(cr, 74, 84);
    cairo_line_to(cr, 74, 44);
    cairo_stroke(cr);
    RoundedRect(cr, 42, 58, 16, 26, 3);
    cairo_fill(cr);
}
void IconSettings(cairo_t* cr) {
    const int teeth = 8;
    cairo_new_path(cr);
    // Four points make a tooth: two at radius 44 and two at 34. The 32 points lie 11.25 degrees
    // apart, and the shift by half a step puts points 0 and 1 at -5.6 and +5.6 degrees, so the
    // first tooth is centred on the x axis.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i - 0.5) * 2 * M_PI / (teeth * 4);
        const double r = (i / 2) % 2 == 0 ? 44 : 34;
        cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
    }
    cairo_close_path(cr);
    Circle(cr, 50, 50, 14);
    // Under the even-odd rule the inner circle becomes a hole. The stroke of 4 narrows that hole
    // from radius 14 to 12 and lengthens the teeth to 46.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Pen(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}
void IconLeaderboard(cairo_t* cr) {
    // The three bars share one baseline: 46 + 40, 22 + 64 and 58 + 28 all give 86. A change of
    // height needs the matching change of y.
    RoundedRect(cr, 12, 46, 24, 40, 4);
    RoundedRect(cr, 38, 22, 24, 64, 4);
    RoundedRect(cr, 64, 58, 24, 28, 4);
    Fill(cr, kWhite);
}
void IconTrophy(cairo_t* cr) {
    Pen(cr, 7);
    // From 90 up to 270 degrees the arc passes through the left side. The right handle uses the
    // negative form, which counts down from 90 to -90 and so passes through the right side.
    cairo_arc(cr, 26, 34, 11, 0.5 * M_PI, 1.5 * M_PI);
    cairo_stroke(cr);
    cairo_arc_negative(cr, 74, 34, 11, 0.5 * M_PI, -0.5 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, 27, 16);
    cairo_line_to(cr, 73, 16);
    cairo_curve_to(cr, 73, 46, 64, 58, 50, 60);
    cairo_curve_to(cr, 36, 58, 27, 46, 27, 16);
    cairo_fill(cr);
    RoundedRect(cr, 45, 56, 10, 18, 2);
    cairo_fill(cr);
    RoundedRect(cr, 30, 72, 40, 12, 4);
    cairo_fill(cr);
}
void IconMusic(cairo_t* cr) {
    Pen(cr, 8);
    cairo_move_to(cr, 38, 72);
    cairo_line_to(cr, 38, 20);
    cairo_line_to(cr, 78, 12);
    cairo_line_to(cr, 78, 64);
    cairo_stroke(cr);
    // The transform is needed only while the circle is added: cairo keeps path points as already
    // transformed, so the note head stays a tilted ellipse when the fill comes after the restore.
    cairo_save(cr);
    cairo_translate(cr, 28, 74);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.3, 1.0);
    Circle(cr, 0, 0, 10);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 68, 66);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.3, 1.0);
    Circle(cr, 0, 0, 10);
    cairo_restore(cr);
    cairo_fill(cr);
}
void Speaker(cairo_t* cr) {
    // Leaves the right half free, where the callers put either sound waves or a cross.
    Pen(cr, 5);
    cairo_move_to(cr, 12, 38);
    cairo_line_to(cr, 28, 38);
    cairo_line_to(cr, 48, 20);
    cairo_line_to(cr, 48, 80);
    cairo_line_to(cr, 28, 62);
    cairo_line_to(cr, 12, 62);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}
void IconSound(cairo_t* cr) {
    Speaker(cr);
    Pen(cr, 7);
    // Each wave is stroked before the next begins. An arc is joined by a line to the current
    // point, so two arcs in one path would be connected.
    cairo_arc(cr, 50, 50, 16, -0.3 * M_PI, 0.3 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 50, 50, 32, -0.3 * M_PI, 0.3 * M_PI);
    cairo_stroke(cr);
}
void IconSoundOff(cairo_t* cr) {
    Speaker(cr);
    Pen(cr, 8);
    cairo_move_to(cr, 62, 38);
    cairo_line_to(cr, 86, 62);
    cairo_move_to(cr, 86, 38);
    cairo_line_to(cr, 62, 62);
    cairo_stroke(cr);
}
void IconBack(cairo_t* cr) {
    Pen(cr, 11);
    cairo_move_to(cr, 82, 50);
    cairo_line_to(cr, 22, 50);
    cairo_move_to(cr, 44, 26);
    cairo_line_to(cr, 20, 50);
    cairo_line_to(cr, 44, 74);
    cairo_stroke(cr);
}
void IconCheck(cairo_t* cr) {
    Pen(cr, 13);
    cairo_move_to(cr, 18, 52);
    cairo_line_to(cr, 40, 74);
    cairo_line_to(cr, 82, 28);
    cairo_stroke(cr);
}
void IconClose(cairo_t* cr) {
    Pen(cr, 12);
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 76, 76);
    cairo_move_to(cr, 76, 24);
    cairo_line_to(cr, 24, 76);
    cairo_stroke(cr);
}
// The pencil of the editor icon, lying along +x from its tip at the origin.
void PencilPath(cairo_t* cr) {
    // The tip is the origin so that the caller can place and turn the pencil by the point it
    // writes with. The point ends at 17, and the round end reaches 50 + 11 = 61.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 17, -11);
    cairo_line_to(cr, 50, -11);
    cairo_arc(cr, 50, 0, 11, -0.5 * M_PI, 0.5 * M_PI);
    cairo_line_to(cr, 17, 11);
    cairo_close_path(cr);
}
// A level's grid with a pencil writing on it: the level editor.
void IconEditor(cairo_t* cr) {
    Pen(cr, 9);
    RoundedRect(cr, 8, 8, 64, 64, 10);
    cairo_stroke(cr);
    Pen(cr, 7);
    cairo_move_to(cr, 40, 8);
    cairo_line_to(cr, 40, 72);
    cairo_move_to(cr, 8, 40);
    cairo_line_to(cr, 72, 40);
    cairo_stroke(cr);
    cairo_save(cr);
    // Puts the tip just past the crossing of the grid lines at (40, 40) and lets the pencil run
    // down to the right at 45 degrees.
    cairo_translate(cr, 44, 44);
    cairo_rotate(cr, 0.25 * M_PI);
    // A clear margin around the pencil parts it from the grid lines under it.
    PencilPath(cr);
    // The clear operator erases to transparent whatever the colour. The line of 14 removes 7 units
    // outside the outline and the fill removes what is inside, so no grid line shows through or
    // touches the pencil.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Back to normal painting before the white fill; with the clear operator still set, the pencil
    // would be erased instead of drawn.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    PencilPath(cr);
    Fill(cr, kWhite);
    // Notches between the point and the body and before the eraser.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Pen(cr, 4);
    // Flat ends replace the round ones that `Pen` has just set. The notches already run from -12
    // to 12, past the body's half width of 11.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, 19, -12);
    cairo_line_to(cr, 19, 12);
    cairo_move_to(cr, 46, -12);
    cairo_line_to(cr, 46, 12);
    cairo_stroke(cr);
    // Also brings back the normal operator, which is part of the state saved before the pencil was
    // drawn.
    cairo_restore(cr);
}
void IconController(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 28);
    cairo_line_to(cr, 70, 28);
    cairo_curve_to(cr, 88, 28, 96, 58, 92, 72);
    cairo_curve_to(cr, 88, 84, 76, 80, 68, 66);
    cairo_line_to(cr, 32, 66);
    cairo_curve_to(cr, 24, 80, 12, 84, 8, 72);
    cairo_curve_to(cr, 4, 58, 12, 28, 30, 28);
    cairo_close_path(cr);
    Fill(cr, kWhite);
    // The buttons are cut out as transparent holes, so the background shows through whatever
    // colour the icon is tinted.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Two bars crossing at (30, 46) form the direction pad. With the default winding rule their
    // overlap is cleared too; an even-odd fill would leave a white square there.
    RoundedRect(cr, 21, 43, 18, 6, 2);
    RoundedRect(cr, 27, 37, 6, 18, 2);
    cairo_fill(cr);
    Circle(cr, 68, 41, 4.5);
    Circle(cr, 76, 50, 4.5);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// --- The tutorial's hand (white with an ink outline, to read over any scenery) ---------------

// The pointing hand's outline: the raised index finger, the palm, two curled fingers and the
// thumb, each added to the current path.
void HandShapes(cairo_t* cr) {
    RoundedRect(cr, 38, 6, 17, 56, 8.5);   // index finger
    RoundedRect(cr, 30, 42, 48, 46, 15);   // palm
    RoundedRect(cr, 53, 36, 14, 24, 7);    // middle finger, curled
    RoundedRect(cr, 65, 41, 13, 22, 6.5);  // ring finger, curled
    cairo_save(cr);
    cairo_translate(cr, 34, 66);
    cairo_rotate(cr, -0.95);
    RoundedRect(cr, -19, -8, 26, 16, 8);  // thumb, up along the palm
    cairo_restore(cr);
}
// The outline is stroked around every part first and the white fill goes over it. This hides the
// lines where the parts overlap, and 3.5 units of ink remain around the hand as a whole.
void Hand(cairo_t* cr) {
    HandShapes(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, kInk, 7);
    HandShapes(cr);
    Fill(cr, Hex(0xffffff));
    // The cuff.
    RoundedRect(cr, 33, 86, 42, 11, 4);
    FillPreserve(cr, Hex(0x4fc3f7));
    Stroke(cr, kInk, 3.5);
}

// --- Pickups and the objective token (in colour) ---------------------------------------------

void Coin(cairo_t* cr) {
    Circle(cr, 50, 53, 44);
    Fill(cr, {0, 0, 0, 0.2});
    Circle(cr, 50, 50, 44);
    FillRadial(cr, 36, 32, 70, Hex(0xffe27a), Hex(0xc07a0c));
    Circle(cr, 50, 50, 32);
    Stroke(cr, Hex(0xa8650a), 5);
    Circle(cr, 50, 50, 29);
    FillRadial(cr, 40, 38, 44, Hex(0xffeea0), Hex(0xe49b1e));
    // No clip is needed here, unlike on the medal: the squashed glint stays within 38 units of the
    // centre and the coin's radius is 44. The restore undoes the scaling.
    cairo_save(cr);
    cairo_translate(cr, 40, 30);
    cairo_scale(cr, 1, 0.5);
    Circle(cr, 0, 0, 20);
    FillRadial(cr, 0, 0, 20, {1, 1, 1, 0.5}, {1, 1, 1, 0});
    cairo_restore(cr);
}

void Crystal(cairo_t* cr) {
    // The corners that several facets share are named, so that a change of proportion moves each
    // of them together and opens no gaps between the triangles.
    const double top = 8, girdle = 36, bottom = 94, left = 12, right = 88;
    // Crown facets, then pavilion facets, light from the top left.
    struct Facet {
        double x0, y0, x1, y1, x2, y2;
        unsigned color;
    };
    // Five triangles make the crown above the girdle and three the pavilion below it. The
    // pavilion's colours darken from left to right and are deeper than the crown's.
    const Facet facets[] = {
        {left, girdle, 30, top, 40, girdle, 0x8fd8ff},  {30, top, 50, top, 40, girdle, 0xc4ecff},
        {50, top, 60, girdle, 40, girdle, 0x9ee0ff},    {50, top, 70, top, 60, girdle, 0x6cc3f5},
        {70, top, right, girdle, 60, girdle, 0x4aa6e8}, {left, girdle, 40, girdle, 50, bottom, 0x3d8fe0},
        {40, girdle, 60, girdle, 50, bottom, 0x2b74c9}, {60, girdle, right, girdle, 50, bottom, 0x1d5aa8},
    };
    for (const Facet& f : facets) {
        cairo_move_to(cr, f.x0, f.y0);
        cairo_line_to(cr, f.x1, f.y1);
        cairo_line_to(cr, f.x2, f.y2);
        cairo_close_path(cr);
        Fill(cr, Hex(f.color));
    }
    // Traces the outer silhouette once more, because the facets were filled one by one and left no
    // common path to stroke. It must follow the same corners as the facets.
    cairo_move_to(cr, left, girdle);
    cairo_line_to(cr, 30, top);
    cairo_line_to(cr, 70, top);
    cairo_line_to(cr, right, girdle);
    cairo_line_to(cr, 50, bottom);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, Hex(0xe8f7ff, 0.9), 2.2);
    Star(cr, 36, 20, 7, 1.6, 4, 0);
    Fill(cr, {1, 1, 1, 0.9});
}

// A quill feather: what the objectives earn.
void QuillPath(cairo_t* cr) {
    // Starts a fresh path, so nothing left over by the caller is painted with the feather. The
    // earned and the empty token share this shape.
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 84);
    cairo_curve_to(cr, 26, 54, 44, 24, 80, 12);
    cairo_curve_to(cr, 78, 40, 58, 70, 24, 84);
    cairo_close_path(cr);
}
void Quill(cairo_t* cr) {
    Circle(cr, 50, 52, 46);
    Fill(cr, {0, 0, 0, 0.22});
    Circle(cr, 50, 50, 46);
    FillRadial(cr, 36, 30, 72, Hex(0x6e7cff), Hex(0x2a2f8f));
    Circle(cr, 50, 50, 43);
    Stroke(cr, Hex(0xaab4ff), 2);
    QuillPath(cr);
    FillVertical(cr, 12, Hex(0xfff6d6), 84, Hex(0xf2b233));
    Pen(cr, 2.4);
    // Has to follow `Pen`, which sets the colour to white; the other way round the shaft would be
    // white.
    cairo_set_source_rgba(cr, 0.55, 0.33, 0.05, 0.9);
    cairo_move_to(cr, 18, 90);
    cairo_curve_to(cr, 36, 64, 52, 42, 76, 16);
    cairo_stroke(cr);
}
void QuillEmpty(cairo_t* cr) {
    // Radius 44 with a line of 3 ends at 45.5, close to the 46 of the earned token, so both look
    // the same size.
    Circle(cr, 50, 50, 44);
    FillPreserve(cr, {1, 1, 1, 0.1});
    Stroke(cr, {1, 1, 1, 0.45}, 3);
    QuillPath(cr);
    Fill(cr, {1, 1, 1, 0.3});
}

// --- Panels (nine-slice, white, tinted by the image colour) ----------------------------------
// 128 px pictures whose corners (the nine-slice border) are 40 px; the middle stretches.

void Panel(cairo_t* cr) {
    // The corner has to fit into the nine-slice border: margin 2 plus radius 26 is 28 units, at
    // 1.28 px a unit 35.8 px, below the 40 px. A larger radius could put part of the curve into
    // the stretched middle.
    RoundedRect(cr, 2, 2, 96, 96, 26);
    FillVertical(cr, 2, kWhite, 98, Hex(0xe6e9f0));
}
void PanelOutline(cairo_t* cr) {
    RoundedRect(cr, 3, 3, 94, 94, 25);
    Stroke(cr, kWhite, 4);
}
void Button(cairo_t* cr) {
    // The grey slab reaches down to 98 and the face drawn over it ends at 90, so 8 units stay
    // visible as the button's lower edge.
    RoundedRect(cr, 2, 8, 96, 90, 26);
    Fill(cr, Hex(0xa9afbd));
    RoundedRect(cr, 2, 2, 96, 88, 26);
    FillVertical(cr, 2, kWhite, 90, Hex(0xeef0f5));
    RoundedRect(cr, 8, 6, 84, 22, 12);
    Fill(cr, {1, 1, 1, 0.5});
}
void Shadow(cairo_t* cr) { SoftShadow(cr, 26, 26, 48, 48, 16, 24, 0.6); }

// Each row gives a name, the size in pixels and the drawing function. Width and height are equal
// in every row, and `Render` relies on that. A new picture needs a function above and a row here.
constexpr Piece kPieces[] = {
    {"medal_gold", 320, 320, MedalGold},
    {"medal_silver", 320, 320, MedalSilver},
    {"medal_bronze", 320, 320, MedalBronze},
    {"medal_none", 320, 320, MedalNone},
    {"lock_closed", 256, 256, LockClosed},
    {"lock_open", 256, 256, LockOpen},
    {"ring_back", 512, 512, RingBack},
    {"ring_fill", 512, 512, RingFill},
    {"dot", 128, 128, Dot},
    {"dot_outline", 128, 128, DotOutline},
    {"icon_pause", 256, 256, IconPause},
    {"icon_play", 256, 256, IconPlay},
    {"icon_restart", 256, 256, IconRestart},
    {"icon_home", 256, 256, IconHome},
    {"icon_settings", 256, 256, IconSettings},
    {"icon_leaderboard", 256, 256, IconLeaderboard},
    {"icon_trophy", 256, 256, IconTrophy},
    {"icon_music", 256, 256, IconMusic},
    {"icon_sound", 256, 256, IconSound},
    {"icon_sound_off", 256, 256, IconSoundOff},
    {"icon_back", 256, 256, IconBack},
    {"icon_check", 256, 256, IconCheck},
    {"icon_close", 256, 256, IconClose},
    {"icon_controller", 256, 256, IconController},
    {"icon_editor", 256, 256, IconEditor},
    {"hand", 256, 256, Hand},
    {"coin", 256, 256, Coin},
    {"crystal", 256, 256, Crystal},
    {"quill", 256, 256, Quill},
    {"quill_empty", 256, 256, QuillEmpty},
    {"panel", 128, 128, Panel},
    {"panel_outline", 128, 128, PanelOutline},
    {"button", 128, 128, Button},
    {"shadow", 128, 128, Shadow},
};

}  // namespace

// The table has static lifetime, so the returned span stays valid for the whole program.
std::span<const Piece> AllPieces() { return kPieces; }

// The caller owns the returned surface and must release it with `cairo_surface_destroy`. It starts
// fully transparent, so whatever a piece does not paint stays see-through.
cairo_surface_t* Render(const Piece& piece) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, piece.width, piece.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    // One factor for both axes, taken from the width: 320 px gives 3.2 px a unit, 128 px gives
    // 1.28. Circles stay round, and a piece higher than wide would have space left at the bottom.
    const double scale = piece.width / 100.0;
    cairo_scale(cr, scale, scale);
    piece.draw(cr);
    // The context is released here while the surface lives on under its own reference.
    cairo_destroy(cr);
    // Finishes pending drawing so that the caller can read the pixels directly.
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace uiart
