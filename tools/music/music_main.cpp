// One track's generator program: music_bgm<N> <data tree> <N> (see generate.cpp).
#include "generate.h"

int main(int argc, char** argv) { return musicGeneratorMain(argc, argv); }
