#pragma once
// The painters behind every texture. Each draws into the box (x, y, w, h) or (0, 0, w, h) in
// design units; the caller has scaled the context to pixels.
#include "Draw.h"

#include <string>

namespace assetgen {

// ---- palettes -------------------------------------------------------------------------------
Palette paletteEarth();
Palette paletteMars();
Palette paletteJupiter();
Palette paletteSaturn();
Palette paletteUranus();
Palette paletteNeptune();
Palette paletteFire();
Palette paletteGold();

// ---- ships and enemies (PaintShips.cpp) -----------------------------------------------------
/// Player ships 1..3, nose up.
void paintPlayerShip(cairo_t* cr, double x, double y, double w, double h, int kind, bool flame = true);

enum class Wings { Both, LeftOnly, RightOnly, None };

struct EnemyLook {
    int shape = 0; ///< 0 insect, 1 saucer, 2 winged hull, 3 phoenix, 4 delta, 5 heavy
    Palette pal;
    double angle = 0;   ///< radians, 0 = nose down (toward the player), positive clockwise
    bool boost = false; ///< engine flame out of the tail
    double bank = 0;    ///< -1..1 sideways lean of a patrol look
    Wings wings = Wings::Both;
    double glow = 1.0; ///< extra halo (spawn flashes)
};
void paintEnemy(cairo_t* cr, double w, double h, const EnemyLook& look);
/// Angle for a direction word: "down", "left", "right-up", ...
double directionAngle(const std::string& dir);

/// A big bird (egg layers of Jupiter); wing 0..1 opens the wings.
void paintBird(cairo_t* cr, double w, double h, const Palette& pal, double wing, double emerge = 1.0);
/// An alien egg; crack 0..1, pulse 0..1.
void paintEgg(cairo_t* cr, double w, double h, const Palette& pal, double crack, double pulse);
/// A boss mothership-creature; damage 0..3, phase 0..1 animates lights.
/// style 0: the Jupiter beast (tentacles); 1: the Saturn mothership (ringed crown).
void paintBoss(cairo_t* cr, double w, double h, const Palette& pal, int damage, double phase, int style = 0);
void paintBossLeg(cairo_t* cr, double w, double h, const Palette& pal, int variant);

// ---- shots (PaintShots.cpp) -----------------------------------------------------------------
/// The player's shot: a dark capsule along the box's long side round a bright one.
void paintBullet(cairo_t* cr, double w, double h, Rgb core, Rgb glow);
/// A falling enemy shot: dark outline, the shot's colour lightened, white-hot head at the bottom.
void paintEnemyShot(cairo_t* cr, double w, double h, Rgb core, Rgb glow);

// ---- effects (PaintEffects.cpp) -------------------------------------------------------------
/// A sideways energy bolt (nose to the right unless flipped).
void paintBolt(cairo_t* cr, double w, double h, Rgb core, Rgb glow, bool toLeft);
void paintMeteor(cairo_t* cr, double w, double h, Rgb base, Rgb light, std::uint64_t seed);
void paintPlanet(cairo_t* cr, double w, double h, const Palette& pal, bool rings, std::uint64_t seed);
/// Frame `frame` of `count` of a fireball.
void paintExplosion(cairo_t* cr, double w, double h, int frame, int count, const Palette& pal,
                    std::uint64_t seed);
void paintSpawnFlash(cairo_t* cr, double w, double h, double t, Rgb c);
void paintForceField(cairo_t* cr, double w, double h, Rgb c);
void paintBlackHole(cairo_t* cr, double w, double h);
void paintFlames(cairo_t* cr, double w, double h, int frame, Rgb hot, Rgb cool);

// ---- interface (PaintUi.cpp) ----------------------------------------------------------------
/// A labelled button panel; `color` tints the rim and glow.
void paintButton(cairo_t* cr, double w, double h, const std::string& label, Rgb color);
/// A text label texture (glowing pixel text).
void paintLabel(cairo_t* cr, double w, double h, const std::string& text, Rgb color);
/// Named icons: "shield", "skull", "rampage-skull", "helmet", "bomb", "coin", "diamond",
/// "check", "life", "autofire", "double", "triple", "quad", "finger", "hand", "arrow",
/// "play-arrow", "joystick", "joystick-ball", "joystick-shadow", "chest-closed",
/// "chest-open", "ships-left", "toggle", "score", "clock", "speed", "magnet", "control",
/// "super", "forcefield", "crystals", "coins", "smartphone-N".
void paintIcon(cairo_t* cr, double w, double h, const std::string& icon);
/// A card picture (350 wide): icon over a framed panel with a caption.
void paintCard(cairo_t* cr, double w, double h, const std::string& icon, const std::string& caption,
               Rgb color);
void paintCardSlot(cairo_t* cr, double w, double h);
/// Memory-game faces 1..9 and the back; flip t 0..1 squeezes the back.
void paintMemoryFace(cairo_t* cr, double w, double h, int face);
void paintMemoryBack(cairo_t* cr, double w, double h, double flip);
/// Bonus popup shells 1..3 (the left half is mirrored for the right).
void paintShell(cairo_t* cr, double w, double h, int kind);
void paintCoin(cairo_t* cr, double w, double h, double spin);

// ---- scenes (PaintScenes.cpp) ---------------------------------------------------------------
void paintScene(cairo_t* cr, double w, double h, const std::string& what);
/// The pilot: pose "stand", "walk" (frame), "shoot"; facing left or right.
void paintPilot(cairo_t* cr, double w, double h, const std::string& pose, bool faceLeft, int frame);
void paintPortrait(cairo_t* cr, double w, double h, const std::string& who);
/// A leaderboard avatar in the portraits' frame: `house` from 1 (each its own ring, skin, hair
/// and headgear), 0 for the player's own pilot.
void paintAvatar(cairo_t* cr, double w, double h, int house);
void paintAlien(cairo_t* cr, double w, double h, int variant, bool faceLeft);
void paintArtifact(cairo_t* cr, double w, double h, const std::string& which);

} // namespace assetgen
