#include "project_global.h"

Project& TheProject() {
    // About 9 MB: static storage, never the stack. Zero-initialised before the
    // first call; an empty project has CurrentRoom 1.
    static Project project;
    static const bool initialised = [] {
        project.CurrentRoom = 1;
        return true;
    }();
    (void)initialised;
    return project;
}
