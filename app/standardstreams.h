#pragma once

// Makes the process safe to write to its standard streams whatever it was started with: each
// of descriptors 0, 1 and 2 that is closed is opened on /dev/null, so that no file, socket or X
// connection opened later takes its number, and SIGPIPE is ignored, so that a reader that went
// away (`tolvane | head -1`) makes a write fail instead of ending the program. Call it first.
void guardStandardStreams();
