// The program block: initialise the application, create the main window and
// run the event loop.
#pragma once

namespace shell {
int runApplication(int argc, char** argv);
}
