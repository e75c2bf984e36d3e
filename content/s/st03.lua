-- Stage 03: the desert, and the first boss.
-- theme: desert
-- Dunes, rock spires, an oasis and a ruined town under a high sun. The enemy's desert
-- batteries fire rockets from the sand, sentinels close rings, ring pods skim the sand and
-- launch seeking missiles after a warning. At the ruins the sand fortress rises:
-- announced by the warning and its cut-in, to the boss track, it fights in three phases (the
-- fortress, the crawler that breaks out of it, the carrier that lifts off with its drones)
-- and leaves if it is not destroyed in time. Clearing the stage opens the SOUND TEST.
-- Music: track 3, DELTA STORM; the boss: track 5, LAST SORTIE.

-- Lancers diving in a V, each fires a fan after a roll.
local function lancers(x, face)
  VForm(D(3, 5, 5, 7), x, 12, 200, 4, function(i, px, py, pz)
    return face or 10, {
      legs = Dive(px * 0.5, (i % 2 == 0) and 1 or -1.5, 46 + i * 2, 95),
      fire = {{at = D(90, 75, 65, 55), tele = 30, tele_face = 14, after_face = 10, count = D(1, 1, 2, 2),
               every = 30, pat = Fan(D(3, 3, 5, 5), D(3.2, 3.0, 2.9, 2.8))}},
    }
  end)
end

-- Darts from both sides at once, crossing, three aimed shots each.
local function crossfire(n)
  Pincer(n, 30, 1, 62, 18, function(i, x, y, z, side)
    return 1, {
      legs = Sweep(side, y + (i % 3) - 1, z - (i % 2) * 8, DR(0.38, 0.42, 0.46, 0.5), 1.5),
      fire = {{at = D(50, 35, 25, 20), every = 28, count = D(1, 2, 3, 3), pat = Aimed(DR(0.9, 1.05, 1.2, 1.35))}},
    }
  end)
end

-- Rockets rising from the sand in a row ahead, each fires once as it passes the craft's height.
local function rockets(n, x)
  Line(n, x, -13, 110, 5, 10, function(i, px, py, pz)
    return 40 + (i % 5), {
      legs = {{vel = {0, 0.05, 0}, acc = {0, 0.006, 0}, n = 70, act = true},
              {leave = {0, 1, 0.3}, a = 0.02}},
      fire = {{at = D(40, 32, 26, 22), count = 1, pat = Aimed(DR(0.9, 1.0, 1.15, 1.3))}},
    }
  end)
end

-- Sentinels hovering over the dunes, closing rings; on HARD and up one shot comes to the middle.
local function sentinels()
  for i = 0, D(1, 2, 2, 3) do
    local x = ((i % 2 == 0) and 1 or -1) * (3 + i * 2)
    Spawn(50, x * 3, 8, 200, {
      life = 3,
      legs = HoverLeave(x, 2 + (i % 2) * 2, 55, D(160, 170, 180, 190), 90),
      fire = {{at = D(60, 45, 40, 35), every = D(80, 65, 55, 45), count = 3,
               pat = Ring(DN(6, 7, 8, 9), 2.4, Level() >= 2)}},
    })
    Hold(50)
  end
end

-- Hornets from behind, each halting to fire a fan.
local function hornets(n)
  Pincer(n, 7, 2, 3, 36, function(i, x, y, z, side)
    return 30, {
      legs = SwoopBehind(side, side * (2 + (i % 3) * 1.5), (i % 2) * 2, 52 + (i % 3) * 6, 80),
      fire = {{at = D(45, 32, 25, 20), every = D(30, 24, 20, 16), count = D(1, 2, 2, 3),
               pat = Fan(3, D(3.4, 3.2, 3.0, 2.9))}},
    }
  end)
end

-- Ring pods skimming low along the sand towards the craft; each warns, then launches a
-- seeking missile.
local function skimmers(n)
  for i = 0, n - 1 do
    local side = (i % 2 == 0) and 1 or -1
    Spawn(3, side * 10, -10, 200, {
      life = D(6, 8, 10, 12),
      legs = {{to = {side * 7, -8, 70}, n = 120},
              {to = {side * 4, -7, 52}, n = 160, ease = "line", act = true},
              {leave = {side * 0.2, 1, 0.6}, a = 0.03}},
      fire = {{at = D(70, 55, 45, 35), tele = 40, warn = true, count = 1, pat = Missile()},
              {at = D(110, 90, 75, 60), every = 30, count = D(1, 2, 2, 3), pat = Aimed(DR(0.9, 1.0, 1.1, 1.25))}},
    })
    Hold(70)
  end
end

-- Saucer turrets along a path over the ruins, each spinning a short spiral.
local function saucers(side)
  local pts = {{side * 24, 6, 100}, {side * 6, 3, 62}, {-side * 6, 2, 56}, {-side * 24, 5, 90}}
  Column(D(3, 4, 4, 5), side * 24, 6, 100, 40, function(i)
    return 51, {
      life = 2,
      legs = Path(pts, DR(0.35, 0.38, 0.42, 0.46)),
      fire = {{at = D(60, 45, 40, 30), every = D(10, 8, 7, 6), count = D(10, 14, 18, 22),
               pat = Spiral(2, 3.0, 0.4)}},
    }
  end)
end

-- The boss's carrier launches drones in its last phase.
local function launchDrone(a)
  if a.age % D(150, 120, 100, 80) ~= 0 then return end
  local side = (Rnd() < 0.5) and 1 or -1
  Spawn(2, a.x, a.y, a.z, {
    legs = {{to = {side * 8, a.y + 2, a.z - 10}, n = 50},
            {to = {side * 3, 1, 45}, n = 60, act = true},
            {leave = {side, 0.5, 0.6}, a = 0.04}},
    fire = {{at = D(40, 30, 25, 20), count = 1, pat = Aimed(DR(0.9, 1.0, 1.1, 1.2))}},
  })
end

local function boss()
  local sway = {{to = {0, -4, 46}, n = 220, ease = "out"},
                {to = {-6, -4, 44}, n = 150, ease = "both", act = true},
                {to = {6, -4, 44}, n = 240, ease = "both", act = true},
                {to = {0, -4, 40}, n = 120, ease = "both", act = true}}
  return BossFight{x = 0, y = -6, z = 205, cutin = 2, music = 5, announce = 150,
    time = D(3900, 4200, 4500, 4800), leave = {0, 0.3, 1},
    phases = {
      -- the fortress: it shows its fan slowly, then adds aimed pairs
      {face = 60, life = D(400, 600, 750, 900), time = D(1500, 1400, 1300, 1200),
       legs = sway, loop = 2,
       fire = {{at = D(90, 70, 60, 50), every = D(110, 90, 75, 65), count = 99, tele = 45, warn = true,
                pat = Fan(D(3, 5, 5, 7), D(3.2, 3.0, 2.8, 2.7))},
               {at = D(150, 120, 100, 90), every = D(110, 90, 75, 65), count = 99,
                pat = Aimed(DR(0.95, 1.1, 1.25, 1.4))}}},
      -- the crawler: nearer, walls with a hole and seeking missiles
      {face = 7, life = D(350, 500, 650, 800), time = D(1500, 1400, 1300, 1200),
       legs = {{to = {0, -3, 40}, n = 90},
               {circle = {0, -2, 40}, r = 4, w = 0.018, n = 100000, act = true, a0 = 0}},
       loop = 2,
       fire = {{at = D(70, 60, 50, 40), every = D(170, 140, 120, 100), count = 99, tele = 40, warn = true,
                pat = Wall(D(5, 6, 6, 7), D(5, 5, 6, 6), 2)},
               {at = D(150, 120, 100, 90), every = D(240, 200, 170, 150), count = 99, tele = 40, warn = true,
                pat = Missile()}}},
      -- the carrier: lifts off, spirals, rings and its drones
      {face = 6, life = D(350, 500, 650, 800),
       legs = {{to = {0, 2, 46}, n = 100},
               {to = {-5, 3, 44}, n = 160, ease = "both", act = true},
               {to = {5, 1, 44}, n = 160, ease = "both", act = true}},
       loop = 2, step = launchDrone,
       fire = {{at = D(60, 50, 40, 30), every = D(8, 7, 6, 5), count = 99,
                pat = Spiral(D(2, 2, 3, 3), 3.3, 0.3)},
               {at = D(120, 100, 90, 80), every = D(150, 120, 100, 85), count = 99,
                pat = Ring(DN(7, 8, 9, 10), 2.5)}}},
    }}
end

function stage03()
  StageStart(3, 1.0, 303)

  -- the dunes: dives, crossing darts and the batteries' rockets
  At(2)  lancers(0)
  At(6)  crossfire(D(3, 4, 4, 5))
  At(10) rockets(D(4, 5, 6, 7), -3)
  At(13) rockets(D(4, 5, 6, 7), 4)
  At(17) Reload(20)

  -- the oasis: rings, swoops, skimmers and their missiles
  At(20) sentinels()
  At(25) hornets(D(2, 3, 3, 4))
  At(29) skimmers(D(2, 3, 4, 4))
  At(34) lancers(-5)
  At(38) Reload(20)

  -- the ruins: spirals, crossfire, everything at once
  At(41) saucers(1)
  At(45) crossfire(D(3, 4, 5, 5))
  At(49) saucers(-1)
  At(52) skimmers(D(2, 2, 3, 3))
  At(57) rockets(D(5, 6, 7, 7), 0)
  WaitGone(900)
  Reload(40)

  At(66) boss()
  Hold(150)
  WaitGone(600)
  Unlock(1)   -- the stage is cleared: the SOUND TEST opens
  Reload(20)
  Hold(120)
end
