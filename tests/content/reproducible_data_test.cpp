// The data build is reproducible: every generator run again into a fresh tree writes the
// same bytes as the build did, the maps compile to the same files, and the shipped pack is
// exactly the pack of the data tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "formats/shipped_files.h"
#include "formats/whole_file.h"
#include "content/support/shipped_pack.h"
#include "pack/stored_zip.h"
#include "stagedata/map_source.h"

namespace {

namespace fs = std::filesystem;

// Repeats the steps of the data build and compares whole files. Generators listed in the manifest
// run again into scratch folders and are held against the data tree, map sources are compiled anew
// and held against the pack, and the pack is rebuilt from the tree. The first and last tests share
// readManifest and skip when it returns false; the map test does without it. Outputs are relative
// paths, so one name finds a file in the scratch folder, the tree and the pack.
struct Generator {
  std::string name, exe;
  std::vector<std::string> args, outputs;
};

// build/data_generators.txt, written by the build: how each generator was run.
bool readManifest(std::vector<Generator>& out) {
  std::ifstream in(std::string(VT_BINARY_DIR) + "/data_generators.txt");
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 4) continue;
    // A line is a three-letter key, a separator and the value: "gen vt_sky" splits into "gen" and
    // "vt_sky". An "arg " line with nothing after it still adds an empty argument.
    const std::string key = line.substr(0, 3), value = line.substr(4);
    // A gen line opens a record and the lines after it fill the latest one, so their order in the
    // manifest matters.
    if (key == "gen") out.push_back({value, "", {}, {}});
    else if (out.empty()) return false;
    else if (key == "exe") out.back().exe = value;
    else if (key == "arg") out.back().args.push_back(value);
    else if (key == "out") out.back().outputs.push_back(value);
  }
  return true;
}

std::string quote(const std::string& s) {
  std::string q(1, '\'');
  for (char c : s) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and a new one opened: it's becomes 'it'\''s'.
    if (c == '\'') q.append("'\\''");
    else q.push_back(c);
  }
  q.push_back('\'');
  return q;
}

TEST(ReproducibleData, EveryGeneratorWritesTheSameBytesAgain) {
  std::vector<Generator> generators;
  if (!readManifest(generators)) GTEST_SKIP() << "this build takes its data ready-made (no generators)";
  ASSERT_FALSE(generators.empty());
  // The generators inherit this environment, so the variable has to go before the first one
  // starts.
  unsetenv("VT_PREVIEW_DIR");
  const fs::path scratch = fs::temp_directory_path() / ("vt_data_again_" + std::to_string(::getpid()));
  fs::remove_all(scratch);

  // Run them side by side, as the build does.
  std::vector<std::future<int>> runs;
  for (const Generator& g : generators) {
    std::string command = "cd ";
    command.append(quote(VT_SOURCE_DIR)).append(" && ").append(quote(g.exe));
    command.append(" ").append(quote((scratch / g.name).string()));
    for (const std::string& a : g.args) command.append(" ").append(quote(a));
    // The command is captured by copy because the loop's string is gone while the thread still
    // runs. Without launch::async a run could wait until get() and lose the parallelism.
    runs.push_back(std::async(std::launch::async, [command] { return std::system(command.c_str()); }));
  }
  for (std::size_t i = 0; i < generators.size(); ++i) {
    const Generator& g = generators[i];
    // get() blocks until that generator has ended, so its outputs are read only once complete.
    ASSERT_EQ(runs[i].get(), 0) << g.name << " failed when run again";
    for (const std::string& out : g.outputs) {
      std::vector<std::uint8_t> built, again;
      ASSERT_TRUE(formats::readFile(std::string(VT_DATA_TREE) + "/" + out, built)) << out;
      ASSERT_TRUE(formats::readFile((scratch / g.name / out).string(), again)) << g.name << " did not write " << out;
      EXPECT_TRUE(built == again) << out << " differs between two runs of " << g.name;
    }
  }
  fs::remove_all(scratch);
}

TEST(ReproducibleData, MapsCompileToTheShippedFiles) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  int maps = 0;
  for (const auto& source : fs::directory_iterator(fs::path(VT_SOURCE_DIR) / "content/maps")) {
    if (source.path().extension() != ".txt") continue;
    std::ifstream in(source.path());
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::uint8_t> map;
    std::string error;
    ASSERT_TRUE(stagedata::compileMap(text.str(), map, error)) << source.path() << ": " << error;
    // The source's stem carries over: st13b.txt is looked up as map/st13b.map.
    const std::string name = "map/" + source.path().stem().string() + ".map";
    const pack::Entry* shipped = content_test::findEntry(*entries, name);
    ASSERT_NE(shipped, nullptr) << name;
    EXPECT_TRUE(shipped->bytes == map) << name;
    ++maps;
  }
  // Guards against a loop that found few or no sources. The digest table also names 21 maps: st01
  // to st18 plus st01b, st06b and st13b.
  EXPECT_GE(maps, 21);
}

TEST(ReproducibleData, ShippedPackIsThePackOfTheDataTree) {
  std::vector<Generator> generators;
  if (!readManifest(generators)) GTEST_SKIP() << "this build takes its data ready-made";
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  std::vector<pack::Entry> fromTree;
  // Names come from the pack but bytes from the tree, so a tree file absent from the pack goes
  // unnoticed here; the loop over generator outputs below catches those.
  for (const pack::Entry& e : *entries) {
    pack::Entry again{e.name, {}};
    ASSERT_TRUE(formats::readFile(std::string(VT_DATA_TREE) + "/" + e.name, again.bytes)) << e.name;
    fromTree.push_back(std::move(again));
  }
  std::vector<std::uint8_t> rebuilt, shipped;
  std::string error;
  ASSERT_TRUE(pack::buildStoredZip(std::move(fromTree), rebuilt, error)) << error;
  ASSERT_TRUE(formats::readFile(content_test::packPath(), shipped));
  EXPECT_TRUE(rebuilt == shipped) << "the pack is stale or not reproducible";
  // Every generated file is shipped: in the pack, or a loose file beside it with the same bytes.
  auto loose = [](const std::string& name) {
    for (const formats::ShippedFile& f : formats::kShippedFiles)
      if (name == f.name) return f.loose;
    // A name that is not listed counts as not loose, so the pack must hold it.
    return false;
  };
  for (const Generator& g : generators) {
    for (const std::string& out : g.outputs) {
      if (!loose(out)) {
        EXPECT_NE(content_test::findEntry(*entries, out), nullptr) << out;
        continue;
      }
      std::vector<std::uint8_t> built, placed;
      ASSERT_TRUE(formats::readFile(std::string(VT_DATA_TREE) + "/" + out, built)) << out;
      EXPECT_TRUE(formats::readFile(std::string(VT_GAME_DIR) + "/" + out, placed)) << out << " is not beside the game";
      EXPECT_TRUE(built == placed) << out << " beside the game is stale";
    }
  }
}

}  // namespace
