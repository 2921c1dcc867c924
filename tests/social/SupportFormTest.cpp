// The support form against the local server: what is typed is checked and sent (never the labels'
// placeholders), the category, a sent message that closes the form and leaves its message on the
// opener, a message longer than the server keeps, and the form's closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "social/CPopupCS.h"
#include "tests/shop/StoreFixture.h"

namespace shop_test {
namespace {

class SupportForm : public StoreFixture {
protected:
    CPopupCS* OpenForm() {
        G()->NickName = "Marlowe";
        return Open<CPopupCS>(0);
    }
    // Types into a field as a player does: a tap gives it the keyboard, the text goes in, and the
    // keyboard closes.
    void Type(engine::TextField* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        Tap(field);
        ASSERT_TRUE(field->hasKeyboard());
        if (!text.empty()) field->typeText(text);
        field->closeKeyboard();
        frame();
    }
    std::vector<server::RequestLogEntry> Inquiries() { return requests("csdata"); }
};

TEST_F(SupportForm, WhatIsTypedIsCheckedAndNothingGoesOutUntilItPasses) {
    struct Case {
        const char* what;
        std::string email, content;
        bool typeEmail, typeContent;
        int text;
    } cases[] = {
        {"nothing typed: the placeholders are not an address", "", "", false, false, CPopupCS::kBadEmailText},
        {"an address without a full stop", "angler@sea", "Hello", true, true, CPopupCS::kBadEmailText},
        {"an address without an at sign", "angler.sea.example", "Hello", true, true, CPopupCS::kBadEmailText},
        {"no message", "angler@sea.example", "", true, false, CPopupCS::kNoContentText},
        {"a message left empty", "angler@sea.example", "", true, true, CPopupCS::kNoContentText},
        {"the message null", "angler@sea.example", "null", true, true, CPopupCS::kNoContentText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opener->posts.clear();
        auto* form = OpenForm();
        ASSERT_NE(form, nullptr);
        if (c.typeEmail) Type(form->GetEmailField(), c.email);
        if (c.typeContent) Type(form->GetContentField(), c.content);
        const std::size_t from = mark();
        Tap(form->GetSendButton());
        run(0.3);
        EXPECT_TRUE(calls(from).empty());
        // The refusal stands over the form and answers the form, not the opener.
        EXPECT_EQ(BoxText(form), CBasicUtil::GetLangText(c.text));
        CloseBox(form);
        EXPECT_TRUE(opener->posts.empty());
        EXPECT_EQ(form->IsBusy(), 0);
        EXPECT_EQ(opener->childByTag(CPopupCS::kTag), form);
        form->removeFromParent(true);
    }
}

TEST_F(SupportForm, EmptyFieldsShowTheirPlaceholdersAndTypedOnesTheirText) {
    auto* form = OpenForm();
    ASSERT_NE(form, nullptr);
    auto* nick = dynamic_cast<engine::Label*>(find(form->GetBase(), "Nick_bar/Label_name2"));
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->text(), "Marlowe");
    // At first the fields show their hints over their empty labels.
    EXPECT_EQ(form->GetEmailLabel()->text(), "");
    EXPECT_EQ(form->GetEmailField()->placeholder(), CBasicUtil::GetLangText(CPopupCS::kNoEmailText));
    EXPECT_EQ(form->GetContentField()->placeholder(), CBasicUtil::GetLangText(CPopupCS::kNoContentText));
    Type(form->GetEmailField(), "angler@sea.example");
    EXPECT_EQ(form->GetEmailLabel()->text(), "angler@sea.example");
    // The label is what the player sees: the field under it shows nothing.
    EXPECT_EQ(form->GetEmailField()->text(), "");
    EXPECT_EQ(form->GetEmailField()->placeholder(), "");
    EXPECT_EQ(form->GetTypedEmail(), "angler@sea.example");
    Type(form->GetEmailField(), "");
    EXPECT_EQ(form->GetEmailLabel()->text(), CBasicUtil::GetLangText(CPopupCS::kNoEmailText));
    EXPECT_EQ(form->GetTypedEmail(), "");
    Type(form->GetContentField(), "");
    EXPECT_EQ(form->GetContentLabel()->text(), CBasicUtil::GetLangText(CPopupCS::kNoContentText));
}

TEST_F(SupportForm, ASentMessageGoesWithItsCategoryAndClosesTheFormLeavingItsMessageOnTheOpener) {
    auto* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(G()->CSCategory, "Cash");
    Tap(form->GetCategoryBox(CPopupCS::kBug));
    EXPECT_EQ(G()->CSCategory, "Bug");
    EXPECT_TRUE(form->GetCategoryBox(CPopupCS::kBug)->isSelected());
    EXPECT_FALSE(form->GetCategoryBox(CPopupCS::kCash)->isSelected());
    Type(form->GetEmailField(), "angler@sea.example");
    Type(form->GetContentField(), "My rod broke in the golf course.");
    Tap(form->GetSendButton());
    ASSERT_TRUE(Settle(form));
    run(0.3);

    const std::vector<server::RequestLogEntry> sent = Inquiries();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].error, 0);
    EXPECT_EQ(sent[0].params.at("category"), "Bug");
    EXPECT_EQ(sent[0].params.at("email"), "angler@sea.example");
    EXPECT_EQ(sent[0].params.at("content"), std::string("ID:") + network_test::kPlayerId +
                                                "\nName:Marlowe\ncontent:My rod broke in the golf course.");
    // The form is gone without a result; its message stays on the opener, whose close frees it.
    EXPECT_EQ(opener->childByTag(CPopupCS::kTag), nullptr);
    EXPECT_TRUE(opener->posts.empty());
    EXPECT_EQ(BoxText(opener.get()), CBasicUtil::GetLangText(CPopupCS::kSentText));
    CloseBox(opener.get());
    EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
}

TEST_F(SupportForm, AMessageLongerThanTheServerKeepsIsCutAtAWholeCharacter) {
    auto* form = OpenForm();
    ASSERT_NE(form, nullptr);
    std::string text = "a";
    for (int i = 0; i < 1200; ++i) text += "가";  // three bytes each: 3,601 bytes
    Type(form->GetEmailField(), "angler@sea.example");
    Type(form->GetContentField(), text);
    // The field takes its thousand characters; what goes out is within the server's bytes.
    EXPECT_EQ(form->GetTypedContent().size(), 2998u);
    EXPECT_EQ(form->GetTypedContent(), text.substr(0, 2998));
    // The label shows the start of it, cut with dots.
    const std::string shown = form->GetContentLabel()->text();
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    Tap(form->GetSendButton());
    ASSERT_TRUE(Settle(form));
    const std::vector<server::RequestLogEntry> sent = Inquiries();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].error, 0);
    EXPECT_EQ(sent[0].params.at("content").substr(sent[0].params.at("content").find("content:") + 8),
              text.substr(0, 2998));
}

TEST_F(SupportForm, TheCrossAndTheBackKeyClosePostingOne) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        opener->posts.clear();
        auto* form = OpenForm();
        ASSERT_NE(form, nullptr);
        if (back)
            key(engine::KeyCode::Back);
        else
            Tap(form->GetExitButton());
        run(0.3);
        EXPECT_EQ(opener->childByTag(CPopupCS::kTag), nullptr);
        EXPECT_EQ(opener->posts, std::vector<std::string>{"1"});
    }
    EXPECT_TRUE(Inquiries().empty());
}

}  // namespace
}  // namespace shop_test
