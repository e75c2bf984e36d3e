#pragma once
// Fills createTask's table with the factory of every top-level screen kind that exists:
// 0 boot, 3 title, 4 game (a = first stage, b = character), 8 diagnostics, 9 options,
// 10 extra menu. Start-up calls it once before the first createTask.
void registerTaskKinds();
