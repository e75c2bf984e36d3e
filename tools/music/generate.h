#pragma once
// The whole of a music generator run (see generate.cpp): arguments <data tree> <track>;
// returns the process's exit code.
int musicGeneratorMain(int argc, char** argv);
