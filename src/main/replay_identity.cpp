/*
 * Builds the version and data digest that install hands to the replay session.
 */
#include "main/replay_identity.h"

#include "frontend/data_verification.h"
#include "frontend/verification_table.h"
#include "game/replay_session.h"

namespace replay_identity {

std::string gameVersion() { return VT_GAME_VERSION; }

std::string dataDigest() {
  std::string table;
  // Each entry adds "name md5" and a newline, so reordering the table changes the digest too.
  for (const VerifiedFile& file : kVerificationTable) {
    table += file.name;
    table += ' ';
    table += file.md5;
    table += '\n';
  }
  return md5Hex(reinterpret_cast<const std::uint8_t*>(table.data()), table.size());
}

void install() { replay_session::setIdentity(gameVersion(), dataDigest()); }

}  // namespace replay_identity
