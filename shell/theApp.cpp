#include "shell/quorvel01.h"

// The one application object, constructed before the entry point runs.
CQuorvel01App theApp;
