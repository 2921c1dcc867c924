#pragma once

// CBasicUtil: the helpers every scene and popup holds by value. It has no state of its own: the
// layout helpers load a screen's layout, find and wire its widgets and put the current language
// on its labels; the clock helpers read the game clock of CGlobalData; the rest are small text,
// geometry and sprite helpers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Animation;
class Button;
class CheckBox;
class ImageView;
class Label;
class Node;
class Sprite;
class TextField;
class Timeline;
enum class TextFieldEvent : int;
}  // namespace engine

class CGlobalData;

class CBasicUtil {
public:
    // The screen's one touch handler: the sender and the touch type (0 began .. 3 cancelled).
    using TouchListener = engine::TouchCallback;
    using TextFieldListener = std::function<void(engine::RefCounted* sender, engine::TextFieldEvent event)>;

    CBasicUtil() = default;

    static CGlobalData* G_Data();

    // ---- Layout loading ---------------------------------------------------------------------
    // Each loads the layout, adds its root to the parent and puts the language on it; null (and
    // the loader's log line) when the file does not load. With play the layout's timeline runs on
    // the root from frame 0 (looping unless told otherwise).
    engine::Node* GetSCB(engine::Node* parent, const std::string& file);
    engine::Node* SCBAction(engine::Node* parent, const std::string& file, bool play);
    engine::Node* SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop);
    engine::Node* SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop,
                            std::function<void()> onLastFrame);
    engine::Node* SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop,
                            std::function<void()> onLastFrame, int z);
    engine::Node* SCBAction(engine::Node* parent, const std::string& file, bool play, bool loop,
                            std::function<void()> onLastFrame, std::function<void(int frame)> onFrameEvent);
    // A new timeline of the file, not running; null when the file does not load.
    engine::Timeline* GetSCBTimeline(const std::string& file);

    // ---- Widget lookup and wiring -----------------------------------------------------------
    // Lookups are among the direct children of the node given; each returns null (with a log
    // line) when the name is not there, and wires nothing then.
    engine::Button* KvButton(engine::Node* node, const std::string& name, const TouchListener& listener);
    engine::Button* KvButton(engine::Node* node, const std::string& parentName, const std::string& name,
                             const TouchListener& listener);
    engine::Button* KvButton(engine::Node* node, engine::Sprite* sprite, const std::string& name,
                             const TouchListener& listener);
    engine::Button* KvButton(engine::Node* node, engine::ImageView* image, const std::string& name,
                             const TouchListener& listener);
    engine::CheckBox* KvCheckBox(engine::Node* node, const std::string& name, const TouchListener& listener);
    engine::CheckBox* KvCheckBox(engine::Node* node, const std::string& parentName, const std::string& name,
                                 const TouchListener& listener);
    engine::ImageView* KvImageView(engine::Node* node, const std::string& name);
    engine::ImageView* KvImageView(engine::Node* node, const std::string& name,
                                   const TouchListener& listener);
    engine::Sprite* KvSprite(engine::Node* node, const std::string& name);
    engine::TextField* KvTextField(engine::Node* node, const std::string& name,
                                   const TextFieldListener& listener);

    // ---- Language ---------------------------------------------------------------------------
    // Every descendant label named "Label..." tagged 1000-2999 takes the text of its tag (when
    // the text table has it) and the language's font; one tagged 5000 takes the font only.
    void LayerTextChange(engine::Node* node);
    // The font of the current language.
    static std::string GetLanguageFont();
    static std::string GetLanguageFont(const std::string& languageCode);

    // A nickname label takes the font of the language its name was entered in
    // (CGlobalData::NickLanguage 0..4); any other value keeps the layout's font.
    static void SetNickFont(engine::Label* label);

    // ---- Widget behaviours ------------------------------------------------------------------
    // The game's press look: a button whose normal picture is a sprite frame shows the same
    // picture pressed, grows by 0.1 while held and snaps back to the scale it has now.
    static void Kv_SeconImage(engine::Button* button);

    // ---- Clocks (milliseconds since 1970) ---------------------------------------------------
    static std::int64_t GetCpuTime();
    // The game clock: the server's time at the last synchronisation plus the device time since.
    std::int64_t GetNowTime();
    // The same from given clock bases.
    static std::int64_t GameClockMs(std::int64_t serverTimeMs, std::int64_t deviceTimeMs);
    std::int64_t GetNowSecondTime();
    // A server timestamp "yyyy-mm-dd hh:mm:ss.mmm" to game-clock milliseconds; the day of the
    // month counts whole, so the result is one day ahead of the timestamp. Only the positions the
    // text has are read (a missing field counts 0).
    static std::int64_t GetConvertTime(const std::string& text);
    // True for a text in the full timestamp form (the clock is set only from such a text).
    static bool IsTimeText(const std::string& text);
    // The calendar date of the game clock; null pointers are skipped.
    void GetToDay(int* year, int* month, int* day);
    // The date (null date pointers skipped) and the time of day.
    void GetToDate(int* year, int* month, int* day, int* hour, int* minute, int* second);
    // yyyymmdd of today, and of this week's Monday.
    int GetDay();
    int GetWeek();
    static int IsYunYear(int year);
    static std::int64_t GetTotalDayByYear(std::int64_t years);
    static int GetNumberOfDaysByMonth(int year, int month);
    // The day of the week of a date, 0 Sunday .. 6 Saturday.
    static int GetWeekDay(int year, int month, int day);

    // ---- Counts from outside ----------------------------------------------------------------
    // A server reply or a save may carry any number: sums with such a number are worked out in 64
    // bits and kept within what an int counter holds, where an int sum would overflow.
    static int ClampToInt(std::int64_t value);
    static void AddClamped(int& counter, std::int64_t amount);

    // ---- Text and geometry ------------------------------------------------------------------
    // The decimal text of value with a comma between groups of three digits; returns its length.
    static int GetTextMoney(int value, std::string& text);
    // The text of an id of the language's text table; empty when the table lacks it.
    static std::string GetLangText(int id);
    // A table text with its one placeholder (%d, %s and the like) filled with the value; "%%"
    // reads "%". The text is never used as a printf format.
    static std::string FillText(const std::string& format, const std::string& value);
    static std::string FillText(const std::string& format, long long value);
    // The same with the conversions taking the values in turn (one without a value left reads as
    // nothing).
    static std::string FillTexts(const std::string& format, const std::vector<std::string>& values);
    // The picture address a notice or ranking page names: the text after the first src=" up to the
    // first " style. False (and the address emptied) unless both are there, in that order, with an
    // address between them.
    static bool FindPictureAddress(const std::string& html, std::string& address);
    // 1 when the point lies strictly inside the rectangle.
    static int CheckRect(const engine::Rect& rect, float x, float y);

    // ---- Sprites ----------------------------------------------------------------------------
    // Shows the named frame's region on the sprite (its texture stays); a missing frame changes
    // nothing.
    static void spriteChange(engine::Sprite* sprite, const std::string& frame);
    static void spriteChange(engine::ImageView* image, const std::string& frame);
    // Frames "<prefix>_00.png" .. "<prefix>_<count - 1>.png", delay seconds each; null for a count
    // below 1.
    static engine::Animation* roadAnimate(const std::string& prefix, int count, float delay);
    // Stops the sprite's actions and loops that animation on it.
    static void changeAnimation(engine::Sprite* sprite, const std::string& prefix, int count, float delay);

private:
    // Press look, listener, language: what every KvButton form does with the button it found.
    engine::Button* WireButton(engine::Node* button, const std::string& name, const TouchListener& listener);
    engine::Node* LoadLayout(engine::Node* parent, const std::string& file, bool play, bool loop,
                             std::function<void()> onLastFrame, std::function<void(int)> onFrameEvent,
                             bool hasZ, int z);
};
