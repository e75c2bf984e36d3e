-- Stage 14, placeholder until the stage is designed: the ground scrolls for ten
-- seconds, then the stage function returns and the stage ends.
function stage14()
  SetBGSpeed(1.0)
  Wait(600)
end
