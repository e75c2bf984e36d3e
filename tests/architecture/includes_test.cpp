// The layer table of docs/architecture.md holds for every include in src/.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "architecture/support/layer_rules.h"
#include "common/test_directory.h"

namespace {

// A page that cannot be opened gives an empty string, from which parseTable makes an empty table.
std::string readPage() {
  std::ifstream in(std::string(VT_SOURCE_DIR) + "/docs/architecture.md");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string describe(const std::vector<layers::Violation>& violations) {
  std::string text;
  for (const auto& v : violations) {
    text += v.file + ":" + std::to_string(v.line) + " includes \"" + v.included + "\": " + v.why + "\n";
  }
  return text;
}

TEST(Includes, TheTableNamesEveryLayerLowestFirst) {
  const layers::Table table = layers::parseTable(readPage());
  for (const char* layer : {"formats", "base", "engine", "input", "audio", "app", "script", "actors",
                            "game", "frontend", "main"}) {
    EXPECT_TRUE(table.count(layer)) << layer;
  }
  EXPECT_TRUE(table.at("formats").empty());
  EXPECT_TRUE(table.at("base").empty());
  EXPECT_FALSE(table.at("engine").count("app"));
  EXPECT_FALSE(table.at("input").count("app"));
  EXPECT_FALSE(table.at("app").count("main"));
  // Nothing may reach the layer that includes it: the table has no loops.
  for (const auto& [layer, allowed] : table) {
    for (const auto& below : allowed) {
      // Fatal, because at() on the next line would throw for a folder without a row. A row that
      // names its own folder fails that next check as well.
      ASSERT_TRUE(table.count(below)) << layer << " names an unknown folder " << below;
      EXPECT_FALSE(table.at(below).count(layer)) << layer << " and " << below << " include each other";
    }
  }
}

TEST(Includes, EveryIncludeInTheSourceTreeIsAllowed) {
  const layers::Table table = layers::parseTable(readPage());
  // With an empty table every quoted include would be reported as coming from an unknown folder,
  // burying the real cause.
  ASSERT_FALSE(table.empty());
  const auto violations = layers::check(std::string(VT_SOURCE_DIR) + "/src", table);
  EXPECT_TRUE(violations.empty()) << describe(violations);
}

TEST(Includes, ForbiddenIncludesAreFound) {
  const layers::Table table = layers::parseTable(readPage());
  const auto src = testsupport::freshTestDirectory("layer_rules") / "src";
  using testsupport::writeFileUnder;
  writeFileUnder(src, "input/io_board.cpp", "#include \"input/io_board.h\"\n#include \"app/task_list.h\"\n");
  // The angle-bracket include is not examined and engine/log.h is a public engine header, which
  // leaves only main/ as forbidden.
  writeFileUnder(src, "app/task_list.cpp",
                 "#include <vector>\n#include \"engine/log.h\"\n#include \"main/task_kinds.h\"\n");
  // Here game/ may use engine/, but not a header in one of its subfolders; app/task.h passes.
  writeFileUnder(src, "game/map.cpp", "#include \"engine/video/renderer.h\"\n#include \"app/task.h\"\n");
  writeFileUnder(src, "stray/thing.cpp", "#include \"engine/log.h\"\n");
  // The counterpart that must give no violation: engine/ may reach its own subfolders, and
  // formats/ lies below it.
  writeFileUnder(src, "engine/core/app.cpp",
                 "#include \"engine/video/renderer.h\"\n#include \"formats/wav.h\"\n");

  auto violations = layers::check(src, table);
  // Directory iteration has no specified order. Each offending file yields exactly one violation,
  // so sorting by file name is enough to fix the indexes used below.
  std::sort(violations.begin(), violations.end(),
            [](const auto& a, const auto& b) { return a.file < b.file; });
  ASSERT_EQ(violations.size(), 4u) << describe(violations);
  EXPECT_EQ(violations[0].file, "app/task_list.cpp");
  EXPECT_EQ(violations[0].included, "main/task_kinds.h");
  EXPECT_EQ(violations[1].file, "game/map.cpp");
  EXPECT_EQ(violations[1].included, "engine/video/renderer.h");
  EXPECT_EQ(violations[2].file, "input/io_board.cpp");
  EXPECT_EQ(violations[2].line, 2);
  EXPECT_EQ(violations[2].included, "app/task_list.h");
  EXPECT_EQ(violations[3].file, "stray/thing.cpp");
}

TEST(Includes, APageWithoutTheTableGivesNone) {
  // The line has the shape of a table row, but without the markers around it parseTable must
  // ignore it.
  EXPECT_TRUE(layers::parseTable("# a page\n| `app/` | x | `engine/` |\n").empty());
}

}  // namespace
