// The play-field harness, compiled once into this test program.
#include "playfield/PlayfieldHarness.inl"
