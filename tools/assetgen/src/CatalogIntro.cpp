// textures-intro: the story scenes.
#include "CatalogCommon.h"

namespace assetgen {

// Lists the pictures of the textures-intro folder, pairing a name and a size in design units with
// a painter callback. Scenes go through a small local helper, while portraits, pilot poses and
// engine flames are added directly. The callbacks hold copies of what they need, so they stay
// usable after this function has returned its folder.
AtlasFolder introFolder() {
    AtlasFolder f{"textures-intro", {}};
    // The name serves twice, as the texture's name and as the text that tells paintScene what to
    // draw, so renaming a scene here also changes what the painter is asked for.
    auto scene = [&](const char* name, double w, double h, double res) {
        std::string what = name;
        f.add(
            what, w, h, [=](cairo_t* cr) { paintScene(cr, w, h, what); }, res);
    };
    scene("sky", 128, 512, 1.0);
    scene("baza", 1718, 800, 0.4);
    scene("base-top", 1718, 300, 0.4);
    scene("base-inside", 1718, 1500, 0.4);
    scene("scene-3-bg", 1718, 2000, 0.4);
    scene("statek_obcych", 1718, 800, 0.4);
    scene("barierki", 1718, 120, 0.5);
    scene("barierka", 419, 120, 0.8);
    scene("winda kosz", 300, 400, 0.8);
    scene("samolot", 60, 20, 2.0);
    scene("samolot-s", 60, 20, 2.0);
    f.add(
        "black-hole", 550, 550, [](cairo_t* cr) { paintBlackHole(cr, 550, 550); }, 0.6);
    for (const char* who : {"alien", "captain", "pilot"}) {
        std::string w = who;
        f.add(w + "-icon", 200, 200, [w](cairo_t* cr) { paintPortrait(cr, 200, 200, w); });
    }
    f.add("pilot/pilot-stand-left", 150, 290,
          [](cairo_t* cr) { paintPilot(cr, 150, 290, "stand", true, 0); });
    f.add("pilot/pilot-stand-right", 150, 290,
          [](cairo_t* cr) { paintPilot(cr, 150, 290, "stand", false, 0); });
    f.addFrames("pilot/pilot-walk-left-", 4, 150, 290,
                [](cairo_t* cr, int i, int) { paintPilot(cr, 150, 290, "walk", true, i); });
    f.addFrames("pilot/pilot-walk-right-", 4, 150, 290,
                [](cairo_t* cr, int i, int) { paintPilot(cr, 150, 290, "walk", false, i); });
    f.addFrames(
        "silniki", 3, 500, 1750,
        [](cairo_t* cr, int i, int) { paintFlames(cr, 500, 1750, i, hex(0x8AE8FF), hex(0x2060FF)); }, 0.3);
    return f;
}

} // namespace assetgen
