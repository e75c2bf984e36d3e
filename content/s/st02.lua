-- Stage 02: along the coast, and the speed ride.
-- theme: coast
-- Beaches and palms on the right, the sea on the left. Drones and rocking darts patrol the
-- shore; then the craft is pulled into a ride at more than twice the speed, BOOST locked,
-- while hornets overtake it from behind and lancers dive through. The ride eases off over
-- the harbour, where pods lay the first walls of shots, and a second, faster ride ends the
-- stage with gunships guarding the cliffs. Music: track 2, IRON CANOPY.

-- Rocking darts weaving along the shore, two aimed shots each.
local function darts(side, n, y, z)
  Line(n, side * 30, y, z, 0, 12, function(i, x, yy, zz)
    return 1, {
      life = 2,
      legs = Sweep(side, yy + (i % 3) - 1, zz - i * 2, DR(0.34, 0.38, 0.42, 0.46), 2),
      fire = {{at = D(45, 35, 28, 20) + i * 4, every = 26, count = D(2, 2, 3, 3),
               pat = Aimed(DR(0.85, 1.0, 1.15, 1.3))}},
    }
  end)
end

-- Mantas circling low over the water, each closing rings.
local function mantas(side)
  for i = 0, D(1, 2, 2, 3) do
    Spawn(20, side * 24, -2 + i, 170, {
      legs = CircleAround(side * 5, 1, 58, 4.5, 1.0, side * 0.035),
      fire = {{at = D(80, 60, 50, 40), every = D(100, 80, 65, 55), count = D(2, 3, 3, 4),
               pat = Ring(DN(6, 7, 8, 9), 2.3)}},
    })
    Hold(40)
  end
end

-- During the ride: hornets overtaking from behind, each turning to fire a burst.
local function overtakers(n)
  Pincer(n, 7, 1, 3, 30, function(i, x, y, z, side)
    return 30, {
      life = 3,
      legs = SwoopBehind(side, side * (1.5 + (i % 3) * 1.5), (i % 2) * 2, 55 + (i % 3) * 6, 70),
      fire = {{at = D(40, 30, 22, 16), every = D(20, 14, 12, 10), count = D(2, 2, 3, 3),
               pat = Aimed(DR(0.9, 1.05, 1.2, 1.35))}},
    }
  end)
end

-- During the ride: lancers diving from high ahead, a fan at the bottom of the dive.
local function divers(x)
  VForm(D(3, 5, 5, 7), x, 14, 200, 4, function(i, px, py, pz)
    return 12, {
      life = 3,
      legs = Dive(px * 0.4, (i % 2 == 0) and 2 or -1, 48 + i * 2, 80),
      fire = {{at = D(70, 60, 50, 45), tele = 25, tele_face = 14, after_face = 10, count = 1,
               pat = Fan(D(3, 3, 5, 5), D(3.4, 3.2, 3.0, 2.9))}},
    }
  end)
end

-- Drones in a column along a path that loops over the beach.
local function shoreline(side)
  local pts = {{side * 26, 3, 90}, {side * 6, 1, 60}, {-side * 4, -1, 50},
               {side * 2, 2, 45}, {side * 12, 4, 70}, {side * 28, 5, 100}}
  Column(D(5, 6, 7, 8), side * 26, 3, 90, 14, function(i)
    return 0, {
      legs = Path(pts, DR(0.6, 0.65, 0.7, 0.75)),
      fire = {{at = D(70, 55, 45, 35) + i * 6, every = 50, count = D(1, 2, 2, 3),
               pat = Aimed(DR(0.85, 1.0, 1.1, 1.25))}},
    }
  end)
end

-- Ring pods over the harbour: the first walls with a hole.
local function wallPods()
  for i = 0, D(1, 2, 2, 3) do
    local side = (i % 2 == 0) and 1 or -1
    Spawn(3, side * 3, 4, 200, {
      legs = HoverLeave(side * (2 + i), 3, 60, D(150, 160, 170, 180), 100),
      fire = {{at = D(70, 55, 45, 40), every = D(140, 110, 90, 75), count = D(1, 2, 2, 3),
               tele = 35, warn = true, pat = Wall(D(5, 5, 6, 6), D(4, 5, 5, 6), 2)}},
    })
    Hold(D(160, 130, 110, 100))
  end
end

-- A gunship hovering over the cliffs, with a spiral and aimed shots; a finale pair.
local function gunship(x, life)
  return Spawn(5, x, 6, 200, {
    life = life, warn = true,
    legs = {{to = {x, 3, 60}, n = 130},
            {hold = D(360, 420, 480, 540), bob = 0.8, act = true},
            {leave = {x * 0.1, 0.5, 1}, a = 0.03}},
    fire = {{at = D(80, 60, 50, 40), every = D(9, 7, 6, 5), count = D(24, 36, 48, 60),
             pat = Spiral(D(2, 2, 3, 3), 3.2, 0.33)},
            {at = D(160, 130, 110, 90), every = D(90, 70, 60, 50), count = 4,
             pat = Aimed(DR(1.0, 1.15, 1.3, 1.45))}},
  })
end

function stage02()
  StageStart(2, 1.0, 202)

  -- the shore at the usual speed
  At(2)  darts(1, 5, 1, 70)
  At(6)  darts(-1, 5, -1, 62)
  At(10) mantas(1)
  At(16) Reload(20)

  -- the first ride: the speed rises, BOOST is locked
  At(19) Ride(2.6, 0.02)
  At(21) overtakers(D(2, 3, 3, 4))
  At(25) divers(4)
  At(28) shoreline(-1)
  At(32) overtakers(D(2, 3, 4, 4))
  At(37) divers(-4)
  WaitGone(600)
  -- easing off over the harbour
  Ride(1.0, 0.03)
  Hold(90)
  Ride(nil)
  Reload(20)

  -- the harbour: walls with a hole, shown alone first
  At(48) wallPods()
  At(55) shoreline(1)
  At(59) mantas(-1)
  At(63) darts(1, 5, 0, 66)
  WaitGone(600)
  Reload(30)

  -- the second ride, faster, past the cliffs, and the gunships that guard them
  At(70) Ride(3.2, 0.02)
  At(72) divers(-4)
  At(75) overtakers(D(3, 3, 4, 5))
  At(79) darts(1, 6, 2, 75)
  At(83) divers(4)
  WaitGone(600)
  Ride(1.4, 0.03)
  At(88) gunship(-6, D(70, 110, 150, 190))
  Hold(60)
  gunship(6, D(70, 110, 150, 190))
  At(98) darts(-1, 4, -2, 60)
  WaitGone(900)
  Ride(nil)
  Reload(20)
  Hold(120)
end
