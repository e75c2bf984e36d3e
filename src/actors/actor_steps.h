#pragma once
// What the actor kinds share beyond the base update and draw: the frame animation step,
// the projection onto the virtual screen, the sphere test of missile hits and the actor
// script step.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct Actor;

enum class FrameRule {
  SwitchFirst,  // craft, effects: each frame stays exactly its delay
  CountFirst,   // enemies, plain enemy shots: the first frame its delay, later ones delay + 1
};
void advanceFrame(Actor& actor, int& timer, FrameRule rule);

// The screen position on the 320 x 240 virtual screen of a world point, seen by the play
// camera (the PlayState's camera).
glm::vec2 projectToScreen(const glm::vec3& point);

// Whether the centres are nearer than (a.w x a.scaleX x factor + b.w x b.scaleX) / 2; an
// actor without a frame has no size (width 0).
bool spheresTouch(const Actor& a, const Actor& b, float factor);

// Runs the actor's named global function once in its Lua context, with its vars copied
// into VAR and back, within the scripts' instruction budget. A run-time error (a call past
// the budget is one) is logged, shown captioned "Vortelan Error", and the application is
// asked to quit; from then on no actor of that Lua state runs its function.
void runActorScript(Actor& actor);

// The direction of v, or the zero vector when v has no length (a normalised zero would
// be not-a-number and carry on into every position it touches).
glm::vec3 normalisedOrZero(const glm::vec3& v);

// A float truncated toward zero into an int, saturating; not-a-number gives 0.
int truncateToTurnUnits(float value);

// World width of an actor's frame times its scale; 0 without a frame.
float frameWidth(const Actor& actor);
