#pragma once
// Taking life from an enemy and what its death brings: the score, the hit count, the sound
// and the explosion (with 32 pieces of debris for a large enemy).
struct Enemy;
struct PlayField;

// life -= amount; true when the enemy's life is 0 or below (it is then marked dead, and
// scores again if it is hit again in the same frame).
bool damageEnemy(PlayField& field, Enemy& enemy, float amount);
