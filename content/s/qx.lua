-- VORTELAN main script: the behaviour library shared by every stage, then the eighteen
-- stage scripts from the pack. Each s/stNN.lua defines the stage function stageNN, run as a
-- coroutine by the game. docs/stages.md ("The behaviour library") describes every helper.
--
-- How an enemy gets a parametrised behaviour: the game calls a behaviour by its global
-- name, with no arguments, once a frame. Every enemy made by Spawn runs the one function
-- qx_enemy; Spawn keeps the enemy's plan (a table: its moves, its fire, its timers) in
-- QX.act under the enemy's id, and writes that id into the enemy's variable 63, so
-- qx_enemy finds its plan again from VAR[63]. A plan may hold anything Lua holds (lists of
-- points, closures), and a stage builds plans from the helpers below.
--
-- Coordinates are those of Enemy: x sideways, y from the craft's middle line (world y - 14),
-- z the distance ahead. Moves are written as if the ground stood still: the library adds
-- the drift that brings every enemy nearer with the scroll (bgSpeed / 2.1 a frame), so a
-- plan that says "hold at z = 60" holds there at any speed.

QX = {act = {}, spawns = 0, rnd = 12345, t = 0}

local sqrt, sin, cos, floor, pi = math.sqrt, math.sin, math.cos, math.floor, math.pi
local DRIFT = 0.4761905     -- an enemy comes nearer by bgSpeed x this each frame
local MIDDLE = 14           -- world height of the craft's middle line

---------------------------------------------------------------------------------------
-- Difficulty
---------------------------------------------------------------------------------------

-- The DIFFICULTY setting, 0 (EASY) .. 3 (VERY HARD).
function Level()
  local b = BaseRank()
  if b < 0 then return 0 elseif b > 3 then return 3 end
  return b
end

-- One value per difficulty: EASY, NORMAL, HARD, VERY HARD.
function D(e, n, h, v)
  local b = Level()
  if b == 0 then return e elseif b == 1 then return n elseif b == 2 then return h end
  return v
end

-- The rank earned in this run, 0 at the start of a game, growing to 1 in about 25 minutes
-- of play and cut to a third by every loss (Rank() minus the part the difficulty gives).
function RankUp()
  local r = Rank() * 2 - (Level() * 0.1 + 0.25)
  if r < 0 then return 0 elseif r > 1 then return 1 end
  return r
end

-- Gentle rank scaling: a count or a speed grows by up to k (default 0.3) at full rank; an
-- interval or a delay shrinks by the same factor. DN rounds a count down.
function RK(x, k) return x * (1 + (k or 0.3) * RankUp()) end
function RKI(x, k) return x / (1 + (k or 0.3) * RankUp()) end
function DR(e, n, h, v, k) return RK(D(e, n, h, v), k) end
function DI(e, n, h, v, k) return RKI(D(e, n, h, v), k) end
function DN(e, n, h, v, k) return floor(RK(D(e, n, h, v), k) + 0.001) end

---------------------------------------------------------------------------------------
-- Small tools
---------------------------------------------------------------------------------------

-- A random number in [0, 1) of our own, so a stage plays the same way in every run.
function Rnd()
  QX.rnd = (QX.rnd * 1103515245 + 12345) % 2147483648
  return QX.rnd / 2147483648
end
function RndRange(a, b) return a + (b - a) * Rnd() end

-- The craft's position in script coordinates, or nil while there is no craft.
function CraftPos()
  local p = iPlayer()
  if p < 0 then return nil end
  local x, y, z = GetPos(p)
  return x, y - MIDDLE, z
end

-- Starts a stage: music, speed, a fresh random sequence, and the plans of gone enemies
-- dropped. Every stage function calls it first.
function StageStart(track, speed, rnd)
  QX.rnd = rnd or 12345
  QX.act = {}
  QX.ride = nil
  QX.t = 0
  if track then BGM(track) end
  SetBGSpeed(speed or 1.0)
  ResetBGScroll()
end

-- Waits as Wait(n) does (the stage goes on n + 1 frames later). During a ride it also
-- holds the ride's speed every frame: the craft brings any speed above 1.0 back down by
-- 0.07 a frame, so a speed is only kept by setting it again each frame.
function Hold(n)
  n = floor(n or 0)
  if n < 0 then n = 0 end
  QX.t = QX.t + n + 1
  if not QX.ride then
    Wait(n)
    return
  end
  for i = 0, n do
    QX.ride = QX.ride + (QX.rideTo - QX.ride) * QX.rideK
    SetBGSpeed(QX.ride)
    Wait(0)
  end
end

-- The stage clock: the frames the stage function has waited with Hold (and the helpers
-- that wait) since StageStart. At(s) waits until the clock reads s seconds (at once if it
-- is past): a stage written as a timeline of At() keeps its length whether its waves are
-- shot down quickly or fly their whole course.
function Clock() return QX.t end
function At(sec)
  local f = floor(sec * 60) - QX.t
  if f > 0 then Hold(f - 1) end
end

-- A speed ride: from now on Hold (and every helper that waits) keeps the scroll speed near
-- `speed`, easing towards it by `k` (default 0.03) a frame; BOOST is off meanwhile. Ride(nil)
-- ends the ride: BOOST is back and the craft slows to 1.0 by itself.
function Ride(speed, k)
  if speed == nil then
    QX.ride = nil
    BoostEnable(true)
    return
  end
  if not QX.ride then QX.ride = GetBGSpeed() end
  QX.rideTo, QX.rideK = speed, k or 0.03
  BoostEnable(false)
end

-- Waits until every enemy made by Spawn is gone, holding a ride's speed; at most `limit`
-- frames (default 40 s). Same as WaitClear.
function WaitGone(limit)
  WaitClear(limit)
end

-- Reloads n missiles and waits until the reload is over (plus a short breath).
function Reload(n, breath)
  local frames = ReloadWeapon(n) or 0
  Hold(frames + (breath or 30))
end

-- Waits until every enemy is gone, at most `limit` frames (default 40 s) in case of a
-- stray; every plan ends by itself, the limit only keeps a stage from stalling.
function WaitClear(limit)
  limit = limit or 2400
  local ages = {}
  while limit > 0 do
    local alive = false
    for id, a in pairs(QX.act) do
      if not IsAlive(id) or ages[id] == a.age then
        -- gone, or its id now names another actor (its plan no longer runs)
        QX.act[id] = nil
      else
        ages[id] = a.age
        alive = true
      end
    end
    if not alive then return end
    Hold(9)
    limit = limit - 10
  end
end

---------------------------------------------------------------------------------------
-- Moves: a plan's `legs` is a list run one after the other. Each leg is a table; `n` is
-- its length in frames. Any leg may carry face = F (ChangeEnFace when the leg begins) and
-- act = true (the enemy may fire during it).
--   {to = {x, y, z}, n = N, ease = "out" | "in" | "line" | "both"}  glide to a point
--   {vel = {vx, vy, vz}, n = N, acc = {ax, ay, az}}  fly with a velocity (and acceleration)
--   {hold = N, bob = A}                              stay where it is, bobbing by A
--   {circle = {cx, cy, cz}, r = R, w = W, n = N, a0 = A, plane = "xy" | "xz"}
--                                                    turn about a centre, W radians a frame
--   {track = N, z = Z, k = K, dy = DY}               follow the craft's x (and y + DY) at depth Z
--   {leave = {dx, dy, dz}, a = A}                    accelerate away for good
-- A plan with loop = L starts again at leg L after its last leg (bosses); otherwise the
-- last leg is followed by a leave upward and away.
---------------------------------------------------------------------------------------

local function ease(kind, u)
  if u >= 1 then return 1 end
  if kind == "line" then return u
  elseif kind == "in" then return u * u
  elseif kind == "both" then return u * u * (3 - 2 * u) end
  local v = 1 - u
  return 1 - v * v   -- "out": fast at first, settling on the point
end

-- The velocity (in still-ground terms) that takes the enemy to point p.
local function toward(a, px, py, pz)
  return px - a.x, py - a.y, pz - a.z
end

local LEAVE_UP = {leave = {0, 0.55, 1}, a = 0.035}

local function legBegin(a, leg)
  a.lt = 0
  a.x0, a.y0, a.z0 = a.x, a.y, a.z
  a.cur = leg
  if leg.face then ChangeEnFace(a.id, leg.face) end
  if leg.act and not a.acting then
    a.acting = true
    a.actT = 0
  end
  if leg.leave then a.leaving = true end
  if leg.vel then
    a.vx, a.vy, a.vz = leg.vel[1], leg.vel[2], leg.vel[3]
  elseif leg.leave then
    local d = leg.leave
    local len = sqrt(d[1] * d[1] + d[2] * d[2] + d[3] * d[3])
    if len == 0 then len = 1 end
    a.ldx, a.ldy, a.ldz = d[1] / len, d[2] / len, d[3] / len
    a.speed = 0
  end
  if leg.circle then
    local c = leg.circle
    if leg.a0 then
      a.ang = leg.a0
    elseif leg.plane == "xz" then
      a.ang = math.atan2(a.z - c[3], a.x - c[1])
    else
      a.ang = math.atan2(a.y - c[2], a.x - c[1])
    end
  end
end

-- One frame of the current leg: returns the still-ground velocity.
local function legStep(a, leg)
  local t = a.lt
  if leg.to then
    local p, n = leg.to, leg.n or 60
    local u = ease(leg.ease or "out", (t + 1) / n)
    return toward(a, a.x0 + (p[1] - a.x0) * u, a.y0 + (p[2] - a.y0) * u, a.z0 + (p[3] - a.z0) * u)
  elseif leg.vel then
    if leg.acc then
      a.vx, a.vy, a.vz = a.vx + leg.acc[1], a.vy + leg.acc[2], a.vz + leg.acc[3]
    end
    return a.vx, a.vy, a.vz
  elseif leg.hold then
    local b = leg.bob or 0.3
    return toward(a, a.x0 + sin(t * 0.05) * b, a.y0 + sin(t * 0.07) * b * 0.6, a.z0)
  elseif leg.circle then
    local c, r, w = leg.circle, leg.r or 4, leg.w or 0.03
    a.ang = a.ang + w
    if leg.plane == "xz" then
      return toward(a, c[1] + cos(a.ang) * r, c[2], c[3] + sin(a.ang) * r)
    end
    return toward(a, c[1] + cos(a.ang) * r, c[2] + sin(a.ang) * r, c[3])
  elseif leg.track then
    local cx, cy = CraftPos()
    if not cx then cx, cy = a.x, a.y - (leg.dy or 0) end
    local k = leg.k or 0.03
    return (cx - a.x) * k, (cy + (leg.dy or 0) - a.y) * k, ((leg.z or a.z0) - a.z) * 0.05
  elseif leg.leave then
    a.speed = a.speed + (leg.a or 0.035)
    return a.ldx * a.speed, a.ldy * a.speed, a.ldz * a.speed
  end
  return 0, 0, 0
end

local function legLength(leg)
  return leg.n or leg.hold or leg.track or 1000000
end

---------------------------------------------------------------------------------------
-- Fire: a plan's `fire` is a list of volleys schedules, each
--   {at = A, every = E, count = C, pat = function(a, k) ... end, warn = W, tele = T}
-- The first volley comes A frames after the enemy begins to act (its first leg with
-- act = true; the delay before the first shot is a D() value in every stage). Then one
-- volley every E frames, C volleys in all. `tele` frames before the first volley the enemy
-- shows it is about to fire: it rolls (faces 10..34, when tele_face is given) or, with
-- warn = true, sounds the warning (LockOn). pat gets the plan and the volley number 0..C-1.
-- No volley is fired while the enemy is leaving, nearer than QX.minZ (the craft must see
-- it coming; a plan's minZ overrides it, bosses use 28) or farther than 190, or while
-- there is no craft.
---------------------------------------------------------------------------------------

function QX.minZ() return D(45, 38, 32, 28) end

local function fireStep(a)
  if not a.acting or a.leaving or not a.fire then return end
  local t = a.actT
  a.actT = t + 1
  local ok = a.z >= (a.minZ or QX.minZ()) and a.z <= 190 and iPlayer() >= 0
  for _, f in ipairs(a.fire) do
    local at = f.at or 60
    if f.tele and t == at - f.tele then
      if f.warn then LockOn() end
      if f.tele_face then ChangeEnFace(a.id, f.tele_face) end
    end
    if t >= at then
      local k = (t - at) / (f.every or 1)
      if k == floor(k) and k < (f.count or 1) then
        if ok then f.pat(a, k) end
        if f.after_face and k == (f.count or 1) - 1 then ChangeEnFace(a.id, f.after_face) end
      end
    end
  end
end

---------------------------------------------------------------------------------------
-- Patterns: each fires one volley from the enemy whose behaviour is running. Shots aimed
-- at a point fly at 1.0 a frame; Aimed alone takes its own speed.
---------------------------------------------------------------------------------------

-- Fires one shot at the point (x, y, z) in script coordinates.
local function shootAt(x, y, z)
  FireNoSeek(x, y + MIDDLE, z)
end

-- One aimed shot at the craft, at `speed` (default 1.0).
function Aimed(speed)
  return function(a, k) FireNoSeek(speed or 1.0) end
end

-- n shots side by side across the craft's path, `gap` units apart at the craft (a gap of
-- 2.8 or more leaves room between two shots); the middle one (odd n) at the craft.
function Fan(n, gap, vertical)
  return function(a, k)
    local cx, cy, cz = CraftPos()
    if not cx then return end
    for i = 0, n - 1 do
      local o = (i - (n - 1) / 2) * (gap or 3)
      if vertical then shootAt(cx, cy + o, cz) else shootAt(cx + o, cy, cz) end
    end
  end
end

-- n shots on a ring of radius r around where the craft is: the ring closes in on that
-- point, so a craft that stays inside it or slips between two shots is safe. With
-- centre = true one more shot goes to the middle, and the craft must get out.
function Ring(n, r, centre)
  return function(a, k)
    local cx, cy, cz = CraftPos()
    if not cx then return end
    local turn = k * 0.5
    for i = 0, n - 1 do
      local ang = turn + 2 * pi * i / n
      shootAt(cx + cos(ang) * r, cy + sin(ang) * r, cz)
    end
    if centre then shootAt(cx, cy, cz) end
  end
end

-- `arms` shots on a circle of radius r about the enemy's own line of flight, the circle
-- turned by `step` radians each volley: fired every few frames it sweeps the craft's
-- space in a spiral.
function Spiral(arms, r, step)
  return function(a, k)
    local _, _, cz = CraftPos()
    if not cz then return end
    for i = 0, arms - 1 do
      local ang = k * step + 2 * pi * i / arms
      shootAt(a.x * 0.3 + cos(ang) * r, a.y * 0.3 + sin(ang) * r, 4)
    end
  end
end

-- A wall of shots over the craft's whole space (x and y from -3.6 to 3.6, `cols` x `rows`)
-- with one hole of `hole` x `hole` cells, away from where the craft is, so it must move.
function Wall(cols, rows, hole)
  return function(a, k)
    local cx, cy = CraftPos()
    if not cx then return end
    hole = hole or 2
    local sx, sy = 7.2 / (cols - 1), 7.2 / (rows - 1)
    -- the hole is on the side opposite the craft, then moved by a random cell
    local hc = cx > 0 and 0 or cols - hole
    local hr = floor(Rnd() * (rows - hole + 1))
    for i = 0, cols - 1 do
      for j = 0, rows - 1 do
        if not (i >= hc and i < hc + hole and j >= hr and j < hr + hole) then
          shootAt(-3.6 + i * sx, -3.6 + j * sy, 4)
        end
      end
    end
  end
end

-- A seeking missile (it homes while it is far and then flies straight on).
function Missile()
  return function(a, k) Fire() end
end

-- Several patterns in one volley.
function Both(p, q)
  return function(a, k) p(a, k) q(a, k) end
end

---------------------------------------------------------------------------------------
-- The behaviour run by every enemy that Spawn made
---------------------------------------------------------------------------------------

function qx_enemy()
  local a = QX.act[VAR[63]]
  if a == nil then return end
  local x, y, z = GetPos()
  a.x, a.y, a.z = x, y - MIDDLE, z
  a.age = a.age + 1
  if a.age == 1 and a.warn then LockOn() end

  -- the plan's own frame step (bosses), before the move
  if a.step then a.step(a) end

  local legs = a.legs
  if a.age > (a.maxAge or 2400) and not a.leaving then
    -- a safety net: nothing stays longer than its plan allows
    a.li, a.loop = #legs + 1, nil
    legBegin(a, a.leaveLeg or LEAVE_UP)
  elseif a.li == 0 or a.lt >= legLength(a.cur) then
    a.li = a.li + 1
    if a.li > #legs and a.loop then a.li = a.loop end
    legBegin(a, legs[a.li] or a.leaveLeg or LEAVE_UP)
  end
  local leg = a.cur
  local vx, vy, vz = legStep(a, leg)
  a.lt = a.lt + 1
  SetVec(vx, vy, vz + GetBGSpeed() * DRIFT)

  fireStep(a)
end

-- Makes an enemy with face `face` at (x, y, z) that follows `plan` (legs, fire, life,
-- loop, maxAge, leaveLeg, warn, step). Returns the enemy's id. May be called from a stage
-- function or from a behaviour (a boss that launches others).
function Spawn(face, x, y, z, plan)
  if z > 205 then z = 205 end   -- beyond 210 an enemy is gone before its first frame
  local id = Enemy(face, "qx_enemy", x, y, z)
  Setv(id, 63, id)
  plan.id = id
  plan.face = face
  plan.x, plan.y, plan.z = x, y, z
  plan.age, plan.li, plan.lt = 0, 0, 0   -- the first step begins leg 1
  plan.legs = plan.legs or {}
  plan.x0, plan.y0, plan.z0 = x, y, z
  if plan.life then SetLife(id, plan.life) end
  QX.act[id] = plan
  QX.spawns = QX.spawns + 1
  if QX.spawns % 64 == 0 then
    for k, _ in pairs(QX.act) do
      if not IsAlive(k) then QX.act[k] = nil end
    end
  end
  return id
end

-- Mirrors a list of legs left to right (side = -1) or keeps it (side = 1).
function Mirror(legs, side)
  if side == 1 then return legs end
  local out = {}
  for i, leg in ipairs(legs) do
    local m = {}
    for k, v in pairs(leg) do m[k] = v end
    if leg.to then m.to = {-leg.to[1], leg.to[2], leg.to[3]} end
    if leg.vel then m.vel = {-leg.vel[1], leg.vel[2], leg.vel[3]} end
    if leg.acc then m.acc = {-leg.acc[1], leg.acc[2], leg.acc[3]} end
    if leg.leave then m.leave = {-leg.leave[1], leg.leave[2], leg.leave[3]} end
    if leg.circle then
      m.circle = {-leg.circle[1], leg.circle[2], leg.circle[3]}
      if leg.w then m.w = -leg.w end
      if leg.a0 then m.a0 = pi - leg.a0 end
    end
    if leg.face and side == -1 and leg.face_mirror then m.face = leg.face_mirror end
    out[i] = m
  end
  return out
end

---------------------------------------------------------------------------------------
-- Movement helpers: each returns a list of legs for Spawn (side 1 = from the right,
-- -1 = from the left where it matters). `act` marks the legs in which the enemy fires.
---------------------------------------------------------------------------------------

-- Across the field at depth z and height y, from side to side at `speed`, weaving by `weave`.
-- Spawn it at x = side * 30.
function Sweep(side, y, z, speed, weave)
  speed = speed or 0.35
  local n = floor(60 / speed)
  local legs = {
    {to = {side * 12, y, z}, n = floor(n * 0.35), ease = "line"},
    {to = {-side * 12, y + (weave or 0), z}, n = floor(n * 0.8), ease = "line", act = true},
    {to = {-side * 30, y, z}, n = floor(n * 0.4), ease = "in"},
  }
  return legs
end

-- From far ahead and high, a dive towards the craft's space that bottoms out at depth
-- `low` (default 45) near height y, then a climb away. Spawn it high (y 12..20) and far.
function Dive(x, y, low, frames)
  frames = frames or 90
  return {
    {to = {x, y, low or 45}, n = frames, ease = "out", act = true, face = 10},
    {hold = 40, bob = 0.2},
    {leave = {x * 0.05, 0.6, 1}, a = 0.04, face = 11},
  }
end

-- Circles about (cx, cy, cz) with radius r for `turns` turns, then leaves.
function CircleAround(cx, cy, cz, r, turns, w)
  w = w or 0.035
  return {
    {to = {cx + r, cy, cz}, n = 70, ease = "out"},
    {circle = {cx, cy, cz}, r = r, w = w, n = floor(turns * 2 * pi / math.abs(w)), act = true, a0 = 0},
    {leave = {0, 0.5, 1}, a = 0.035},
  }
end

-- From behind the craft, passing it at (side * 7, y + 3), racing ahead to (x, y, z), then
-- turning to act and leaving. Spawn it at (side * 7, y + 3, 2).
function SwoopBehind(side, x, y, z, hold)
  return {
    {to = {(side * 7 + x) * 0.5, y + 2, z * 0.5}, n = 35, ease = "in", face = 11},
    {to = {x, y, z}, n = 45, ease = "out", face = 10},
    {hold = hold or 80, act = true},
    {leave = {-side * 0.3, 0.5, 1}, a = 0.04, face = 11},
  }
end

-- Comes to (x, y, z), hovers there for `hold` frames (acting), and leaves upward.
function HoverLeave(x, y, z, hold, enter)
  return {
    {to = {x, y, z}, n = enter or 80, ease = "out"},
    {hold = hold or 120, act = true},
    {leave = {x * 0.04, 0.6, 1}, a = 0.035},
  }
end

-- Follows the points {{x, y, z}, ...} at `speed` units a frame; acts along the whole path.
function Path(points, speed)
  speed = speed or 0.8
  local legs = {}
  local px, py, pz
  for i, p in ipairs(points) do
    local n = 60
    if px then
      local dx, dy, dz = p[1] - px, p[2] - py, p[3] - pz
      n = math.max(4, floor(sqrt(dx * dx + dy * dy + dz * dz) / speed))
    end
    legs[#legs + 1] = {to = p, n = n, ease = "line", act = i > 1}
    px, py, pz = p[1], p[2], p[3]
  end
  legs[#legs + 1] = {leave = {0, 0.4, 1}, a = 0.04}
  return legs
end

-- Stays at depth z and follows the craft's x (and height + dy) for `frames`, then leaves.
function Stalk(z, frames, dy)
  return {
    {to = {0, (dy or 0) + 4, z}, n = 70},
    {track = frames or 150, z = z, k = 0.025, dy = dy or 2, act = true},
    {leave = {0, 0.6, 1}, a = 0.035},
  }
end

-- A plan step (`step = RideGround`) that keeps a holding enemy fixed to the ground under
-- it, as a gun on a roof or a wall: it comes nearer with the scroll and slides sideways
-- with the ground's drift, wrapping as the ground does every 256 units. While it holds it
-- fires only when the craft can see it; the drift carries it out of view and back.
function RideGround(a)
  if a.cur and a.cur.hold then
    a.x0 = a.x0 + GetBGXSpeed()
    a.z0 = a.z0 - GetBGSpeed() * (1 - DRIFT)
    if a.x0 > 128 then a.x0 = a.x0 - 256 elseif a.x0 < -128 then a.x0 = a.x0 + 256 end
    if a.actT then a.acting = math.abs(a.x) < a.z * 0.6 + 4 end
  end
end

---------------------------------------------------------------------------------------
-- Formations: run in the stage function (they Wait between members). make(i, x, y, z, side)
-- returns face and plan for member i (0-based) placed at (x, y, z); they all return the ids.
---------------------------------------------------------------------------------------

local function place(make, i, x, y, z, side)
  local face, plan = make(i, x, y, z, side)
  return Spawn(face, x, y, z, plan)
end

-- n members side by side, `gap` apart, centred at (x, y, z); `delay` frames between them.
function Line(n, x, y, z, gap, delay, make)
  local ids = {}
  for i = 0, n - 1 do
    ids[#ids + 1] = place(make, i, x + (i - (n - 1) / 2) * gap, y, z, 1)
    if delay and delay > 0 and i < n - 1 then Hold(delay) end
  end
  return ids
end

-- A V of n members with its point at (x, y, z), arms opening back and outward.
function VForm(n, x, y, z, gap, make)
  local ids = {}
  for i = 0, n - 1 do
    local k = floor((i + 1) / 2)
    local s = (i % 2 == 1) and -1 or 1
    ids[#ids + 1] = place(make, i, x + s * k * gap, y + k * 0.6, z + k * gap * 1.5, s)
  end
  return ids
end

-- n members one behind the other from (x, y, z), entering `delay` frames apart.
function Column(n, x, y, z, delay, make)
  local ids = {}
  for i = 0, n - 1 do
    ids[#ids + 1] = place(make, i, x, y, z, 1)
    if i < n - 1 then Hold(delay or 20) end
  end
  return ids
end

-- Two mirrored columns from both sides (side 1 at x, side -1 at -x), n members each.
function Pincer(n, x, y, z, delay, make)
  local ids = {}
  for i = 0, n - 1 do
    ids[#ids + 1] = place(make, 2 * i, x, y, z, 1)
    ids[#ids + 1] = place(make, 2 * i + 1, -x, y, z, -1)
    if i < n - 1 then Hold(delay or 20) end
  end
  return ids
end

---------------------------------------------------------------------------------------
-- Bosses, run by the stage function:
--   BossFight{face = F, x, y, z, cutin = C, music = T, time = LIMIT,
--             phases = {{life = L, face = F, legs = ..., loop = K, fire = ..., time = N,
--                        step = fn}, ...},
--             leave = {dx, dy, dz}}
-- The announcement: the warning sound and the cut-in C (1 = WARNING, 2 = a boss
-- approaching; none when C is nil), then the music T. Each phase has its own life
-- (SetLife), face (ChangeEnFace), moves, fire and time. The next phase begins when the
-- phase's time runs out (the same enemy changes face and gets the new life) or when its
-- life runs out (the boss is destroyed, and the next phase takes over where it was, as a
-- new body out of the wreck). When the whole time limit runs out the boss leaves,
-- undefeated. Returns true when the boss was destroyed, false when it left.
---------------------------------------------------------------------------------------

local function phasePlan(b, ph)
  return {legs = ph.legs, loop = ph.loop or 1, fire = ph.fire, life = ph.life, step = ph.step,
          maxAge = 1000000, boss = b, minZ = ph.minZ or b.minZ or 28}
end

local function beginPhase(b, ph, id)
  local plan = phasePlan(b, ph)
  local old = QX.act[id]
  plan.id = id
  plan.face = ph.face
  plan.x, plan.y, plan.z = old.x, old.y, old.z
  plan.x0, plan.y0, plan.z0 = old.x, old.y, old.z
  plan.age, plan.li, plan.lt = old.age, 1, 0
  plan.acting, plan.actT = false, 0
  QX.act[id] = plan
  plan.li = 0   -- the phase's first leg begins in the boss's next step
  SetLife(id, ph.life or 100)
  ChangeEnFace(id, ph.face or b.face)
end

function BossFight(b)
  SE(8)
  if b.cutin then Cutin(b.cutin) end
  Hold(b.announce or 150)
  if b.music then BGM(b.music) end
  local phases = b.phases
  local first = phasePlan(b, phases[1])
  first.warn = true
  local id = Spawn(phases[1].face or b.face, b.x or 0, b.y or 2, b.z or 205, first)
  -- the first leg of the first phase is the entrance
  local total, limit = 0, b.time or 3600
  local p, pt = 1, 0
  b.id = id
  while true do
    Hold(0)
    total, pt = total + 1, pt + 1
    local a = QX.act[id]
    if not IsAlive(id) then
      if p >= #phases then
        -- destroyed: the payoff, then calm
        SE(9)
        WhiteOut(160)
        Wait(4)
        WhiteOut(60)
        Wait(4)
        WhiteOut(0)
        b.destroyed = true
        return true
      end
      p, pt = p + 1, 0
      local ph = phases[p]
      local plan = phasePlan(b, ph)
      plan.warn = true
      local ox, oy, oz = a.x, a.y, a.z
      -- the next body takes the next phase's moves from where the last one broke
      id = Spawn(ph.face or b.face, ox, oy, oz, plan)
      b.id = id
    elseif total >= limit then
      -- time is up: the boss leaves, undefeated
      a.legs, a.loop, a.li = {}, nil, 1
      a.fire, a.step = nil, nil
      legBegin(a, {leave = b.leave or {0, 0.5, 1}, a = 0.03})
      while IsAlive(id) do Hold(4) end
      return false
    elseif phases[p].time and pt >= phases[p].time and p < #phases then
      p, pt = p + 1, 0
      beginPhase(b, phases[p], id)
    end
  end
end

---------------------------------------------------------------------------------------
-- The craft's fly-in: TakePlayerControl("qx_flyin") lifts the craft from below and behind
-- into its place with a roll; the stage releases it with ReleasePlayerControl after
-- QX.flyinFrames frames.
---------------------------------------------------------------------------------------

QX.flyinFrames = 150

function qx_flyin()
  local t = VAR[0]
  VAR[0] = t + 1
  local u = t / QX.flyinFrames
  if u > 1 then u = 1 end
  local e = 1 - (1 - u) * (1 - u) * (1 - u)
  SetVec(0, 0, 0)
  SetPos(sin(u * pi) * 2.2, -7 * (1 - e), 4)
end

for i = 1, 18 do
  prequire(string.format("s/st%02d.lua", i))
end
