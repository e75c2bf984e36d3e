#pragma once
// The script API: the 41 global functions the stage scripts drive a game with, registered
// in their fixed order (the host adds __packloader after them). Functions that name no
// actor act on the currentActor, the actor whose script function runs (or ran last).
namespace script {
class Host;
}
class GameTask;

void registerGameScriptApi(script::Host& host, GameTask& game);
