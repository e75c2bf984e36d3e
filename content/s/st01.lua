-- Stage 01: the first flight, low over the grassland.
-- theme: grassland
-- The craft flies in from below the hills, over fields, woods and a river with its
-- villages; half-way the river is crossed and the map turns to farmland and a market town
-- (map/st01b.map). Small flights teach one pattern at a time: single aimed shots, a dive,
-- swoops from behind, a circle, a column on a path; then a rotor gunship with its carrier
-- guards the town. Music: track 1, LOW ALTITUDE.

-- Drones crossing at depth z, one aimed shot each.
local function drones(side, n, y, z)
  Line(n, side * 30, y, z, 0, 14, function(i, x, yy, zz)
    return i % 2, {
      legs = Sweep(side, yy + (i % 2) * 1.2, zz, DR(0.32, 0.36, 0.4, 0.44)),
      fire = {{at = D(70, 45, 30, 20) + i * 6, every = 40, count = D(1, 1, 2, 2),
               pat = Aimed(DR(0.8, 0.95, 1.1, 1.25))}},
    }
  end)
end

-- Lancers in a V that dive at the craft's space, each fires a fan at the bottom of its dive.
local function lancerV(x)
  VForm(D(3, 5, 5, 7), x, 12, 200, 4, function(i, px, py, pz)
    return 10, {
      legs = Dive(px * 0.5, (i % 2 == 0) and 1 or -1, 50 + i * 3, 110),
      fire = {{at = D(100, 85, 75, 65), tele = 30, tele_face = 14, after_face = 10, count = 1,
               pat = Fan(D(1, 3, 3, 3), 3.2)}},
    }
  end)
end

-- Hornets that come from behind the craft and turn to fire a short burst.
local function hornets(n)
  Pincer(n, 7, 2, 3, 40, function(i, x, y, z, side)
    local tx = side * (2 + (i % 3) * 2)
    return 30, {
      legs = SwoopBehind(side, tx, 1 + (i % 2) * 2, 70 + (i % 3) * 8, 90),
      fire = {{at = D(50, 35, 25, 20), every = D(18, 14, 12, 10), count = D(1, 2, 3, 3),
               pat = Aimed(DR(0.85, 1.0, 1.15, 1.3))}},
    }
  end)
end

-- Mantas circling ahead, each closes a ring around the craft.
local function mantas()
  for i = 0, D(1, 2, 2, 3) do
    local side = (i % 2 == 0) and 1 or -1
    Spawn(20, side * 20, 6, 160, {
      legs = CircleAround(side * 4, 2, 90, 5, 1.2, side * 0.03),
      fire = {{at = D(90, 70, 60, 50), every = D(120, 90, 70, 60), count = 2,
               pat = Ring(DN(5, 6, 7, 8), 2.4)}},
    })
    Wait(50)
  end
end

-- A column of drones that snakes along a path across the field, firing as it goes.
local function snake(side)
  local pts = {{side * 24, 4, 110}, {side * 8, 2, 90}, {-side * 6, -1, 80},
               {side * 4, 3, 70}, {-side * 10, 1, 75}, {-side * 26, 4, 95}}
  Column(D(5, 6, 7, 8), side * 24, 4, 110, 16, function(i)
    return 2, {
      legs = Path(pts, DR(0.55, 0.6, 0.65, 0.7)),
      fire = {{at = D(80, 60, 50, 40) + i * 8, every = 70, count = D(1, 1, 2, 2),
               pat = Aimed(DR(0.8, 0.95, 1.05, 1.2))}},
    }
  end)
end

-- Ring pods hovering in a line over the town, each fires a slow fan and leaves.
local function pods()
  Line(D(3, 4, 5, 5), 0, 3, 200, 5, 8, function(i, x, y, z)
    return 3, {
      legs = HoverLeave(x, y + (i % 2) * 1.5, 75, D(110, 120, 130, 140), 90),
      fire = {{at = D(60, 45, 35, 30) + i * 10, every = 55, count = D(1, 2, 2, 3),
               pat = Fan(3, 3.4)}},
    }
  end)
end

function stage01()
  StageStart(1, 1.0, 101)

  -- the fly-in: the craft rises from below the hills into its place
  TakePlayerControl("qx_flyin")
  Hold(QX.flyinFrames)
  ReleasePlayerControl()

  -- one pattern at a time: aimed shots, a dive with its fan
  At(4)  drones(1, 5, 1, 80)
  At(8)  drones(-1, 5, -1, 70)
  At(12) lancerV(0)
  At(18) Reload(20)

  -- from behind, then rings
  At(21) hornets(D(2, 3, 3, 4))
  At(25) drones(1, 4, 2, 60)
  At(28) mantas()
  WaitGone(600)

  -- over the river: the farmland and the market town beyond it
  At(34) ChangeMap("map/st01b.map")
  Reload(20)
  At(38) snake(1)
  At(41) lancerV(-6)
  At(43) snake(-1)
  At(47) hornets(D(2, 3, 4, 4))
  At(52) pods()
  At(57) drones(-1, 6, 0, 65)
         drones(1, 6, 2, 85)
  WaitGone(900)
  Reload(30)

  -- the town's guard: a carrier, then the gunship that breaks out of it
  At(66)
  BossFight{x = 0, y = 3, z = 205, time = D(2400, 2400, 2700, 2700), announce = 90,
    phases = {
      {face = 6, life = D(160, 240, 280, 300), time = 900,
       legs = {{to = {0, 3, 52}, n = 160, ease = "out"},
               {to = {-6, 2, 50}, n = 140, ease = "both", act = true},
               {to = {6, 4, 48}, n = 140, ease = "both", act = true}},
       loop = 2,
       fire = {{at = D(90, 70, 60, 50), every = D(100, 80, 65, 55), count = 99,
                tele = 40, warn = true, pat = Fan(D(3, 3, 5, 5), D(3.4, 3.0, 2.8, 2.6))}}},
      {face = 5, life = D(180, 260, 300, 320), time = 1400,
       legs = {{hold = 40},
               {circle = {0, 2, 50}, r = 5, w = 0.02, n = 100000, act = true}},
       loop = 2,
       fire = {{at = D(70, 55, 45, 40), every = D(110, 90, 75, 60), count = 99,
                pat = Ring(DN(6, 7, 8, 10), 2.5)},
               {at = D(130, 100, 85, 70), every = D(110, 90, 75, 60), count = 99,
                pat = Aimed(DR(0.9, 1.05, 1.2, 1.35))}}},
    }}
  Hold(120)
  WaitGone(600)
  Reload(20)
  Hold(120)
end
