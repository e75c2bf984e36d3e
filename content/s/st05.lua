-- Stage 05: the canyon in the late afternoon, and the relay field in its gorge.
-- theme: canyon
-- Low along a dry river between walls of red rock. Every fifteen seconds the canyon floor
-- gives way to the relay field, a forest of radio masts and watch towers (map rows 40-87):
-- the whole stage is flown with BGHit on, so the towers stop the craft's shots and bring
-- it down if it touches one, and the field has to be woven through, gates and double walls
-- one after the other. Boost is off in the gorge and the ground follows the craft sideways
-- more gently than usual, so that the weave can be steered. The waves keep to the open
-- floor and send lighter company into the field; a crawler stalks the last passes.
-- Music: track 1, LOW ALTITUDE.

-- Frames since the canyon was laid; the field's rows reach the craft at fixed times after
-- it, FIELD frames into each LOOP: rows 40 to 87, 7 units a row, at 1 unit a frame.
local LOOP, FIELD_IN, FIELD_OUT = 896, 276, 605
local st05_t0 = 0

local function st05_now() return ReadWDT() - st05_t0 end

-- Waits until frame t of the canyon clock (at once when it has passed).
local function st05_at(t)
  local left = t - st05_now()
  if left > 0 then Wait(left - 1) end
end

-- The start of the open floor after field pass k (0 = the first), and of field pass k.
local function st05_floor(k) return k * LOOP + FIELD_OUT end
local function st05_field(k) return k * LOOP + FIELD_IN end

-- Drones crossing the canyon low over the river bed.
local function st05_drones(side, n, y, z)
  Line(n, side * 30, y, z, 0, 12, function(i, x, yy, zz)
    return (i % 2) * 2, {
      legs = Sweep(side, yy + (i % 3) * 1.2, zz, DR(0.38, 0.42, 0.46, 0.5), (i % 2 == 0) and 2.5 or -2.5),
      fire = {{at = D(55, 36, 26, 18) + i * 5, every = 28, count = D(2, 3, 3, 4),
               pat = Aimed(DR(0.95, 1.1, 1.25, 1.4))}},
    }
  end)
end

-- Hornets that come up from behind while the craft weaves, a short burst each.
local function st05_hornets(n)
  Pincer(n, 7, 3, 3, 40, function(i, x, y, z, side)
    return 32, {
      legs = SwoopBehind(side, side * (2 + (i % 3) * 2), 1 + (i % 2) * 2, 70 + (i % 3) * 10, 70),
      fire = {{at = D(50, 36, 28, 20), every = D(18, 14, 12, 10), count = D(1, 2, 3, 3),
               pat = Aimed(DR(0.9, 1.05, 1.2, 1.35))}},
    }
  end)
end

-- Lancers diving off the canyon rim in a V; a fan at the bottom of the dive.
local function st05_lancers(x)
  VForm(D(3, 5, 7, 7), x, 16, 200, 4, function(i, px, py, pz)
    return 12, {
      legs = Dive(px * 0.5, (i % 2 == 0) and 2 or -1, 46 + i * 3, 95),
      fire = {{at = D(85, 70, 60, 50), tele = 30, tele_face = 14, after_face = 12, every = 26,
               count = D(1, 2, 2, 3), pat = Fan(D(3, 3, 5, 5), D(3.4, 3.1, 2.9, 2.8))}},
    }
  end)
end

-- Sentinels standing among the towers of the field: they ride in with it, warn, and fire
-- past the towers (their shots are not stopped by them; the craft's are).
local function st05_sentinels(n, every)
  for i = 0, n - 1 do
    local x = ((i * 5) % 7 - 3) * 7
    Spawn(50, x, -5 + (i % 2) * 2, 190, {
      legs = {{hold = 600, bob = 0, act = true}},
      step = RideGround,
      fire = {{at = D(60, 45, 35, 28), tele = 30, warn = true, every = D(50, 40, 34, 28),
               count = D(2, 3, 3, 4), pat = Fan(D(1, 3, 3, 5), D(3.4, 3.2, 3.0, 2.9))}},
      maxAge = 700,
    })
    Wait(every)
  end
end

-- Mantas circling over the river, each closes rings on the craft.
local function st05_mantas(n)
  for i = 0, n - 1 do
    local side = (i % 2 == 0) and 1 or -1
    Spawn(22, side * 22, 5, 170, {
      legs = CircleAround(side * 4, 1 + (i % 2) * 2, 80, 5, 1.2, side * 0.034),
      fire = {{at = D(75, 55, 45, 38), every = D(100, 80, 66, 56), count = D(2, 2, 3, 3),
               pat = Ring(DN(6, 8, 9, 10), 2.5)}},
    })
    Wait(40)
  end
end

-- Ring pods hanging in the gorge ahead of the craft, each a slow fan, then away.
local function st05_pods()
  Line(D(3, 4, 5, 5), 0, 3, 200, 6, 10, function(i, x, y, z)
    return 3, {
      legs = HoverLeave(x, y + (i % 2) * 1.5, 80, D(120, 130, 140, 150), 90),
      fire = {{at = D(60, 45, 36, 30) + i * 10, every = D(60, 50, 44, 38), count = D(1, 2, 3, 3),
               pat = Fan(D(3, 3, 5, 5), D(3.4, 3.2, 3.0, 2.9))}},
    }
  end)
end

function stage05()
  StageStart(1, 1.0, 505)
  -- The canyon is laid at once (the city's last towers would be solid too), then the
  -- ground turns solid and boost is off until the canyon ends.
  ClearMap(1)
  st05_t0 = ReadWDT()
  BGHit(true)
  BoostEnable(false)
  BGXScroll(0.3)

  -- pass 0: the field alone, to learn the weave
  st05_at(st05_floor(0) + 30)
  st05_drones(1, 5, 1, 80)
  Wait(140)
  st05_drones(-1, 5, -1, 70)

  -- pass 1: sentinels among the towers, hornets from behind
  st05_at(st05_field(1) - 190)
  st05_sentinels(D(3, 4, 5, 6), 45)
  st05_hornets(D(2, 3, 3, 4))
  st05_at(st05_floor(1) + 20)
  ReloadWeapon(20)
  st05_lancers(0)
  Wait(120)
  st05_drones(1, 6, 2, 90)

  -- pass 2: more sentinels, and drones that cross the field
  st05_at(st05_field(2) - 190)
  st05_sentinels(D(4, 5, 6, 7), 40)
  st05_drones(1, 4, 4, 100)
  st05_at(st05_floor(2) + 20)
  ReloadWeapon(20)
  st05_mantas(D(2, 3, 3, 4))
  Wait(90)
  st05_drones(-1, 6, 0, 65)
  Wait(60)
  st05_lancers(0)

  -- pass 3: pods hanging in the gorge, hornets behind
  st05_at(st05_field(3) - 120)
  st05_pods()
  Wait(60)
  st05_hornets(D(2, 3, 3, 4))
  st05_at(st05_floor(3) + 20)
  ReloadWeapon(20)
  st05_lancers(-6)
  Wait(70)
  st05_lancers(6)
  Wait(60)
  st05_drones(1, 6, 1, 75)
  st05_drones(-1, 6, 3, 95)
  WaitNoEnemy()
  Reload(30)

  -- the crawler that stalks the last passes of the gorge: its walls of shots come on the
  -- open floor, never in the field, where moving to a wall's hole would meet the towers
  local k = 0
  while st05_floor(k) - 240 < st05_now() do k = k + 1 end
  if st05_floor(k) - 240 - st05_now() > 400 then st05_hornets(D(2, 2, 3, 3)) end
  st05_at(st05_floor(k) - 240)
  BossFight{x = 0, y = 3, z = 205, cutin = 2, time = D(1800, 1800, 2100, 2100), announce = 90,
    phases = {
      {face = 7, life = D(140, 180, 220, 260), time = 700,
       legs = {{to = {0, 2, 56}, n = 150, ease = "out"},
               {to = {-8, 0, 52}, n = 110, ease = "both", act = true},
               {to = {8, 3, 60}, n = 110, ease = "both", act = true}},
       loop = 2,
       fire = {{at = D(80, 60, 50, 40), every = D(110, 90, 75, 62), count = 99,
                tele = 40, warn = true, pat = Wall(D(5, 6, 6, 7), D(5, 6, 6, 7), 2)},
               {at = D(135, 105, 88, 72), every = D(55, 45, 38, 31), count = 99,
                pat = Fan(D(1, 3, 3, 5), D(3.4, 3.1, 2.9, 2.8))}}},
      {face = 7, life = D(140, 180, 220, 260), time = 1200,
       legs = {{hold = 30},
               {circle = {0, 2, 56}, r = 7, w = 0.02, n = 100000, act = true}},
       loop = 2,
       fire = {{at = D(60, 45, 38, 30), every = D(60, 46, 40, 34), count = 99,
                pat = Fan(D(5, 7, 7, 9), D(3.2, 3.0, 2.9, 2.8))},
               {at = D(80, 60, 50, 42), every = D(14, 11, 9, 8), count = 99,
                pat = Spiral(D(2, 2, 3, 3), 3.4, 0.3)},
               {at = D(95, 75, 62, 50), every = D(70, 55, 46, 38), count = 99,
                pat = Missile()}}},
    }}
  Wait(120)
  WaitNoEnemy()
  -- out of the canyon: the ground is scenery again, boost back on
  ResetBGScroll()
  Reload(20)
  Wait(120)
end
