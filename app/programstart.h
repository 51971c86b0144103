#pragma once

#include <functional>

class Tolvane;

// Starts the program as a user starts it and runs it until its last window closes, returning its
// exit status: standard streams guarded, no GL integration unless one was chosen, what the first
// frame needs loaded beside the dialog, the user's language, then the dialog. A form that fails
// ends it with status 1. whenShown, when given, gets the dialog once it is constructed and
// shown, before the event loop runs (the start-up benchmarks watch for its lists there).
int runProgram(int &argc, char **argv, const std::function<void(const Tolvane &dialog)> &whenShown = {});
