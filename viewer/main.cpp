// navora-viewer: the reference host of the navigation engine (window and headless modes).
#include <iostream>

#include "viewer/Options.h"
#include "viewer/StoryboardCommands.h"

int main(int argc, char** argv) {
    using namespace navora::viewer;
    Options options;
    std::string why;
    if (!ParseOptions(argc, argv, options, why)) {
        std::cerr << "navora-viewer: " << why << "\n\n" << HelpText();
        return kStatusUsage;
    }
    // Help that was asked for goes to stdout with status 0; after a bad option it goes to stderr
    // with kStatusUsage.
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    const std::string self = argc > 0 ? argv[0] : "navora-viewer";
    // Tested first, so rendering a storyboard takes precedence over both the headless and the
    // window mode.
    if (!options.renderStoryboard.empty()) return RunRenderStoryboard(options, self);
    return options.headless ? RunHeadless(options, self) : RunWindow(options, self);
}
