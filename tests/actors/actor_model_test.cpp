// The actor model: ids, the frame animation rules, the sphere test, the pools and the
// actor script step.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_pool.h"
#include "actors/actor_registry.h"
#include "actors/actor_steps.h"
#include "script/instruction_budget.h"
#include "actors/sprite_frame.h"
#include "app/actor_slots.h"
#include "app/resource_bank.h"
#include "common/data_root_engine.h"
#include "engine/app.h"

namespace {

class ActorModel : public testsupport::DataRootEngine {
 protected:
  void SetUp() override {
    DataRootEngine::SetUp();
    startEngine();
    resourceBank();
  }
};

// A chain of frames with the given delays, the last leading back to the first when `loop`.
std::vector<std::unique_ptr<SpriteFrame>> chain(std::initializer_list<int> delays, bool loop) {
  std::vector<std::unique_ptr<SpriteFrame>> frames;
  for (int d : delays) {
    frames.push_back(std::make_unique<SpriteFrame>());
    frames.back()->delay = d;
    frames.back()->w = frames.back()->h = 32;
    frames.back()->worldW = frames.back()->worldH = 2;
  }
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) frames[i]->next = frames[i + 1].get();
  if (loop) frames.back()->next = frames.front().get();
  return frames;
}

TEST_F(ActorModel, IdsStartAtOneAndKeepCountingAfterRelease) {
  const int first = nextActorIdCursor() + 1;
  auto a = std::make_unique<Actor>();
  auto b = std::make_unique<Actor>();
  EXPECT_EQ(a->id, first);
  EXPECT_EQ(b->id, first + 1);
  EXPECT_EQ(lookupActor(a->id), a.get());
  const int old = a->id;
  a.reset();
  EXPECT_EQ(lookupActor(old), nullptr);
  Actor c;
  EXPECT_EQ(c.id, first + 2);  // the freed id is not handed out again at once
  for (int id : {-1, 65536, 1 << 20}) EXPECT_EQ(lookupActor(id), nullptr) << id;
}

TEST(ActorSlotsTest, TheFirstIdIsOneAndAFullRegistryLeavesNoIdDangling) {
  ActorSlots slots;
  Actor* fake = reinterpret_cast<Actor*>(&slots);
  EXPECT_EQ(slots.claim(fake), 1);
  for (int i = 2; i < ActorSlots::kCount; ++i) ASSERT_EQ(slots.claim(fake), i);
  // The counter wraps to 0, the only id left.
  EXPECT_EQ(slots.claim(fake), 0);
  EXPECT_TRUE(slots.full());
  EXPECT_EQ(slots.claim(fake), ActorSlots::kNoId);
  EXPECT_EQ(slots.find(ActorSlots::kNoId), nullptr);
  slots.release(300, fake);
  EXPECT_EQ(slots.claim(fake), 300);
  // Releasing with another actor's pointer leaves the slot alone.
  slots.release(301, nullptr);
  EXPECT_EQ(slots.find(301), fake);
  EXPECT_EQ(slots.liveCount(), ActorSlots::kCount);
}

// The registry against the plain scan it replaces: the next free slot after the cursor,
// trying each slot once. Claims and releases in runs, so that the registry fills, empties
// and holds long taken stretches with single holes across its word boundaries.
TEST(ActorSlotsTest, ClaimsFollowTheCursorAsAPlainScanWould) {
  ActorSlots slots;
  std::vector<Actor*> reference(ActorSlots::kCount, nullptr);
  int cursor = 0;
  const auto referenceClaim = [&](Actor* a) {
    for (int tries = 0; tries < ActorSlots::kCount; ++tries) {
      cursor = (cursor + 1) % ActorSlots::kCount;
      if (!reference[cursor]) {
        reference[cursor] = a;
        return cursor;
      }
    }
    return ActorSlots::kNoId;
  };
  std::vector<int> live;
  std::uint32_t state = 12345u;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  Actor* fake = reinterpret_cast<Actor*>(&slots);
  for (int run = 0; run < 60; ++run) {
    const bool claiming = run % 3 != 2;
    const int length = static_cast<int>(next() % 30000);
    for (int i = 0; i < length; ++i) {
      if (claiming && static_cast<int>(live.size()) == ActorSlots::kCount) {
        ASSERT_EQ(slots.claim(fake), ActorSlots::kNoId);  // full: the scan would only come round
      } else if (claiming) {
        const int id = slots.claim(fake);
        ASSERT_EQ(id, referenceClaim(fake)) << "run " << run << " claim " << i;
        if (id != ActorSlots::kNoId) live.push_back(id);
      } else if (!live.empty()) {
        const std::size_t at = next() % live.size();
        slots.release(live[at], fake);
        reference[static_cast<std::size_t>(live[at])] = nullptr;
        live[at] = live.back();
        live.pop_back();
      }
    }
    ASSERT_EQ(slots.liveCount(), static_cast<int>(live.size()));
    ASSERT_EQ(slots.cursor(), cursor);
  }
}

TEST(ActorSlotsTest, AFullRegistryNotesItsFirstRefusalUntilItEmpties) {
  ActorSlots slots;
  Actor* fake = reinterpret_cast<Actor*>(&slots);
  for (int i = 0; i < ActorSlots::kCount; ++i) slots.claim(fake);
  EXPECT_TRUE(slots.noteRefusal());
  EXPECT_FALSE(slots.noteRefusal());
  slots.release(5, fake);
  EXPECT_FALSE(slots.noteRefusal());  // not empty yet: the same game
  for (int i = 0; i < ActorSlots::kCount; ++i) slots.release(i, fake);
  EXPECT_EQ(slots.liveCount(), 0);
  EXPECT_TRUE(slots.noteRefusal());
  EXPECT_EQ(slots.refusals(), 4);
}

TEST_F(ActorModel, TheTwoFrameRulesCountDifferently) {
  struct Case {
    FrameRule rule;
    int firstStays, secondStays;
  };
  for (const Case& c : {Case{FrameRule::SwitchFirst, 3, 3}, Case{FrameRule::CountFirst, 3, 4}}) {
    auto frames = chain({3, 3}, true);
    Actor actor(frames[0].get(), {});
    int timer = frames[0]->delay;
    std::vector<int> runs;
    SpriteFrame* shown = actor.frame;
    int run = 0;
    for (int update = 0; update < 40; ++update) {
      advanceFrame(actor, timer, c.rule);
      if (actor.frame == shown) {
        ++run;
      } else {
        runs.push_back(run);
        shown = actor.frame;
        run = 1;
      }
    }
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0], c.firstStays) << static_cast<int>(c.rule);
    EXPECT_EQ(runs[1], c.secondStays) << static_cast<int>(c.rule);
  }
}

TEST_F(ActorModel, AFrameWithoutNextNeverChanges) {
  auto frames = chain({0}, false);
  Actor actor(frames[0].get(), {});
  for (FrameRule rule : {FrameRule::SwitchFirst, FrameRule::CountFirst}) {
    for (int timer : {-5, 0, 7}) {
      advanceFrame(actor, timer, rule);
      EXPECT_EQ(actor.frame, frames[0].get());
    }
  }
}

TEST_F(ActorModel, SpheresTouchWidensWithScaleAndFactor) {
  auto frames = chain({0}, false);  // world width 2
  Actor missile(frames[0].get(), {0, 0, 0});
  Actor target(frames[0].get(), {0, 0, 2.9f});
  EXPECT_TRUE(spheresTouch(missile, target, 2.0f));   // (4 + 2) / 2 = 3
  target.position.z = 3.0f;
  EXPECT_FALSE(spheresTouch(missile, target, 2.0f));
  target.scaleX = 2.0f;                                // (4 + 4) / 2 = 4
  EXPECT_TRUE(spheresTouch(missile, target, 2.0f));
  Actor frameless;
  EXPECT_FALSE(spheresTouch(frameless, target, 2.0f));
}

struct Counted : Actor {
  explicit Counted(int* destroyed) : destroyed(destroyed) {}
  ~Counted() override { ++*destroyed; }
  int* destroyed;
  double payload[6] = {};
};

TEST_F(ActorModel, PoolsReuseFreedBlocksAndGrowByDoubling) {
  int destroyed = 0;
  ActorPool pool(sizeof(Counted));
  std::vector<Counted*> live;
  for (int i = 0; i < 32; ++i) live.push_back(pool.create<Counted>(&destroyed));
  EXPECT_EQ(pool.chunkCount(), 1u);
  EXPECT_EQ(pool.capacity(), 32u);
  live.push_back(pool.create<Counted>(&destroyed));
  EXPECT_EQ(pool.capacity(), 96u);  // 32 + 64
  // Freed blocks come back, the last freed first, before the pool grows again.
  for (int i = 33; i < 96; ++i) live.push_back(pool.create<Counted>(&destroyed));
  EXPECT_EQ(pool.capacity(), 96u);
  Counted* fifth = live[5];
  Counted* second = live[2];
  pool.destroy(fifth);
  pool.destroy(second);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(pool.inUse(), 94u);
  EXPECT_EQ(pool.create<Counted>(&destroyed), second);
  EXPECT_EQ(pool.create<Counted>(&destroyed), fifth);
  EXPECT_EQ(pool.capacity(), 96u);
  // Releasing runs the destructor of every block still in use, once.
  pool.destroy(live[40]);
  pool.release();
  EXPECT_EQ(destroyed, 3 + 95);
  // Too large a kind is refused, not squeezed in.
  ActorPool small(sizeof(Actor));
  EXPECT_EQ(small.create<Counted>(&destroyed), nullptr);
}

// With every id taken a pool makes nothing, logs that once, and makes actors again as soon
// as an id is free.
TEST_F(ActorModel, PoolsMakeNothingWhileTheRegistryIsFull) {
  int destroyed = 0;
  const int before = resourceBank().actors.liveCount();
  ActorPool pool(sizeof(Counted));
  std::vector<Counted*> live;
  while (!resourceBank().actors.full()) live.push_back(pool.create<Counted>(&destroyed));
  for (Counted* c : live) ASSERT_NE(c->id, ActorSlots::kNoId);
  EXPECT_EQ(pool.create<Counted>(&destroyed), nullptr);
  EXPECT_EQ(pool.create<Counted>(&destroyed), nullptr);
  int lines = 0;
  for (const auto& line : log_) lines += line.find("actor ids are taken") != std::string::npos;
  EXPECT_EQ(lines, 1);
  const int freed = live.back()->id;
  pool.destroy(live.back());
  live.pop_back();
  Counted* again = pool.create<Counted>(&destroyed);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->id, freed);
  pool.release();
  EXPECT_EQ(resourceBank().actors.liveCount(), before);
}

TEST_F(ActorModel, ScriptStepCopiesVarInAndOut) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_createtable(L, 64, 0);
  lua_setglobal(L, "VAR");
  ASSERT_EQ(luaL_dostring(L,
                          "function step() VAR[5] = VAR[5] + 1.5; VAR[0] = VAR[63] * 2; VAR[7] = 'text'; "
                          "VAR[8] = nil; seen = currentSeen end"),
            0);
  Actor actor;
  actor.vars[5] = 1.0f;
  actor.vars[63] = 4.0f;
  actor.vars[7] = 9.0f;
  actor.vars[8] = 9.0f;
  actor.setScript("step", L);
  Actor named;
  named.setScript(std::string(100, 'n').c_str(), L);
  EXPECT_EQ(std::string(named.scriptName), std::string(63, 'n'));
  runActorScript(actor);
  EXPECT_EQ(currentActor(), &actor);
  EXPECT_EQ(actor.vars[5], 2.5f);
  EXPECT_EQ(actor.vars[0], 8.0f);
  EXPECT_EQ(actor.vars[7], 0.0f);  // not a number: 0
  EXPECT_EQ(actor.vars[8], 0.0f);  // missing: 0
  EXPECT_TRUE(boxes_.empty());
  lua_close(L);
}

// The step writes into VAR only what VAR does not hold already from the step before; each
// case leaves VAR other than the last copy back found it, and the next actor must still
// see exactly its own variables, every one a number.
TEST_F(ActorModel, ScriptStepGivesEachActorItsOwnVarsWhateverRanBefore) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_createtable(L, 64, 0);
  lua_setglobal(L, "VAR");
  ASSERT_EQ(luaL_dostring(L,
                          "function mark() VAR[4] = '7'; VAR[9] = 0.1; VAR[10] = nil; VAR[11] = -0.0 end\n"
                          "function look() seen = {} for i = 0, 63 do seen[i] = VAR[i] end end"),
            0);
  // What `look` saw: every VAR[i] a number equal (to the bit) to the float it was given.
  auto expectSeen = [L](const float (&vars)[Actor::kVarCount], const char* when) {
    lua_getglobal(L, "seen");
    for (int i = 0; i < Actor::kVarCount; ++i) {
      lua_rawgeti(L, -1, i);
      ASSERT_EQ(lua_type(L, -1), LUA_TNUMBER) << when << ": VAR[" << i << "]";
      const double seen = lua_tonumber(L, -1);
      const double given = vars[i];
      EXPECT_EQ(std::memcmp(&seen, &given, sizeof seen), 0) << when << ": VAR[" << i << "] " << seen;
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  };
  // Lua run between two steps, as the stage's resume is: an entry with its own budget.
  auto runBetween = [L](const char* chunk) {
    script::startBudget(L, "between");
    ASSERT_EQ(luaL_dostring(L, chunk), 0) << chunk;
  };

  Actor marker, looker;
  marker.setScript("mark", L);
  looker.setScript("look", L);
  marker.vars[1] = 1.0f;
  marker.vars[11] = 2.0f;
  runActorScript(marker);
  EXPECT_EQ(marker.vars[4], 7.0f);  // a string of a number converts
  EXPECT_EQ(marker.vars[9], 0.1f);
  EXPECT_EQ(marker.vars[10], 0.0f);
  EXPECT_TRUE(std::signbit(marker.vars[11]));

  // The same values as the marker's, but VAR holds a string, a double and nothing there.
  std::memcpy(looker.vars, marker.vars, sizeof looker.vars);
  looker.vars[11] = 0.0f;  // -0 in VAR, +0 here
  float given[Actor::kVarCount];
  std::memcpy(given, looker.vars, sizeof given);
  runActorScript(looker);
  expectSeen(given, "after another actor's step");

  runBetween("VAR[1] = 5; VAR[2] = 'x'; VAR[3] = nil");
  runActorScript(looker);
  expectSeen(given, "after Lua that wrote VAR");

  runBetween("VAR = {}");
  runActorScript(looker);
  expectSeen(given, "after Lua that replaced VAR");

  looker.vars[5] = 3.0f;  // as Setv from another actor's step does
  given[5] = 3.0f;
  runActorScript(looker);
  expectSeen(given, "after its own vars changed");
  lua_close(L);
}

TEST_F(ActorModel, ScriptStepErrorsAreShownAndQuit) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_createtable(L, 64, 0);
  lua_setglobal(L, "VAR");
  const char* chunk = "function broken()\n  error('bad step')\nend";
  ASSERT_EQ(luaL_loadbuffer(L, chunk, std::strlen(chunk), "@s/enemy.lua"), 0);
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
  {
    Actor actor;
    actor.setScript("broken", L);
    actor.vars[3] = 3.0f;
    runActorScript(actor);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Vortelan Error");
    EXPECT_EQ(boxes_[0].text, "s/enemy.lua:2: bad step");
    EXPECT_TRUE(engine::app::quitRequested());
    EXPECT_EQ(actor.vars[3], 3.0f);  // VAR still came back
    // An actor without a context only becomes the currentActor.
    Actor plain;
    runActorScript(plain);
    EXPECT_EQ(currentActor(), &plain);
  }
  // Destroying the currentActor clears it.
  EXPECT_EQ(currentActor(), nullptr);
  lua_close(L);
}

}  // namespace
