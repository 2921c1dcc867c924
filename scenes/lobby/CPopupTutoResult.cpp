/*
 * Names a tutorial chapter's result page, with CLobby::TutorialFile() resolving the chapter.
 */
#include "scenes/lobby/CPopupTutoResult.h"

#include "scenes/CLobby.h"

std::string CPopupTutoResult::Layout(int chapter) {
    return CLobby::TutorialFile(chapter, "Tutoresult.csb");
}
