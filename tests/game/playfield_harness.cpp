// The play-field harness, compiled once into this test program; it lets go of the game root's
// slots after every test.
#define OSTREVANE_PLAYFIELD_HARNESS_GTEST 1
#include "playfield/PlayfieldHarness.inl"
