-- Stage 06: the fortress under a storm sky, the end of the first act.
-- theme: fortress
-- Over the moats, the walls and the bunker field of the outer fortress: gun turrets that
-- stand on the walls, flak rockets that rise from the yards and burst, the fortress's
-- flights. Past the third wall the screen goes white and the inner fortress opens
-- (map/st06b.map): the road of plates, the keep's towers, and the act's boss, the flying
-- citadel, a battleship fought with missiles from afar until its command gunship breaks
-- out. Music: track 2, IRON CANOPY; the boss: track 5, LAST SORTIE.

-- Gun turrets standing on the walls: they ride in with the ground, warn, then fire fans.
local function st06_wallGuns(n, spread, every, fan)
  for i = 0, n - 1 do
    local x = ((i * 3) % 5 - 2) * spread + ((i % 2 == 0) and 2 or -2)
    Spawn(51, x, -7 + (i % 2), 195, {
      legs = {{hold = 600, bob = 0, act = true}},
      step = RideGround,
      fire = {{at = D(60, 42, 34, 26), tele = 30, warn = true, every = D(55, 42, 36, 30),
               count = D(2, 2, 3, 3), pat = fan and Fan(DN(3, 3, 3, 5), D(3.4, 3.2, 3.0, 2.9))
                                            or Aimed(DR(1.0, 1.15, 1.3, 1.45))}},
      maxAge = 700,
    })
    Wait(every)
  end
end

-- Flak: a rocket rises out of a yard ahead, warns at launch, and at the top of its climb
-- bursts into a ring around the craft; then it climbs away.
local function st06_flak(x, z, delay, face)
  Spawn(face, x, -12, z, {
    warn = true,
    legs = {{vel = {0, 0.34, 0}, n = D(70, 60, 55, 50), act = true},
            {leave = {0, 1, 0.2}, a = 0.05}},
    fire = {{at = D(70, 60, 55, 50) - 1, count = 1, pat = Ring(DN(6, 7, 8, 9), 2.6)}},
  })
  if delay then Wait(delay) end
end

local function st06_flakField(n, every)
  for i = 0, n - 1 do
    st06_flak(((i * 7) % 9 - 4) * 4, 120 + (i % 3) * 12, every, 40 + i % 5)
  end
end

-- Drones of the fortress crossing over the walls.
local function st06_drones(side, n, y, z)
  Line(n, side * 30, y, z, 0, 11, function(i, x, yy, zz)
    return (i % 2) * 3, {
      legs = Sweep(side, yy + (i % 3) * 1.2, zz, DR(0.4, 0.44, 0.48, 0.52), (i % 2 == 0) and 2.5 or -2.5),
      fire = {{at = D(50, 34, 24, 18) + i * 4, every = 30, count = D(2, 2, 3, 3),
               pat = Aimed(DR(1.0, 1.15, 1.3, 1.45))}},
    }
  end)
end

-- Lancers out of the hangars in a V; a fan at the bottom of the dive.
local function st06_lancers(x)
  VForm(D(5, 5, 7, 7), x, 14, 200, 4, function(i, px, py, pz)
    return 10, {
      legs = Dive(px * 0.5, (i % 2 == 0) and 1.5 or -1.5, 45 + i * 3, 90),
      fire = {{at = D(80, 64, 55, 46), tele = 30, tele_face = 14, after_face = 10, every = 24,
               count = D(1, 2, 2, 3), pat = Fan(D(3, 5, 5, 7), D(3.3, 3.0, 2.9, 2.8))}},
    }
  end)
end

-- Hornets that come up from behind the craft over the walls.
local function st06_hornets(n)
  Pincer(n, 7, 2, 3, 30, function(i, x, y, z, side)
    return 30, {
      legs = SwoopBehind(side, side * (1.5 + (i % 3) * 2.2), (i % 2) * 2.5, 66 + (i % 3) * 10, 70),
      fire = {{at = D(42, 30, 22, 16), every = D(15, 12, 10, 8), count = D(2, 3, 3, 4),
               pat = Aimed(DR(0.95, 1.1, 1.25, 1.4))}},
    }
  end)
end

-- The carrier that guards the inner moat, hovering with its pods; rings and missiles.
local function st06_carrier()
  Spawn(6, 0, 6, 205, {
    life = D(30, 40, 50, 60), warn = true,
    legs = {{to = {0, 3, 85}, n = 140, ease = "out"},
            {to = {-6, 2, 80}, n = 120, ease = "both", act = true},
            {to = {6, 4, 82}, n = 120, ease = "both", act = true},
            {to = {0, 3, 84}, n = 100, ease = "both", act = true}},
    fire = {{at = D(60, 45, 36, 30), every = D(80, 64, 54, 46), count = D(4, 5, 6, 7),
             pat = Ring(DN(7, 8, 9, 10), 2.6)},
            {at = D(100, 80, 66, 55), every = D(80, 64, 54, 46), count = D(3, 4, 5, 6),
             pat = Missile()}},
  })
end

-- The white-out into the inner fortress: the screen fills with white, the map changes
-- behind it, and the white thins again over the new place.
local function st06_whiteOut()
  SE(9)
  for a = 0, 255, 15 do
    WhiteOut(a)
    Wait(1)
  end
  WhiteOut(255)
  ChangeMap("map/st06b.map")
  ClearMap(1)
  Wait(40)
  for a = 255, 0, -5 do
    WhiteOut(a)
    Wait(1)
  end
  WhiteOut(0)
end

function stage06()
  StageStart(2, 1.0, 606)
  Wait(90)

  -- the moat and the outer wall: guns on the wall, drones over it
  st06_wallGuns(D(4, 5, 6, 7), 7, 40, false)
  Wait(40)
  st06_drones(1, 6, 1, 85)
  Wait(120)
  st06_drones(-1, 6, -1, 70)
  WaitNoEnemy()
  Reload(20)

  -- the outer yard: flak from the yards, lancers out of the hangars
  st06_flakField(D(5, 6, 8, 9), 36)
  Wait(40)
  st06_lancers(0)
  Wait(100)
  st06_hornets(D(2, 3, 4, 4))
  WaitNoEnemy()
  Reload(20)

  -- the second wall and the barracks: fan guns and flak together, then the carrier
  st06_wallGuns(D(4, 6, 7, 8), 6, 30, true)
  st06_flakField(D(3, 4, 5, 6), 30)
  Wait(60)
  st06_carrier()
  Wait(200)
  st06_drones(1, 5, 3, 95)
  Wait(80)
  st06_lancers(-6)
  WaitNoEnemy()
  Reload(20)

  -- the bunker field: everything the walls have, at once
  st06_hornets(D(3, 3, 4, 5))
  st06_flakField(D(4, 5, 6, 7), 24)
  st06_drones(-1, 6, 0, 65)
  st06_drones(1, 6, 2, 90)
  WaitNoEnemy()

  -- through the third wall into the inner fortress
  st06_whiteOut()
  Reload(30)
  st06_wallGuns(D(4, 5, 6, 7), 6, 28, true)
  Wait(60)
  st06_lancers(6)
  WaitNoEnemy()
  Reload(30)

  -- the flying citadel: a battleship that hangs far ahead, out of the vulcan's reach, so it
  -- is fought with missiles; then it closes in; then its command gunship breaks out of the
  -- wreck. Track 5; it leaves when its time is up
  BossFight{x = 0, y = -4, z = 205, cutin = 1, music = 5, time = D(3600, 3600, 3900, 3900), announce = 150,
    leave = {0, 0.4, 1},
    phases = {
      {face = 61, life = D(100, 140, 180, 220), time = 1000,
       legs = {{to = {0, -4, 165}, n = 200, ease = "out"},
               {to = {-10, -4, 160}, n = 160, ease = "both", act = true},
               {to = {10, -3, 168}, n = 160, ease = "both", act = true}},
       loop = 2,
       fire = {{at = D(60, 45, 38, 30), every = D(80, 64, 54, 46), count = 99,
                tele = 40, warn = true, pat = Fan(D(5, 7, 7, 9), D(3.2, 3.0, 2.8, 2.7))},
               {at = D(100, 78, 64, 52), every = D(80, 64, 54, 46), count = 99,
                pat = Missile()}}},
      {face = 61, life = D(160, 200, 240, 280), time = 1200,
       legs = {{to = {0, -4, 110}, n = 120, ease = "both"},
               {circle = {0, -4, 110}, r = 8, w = 0.015, n = 100000, act = true, plane = "xz"}},
       loop = 2,
       fire = {{at = D(50, 40, 34, 28), every = D(12, 10, 8, 7), count = 99,
                pat = Spiral(D(2, 3, 3, 4), 3.2, 0.33)},
               {at = D(90, 70, 58, 48), every = D(110, 90, 75, 62), count = 99,
                pat = Ring(DN(8, 10, 12, 14), 2.6, true)}}},
      {face = 5, life = D(200, 260, 320, 380),
       legs = {{to = {0, 3, 52}, n = 120, ease = "out"},
               {to = {-8, 1, 48}, n = 100, ease = "both", act = true},
               {to = {0, 4, 44}, n = 80, ease = "both", act = true},
               {to = {8, 1, 48}, n = 100, ease = "both", act = true},
               {to = {0, 3, 56}, n = 80, ease = "both", act = true}},
       loop = 2,
       fire = {{at = D(60, 45, 38, 30), every = D(100, 80, 66, 56), count = 99,
                tele = 40, warn = true, pat = Wall(D(5, 6, 7, 7), D(5, 6, 7, 7), 2)},
               {at = D(90, 70, 58, 48), every = D(50, 40, 33, 28), count = 99,
                pat = Aimed(DR(1.05, 1.2, 1.35, 1.5))},
               {at = D(130, 100, 85, 70), every = D(150, 120, 100, 85), count = 99,
                pat = Missile()}}},
    }}
  Wait(180)
  WaitNoEnemy()
  Reload(20)
  Wait(120)
end
