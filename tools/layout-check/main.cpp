// layout-check: checks the game's layouts, sprite sheets and particle files.
//
//   layout-check [RES_DIR]
//       Reads every sheet and particle file (".plist") and every layout (".csb") below RES_DIR
//       (default "res") as the game reads them, and prints one line per problem: a file that does
//       not read, two children of one node with the same name, a picture, particle file or digit
//       atlas that a layout names but the resources do not have. Then a summary line.
//       Exit status 0 when nothing is wrong, 1 when something is, 2 on a wrong call.

#include <cstdio>
#include <string>

#include "engine/layout/ResourceCheck.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::fprintf(stderr, "usage: layout-check [RES_DIR]\n");
        return 2;
    }
    std::string dir = argc == 2 ? argv[1] : "res";
    engine::ResourceReport report = engine::checkResources(dir);
    for (const std::string& line : report.problems) std::printf("%s\n", line.c_str());
    std::printf("%d layouts, %d sprite sheets, %d particle files: %zu problem%s\n", report.layouts,
                report.sheets, report.particleFiles, report.problems.size(),
                report.problems.size() == 1 ? "" : "s");
    return report.problems.empty() ? 0 : 1;
}
