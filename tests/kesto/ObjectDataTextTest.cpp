/*
 * Checks how a record's key and value pairs become one line of text such as "{a=1, b=2}" and how
 * they are read back. toBaseHashMap writes the text, and two readers take it apart by different
 * rules, getSubData for objects and getEffectHash for effects, so one text can give two different
 * maps. Later tests follow these rules into records built from rows, where they decide what the
 * typed getters return.
 */
#include <gtest/gtest.h>

#include "kesto/records/BaseObject.h"
#include "kesto/records/ObjectEffect.h"
#include "kesto/records/ObjectInfo.h"
#include "tests/kesto/KestoFixture.h"

namespace {

using Kesto::TextMap;
using ObjectDataTextTest = kesto_test::KestoFixture;

TEST_F(ObjectDataTextTest, WriterJoinsSortedPairs) {
    Kesto::BaseObject object;
    // The keys are set in reverse to show that the text follows key order and not the order of the
    // calls.
    object.OBJECT_TYPE = 9;
    object.OBJECT_NAME = "basicdata";
    object.setDataToString("value01", "5");
    object.setDataToString("value00", "3");
    EXPECT_EQ(object.toBaseHashMap(), (TextMap{{"OBJECT_DATA", "{value00=3, value01=5}"},
                                               {"OBJECT_TYPE", "9"},
                                               {"OBJECT_NAME", "basicdata"}}));
    Kesto::BaseObject empty;
    EXPECT_EQ(empty.toBaseHashMap().at("OBJECT_DATA"), "{}");
    EXPECT_EQ(empty.toBaseHashMap().at("OBJECT_TYPE"), "0");
    Kesto::BaseObject mixed;
    mixed.setDataToString("b", "");
    // Order is by character code, so digits come before capitals and capitals before small
    // letters. An empty value still writes its key, as "b=".
    mixed.setDataToString("B", "x");
    mixed.setDataToString("00_Count", "2");
    EXPECT_EQ(mixed.toBaseHashMap().at("OBJECT_DATA"), "{00_Count=2, B=x, b=}");
}

TEST_F(ObjectDataTextTest, TheTwoReadersCutDifferently) {
    struct Case {
        std::string text;
        TextMap object;  // every comma and every blank
        TextMap effect;  // ", " pairs only
    };
    // In "{list=1,2,3, y=4}" the object reader cuts out "list=1", "2", "3" and "y=4". A piece
    // without "=" is stored under the empty key, so "2" takes it and "3", coming second, is
    // dropped. The effect reader cuts only at a comma followed by a blank and keeps "1,2,3" whole.
    const Case cases[] = {
        {"{a=1, b=2}", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}},
        {"{name=Cat Lover, x=1}",
         {{"name", "Cat"}, {"", "Lover"}, {"x", "1"}},
         {{"name", "Cat Lover"}, {"x", "1"}}},
        {"{list=1,2,3, y=4}", {{"list", "1"}, {"", "2"}, {"y", "4"}}, {{"list", "1,2,3"}, {"y", "4"}}},
        {"{}", {}, {}},
        {"", {}, {}},
        {"{", {}, {}},
        {"{a=}", {{"a", ""}}, {{"a", ""}}},
        {"{=v}", {{"", "v"}}, {{"", "v"}}},
        {"{solo}", {{"", "solo"}}, {{"", "solo"}}},
        // A key met again keeps its first value; empty pieces are dropped.
        {"{k=1, k=2}", {{"k", "1"}}, {{"k", "1"}}},
        {"{a=1,,  b=2, , c=3}", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"a", "1,"}, {" b", "2"}, {"c", "3"}}},
        // A value holding "=" keeps the rest of the piece.
        {"{u=a=b}", {{"u", "a=b"}}, {{"u", "a=b"}}},
        // Only the first and last characters go, whatever they are.
        {"xa=1y", {{"a", "1"}}, {{"a", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Kesto::BaseObject::getSubData(c.text), c.object);
        EXPECT_EQ(Kesto::ObjectEffect::getEffectHash(c.text), c.effect);
    }
}

TEST_F(ObjectDataTextTest, WrittenTextReadsBackUnlessAValueHoldsACutCharacter) {
    Kesto::BaseObject object;
    object.setDataToString("01_name", "Cat Lover");
    // A comma with no blank after it survives the effect reader. The object reader cuts there and
    // at the blank in "Cat Lover", so its map differs from the one written.
    object.setDataToString("02_list", "1,2");
    object.setDataToInt("03_gold", -20);
    std::string text = object.toBaseHashMap().at("OBJECT_DATA");
    EXPECT_EQ(Kesto::ObjectEffect::getEffectHash(text), object.data);
    EXPECT_NE(Kesto::BaseObject::getSubData(text), object.data);
}

TEST_F(ObjectDataTextTest, SavedObjectDataAccess) {
    Kesto::ObjectInfo object(5, "record");
    object.setDataToInt("k", 1);
    // A second set on the same key changes nothing: "k" stays 1.
    object.setDataToInt("k", 2);
    // Fits in 32 bits, so the check holds where long is no wider than int.
    object.setDataToLong("big", 2000000000L);
    object.setDataToString("bad", "12abc");
    object.setDataToString("word", "x");
    EXPECT_EQ(object.getDataToString("k"), "1");
    EXPECT_EQ(object.getDataToInt("k"), 1);
    // A missing key gives -9999 from the number getters and an empty string from the text getter.
    // Text without leading digits gives 0, so the two cases can be told apart, and "12abc" gives
    // 12.
    EXPECT_EQ(object.getDataToInt("missing"), -9999);
    EXPECT_EQ(object.getDataToLong("missing"), -9999);
    EXPECT_EQ(object.getDataToString("missing"), "");
    EXPECT_EQ(object.getDataToInt("bad"), 12);
    EXPECT_EQ(object.getDataToInt("word"), 0);
    EXPECT_EQ(object.getDataToLong("big"), 2000000000L);

    object.IDX = 31;
    object.REG_DATE = "2024-05-20";
    // Reusing a record replaces its type and name and empties its data, but keeps IDX and
    // REG_DATE.
    object.SetObjectInfo(6, "quest");
    EXPECT_EQ(object.OBJECT_TYPE, 6);
    EXPECT_EQ(object.OBJECT_NAME, "quest");
    EXPECT_TRUE(object.data.empty());
    EXPECT_EQ(object.IDX, 31);
    EXPECT_EQ(object.REG_DATE, "2024-05-20");

    Kesto::ObjectInfo copy(object);
    EXPECT_EQ(copy.IDX, 31);
    EXPECT_EQ(copy.OBJECT_NAME, "quest");
}

TEST_F(ObjectDataTextTest, ObjectsFromRows) {
    Kesto::ObjectInfo object(TextMap{{"IDX", "12"},
                                     {"REG_DATE", "2024-05-20 09:30:00.250"},
                                     {"OBJECT_TYPE", "13"},
                                     {"OBJECT_NAME", "aqua1"},
                                     {"OBJECT_DATA", "{001_fish=9055, 001_name=Cat Lover}"}});
    EXPECT_EQ(object.IDX, 12);
    EXPECT_EQ(object.OBJECT_TYPE, 13);
    EXPECT_EQ(object.getDataToInt("001_fish"), 9055);
    // The row's data goes through the object reader, which ends the name at the blank.
    EXPECT_EQ(object.getDataToString("001_name"), "Cat");

    // setBaseObject replaces the data only when the row carries it.
    object.setBaseObject({{"OBJECT_DATA", "{a=1}"}});
    EXPECT_EQ(object.data, (TextMap{{"a", "1"}}));
    object.setBaseObject({{"OBJECT_NAME", "aqua2"}});
    EXPECT_EQ(object.data, (TextMap{{"a", "1"}}));
    EXPECT_EQ(object.OBJECT_NAME, "aqua2");

    Kesto::ObjectEffect record(
        TextMap{{"OBJ_ID", "16"}, {"OBJ_TYPE", "90"}, {"OBJ_EFFECT", "{count=3, text=Big catch, 2x gold}"}});
    EXPECT_EQ(record.OBJ_ID, "16");
    EXPECT_EQ(record.OBJ_TYPE, 90);
    EXPECT_EQ(record.getEffectToInt("count"), 3);
    EXPECT_EQ(record.getEffectToString("text"), "Big catch");
    // The text splits into "count=3", "text=Big catch" and "2x gold". The last has no "=", so it
    // is stored as a value under the empty key, and asking for it as a key finds nothing.
    EXPECT_EQ(record.getEffectToString("2x gold"), "");
    EXPECT_EQ(record.getEffectToInt("missing"), -9999);
    EXPECT_EQ(record.getEffectToString("missing"), "");
    // A row without any columns is accepted and leaves the type at 0 and the effects empty.
    Kesto::ObjectEffect none(TextMap{});
    EXPECT_TRUE(none.effect.empty());
    EXPECT_EQ(none.OBJ_TYPE, 0);
}

}  // namespace
