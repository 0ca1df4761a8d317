#pragma once
// The recovery test starts this test program again as the program it kills: with the child's
// flag and a working folder, main runs that program instead of the tests. Returns −1 when
// the arguments do not ask for it.
int runEditingChild(int argc, char** argv);
