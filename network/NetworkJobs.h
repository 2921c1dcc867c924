#pragma once

// The job table: one row per request code 0..121 (its job's name, what opens it, the server
// requests it makes in step order and how its end is reported), and the step helpers that every
// job body shares.
//
// Step conventions: a job acts only on even NetStep values, once per layer tick. A send adds 1
// (the job then waits on the odd step) and its reply handler 1 more; a skip adds 2 or more
// without sending; a jump goes to a fixed step; a chain sets another NetKind and NetStep 0; the
// end hands the job back to the layer, which reports to the opener one second later.

#include <map>

#include "network/CNetworkLayer.h"

// How CloseEnd reports the end of a request code to its opener.
enum class JobEnd {
    Post1,           // "1" to the opener's notification name
    Post50,          // "50"
    NetEnd,          // the opener's CloseNetEnd()
    NetEndUnless52,  // CloseNetEnd(), or "50" when the opener id is that of the fish-net detail
    Popup0,          // the opener's ClosePopup(0)
    End0,            // the opener's CloseEnd(0)
    End1,            // the opener's CloseEnd(1)
};

struct JobRow {
    int code;
    const char* name;      // the job's name ("Job_StartupLoad")
    const char* openers;   // the screens that open it ("none": nothing in the game does)
    const char* requests;  // its server requests in step order, conditions in brackets
    JobEnd end;
    NetworkJob body;
};

// The row of a request code; null outside 0..121.
const JobRow* JobRowOf(int code);
// The report of a code: that of its row, "1" for a code without one.
JobEnd JobEndOf(int code);
// Puts every row's body into the layer's job slots (the game does this once at start).
void InstallJobs();

// ---- Bodies of the jobs without steps -----------------------------------------------------------
// No step acts: the layer can only end in the time-out.
bool IdleJob(CNetworkLayer& layer);
// Ends at step 0 without a request.
bool EndAtOnce(CNetworkLayer& layer);

// ---- Step helpers -------------------------------------------------------------------------------
// Writes fixed saved-object slot k ("Quest" 3, "Attend" 4, "basicdata" 11, "record" 17, ...) as
// rebuilt now from the game state: the one-slot rebuild, or the full one (the only one that
// covers "AquaOpen", "chargeshrimp" and "auth"), then Send_ObjectData(AuthID, slot, 3).
void WriteSlot(CNetworkLayer& layer, int k, bool fullRebuild = false);
// "Save quests and record", the closing pair of most jobs: the quest objects (SaveObjectData(3),
// Send_ObjectDatas(AuthID, ObjectList, 3)), then the "record" object. Both send and go on.
bool SaveQuestsStep(CNetworkLayer& layer);
bool SaveRecordStep(CNetworkLayer& layer);

// One step of a job written as a sequence: it acts (send, skip, jump or chain) and returns false,
// or returns true to end the job.
using JobStep = bool (*)(CNetworkLayer& layer);

// Runs the step of a sequence at the current NetStep: even step 2k runs steps[k]; an odd, negative
// or listed-past step does nothing. The step after the last ends the job.
bool RunSteps(CNetworkLayer& layer, const JobStep* steps, int count);

// True the first time a step runs, false when it runs again as the retry of its failed send: the
// step's local changes (counters, quest progress, item changes, dates) are made only when true.
inline bool FirstRun(const CNetworkLayer& layer) {
    return layer.Retrying == 0;
}

// Skips `steps` even steps (NetStep + 2 x steps) without sending.
void SkipSteps(int steps);
// Chains to another code from its first step; the opener hears only the end of the last job.
void ChainTo(int code);
// Continues at `step` after this tick.
void JumpTo(int step);

// Arms a repeated rank-data send: the next rank-data step runs `times` times, with RepeatCount
// 0 .. times - 1 at hand, then the job goes on at the following even step.
void StartRepeat(CNetworkLayer& layer, int times);

// A loop over the entries of a friend map. Begin: the first entry becomes ListNode (null for an
// empty map), ListIndex 0, ListCount the size. Next: the following entry, ListIndex + 1; true while
// ListIndex is below ListCount (the job jumps back to its loop body), false at the end.
void ListBegin(CNetworkLayer& layer, std::map<int, tagFriendInfo>& list);
bool ListNext(CNetworkLayer& layer, std::map<int, tagFriendInfo>& list);
// The entry in work, or null.
tagFriendInfo* ListEntry(const CNetworkLayer& layer);
