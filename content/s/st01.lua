-- Stage 01, placeholder until the stage is designed: three small waves of enemies weave
-- in and shoot, a large one follows, and the stage ends ten seconds after the last is gone.

-- A weaving enemy: VAR[0] counts its frames; it fires one aimed shot at frame 90.
function st01_weaver()
  VAR[0] = VAR[0] + 1
  SetVec(math.sin(VAR[0] * 0.05) * 0.2, 0, -0.3)
  if VAR[0] == 90 then FireNoSeek() end
end

function stage01()
  SetBGSpeed(1.0)
  Wait(120)
  for wave = 1, 3 do
    for i = -2, 2 do
      Enemy(0, "st01_weaver", i * 2.5, (wave - 2) * 1.5, 120)
    end
    Wait(180)
  end
  Enemy(5, 0, 0, 0, 150)  -- no behaviour function: one seeking missile at age 60
  WaitNoEnemy()
  Wait(600)
end
