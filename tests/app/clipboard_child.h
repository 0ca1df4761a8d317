#pragma once
// The clipboard test starts this test program again as two programs, one copying and one
// pasting: with the child's flag, main runs that program instead of the tests. Returns −1
// when the arguments do not ask for it.
int runClipboardChild(int argc, char** argv);
