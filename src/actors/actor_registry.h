#pragma once
// Actor ids: register, look up, release; and currentActor, the actor whose script runs.
struct Actor;

// The actor an id names, or null (an id outside 0..65,535 or an empty slot).
Actor* lookupActor(int id);
// The registry's next id after a full turn of the cursor (for the harness and tests).
int nextActorIdCursor();

// The actor whose script function is running; kept between steps, cleared when it dies.
Actor* currentActor();
void setCurrentActor(Actor* actor);
