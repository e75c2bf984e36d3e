// img/staff1.png .. staff4.png and staff4b.png: the staff credits, 320 x 240 pictures the
// game shows at twice their size, one role each. The credits name the teams of this
// project, never a person. staff4b closes the special ending: the pair flying home.
#include <cmath>

#include "formats/shipped_files.h"
#include "art_screens/craft.h"
#include "art_screens/previews.h"
#include "art_screens/recipes.h"
#include "art_screens/scenery.h"
#include "art_screens/wallpaper_scenes.h"

namespace art {

namespace {

constexpr double kW = kStaffW, kH = kStaffH;

struct Credit {
  const char* asset;
  int page;        // 1 to 4: which of the four pages the dots at the bottom mark
  int scene;       // wallpaper scene behind the credit
  bool sharp;      // the ending picture stays in focus
  const char* role;
  const char* team;
  const char* footer;
};

const Credit kCredits[] = {
    {formats::shipped("img/staff1.png"), 1, 2, false, "PROGRAM", "VORTELAN DEVELOPMENT TEAM", ""},
    {formats::shipped("img/staff2.png"), 2, 1, false, "STAGE DESIGN", "VORTELAN DEVELOPMENT TEAM", ""},
    {formats::shipped("img/staff3.png"), 3, 4, false, "GRAPHICS", "VORTELAN DEVELOPMENT TEAM", ""},
    {formats::shipped("img/staff4.png"), 4, 3, false, "SOUND", "VORTELAN SOUND TEAM", "PRESENTED BY VORTELAN DEVELOPMENT TEAM"},
    {formats::shipped("img/staff4b.png"), 4, 6, true, "SOUND", "VORTELAN SOUND TEAM", "THANK YOU FOR PLAYING"},
};

void drawCredit(Canvas& c, const Credit& credit) {
  cairo_t* cr = c.cr();
  // The scene, softened so the names stand in front of it.
  cairo_save(cr);
  cairo_scale(cr, kW / kSceneW, kH / kSceneH);
  drawWallpaperScene(cr, credit.scene);
  cairo_restore(cr);
  if (!credit.sharp) toolkit::boxBlur(c.surface(), 3.5, toolkit::BlurEdges::Repeat);
  const double bandY = credit.sharp ? 30 : 84, bandH = credit.sharp ? 70 : 72;
  cairo_pattern_t* band = cairo_pattern_create_linear(0, bandY, 0, bandY + bandH);
  addStop(band, 0, palette::outline, 0);
  addStop(band, 0.25, palette::outline, 0.7);
  addStop(band, 0.75, palette::outline, 0.7);
  addStop(band, 1, palette::outline, 0);
  cairo_set_source(cr, band);
  cairo_rectangle(cr, 0, bandY, kW, bandH);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  if (!credit.sharp) {
    cairo_set_source_rgba(cr, 0.04, 0.06, 0.12, 0.35);
    cairo_paint(cr);
  }
  const double roleY = bandY + 32, teamY = bandY + 52;
  outlinedText(c, credit.role, kW / 2, roleY, 22, 0.14, hex("#ffffff"), palette::metalLight, 1.6, 0.55,
               palette::cyan, 1.2);
  // Rules either side of the team name.
  const double tw = textWidth(credit.team, 10, 0.12);
  setColour(cr, palette::orange);
  cairo_rectangle(cr, kW / 2 - tw / 2 - 34, teamY - 4, 24, 1.5);
  cairo_rectangle(cr, kW / 2 + tw / 2 + 10, teamY - 4, 24, 1.5);
  cairo_fill(cr);
  outlinedText(c, credit.team, kW / 2, teamY, 10, 0.12, palette::fireWhite, palette::fireYellow, 1.2, 0.0,
               palette::cyan, 0.5);
  // Page dots: where this page stands among the four.
  for (int i = 1; i <= 4; ++i) {
    const double x = kW / 2 + (i - 2.5) * 10, y = credit.sharp ? 232 : 228;
    setColour(cr, palette::outline, 0.8);
    cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, i == credit.page ? palette::orange : palette::metal);
    cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  if (*credit.footer) {
    const double y = credit.sharp ? 214 : 212;
    outlinedText(c, credit.footer, kW / 2, y, credit.sharp ? 13 : 8, 0.12, hex("#ffffff"),
                 credit.sharp ? palette::fireYellow : palette::metalLight, 1.3, credit.sharp ? 0.5 : 0.0,
                 palette::fireOrange);
  }
}

}  // namespace

void makeStaff(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks) {
  for (const auto& credit : kCredits) {
    Canvas c(kStaffW, kStaffH, kScreenAntialias);
    drawCredit(c, credit);
    toolkit::Image image = c.image();
    checks.sized(credit.asset, image, kStaffW, kStaffH);
    checks.opaque(credit.asset, "the picture", image, {0, 0, kStaffW, kStaffH});
    if (!c.ok()) checks.fail(credit.asset, "cairo failed to draw it");
    std::string name = credit.asset;
    name = name.substr(name.find('/') + 1);
    writeScreenPreview(previewDir(dataTree) + "/" + name, c);
    outputs.push_back({credit.asset, std::move(image)});
  }
}

}  // namespace art
