#pragma once
// Every file the game ships, by its name in the data tree and in the pack qx.p, with the
// program of the build that makes it. This table is the one list of those names:
//   - the game names the files it opens with shipped("..."), which refuses at compile time
//     a name that is not here;
//   - the build reads the table (tools/CMakeLists.txt, one entry a line, exactly as below):
//     each generator writes the files listed under its name, the stage scripts and maps
//     of content/ must match their entries, and the pack holds exactly the files that have
//     a maker;
//   - the pack test checks the shipped pack against it.
// An entry with no maker is a file the game opens that no generator makes yet.
// A loose entry (kLoose) is not packed: it is read from disk under the data root, beside the
// game (build/game/<name>), as the music player opens its files directly. The build copies
// it there from the data tree; an installer must put it there too.
#include <string_view>

namespace formats {

struct ShippedFile {
  const char* name;    // relative path, '/' separators
  const char* madeBy;  // the build's program that writes it; "" for none yet
  bool loose = false;  // true: shipped beside the pack as a file of its own, not in it
};

inline constexpr bool kLoose = true;

// clang-format off
inline constexpr ShippedFile kShippedFiles[] = {
    {"img/font0.png",          "font_bitmaps"},
    {"img/font1.png",          "font_bitmaps"},
    {"font/qxj.lfd",           "font_qxj"},
    {"font/qxj_00.lag",        "font_qxj"},
    {"img/chr.png",            "gen_play_textures"},
    {"img/obj.png",            "gen_play_textures"},
    {"img/2d.png",             "gen_play_textures"},
    {"img/title.png",          "vt_art_title_screens"},
    {"img/window.png",         "vt_art_title_screens"},
    {"img/cutin.png",          "vt_art_title_screens"},
    {"img/conf_bg.png",        "vt_art_title_screens"},
    {"img/staff1.png",         "vt_art_staff"},
    {"img/staff2.png",         "vt_art_staff"},
    {"img/staff3.png",         "vt_art_staff"},
    {"img/staff4.png",         "vt_art_staff"},
    {"img/staff4b.png",        "vt_art_staff"},
    {"img/wp/wp_thumbs.png",   "vt_art_wallpapers"},
    {"img/wp/qxwp_a_640.png",  "vt_art_wallpapers"},
    {"img/wp/qxwp_a_1024.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_a_1280.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_b_640.png",  "vt_art_wallpapers"},
    {"img/wp/qxwp_b_1024.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_b_1280.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_c_640.png",  "vt_art_wallpapers"},
    {"img/wp/qxwp_c_1024.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_c_1280.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_d_640.png",  "vt_art_wallpapers"},
    {"img/wp/qxwp_d_1024.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_d_1280.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_e_640.png",  "vt_art_wallpapers"},
    {"img/wp/qxwp_e_1024.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_e_1280.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_f_640.png",  "vt_art_wallpapers"},
    {"img/wp/qxwp_f_1024.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_f_1280.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_g_640.png",  "vt_art_wallpapers"},
    {"img/wp/qxwp_g_1024.png", "vt_art_wallpapers"},
    {"img/wp/qxwp_g_1280.png", "vt_art_wallpapers"},
    {"s/qx.lua",               "vt_scriptcheck"},
    {"s/st01.lua",             "vt_scriptcheck"},
    {"s/st02.lua",             "vt_scriptcheck"},
    {"s/st03.lua",             "vt_scriptcheck"},
    {"s/st04.lua",             "vt_scriptcheck"},
    {"s/st05.lua",             "vt_scriptcheck"},
    {"s/st06.lua",             "vt_scriptcheck"},
    {"s/st07.lua",             "vt_scriptcheck"},
    {"s/st08.lua",             "vt_scriptcheck"},
    {"s/st09.lua",             "vt_scriptcheck"},
    {"s/st10.lua",             "vt_scriptcheck"},
    {"s/st11.lua",             "vt_scriptcheck"},
    {"s/st12.lua",             "vt_scriptcheck"},
    {"s/st13.lua",             "vt_scriptcheck"},
    {"s/st14.lua",             "vt_scriptcheck"},
    {"s/st15.lua",             "vt_scriptcheck"},
    {"s/st16.lua",             "vt_scriptcheck"},
    {"s/st17.lua",             "vt_scriptcheck"},
    {"s/st18.lua",             "vt_scriptcheck"},
    {"map/st01.map",           "vt_mapc"},
    {"map/st01b.map",          "vt_mapc"},
    {"map/st02.map",           "vt_mapc"},
    {"map/st03.map",           "vt_mapc"},
    {"map/st04.map",           "vt_mapc"},
    {"map/st05.map",           "vt_mapc"},
    {"map/st06.map",           "vt_mapc"},
    {"map/st06b.map",          "vt_mapc"},
    {"map/st07.map",           "vt_mapc"},
    {"map/st08.map",           "vt_mapc"},
    {"map/st09.map",           "vt_mapc"},
    {"map/st10.map",           "vt_mapc"},
    {"map/st11.map",           "vt_mapc"},
    {"map/st12.map",           "vt_mapc"},
    {"map/st13.map",           "vt_mapc"},
    {"map/st13b.map",          "vt_mapc"},
    {"map/st14.map",           "vt_mapc"},
    {"map/st15.map",           "vt_mapc"},
    {"map/st16.map",           "vt_mapc"},
    {"map/st17.map",           "vt_mapc"},
    {"map/st18.map",           "vt_mapc"},
    {"mesh/bg01.x",            "vt_sky"},
    {"mesh/bg01.png",          "vt_sky"},
    {"mesh/bg02.x",            "vt_sky"},
    {"mesh/bg02.png",          "vt_sky"},
    {"mesh/bg03.x",            "vt_sky"},
    {"mesh/bg03.png",          "vt_sky"},
    {"mesh/bg04.x",            "vt_sky"},
    {"mesh/bg04.png",          "vt_sky"},
    {"mesh/bg05.x",            "vt_sky"},
    {"mesh/bg05.png",          "vt_sky"},
    {"mesh/bg06.x",            "vt_sky"},
    {"mesh/bg06.png",          "vt_sky"},
    {"mesh/bg07.x",            "vt_sky"},
    {"mesh/bg07.png",          "vt_sky"},
    {"mesh/bg08.x",            "vt_sky"},
    {"mesh/bg08.png",          "vt_sky"},
    {"mesh/bg09.x",            "vt_sky"},
    {"mesh/bg09.png",          "vt_sky"},
    {"mesh/bg10.x",            "vt_sky"},
    {"mesh/bg10.png",          "vt_sky"},
    {"mesh/bg11.x",            "vt_sky"},
    {"mesh/bg11.png",          "vt_sky"},
    {"mesh/bg12.x",            "vt_sky"},
    {"mesh/bg12.png",          "vt_sky"},
    {"mesh/bg13.x",            "vt_sky"},
    {"mesh/bg13.png",          "vt_sky"},
    {"mesh/bg14.x",            "vt_sky"},
    {"mesh/bg14.png",          "vt_sky"},
    {"mesh/bg15.x",            "vt_sky"},
    {"mesh/bg15.png",          "vt_sky"},
    {"mesh/bg16.x",            "vt_sky"},
    {"mesh/bg16.png",          "vt_sky"},
    {"mesh/bg17.x",            "vt_sky"},
    {"mesh/bg17.png",          "vt_sky"},
    {"mesh/bg18.x",            "vt_sky"},
    {"mesh/bg18.png",          "vt_sky"},
    {"sfx/vulcan.wav",         "sfx_effects"},
    {"sfx/pmissile.wav",       "sfx_effects"},
    {"sfx/emissile.wav",       "sfx_effects"},
    {"sfx/bomb1.wav",          "sfx_effects"},
    {"sfx/bomb2.wav",          "sfx_effects"},
    {"sfx/lockon.wav",         "sfx_effects"},
    {"sfx/bonus.wav",          "sfx_effects"},
    {"sfx/reload.wav",         "sfx_effects"},
    {"sfx/warning.wav",        "sfx_effects"},
    {"sfx/bomb3.wav",          "sfx_effects"},
    {"sfx/msslhit.wav",        "sfx_effects"},
    {"sfx/vulcanhit.wav",      "sfx_effects"},
    {"mus/bgm0in.ogg",         "music_bgm0", kLoose},
    {"mus/bgm0lp.ogg",         "music_bgm0", kLoose},
    {"mus/bgm1in.ogg",         "music_bgm1", kLoose},
    {"mus/bgm1lp.ogg",         "music_bgm1", kLoose},
    {"mus/bgm2in.ogg",         "music_bgm2", kLoose},
    {"mus/bgm2lp.ogg",         "music_bgm2", kLoose},
    {"mus/bgm3in.ogg",         "music_bgm3", kLoose},
    {"mus/bgm3lp.ogg",         "music_bgm3", kLoose},
    {"mus/bgm4in.ogg",         "music_bgm4", kLoose},
    {"mus/bgm4lp.ogg",         "music_bgm4", kLoose},
    {"mus/bgm5in.ogg",         "music_bgm5", kLoose},
    {"mus/bgm5lp.ogg",         "music_bgm5", kLoose},
    {"mus/bgm6in.ogg",         "music_bgm6", kLoose},
    {"mus/bgm6lp.ogg",         "music_bgm6", kLoose},
};
// clang-format on

// `name`, once the compiler has found it in the table: a misspelt file name does not build.
consteval const char* shipped(std::string_view name) {
  for (const ShippedFile& f : kShippedFiles) {
    if (name == f.name) return f.name;
  }
  throw "not a shipped file: add it to kShippedFiles";
}

}  // namespace formats
