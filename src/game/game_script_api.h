#pragma once
// The script API of the play core: the waits, the watchdog counter, the background's speed,
// scroll and hit flag, the map, the white-out, the end of the game, unlocks and sounds.
// Registered in the API's order; the other functions arrive with the actors they drive.
namespace script {
class Host;
}
class GameTask;

void registerGameScriptApi(script::Host& host, GameTask& game);
