#pragma once

// What the embedded web engine needs before the application object exists: shared OpenGL
// contexts, and the engine's own command-line switches for where it runs. Running as root,
// the engine's process sandbox cannot start and is turned off; on the offscreen platform
// there is no GPU to use. Switches already set in the environment are kept.
class WebEngine
{
public:
    static void prepare();
};
