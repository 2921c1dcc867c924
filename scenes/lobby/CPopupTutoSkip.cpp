/*
 * Names a tutorial chapter's skip page, with CLobby::TutorialFile() resolving the chapter.
 */
#include "scenes/lobby/CPopupTutoSkip.h"

#include "scenes/CLobby.h"

std::string CPopupTutoSkip::Layout(int chapter) {
    return CLobby::TutorialFile(chapter, "Tutoskip.csb");
}
