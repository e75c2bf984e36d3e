#pragma once
// The boot screen's data check: the MD5 of each verified file against the digest the build
// computed from the shipped data, in table order. A failed check goes on to the end of the
// table, so that the log names every file that is missing or differs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/verification_table.h"

// The MD5 (RFC 1321) of the bytes as 32 lowercase hexadecimal digits.
std::string md5Hex(const std::uint8_t* data, std::size_t size);

// Puts the MD5 of the named file's whole contents into `md5` and returns true, or returns
// false when the file is found nowhere or cannot be read.
using FileDigester = std::function<bool(std::string_view name, std::string& md5)>;

// True when every file of the table is found and its digest matches byte for byte; false
// when any is missing or differs, each such file logged with what is wrong with it.
bool verifyFiles(std::span<const VerifiedFile> table, const FileDigester& digest);
// The shipped table through the engine's file loader (loose files first, then the pack);
// each file is loaded whole, hashed and freed before the next. Runs on the worker thread.
bool verifyShippedData();
