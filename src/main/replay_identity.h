#pragma once
// What a replay must match to be played: the program's version and the digest of its data
// (the MD5 of the boot screen's digest table, which the build makes from the shipped files).
#include <string>

namespace replay_identity {

std::string gameVersion();
std::string dataDigest();
// Gives both to the replay session.
void install();

}  // namespace replay_identity
