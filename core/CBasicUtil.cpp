/*
 * Static helpers that game screens share: loading layouts with their timelines, finding and wiring
 * widgets by name, putting labels into the player's language, keeping server-based time, and
 * formatting text and frame animations. Layout loading and most widget lookups end in
 * LayerTextChange, which reads the language code and text table held in CGlobalData. The calendar
 * functions start from GetNowTime, which shifts the device clock by the stored server and device
 * times. Failed widget lookups are logged and give null, so screens have to test the pointers they
 * get back.
 */
#include "core/CBasicUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/CGlobalData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "platform/WallClock.h"

namespace {

// 24 * 60 * 60 * 1000. The 64-bit type matters: 19784 days times this is about 1.7e12, far beyond
// a 32-bit int.
constexpr std::int64_t kDayMs = 86400000;

// A direct child by name, or null with a log line naming what the screen asked for.
engine::Node* Child(engine::Node* node, const std::string& name) {
    // A null node is reported here instead of being dereferenced, so the result of one lookup can
    // be passed straight into another.
    if (node == nullptr) {
        engine::writeLog("CBasicUtil: no node to find \"%s\" in", name.c_str());
        return nullptr;
    }
    engine::Node* child = node->childByName(name);
    if (child == nullptr)
        engine::writeLog("CBasicUtil: \"%s\" has no child \"%s\"", node->name().c_str(), name.c_str());
    return child;
}

// Adds a type check to Child(). A child of another type is logged with its real type and gives
// null, so callers have one result to test; a missing child was already logged by Child().
template <class T>
T* ChildAs(engine::Node* node, const std::string& name) {
    engine::Node* child = Child(node, name);
    if (child == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(child);
    if (typed == nullptr) engine::writeLog("CBasicUtil: \"%s\" is a %s", name.c_str(), child->typeName());
    return typed;
}

// The decimal number at [from, from + count) of the text, reading only what the text has and
// stopping at the first non-digit (a missing field reads 0).
int Field(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count && i < text.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int DaysOfYear(int year) {
    return CBasicUtil::IsYunYear(year) ? 366 : 365;
}

}  // namespace

CGlobalData* CBasicUtil::G_Data() {
    return CGlobalData::G_Data();
}

// ---- Layout loading -----------------------------------------------------------------------------

engine::Node* CBasicUtil::LoadLayout(engine::Node* parent, const std::string& file, bool play, bool loop,
                                     std::function<void()> onLastFrame, std::function<void(int)> onFrameEvent,
                                     bool hasZ, int z) {
    // The loaded root is returned even when parent is null; it is then attached to nothing and the
    // caller has to place it. A layout that fails to load gives null before any callback is
    // registered.
    engine::Node* root = engine::LayoutLoader::load(file);
    if (root == nullptr) return nullptr;
    if (parent != nullptr) {
        // hasZ tells an explicit z of 0 apart from no z at all, which goes through the addChild
        // overload without one.
        if (hasZ)
            parent->addChild(root, z);
        else
            parent->addChild(root);
    }
    if (play) {
        // A layout without a timeline is still returned, but then onLastFrame and onFrameEvent are
        // dropped and will not be called. The same holds when play is false.
        if (engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(file)) {
            // Both callbacks are attached before playFrom, so no frame can play while they are
            // missing. The frame event adapter passes on the frame number and drops the event's
            // string.
            if (onLastFrame) timeline->onLastFrame(std::move(onLastFrame));
            if (onFrameEvent)
                timeline->onFrameEvent(
                    [fn = std::move(onFrameEvent)](int frame, const std::string&) { fn(frame); });
            root->runTimeline(timeline);
            timeline->playFrom(0, loop);
        }
    }
    // Runs last, over the complete tree, so the tagged labels of every layout loaded here get
    // their font and text without the screen asking.
    LayerTextChange(root);
    return root;
}

engine::Node* CBasicUtil::GetSCB(engine::Node* parent, const std::string& file) {
    return LoadLayout(parent, file, false, false, nullptr, nullptr, false, 0);
}

// Without a loop argument a playing timeline repeats; the overloads below let the caller choose.
engine::Node* CBasicUtil::SCBAction(engine::Node* parent, const std::string& file, bool play) {
    return LoadLayout(parent, file, play, true, nullptr, nullptr, false, 0);
}

engine::Node* CBasicUtil::SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop) {
    return LoadLayout(parent, file, play, loop, nullptr, nullptr, false, 0);
}

engine::Node* CBasicUtil::SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop,
                                    std::function<void()> onLastFrame) {
    return LoadLayout(parent, file, play, loop, std::move(onLastFrame), nullptr, false, 0);
}

engine::Node* CBasicUtil::SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop,
                                    std::function<void()> onLastFrame, int z) {
    return LoadLayout(parent, file, play, loop, std::move(onLastFrame), nullptr, true, z);
}

engine::Node* CBasicUtil::SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop,
                                    std::function<void()> onLastFrame,
                                    std::function<void(int)> onFrameEvent) {
    return LoadLayout(parent, file, play, loop, std::move(onLastFrame), std::move(onFrameEvent), false, 0);
}

// Only loads the timeline. To see it move, the caller has to run it on a node and start it, as
// LoadLayout does with runTimeline and playFrom.
engine::Timeline* CBasicUtil::GetSCBTimeline(const std::string& file) {
    return engine::LayoutLoader::loadTimeline(file);
}

// ---- Widget lookup and wiring -------------------------------------------------------------------

engine::Button* CBasicUtil::WireButton(engine::Node* node, const std::string& name,
                                       const TouchListener& listener) {
    // Silent on null because the Child() call that produced the node has already logged the miss.
    // The name is used here for log text only.
    if (node == nullptr) return nullptr;
    auto* button = dynamic_cast<engine::Button*>(node);
    if (button == nullptr) {
        engine::writeLog("CBasicUtil: \"%s\" is a %s, not a button", name.c_str(), node->typeName());
        return nullptr;
    }
    // Every KvButton overload comes through here, so each gets the same press effect, listener and
    // translated labels.
    Kv_SeconImage(button);
    button->onTouch(listener);
    LayerTextChange(button);
    return button;
}

engine::Button* CBasicUtil::KvButton(engine::Node* node, const std::string& name,
                                     const TouchListener& listener) {
    return WireButton(Child(node, name), name, listener);
}

engine::Button* CBasicUtil::KvButton(engine::Node* node, const std::string& parentName,
                                     const std::string& name, const TouchListener& listener) {
    engine::Node* parent = Child(node, parentName);
    return parent ? WireButton(Child(parent, name), name, listener) : nullptr;
}

// The first node is ignored and the search starts at the sprite; the overload below does the same
// with an image.
engine::Button* CBasicUtil::KvButton(engine::Node*, engine::Sprite* sprite, const std::string& name,
                                     const TouchListener& listener) {
    return WireButton(Child(sprite, name), name, listener);
}

engine::Button* CBasicUtil::KvButton(engine::Node*, engine::ImageView* image, const std::string& name,
                                     const TouchListener& listener) {
    return WireButton(Child(image, name), name, listener);
}

engine::CheckBox* CBasicUtil::KvCheckBox(engine::Node* node, const std::string& name,
                                         const TouchListener& listener) {
    auto* box = ChildAs<engine::CheckBox>(node, name);
    if (box == nullptr) return nullptr;
    box->onTouch(listener);
    LayerTextChange(box);
    return box;
}

engine::CheckBox* CBasicUtil::KvCheckBox(engine::Node* node, const std::string& parentName,
                                         const std::string& name, const TouchListener& listener) {
    engine::Node* parent = Child(node, parentName);
    if (parent == nullptr) return nullptr;
    auto* box = ChildAs<engine::CheckBox>(parent, name);
    if (box == nullptr) return nullptr;
    box->onTouch(listener);
    // Walking the parent also translates labels that sit beside the box, not just those inside it.
    LayerTextChange(parent);
    LayerTextChange(box);
    return box;
}

engine::ImageView* CBasicUtil::KvImageView(engine::Node* node, const std::string& name) {
    auto* image = ChildAs<engine::ImageView>(node, name);
    if (image != nullptr) LayerTextChange(image);
    return image;
}

engine::ImageView* CBasicUtil::KvImageView(engine::Node* node, const std::string& name,
                                           const TouchListener& listener) {
    auto* image = ChildAs<engine::ImageView>(node, name);
    if (image == nullptr) return nullptr;
    image->onTouch(listener);
    LayerTextChange(image);
    return image;
}

engine::Sprite* CBasicUtil::KvSprite(engine::Node* node, const std::string& name) {
    auto* sprite = ChildAs<engine::Sprite>(node, name);
    if (sprite != nullptr) LayerTextChange(sprite);
    return sprite;
}

engine::TextField* CBasicUtil::KvTextField(engine::Node* node, const std::string& name,
                                           const TextFieldListener& listener) {
    auto* field = ChildAs<engine::TextField>(node, name);
    if (field == nullptr) return nullptr;
    field->onEvent(listener);
    field->setFont(GetLanguageFont());
    // A field tagged with a text id shows that text, in the player's language, while it is empty.
    const int tag = field->tag();
    // The same id range that LayerTextChange uses for labels. An id absent from LangText leaves
    // the placeholder as it was.
    if (tag >= 1000 && tag <= 2999) {
        auto text = G_Data()->LangText.find(tag);
        if (text != G_Data()->LangText.end()) field->setPlaceholder(text->second);
    }
    return field;
}

// ---- Language -----------------------------------------------------------------------------------

std::string CBasicUtil::GetLanguageFont(const std::string& code) {
    // The match is exact and case-sensitive; any other code, including an empty one, gets the last
    // font.
    if (code == "es") return "Prototype.ttf";
    if (code == "jp") return "togoshi.ttf";
    if (code == "cn") return "bb3900.TTF";
    return "BareunDotumPro3.ttf";
}

void CBasicUtil::SetNickFont(engine::Label* label) {
    static const char* const kFonts[] = {"BareunDotumPro3.ttf", "BareunDotumPro3.ttf", "Prototype.ttf",
                                         "togoshi.ttf", "bb3900.TTF"};
    // NickLanguage is an index into the table, separate from the LanguageCode that picks the font
    // elsewhere. A value outside 0 to 4 leaves the label's font alone, and the bound must grow
    // with the table.
    const int language = G_Data()->NickLanguage;
    if (label != nullptr && language >= 0 && language <= 4) label->setFont(kFonts[language]);
}

std::string CBasicUtil::GetLanguageFont() {
    return GetLanguageFont(G_Data()->LanguageCode);
}

// Handles the descendants of the node, never the node itself: a label passed in directly stays
// unchanged. A label is touched when its name begins with "Label" and its tag is 1000 to 2999 or
// exactly 5000.
void CBasicUtil::LayerTextChange(engine::Node* node) {
    if (node == nullptr) return;
    // A copy: the walk holds its own list whatever a label does to the tree.
    const std::vector<engine::Node*> children = node->children();
    for (engine::Node* child : children) {
        if (child == nullptr) continue;
        // Goes down before the tag test, because an untagged container may still hold tagged
        // labels.
        if (child->childCount() > 0) LayerTextChange(child);
        int tag = child->tag();
        bool tagged = (tag >= 1000 && tag <= 2999) || tag == 5000;
        if (!tagged || child->name().compare(0, 5, "Label") != 0) continue;
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label == nullptr) continue;
        CGlobalData* g = G_Data();
        label->setFont(GetLanguageFont(g->LanguageCode));
        // Tag 5000 marks a label that takes the language's font but keeps its own text, for
        // instance one filled in by code.
        if (tag == 5000) continue;
        auto text = g->LangText.find(tag);
        // An id without an entry keeps the text from the layout, though the font has already
        // changed.
        if (text != g->LangText.end()) label->setInputString(text->second);
    }
}

// ---- Widget behaviours --------------------------------------------------------------------------

void CBasicUtil::Kv_SeconImage(engine::Button* button) {
    if (button == nullptr) return;
    // Only a button whose normal picture is a named sprite frame and already has a node gets the
    // effect; others keep their settings.
    const engine::Picture& normal = button->normalPicture();
    if (normal.empty() || normal.source != engine::PictureSource::Frame ||
        button->normalPictureNode() == nullptr)
        return;
    // The pressed state reuses the normal frame, so the press shows through the zoom and not
    // through a different picture.
    button->setPressedPicture(normal.name, engine::PictureSource::Frame);
    button->setZoomOnPress(true);
    button->setPressZoom(0.1f);
    // The button's present horizontal scale becomes its rest scale, so a button scaled in its
    // layout is not treated as having scale 1.
    button->setRestScale(button->scaleX());
}

// ---- Clocks -------------------------------------------------------------------------------------

std::int64_t CBasicUtil::GetCpuTime() {
    // Wall-clock milliseconds, despite the name, and not processor time.
    return platform::WallClock::nowMs();
}

// Adds the device time elapsed since the two stamps to the server time, so they must belong to the
// same moment. With server 1000000, device 400000 and a clock now at 405000, the result is
// 1005000.
std::int64_t CBasicUtil::GameClockMs(std::int64_t serverTimeMs, std::int64_t deviceTimeMs) {
    return serverTimeMs + GetCpuTime() - deviceTimeMs;
}

std::int64_t CBasicUtil::GetNowTime() {
    CGlobalData* g = G_Data();
    return GameClockMs(g->ServerTimeMs, g->DeviceTimeMs);
}

std::int64_t CBasicUtil::GetNowSecondTime() {
    return GetNowTime() / 1000;
}

// Checks the first 23 characters against the form, where 'd' stands for a digit and other
// characters must match exactly; longer text passes on that prefix. Month and day are
// range-checked as well, the day against 31 whatever the month.
bool CBasicUtil::IsTimeText(const std::string& text) {
    // yyyy-mm-dd hh:mm:ss.mmm
    static const char kForm[] = "dddd-dd-dd dd:dd:dd.ddd";
    if (text.size() < sizeof(kForm) - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof(kForm); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return false;
    }
    int month = Field(text, 5, 2);
    int day = Field(text, 8, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Reads fields at fixed positions and does not validate them; IsTimeText tests for the form it
// expects. Days count from 1, so 1970-01-01 is day 1 and its midnight is 86400000, not 0. For
// 2024-03-01: 738885 days through 2023, plus 31 + 29 + 1, minus 719162 through 1969, gives 19784.
// GetToDay relies on the same count.
std::int64_t CBasicUtil::GetConvertTime(const std::string& text) {
    int year = Field(text, 0, 4);
    int month = Field(text, 5, 2);
    int day = Field(text, 8, 2);
    int hour = Field(text, 11, 2);
    int minute = Field(text, 14, 2);
    int second = Field(text, 17, 2);
    int millis = Field(text, 20, 3);
    std::int64_t days = GetTotalDayByYear(year - 1);
    for (int m = 1; m < month && m <= 12; ++m) days += GetNumberOfDaysByMonth(year, m);
    days += day - GetTotalDayByYear(1969);
    return days * kDayMs + hour * 3600000LL + minute * 60000LL + second * 1000LL + millis;
}

void CBasicUtil::GetToDay(int* year, int* month, int* day) {
    std::int64_t days = GetNowTime() / kDayMs;
    int y = 1970;
    // The comparison is > and not >= because days are counted from 1: day 365 is still 31 December
    // 1970, and day 366 leaves 1 for 1 January 1971. The month loop follows the same rule, and
    // what remains is the day of the month.
    while (y < 3000 && days > DaysOfYear(y)) {
        days -= DaysOfYear(y);
        ++y;
    }
    int m = 1;
    while (m < 12 && days > GetNumberOfDaysByMonth(y, m)) {
        days -= GetNumberOfDaysByMonth(y, m);
        ++m;
    }
    // Each output pointer may be null when the caller does not need that part.
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = static_cast<int>(days);
}

void CBasicUtil::GetToDate(int* year, int* month, int* day, int* hour, int* minute, int* second) {
    GetToDay(year, month, day);
    // The day offset in the date count is a whole day, so it drops out of the remainder and the
    // time of day needs no correction.
    std::int64_t t = GetNowTime() % kDayMs;
    if (hour) *hour = static_cast<int>(t / 3600000);
    if (minute) *minute = static_cast<int>((t / 60000) % 60);
    if (second) *second = static_cast<int>((t / 1000) % 60);
}

// Packs the date as yyyymmdd, so 1 March 2024 is 20240301 and later dates compare greater.
int CBasicUtil::GetDay() {
    int y = 0, m = 0, d = 0;
    GetToDay(&y, &m, &d);
    return y * 10000 + m * 100 + d;
}

// Returns 0 for Sunday to 6 for Saturday. January and February count as months 13 and 14 of the
// year before, which puts the leap day at the end of the counted year. For 2024-01-01: month 13 of
// 2023 gives 105 + 28 + 36 + 0 = 169, and 169 % 7 is 1, a Monday. The integer divisions must stay
// in this order.
int CBasicUtil::GetWeekDay(int year, int month, int day) {
    int m = month, y = year;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    int w = (y / 100 * 21 / 4 + (y % 100) * 5 / 4 + 26 * (m + 1) / 10 + day - 1) % 7;
    return w < 0 ? w + 7 : w;
}

// The date of this week's Monday as yyyymmdd, which stays the same from Monday through Sunday.
int CBasicUtil::GetWeek() {
    int y = 0, m = 0, d = 0;
    GetToDay(&y, &m, &d);
    int w = GetWeekDay(y, m, d);
    // Sunday is 0 but closes the week, so it goes back six days. On Sunday 2024-03-03 this is 3 -
    // 6 = -3; the step into February adds 29 and gives 20240226.
    int monday = w == 0 ? d - 6 : d - (w - 1);
    if (monday <= 0) {
        // The month must step back before its length is added, and January rolls into December of
        // the previous year.
        if (--m < 1) {
            m = 12;
            --y;
        }
        monday += GetNumberOfDaysByMonth(y, m);
    }
    return y * 10000 + m * 100 + monday;
}

// 2024 and 2000 give 1, 1900 gives 0.
int CBasicUtil::IsYunYear(int year) {
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0;
}

// Days in years 1 through n inclusive, which is why GetConvertTime passes year - 1.
std::int64_t CBasicUtil::GetTotalDayByYear(std::int64_t n) {
    return n * 365 + n / 4 + n / 400 - n / 100;
}

int CBasicUtil::GetNumberOfDaysByMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 has no days and never reaches the table.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsYunYear(year)) return 29;
    return kDays[month - 1];
}

// ---- Text and geometry --------------------------------------------------------------------------

int CBasicUtil::ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void CBasicUtil::AddClamped(int& counter, std::int64_t amount) {
    // The counter is widened before the addition: 2147483647 plus 1 becomes 2147483648 in 64 bits
    // and is clamped back to 2147483647, where an int sum would overflow.
    counter = ClampToInt(std::int64_t{counter} + amount);
}

// Writes the grouped number into text and returns its length, sign and commas included. The
// magnitude is negated as long long because the smallest int has no positive int counterpart.
int CBasicUtil::GetTextMoney(int value, std::string& text) {
    // The digits of the magnitude are grouped and the sign goes in front, so that -123 reads
    // "-123" (a comma after the sign would make it look like a fraction).
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one at i = 1 (six left) and at i = 4 (three left), giving
        // "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    text = value < 0 ? "-" + grouped : grouped;
    return static_cast<int>(text.size());
}

// An unknown id gives an empty string.
std::string CBasicUtil::GetLangText(int id) {
    const auto& texts = G_Data()->LangText;
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

std::string CBasicUtil::FillText(const std::string& format, const std::string& value) {
    return FillTexts(format, {value});
}

// Puts the values in place of printf-style conversions, in order, without calling printf, so a
// mismatch in type or number cannot read bad arguments. Width, precision and flags are skipped,
// not applied: "%05d" with "7" gives "7".
std::string CBasicUtil::FillTexts(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // A conversion: flags, width, precision and length, then its letter.
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0123456789.hlLqjzt", format[j]) != nullptr) ++j;
        // A space counts as a flag, so "50% off" holds the conversion "% o"; a literal percent
        // sign in such text has to be written "%%".
        if (j >= format.size() || std::strchr("diouxXsc", format[j]) == nullptr) {
            out += format[i];  // not a conversion: kept as written
            continue;
        }
        // A conversion beyond the last value is removed from the output, and surplus values are
        // ignored.
        if (next < values.size()) out += values[next];
        ++next;
        // Stops on the conversion letter; the loop's own increment then moves past it.
        i = j;
    }
    return out;
}

std::string CBasicUtil::FillText(const std::string& format, long long value) {
    return FillText(format, std::to_string(value));
}

// Takes the text between the first src=" and the first " style in the whole string, so style must
// directly follow the address. On failure address is left empty, not at its old value.
bool CBasicUtil::FindPictureAddress(const std::string& html, std::string& address) {
    static const std::string kStart = "src=\"";
    static const std::string kEnd = "\" style";
    address.clear();
    const std::size_t start = html.find(kStart);
    const std::size_t end = html.find(kEnd);
    if (start == std::string::npos || end == std::string::npos) return false;
    const std::size_t from = start + kStart.size();
    // Covers an empty address and an end mark that comes before the start; without it the unsigned
    // subtraction below would wrap.
    if (end <= from) return false;
    address = html.substr(from, end - from);
    return true;
}

// Points on an edge are outside. The vertical bounds are cut to whole numbers while the horizontal
// ones are not: with minY 10.7 and maxY 20.9, y = 10.5 is inside and y = 20.5 is outside.
int CBasicUtil::CheckRect(const engine::Rect& rect, float x, float y) {
    if (!(rect.minX() < x && x < rect.maxX())) return 0;
    auto minY = static_cast<float>(static_cast<int>(rect.minY()));
    auto maxY = static_cast<float>(static_cast<int>(rect.maxY()));
    return (minY < y && y < maxY) ? 1 : 0;
}

// ---- Sprites ------------------------------------------------------------------------------------

void CBasicUtil::spriteChange(engine::Sprite* sprite, const std::string& frame) {
    if (sprite == nullptr) return;
    engine::SpriteFrames& frames = engine::SpriteFrames::instance();
    // Tested first because the result of find() is dereferenced below; an unknown frame leaves the
    // sprite's picture as it was.
    if (!frames.has(frame)) {
        engine::writeLog("spriteChange: no frame \"%s\"", frame.c_str());
        return;
    }
    sprite->setTextureRegion(frames.find(frame)->region());
}

void CBasicUtil::spriteChange(engine::ImageView* image, const std::string& frame) {
    if (image == nullptr) return;
    image->setPicture(frame, engine::PictureSource::Frame);
}

engine::Animation* CBasicUtil::roadAnimate(const std::string& prefix, int count, float delay) {
    if (count < 1) {
        engine::writeLog("roadAnimate: \"%s\" with %d frames", prefix.c_str(), count);
        return nullptr;
    }
    std::vector<engine::SpriteFrame*> frames;
    frames.reserve(static_cast<std::size_t>(count));
    char name[512];
    for (int i = 0; i < count; ++i) {
        // Frames are numbered from 0 with at least two digits: prefix "run" and count 3 ask for
        // run_00.png, run_01.png and run_02.png.
        std::snprintf(name, sizeof(name), "%s_%02d.png", prefix.c_str(), i);
        frames.push_back(engine::SpriteFrames::instance().find(name));
    }
    return engine::Animation::create(frames, delay);
}

void CBasicUtil::changeAnimation(engine::Sprite* sprite, const std::string& prefix, int count, float delay) {
    if (sprite == nullptr) return;
    // Stops all of the sprite's actions, not only an earlier animation, and does so before the new
    // one is built. With a count below 1 the sprite is therefore left with nothing running.
    sprite->stopActions();
    engine::Animation* animation = roadAnimate(prefix, count, delay);
    if (animation == nullptr || animation->frames().empty()) return;
    sprite->run(engine::RepeatForever::create(engine::Animate::create(animation)));
}
