#include "scenes/CNoticeBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

bool CNoticeBox::InitNotice(bool play) {
    if (!InitFrame(kLayout, play)) return false;
    SetBackKey(BackKey::Always);
    BtnOk = BasicUtil.KvButton(BaseNode, "Btn_ok", Listener());
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    LabelMessage = dynamic_cast<engine::Label*>(BaseNode->childByName("Label_name2"));
    popBoing();
    return true;
}

namespace {

// Each line of the text broken at its blanks so that no line is wider than `width` where a blank
// allows it (a single word wider stays whole).
std::string BreakLines(const std::string& text, float fontSize, float width) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string current;
        std::size_t from = 0;
        while (from <= line.size()) {
            std::size_t blank = line.find(' ', from);
            std::string word =
                line.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
            std::string joined = current.empty() ? word : current + " " + word;
            if (!current.empty() && engine::Label::measure(joined, fontSize, 0).width > width) {
                out += current + "\n";
                current = word;
            } else {
                current = joined;
            }
            if (blank == std::string::npos) break;
            from = blank + 1;
        }
        out += current;
        if (end == std::string::npos) break;
        out += "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace

void CNoticeBox::ShowText(const std::string& text) {
    if (LabelMessage) LabelMessage->setInputString(BreakLines(text, LabelMessage->fontSize(), kLineWidth));
}

void CNoticeBox::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    if (sender == BtnOk || sender == BtnExit) CloseBoing();
}
