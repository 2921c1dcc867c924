#include <algorithm>

#include "core/CGlobalData.h"

// Quest progress: every countable action of the game reaches QuestProcess(kind, target, value).
// List 0 holds the quests of "Data/questdata.json", list 1 the day quests, list 2 the week quests
// (both from the server); list 3 is never walked.

namespace {

constexpr int kToastPrefixText = 1282;
constexpr int kAllDayQuestsKind = 18;

enum class Rule { Set, Once, Add, Target, None };

Rule RuleOf(int kind) {
    switch (kind) {
        case 0:
            return Rule::Set;
        case 6:
            return Rule::Once;
        case 1:
        case 7:
        case 8:
        case 9:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 20:
        case 21:
        case 22:
        case 23:
            return Rule::Add;
        case 2:
        case 3:
        case 4:
        case 5:
        case 10:
        case 11:
        case 19:
            return Rule::Target;
        default:
            return kind >= 26 && kind <= 44 ? Rule::Target : Rule::None;
    }
}

// A quest behind another one (preidx) counts only in states 0 and 1.
bool MayCount(const tagQuestData& quest) {
    return quest.preidx <= 0 || quest.state == 0 || quest.state == 1;
}

}  // namespace

void CGlobalData::QuestProcess(int kind, int target, int value) {
    Rule rule = RuleOf(kind);
    std::string toast;
    for (int list = 0; list < 3; ++list) {
        for (auto& [idx, quest] : QuestData[list]) {
            if (quest.kind != kind || quest.done != 0) continue;
            bool finished = false;
            switch (rule) {
                case Rule::None:
                    continue;
                case Rule::Set:
                    // Progress shows the value itself, even past the target.
                    quest.progress = value;
                    finished = quest.targetcount <= value;
                    break;
                case Rule::Once:
                    quest.progress = 1;
                    finished = true;
                    break;
                case Rule::Add:
                case Rule::Target:
                    if (rule == Rule::Target) {
                        if (target != quest.targetkind) continue;
                        if (kind == 28 && Quest28Flag != 1) continue;
                    }
                    if (quest.preidx > 0) {
                        if (MayCount(quest)) quest.progress += value;
                    } else if (rule == Rule::Target && quest.state == 2) {
                        quest.progress = std::max(quest.progress, value);  // the best value
                    } else {
                        quest.progress += value;
                    }
                    if (quest.progress >= quest.targetcount) {
                        quest.progress = quest.targetcount;
                        finished = true;
                    }
                    break;
            }
            if (!finished) continue;
            quest.done = 1;
            QuestComplete = 1;
            toast = QuestToast(list, quest, kind == 0);
        }
    }
    if (!toast.empty()) ExeToast(toast);
    DayQuestCheck();
}

int CGlobalData::DayQuestCheck() {
    std::map<int, tagQuestData>& day = QuestData[1];
    bool othersDone = std::all_of(day.begin(), day.end(), [](const auto& entry) {
        return entry.second.kind == kAllDayQuestsKind || entry.second.done != 0;
    });
    if (!othersDone) return 1;
    for (auto& [idx, quest] : day) {
        if (quest.kind != kAllDayQuestsKind || quest.done != 0) continue;
        quest.progress += 1;
        if (quest.progress != quest.targetcount) continue;
        quest.done = 1;
        QuestComplete = 1;
        ExeToast(QuestToast(1, quest, true));
    }
    return 1;
}

// "(" + the prefix text + ")" + the quest's title. A quest of the data file has its own title; a
// server quest takes its title from the list's texts, except where its own title is asked for
// (kind 0 and the all-day-quests quest), which is used even when it is empty.
std::string CGlobalData::QuestToast(int list, const tagQuestData& quest, bool ownTitle) const {
    auto prefix = LangText.find(kToastPrefixText);
    std::string title;
    if (list == 0 || ownTitle)
        title = quest.title;
    else
        title = GetQuestTitle(list, quest.idx);
    return "(" + (prefix != LangText.end() ? prefix->second : std::string()) + ")" + title;
}

namespace {

const tagQuestText* FindQuestText(const std::map<int, tagQuestText>* texts, int list, int idx) {
    if (list < 1 || list > 3) return nullptr;
    auto it = texts[list - 1].find(idx);
    return it != texts[list - 1].end() ? &it->second : nullptr;
}

// The field of the current language: "ko", "en", "es", "jp", "cn"; null for any other code.
const std::string* InLanguage(const std::string& code, const std::string& ko, const std::string& en,
                              const std::string& es, const std::string& jp, const std::string& cn) {
    if (code == "ko") return &ko;
    if (code == "en") return &en;
    if (code == "es") return &es;
    if (code == "jp") return &jp;
    if (code == "cn") return &cn;
    return nullptr;
}

}  // namespace

std::string CGlobalData::GetQuestTitle(int list, int idx) const {
    const tagQuestText* t = FindQuestText(QuestText, list, idx);
    if (!t) return std::string();
    const std::string* text =
        InLanguage(LanguageCode, t->title_ko, t->title_en, t->title_es, t->title_jp, t->title_cn);
    return text ? *text : std::string();
}

std::string CGlobalData::GetQuestExplain(int list, int idx) const {
    const tagQuestText* t = FindQuestText(QuestText, list, idx);
    if (!t) return std::string();
    const std::string* text = InLanguage(LanguageCode, t->explain_ko, t->explain_en, t->explain_es,
                                         t->explain_jp, t->explain_cn);
    return text ? *text : std::string();
}

int CGlobalData::QuestCheck(int kind, int target) const {
    bool byTarget = (kind >= 2 && kind <= 5) || kind == 19 || (kind >= 27 && kind <= 30) ||
                    (kind >= 32 && kind <= 44);
    bool any = kind == 0 || kind == 1 || kind == 9;
    if (!byTarget && !any) return 0;
    for (int list = 0; list < 3; ++list)
        for (const auto& [idx, quest] : QuestData[list])
            if (quest.kind == kind && quest.done == 0 && (any || quest.targetkind == target)) return 1;
    return 0;
}
