#pragma once
// The 40 data files the boot screen verifies, in the order it checks them, each with the
// MD5 of its shipped contents as 32 lowercase hexadecimal digits. The table's contents are
// generated at build time from the shipped scripts and maps (tools/digests), so it always
// matches the pack built beside it.

struct VerifiedFile {
  const char* name;
  const char* md5;
};

inline constexpr int kVerifiedFileCount = 40;
extern const VerifiedFile kVerificationTable[kVerifiedFileCount];
