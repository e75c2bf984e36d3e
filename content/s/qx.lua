-- VORTELAN main script: includes the eighteen stage scripts from the pack.
-- Each s/stNN.lua defines the stage function stageNN, run as a coroutine by the game.
for i = 1, 18 do
  prequire(string.format("s/st%02d.lua", i))
end
