/*
 * Simulates the game's script API in Lua and drives one stage function through it as a coroutine.
 * A wait yields a number that tells the driver how many frames to step before it resumes the
 * stage, and the API functions work on one shared table, SIM. While a behaviour runs, SIM.current
 * is its actor, so calls without an id apply to that actor and a wait is refused. The C++ side
 * supplies files to Lua, loads the simulator and then the main script, and at the end copies the
 * counters and recorded calls out of SIM.
 */
#include "content/support/stage_sim.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cstdio>
#include <memory>

#include "content/support/shipped_pack.h"

namespace content_test {
namespace {

// The stand-in of the game, run before s/qx.lua. SIM holds the world; the driver at the end
// resumes the stage function and steps the world as many frames as it waits.
constexpr const char* kSimulator = R"lua(
local SIM = {actors = {}, order = {}, nextId = 1, frame = 0, bg = 1.0, current = nil,
             enemies = 0, shots = 0, peak = 0, calls = {}}
__SIM = SIM
local API = {}

local function fail(name, what, level) error("'" .. name .. "':" .. what, level or 4) end
local function bad(name) fail(name, "invalid argument") end
local function isnum(v) return type(v) == "number" end
local function note(text) SIM.calls[#SIM.calls + 1] = text .. "@" .. SIM.frame end

local function actor(name, id)
  if id == nil then
    if SIM.current == nil then fail(name, "no such object") end
    return SIM.current
  end
  local a = SIM.actors[math.floor(id)]
  if a == nil then fail(name, "no such object") end
  return a
end

local function make(kind, x, y, z, fn)
  local id = SIM.nextId
  SIM.nextId = SIM.nextId + 1
  local a = {id = id, kind = kind, x = x, y = y, z = z, vx = 0, vy = 0, vz = 0, vars = {}, fn = fn, age = 0}
  for i = 0, 63 do a.vars[i] = 0 end
  SIM.actors[id] = a
  SIM.order[#SIM.order + 1] = a
  return a
end
SIM.craft = make(0, 0, 14, 4, nil)

-- Typed functions: at most one argument, of one type.
local function typed(name, want, f)
  API[name] = function(...)
    local v = ...
    if want and type(v) ~= want then error("bad argument #1 to '" .. name .. "' (bad argument)", 2) end
    return f(v)
  end
end

API.Enemy = function(...)
  local n = select("#", ...)
  local face, second, x, y, z = ...
  if (n ~= 4 and n ~= 5) or not isnum(face) or not isnum(x) or not isnum(y) or (n == 5 and not isnum(z)) or
     (not isnum(second) and type(second) ~= "string") then bad("Enemy") end
  local fn = nil
  if type(second) == "string" then
    if #second > 63 then bad("Enemy") end
    fn = second
  end
  SIM.enemies = SIM.enemies + 1
  return make(2, x, y + 14, z or 200, fn).id
end
API.Fire = function() if SIM.current and SIM.current.kind == 2 then SIM.shots = SIM.shots + 1 end end
API.FireNoSeek = function(...)
  local n = select("#", ...)
  local a, b, c, d = ...
  if SIM.current == nil or SIM.current.kind ~= 2 then return end
  if (n == 0) or (n == 1 and isnum(a)) or (n >= 3 and isnum(a) and isnum(b) and isnum(c)) then
    SIM.shots = SIM.shots + 1
  end
end
API.LockOn = function() end
local function getter(name, fx, fy, fz)
  API[name] = function(...)
    local n = select("#", ...)
    local id = ...
    if n > 1 or (n == 1 and not isnum(id)) then bad(name) end
    local a = actor(name, id)
    return a[fx], a[fy], a[fz]
  end
end
getter("GetPos", "x", "y", "z")
getter("GetVec", "vx", "vy", "vz")
local function setter(name, fx, fy, fz)
  API[name] = function(...)
    local n = select("#", ...)
    local p = {...}
    local a
    if n == 4 then
      for i = 1, 4 do if not isnum(p[i]) then bad(name) end end
      a = actor(name, p[1])
      table.remove(p, 1)
    elseif n == 3 then
      for i = 1, 3 do if not isnum(p[i]) then bad(name) end end
      a = actor(name, nil)
    else
      bad(name)
    end
    a[fx], a[fy], a[fz] = p[1], p[2], p[3]
  end
end
setter("SetPos", "x", "y", "z")
setter("SetVec", "vx", "vy", "vz")
API.SetLife = function() end
API.ChangeEnFace = function(...)
  local n = select("#", ...)
  local p, q = ...
  if n == 2 and isnum(p) and isnum(q) then actor("ChangeEnFace", p)
  elseif n == 1 and isnum(p) then actor("ChangeEnFace", nil)
  else bad("ChangeEnFace") end
end
API.ChangeFace = function(...)
  local n = select("#", ...)
  local p, q = ...
  local k
  if n == 2 and isnum(p) and isnum(q) then actor("ChangeFace", p) k = q
  elseif n == 1 and isnum(p) then actor("ChangeFace", nil) k = p
  else bad("ChangeFace") end
  if k < 0 or k > 511 then fail("ChangeFace", "no such frame", 3) end
end
API.Wait = function(...)
  local n = select("#", ...)
  local v = ...
  if SIM.current ~= nil then error("attempt to yield across metamethod/C-call boundary", 2) end
  if n == 1 and isnum(v) then return coroutine.yield(v) end
  return coroutine.yield(0)
end
API.WaitNoEnemy = function()
  if SIM.current ~= nil then error("attempt to yield across metamethod/C-call boundary", 2) end
  return coroutine.yield(-1)
end
API.Ending = function()
  if SIM.current ~= nil then error("attempt to yield across metamethod/C-call boundary", 2) end
  note("Ending")
  return coroutine.yield(-2)
end
typed("GameOver", nil, function() note("GameOver") end)
API.ReloadWeapon = function(...)
  local n = select("#", ...)
  local v = ...
  if n == 1 and isnum(v) then return 5 * math.max(0, math.floor(v)) end
end
API.TakePlayerControl = function(...)
  local n = select("#", ...)
  local name = ...
  if n == 1 and type(name) == "string" then
    SIM.craft.fn = name
    for i = 0, 63 do SIM.craft.vars[i] = 0 end
    note("TakePlayerControl " .. name)
  end
end
API.ReleasePlayerControl = function(...)
  if select("#", ...) == 0 then SIM.craft.fn = nil note("ReleasePlayerControl") end
end
typed("DeleteAllEnemy", nil, function()
  for id, a in pairs(SIM.actors) do if a.kind == 2 then a.gone = true end end
end)
typed("iPlayer", nil, function() return SIM.craft.id end)
typed("IsAlive", "number", function(id)
  local a = SIM.actors[math.floor(id)]
  return a ~= nil and not a.gone
end)
typed("Rank", nil, function() return (SIM.rank + SIM.level * 0.1 + 0.25) * 0.5 end)
typed("BaseRank", nil, function() return SIM.level end)
typed("BGM", "number", function(n) note("BGM " .. n) end)
typed("BGHit", "boolean", function(v) note("BGHit " .. tostring(v)) end)
typed("BGXScroll", "number", function(v) note("BGXScroll " .. v) end)
typed("BoostEnable", "boolean", function(v) note("BoostEnable " .. tostring(v)) end)
typed("ResetBGScroll", nil, function() end)
typed("SetBGSpeed", "number", function(v) SIM.bg = v end)
typed("GetBGSpeed", nil, function() return SIM.bg end)
typed("GetBGXSpeed", nil, function() return 0 end)
typed("WhiteOut", "number", function(v) end)
typed("ClearMap", "number", function(v) note("ClearMap " .. v) end)
typed("Unlock", "number", function(v) note("Unlock " .. (v % 32)) end)
typed("ResetWDT", nil, function() SIM.wdt = 0 end)
typed("ReadWDT", nil, function() return SIM.wdt or 0 end)
typed("SE", "number", function(v) end)
typed("Cutin", "number", function(v) note("Cutin " .. v) end)
API.ChangeMap = function(...)
  local name = ...
  if select("#", ...) == 1 and type(name) == "string" then
    if not __haveFile(name) then error(name .. " NotFound.", 2) end
    note("ChangeMap " .. name)
  end
end
API.Getv = function(...)
  local n = select("#", ...)
  local p, q = ...
  local a, i
  if n == 2 and isnum(p) and isnum(q) then a, i = actor("Getv", p), q
  elseif n == 1 and isnum(p) then a, i = actor("Getv", nil), p
  else bad("Getv") end
  i = math.floor(i)
  if i < 0 or i > 63 then bad("Getv") end
  if a == SIM.current then return VAR[i] end
  return a.vars[i]
end
API.Setv = function(...)
  local n = select("#", ...)
  local p, q, r = ...
  local a, i, v
  if n == 3 and isnum(p) and isnum(q) and isnum(r) then a, i, v = actor("Setv", p), q, r
  elseif n == 2 and isnum(p) and isnum(q) then a, i, v = actor("Setv", nil), p, q
  else bad("Setv") end
  i = math.floor(i)
  if i < 0 or i > 63 then bad("Setv") end
  a.vars[i] = v
end
for name, f in pairs(API) do rawset(_G, name, f) end
function prequire(fname) assert(loadstring(__packloader(fname)))(); end
VAR = {}

-- One behaviour step, as the game runs it (the variables go through VAR).
local function step(a)
  SIM.current = a
  for i = 0, 63 do VAR[i] = a.vars[i] end
  local f = _G[a.fn]
  if a == SIM.craft then a.y = a.y - 14 end
  f()
  if a == SIM.craft then a.y = a.y + 14 end
  for i = 0, 63 do a.vars[i] = tonumber(VAR[i]) or 0 end
  SIM.current = nil
end

-- One frame of the world: the craft first, then every enemy in the order made.
local function frame()
  SIM.frame = SIM.frame + 1
  SIM.rank = math.min(1, SIM.rank + 0.000011)
  if SIM.wdt then SIM.wdt = SIM.wdt + 1 end
  local c = SIM.craft
  if c.fn then
    step(c)
    c.x, c.y, c.z = c.x + c.vx, c.y + c.vy, c.z + c.vz
  elseif SIM.bg < 1 then
    SIM.bg = 1
  end
  local live, count = {}, 0
  for _, a in ipairs(SIM.order) do
    if a.kind ~= 2 then
      live[#live + 1] = a
    elseif not a.gone then
      if a.fn then step(a) end
      a.z = a.z - SIM.bg * 0.4761905
      a.x, a.y, a.z = a.x + a.vx, a.y + a.vy, a.z + a.vz
      a.age = a.age + 1
      if a.gone or a.z < 0 or a.z > 210 or a.y < -20 or a.y > 200 then
        a.gone = true
      else
        live[#live + 1] = a
        count = count + 1
      end
    end
    if a.gone then SIM.actors[a.id] = nil end
  end
  SIM.order = live
  SIM.live = count
  if count > SIM.peak then SIM.peak = count end
end

-- Runs the stage function to its end; the limit is 30 minutes of play.
function __runStage(name, level)
  SIM.level, SIM.rank = level, 0
  local f = rawget(_G, name)
  if type(f) ~= "function" then error(name .. " is not defined") end
  local co = coroutine.create(f)
  local limit = 60 * 60 * 30
  while true do
    local ok, w = coroutine.resume(co)
    if not ok then error(w, 0) end
    if coroutine.status(co) == "dead" then return SIM.frame end
    w = math.floor(tonumber(w) or 0)
    if w == -1 then
      repeat frame() until SIM.live == 0 or SIM.frame > limit
    elseif w < -1 then
      frame()
    else
      for i = 0, w do frame() end
    end
    if SIM.frame > limit then error(name .. " has not ended after 30 minutes") end
  end
end
)lua";

using Files = std::map<std::string, std::string>;

// Lua hands its C functions nothing but the state, so the caller's file map travels in the
// registry as a light userdata. Lua does not own that memory: popping the value leaves the pointer
// valid, and the returned string belongs to the caller's map.
const std::string* findFile(lua_State* L, const std::string& name) {
  lua_getfield(L, LUA_REGISTRYINDEX, "stage_sim_files");
  const auto* files = static_cast<const Files*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (files != nullptr) {
    auto it = files->find(name);
    if (it != files->end()) return &it->second;
  }
  return nullptr;
}

// The caller's files win over the pack, so a test can replace "s/st01.lua" alone and still run the
// shipped "s/qx.lua". On failure `text` is left as it was; an unreadable pack counts as a missing
// file.
bool readFile(lua_State* L, const std::string& name, std::string& text) {
  if (const std::string* own = findFile(L, name)) {
    text = *own;
    return true;
  }
  const auto* entries = shippedPack();
  const pack::Entry* e = entries ? findEntry(*entries, name) : nullptr;
  if (e == nullptr) return false;
  text.assign(e->bytes.begin(), e->bytes.end());
  return true;
}

// Serves prequire, which compiles the returned text with loadstring and runs it. The length is
// passed along, so a zero byte would not cut the script short. A name found nowhere raises a Lua
// error instead of returning nil.
int packLoader(lua_State* L) {
  std::string text;
  if (!readFile(L, luaL_checkstring(L, 1), text)) return luaL_error(L, "%s: not in the pack", lua_tostring(L, 1));
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// Lets ChangeMap test for a map. It answers with a boolean and does not raise, so that ChangeMap
// can raise its own "NotFound." message at the line of the script that called it.
int haveFile(lua_State* L) {
  std::string text;
  lua_pushboolean(L, readFile(L, luaL_checkstring(L, 1), text));
  return 1;
}

// Reading an undefined global is an error; the message names it.
int undefinedGlobal(lua_State* L) {
  // Called as __index with the table at 1 and the missing key at 2. luaL_error puts the position
  // of the reading code in front, which gives messages such as ":2: undefined global 'Wiat'". A
  // behaviour name is looked up in _G when its actor is first stepped, so an unknown one ends here
  // too, after Enemy has already returned.
  return luaL_error(L, "undefined global '%s'", lua_isstring(L, 2) ? lua_tostring(L, 2) : "?");
}

// Leaves the stack as it found it. A field that is missing or not a number reads as 0.
int field(lua_State* L, int table, const char* name) {
  lua_getfield(L, table, name);
  const int v = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return v;
}

}  // namespace

// A wait of w steps w + 1 frames, since the driver counts from 0 to w: Wait(5) takes 6 frames and
// Wait(0) takes 1. WaitNoEnemy yields -1 and steps at least one frame, until no enemy is left;
// Ending yields -2 and steps one. The limit of 60 * 60 * 30 = 108000 frames is tested after a
// whole wait, so a loop of Wait(600), at 601 frames each, is stopped after 180 rounds at frame
// 108180.
StageRun runStage(int stage, int level, const std::map<std::string, std::string>& files) {
  StageRun run;
  // Closes the state on each return path. Strings owned by Lua die with it, so whatever the caller
  // needs must be copied into `run` before returning.
  std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
  lua_State* L = state.get();
  luaL_openlibs(L);
  // Lua takes a plain void pointer, hence the const_cast; findFile reads it back as const. `files`
  // has to outlive the state, which it does as a parameter of this function.
  lua_pushlightuserdata(L, const_cast<Files*>(&files));
  lua_setfield(L, LUA_REGISTRYINDEX, "stage_sim_files");
  lua_register(L, "__packloader", packLoader);
  lua_register(L, "__haveFile", haveFile);
  // Both calls return 0 on success, and the second is reached just when the chunk compiled. Either
  // failure leaves its message on top of the stack. The "=" makes Lua show the chunk name as
  // written.
  if (luaL_loadbuffer(L, kSimulator, std::char_traits<char>::length(kSimulator), "=stage_sim") != 0 ||
      lua_pcall(L, 0, 0, 0) != 0) {
    run.error = lua_tostring(L, -1);
    return run;
  }
  // Set on the globals table after the simulator has run, so the API functions exist by then and
  // are found without it. It has __index alone: scripts may still define new globals, and only
  // reading an absent one fails. __runStage uses rawget to get past it, so a missing stage is
  // reported as "is not defined".
  lua_newtable(L);
  lua_pushcfunction(L, undefinedGlobal);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, LUA_GLOBALSINDEX);

  std::string main;
  // This also looks in `files` first, so a caller can replace the main script itself.
  if (!readFile(L, "s/qx.lua", main)) {
    run.error = "s/qx.lua is not in the pack";
    return run;
  }
  // The stage function must be defined by the time this returns, because __runStage looks it up
  // before it steps a frame.
  if (luaL_loadbuffer(L, main.data(), main.size(), "=s/qx.lua") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    run.error = lua_tostring(L, -1);
    return run;
  }
  char name[16];
  // Two digits with a leading zero: stage 1 becomes "stage01" and stage 18 becomes "stage18".
  std::snprintf(name, sizeof name, "stage%02d", stage);
  lua_getfield(L, LUA_GLOBALSINDEX, "__runStage");
  lua_pushstring(L, name);
  lua_pushinteger(L, level);
  // Leaves one value either way, the frame count or the error message, so the single pop below
  // fits both. An error inside the coroutine is raised again with level 0, which adds no second
  // position and keeps the script's own line in front.
  const bool ok = lua_pcall(L, 2, 1, 0) == 0;
  // Copied before the pop, after which Lua may free the string.
  if (!ok) run.error = lua_tostring(L, -1);
  lua_pop(L, 1);

  // Read after a failed run as well, so the result shows how far the stage got. The early returns
  // above leave these fields at their defaults.
  lua_getfield(L, LUA_GLOBALSINDEX, "__SIM");
  // An absolute index stays right while more values are pushed on top of the table.
  const int sim = lua_gettop(L);
  run.frames = field(L, sim, "frame");
  run.enemies = field(L, sim, "enemies");
  // Fire and FireNoSeek count only while an enemy's behaviour runs; calls from the stage function
  // or the craft's behaviour add nothing.
  run.shots = field(L, sim, "shots");
  // Taken at the end of each frame, after enemies that were deleted or left the field are dropped.
  // One that is made and deleted within a frame therefore counts in `enemies` but not here. At
  // scroll speed 1 an enemy without motion of its own goes from z 200 to below 0 in about 420
  // frames.
  run.peakEnemies = field(L, sim, "peak");
  lua_getfield(L, sim, "calls");
  // note() appends without gaps, so the length covers each call in the order made. The frame
  // counter starts at 0, so a call before the first wait ends in "@0", as in "BGM 1@0".
  const int n = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, -1, i);
    run.calls.emplace_back(lua_tostring(L, -1));
    // Brings the list back to the top of the stack, where the next round's index -1 expects it.
    lua_pop(L, 1);
  }
  run.ok = ok;
  return run;
}

}  // namespace content_test
