-- Stage 04: the city at dusk, a ride that swings sideways over the blocks.
-- theme: city
-- Down the boulevard through the old town, downtown, the central park, the financial
-- district and the rail depot. Half-way the ground begins to swing with every sideways move
-- of the craft (BGXScroll): first harder than usual, then very hard, while turrets on the
-- rooftops ride in with the blocks, so aiming at them means leading the swing. A rotor
-- gunship guards the towers at the end. Music: track 4, GLASS CITADEL.

-- Drones low over the avenue, crossing at depth z; aimed shots.
local function st04_drones(side, n, y, z)
  Line(n, side * 30, y, z, 0, 12, function(i, x, yy, zz)
    return i % 2, {
      legs = Sweep(side, yy + (i % 3) * 1.1, zz, DR(0.36, 0.4, 0.44, 0.48), (i % 2 == 0) and 2 or -2),
      fire = {{at = D(60, 40, 28, 20) + i * 5, every = 36, count = D(1, 2, 2, 3),
               pat = Aimed(DR(0.9, 1.05, 1.2, 1.35))}},
    }
  end)
end

-- Hornets that race up from behind between the towers and turn to fire a burst.
local function st04_hornets(n)
  Pincer(n, 7, 2, 3, 34, function(i, x, y, z, side)
    return 30, {
      legs = SwoopBehind(side, side * (1.5 + (i % 3) * 2.2), (i % 2) * 2.5, 65 + (i % 3) * 10, 80),
      fire = {{at = D(45, 32, 24, 18), every = D(16, 13, 11, 9), count = D(2, 3, 3, 4),
               pat = Aimed(DR(0.9, 1.05, 1.2, 1.35))}},
    }
  end)
end

-- Turrets on the rooftops: they ride in with the blocks, warn, fire and pass below.
local function st04_rooftops(n, spread, every)
  for i = 0, n - 1 do
    local x = ((i * 37) % 9 - 4) * spread
    Spawn(51, x, -6 + (i % 3), 190, {
      legs = {{hold = 600, bob = 0, act = true}},
      step = RideGround,
      fire = {{at = D(70, 50, 40, 30), tele = 30, warn = true, every = D(60, 45, 38, 30),
               count = D(2, 2, 3, 4), pat = Aimed(DR(0.85, 1.0, 1.15, 1.3))}},
      maxAge = 700,
    })
    Wait(every)
  end
end

-- Lancers diving from above the towers in a V; a fan at the bottom of the dive.
local function st04_lancers(x)
  VForm(D(3, 5, 5, 7), x, 14, 200, 4, function(i, px, py, pz)
    return 10, {
      legs = Dive(px * 0.5, (i % 2 == 0) and 1.5 or -1, 48 + i * 3, 100),
      fire = {{at = D(90, 75, 65, 55), tele = 30, tele_face = 14, after_face = 10, count = D(1, 1, 2, 2),
               every = 30, pat = Fan(D(3, 3, 5, 5), D(3.4, 3.2, 3.0, 2.9))}},
    }
  end)
end

-- Mantas that circle over the park and close rings on the craft.
local function st04_mantas(n)
  for i = 0, n - 1 do
    local side = (i % 2 == 0) and 1 or -1
    Spawn(20, side * 22, 6, 170, {
      legs = CircleAround(side * 4, 1 + (i % 2) * 2, 85, 5, 1.3, side * 0.032),
      fire = {{at = D(80, 60, 50, 40), every = D(110, 85, 70, 60), count = D(2, 2, 3, 3),
               pat = Ring(DN(6, 7, 8, 9), 2.5)}},
    })
    Wait(40)
  end
end

-- A column of ring pods that snakes down the avenues of the financial district.
local function st04_snake(side)
  local pts = {{side * 26, 3, 120}, {side * 9, 1, 95}, {-side * 5, -1, 80},
               {side * 5, 3, 70}, {-side * 9, 0, 78}, {-side * 28, 4, 100}}
  Column(D(6, 7, 8, 9), side * 26, 3, 120, 14, function(i)
    return 3, {
      legs = Path(pts, DR(0.6, 0.65, 0.7, 0.75)),
      fire = {{at = D(70, 55, 45, 36) + i * 7, every = 60, count = D(1, 2, 2, 3),
               pat = Aimed(DR(0.9, 1.05, 1.15, 1.3))}},
    }
  end)
end

function stage04()
  StageStart(4, 1.0, 404)
  Wait(90)

  -- the old town: drones along the boulevard, hornets from behind
  st04_drones(1, 5, 1, 85)
  Wait(150)
  st04_drones(-1, 6, -1, 70)
  Wait(130)
  st04_hornets(D(2, 3, 3, 4))
  WaitNoEnemy()
  Reload(20)

  -- downtown: the ground starts to swing with every move, turrets ride the rooftops
  BGXScroll(1.1)
  st04_rooftops(D(5, 6, 7, 8), 6, 45)
  Wait(60)
  st04_lancers(0)
  Wait(120)
  st04_rooftops(D(4, 5, 6, 7), 8, 35)
  st04_drones(1, 5, 3, 90)
  WaitNoEnemy()
  Reload(20)

  -- over the park the swing gets wild: mantas circle, turrets ride along
  BGXScroll(1.8)
  st04_mantas(D(2, 3, 3, 4))
  Wait(60)
  st04_rooftops(D(5, 7, 8, 9), 7, 30)
  Wait(60)
  st04_hornets(D(2, 3, 4, 4))
  WaitNoEnemy()
  ResetBGScroll()
  Reload(20)

  -- the financial district: the snakes, then everything at once
  st04_snake(1)
  Wait(90)
  st04_lancers(-6)
  Wait(60)
  st04_snake(-1)
  Wait(90)
  st04_drones(1, 6, 0, 65)
  st04_drones(-1, 6, 2, 90)
  WaitNoEnemy()
  Reload(30)

  -- the rotor gunship that guards the towers; it leaves when its time is up
  BossFight{x = 0, y = 4, z = 205, cutin = 2, time = D(1800, 1800, 2100, 2100), announce = 90,
    phases = {
      {face = 5, life = D(120, 160, 200, 240), time = 900,
       legs = {{to = {0, 3, 56}, n = 150, ease = "out"},
               {to = {-7, 1, 52}, n = 120, ease = "both", act = true},
               {to = {7, 4, 60}, n = 120, ease = "both", act = true}},
       loop = 2,
       fire = {{at = D(80, 60, 50, 40), every = D(90, 70, 58, 48), count = 99,
                tele = 40, warn = true, pat = Fan(D(3, 3, 5, 5), D(3.4, 3.1, 2.9, 2.8))},
               {at = D(125, 95, 80, 64), every = D(90, 70, 58, 48), count = 99,
                pat = Aimed(DR(0.95, 1.1, 1.25, 1.4))}}},
      {face = 5, life = D(120, 160, 200, 240), time = 1200,
       legs = {{hold = 30},
               {circle = {0, 2, 56}, r = 6, w = 0.022, n = 100000, act = true}},
       loop = 2,
       fire = {{at = D(60, 45, 38, 30), every = D(18, 14, 12, 10), count = 99,
                pat = Spiral(D(2, 2, 3, 3), 3.2, 0.35)},
               {at = D(120, 90, 75, 60), every = D(120, 95, 80, 65), count = 99,
                pat = Ring(DN(6, 8, 9, 10), 2.6)}}},
    }}
  Wait(120)
  WaitNoEnemy()
  Reload(20)
  Wait(120)
end
