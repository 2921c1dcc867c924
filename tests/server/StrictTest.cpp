/*
 * Checks the strict comparison of incoming requests with what the client itself would write.
 * Bodies are built by the client's own writer or by hand with a deviation, posted through the
 * in-process adapter, and the findings are then read from the request log. In the fixture's
 * starting mode, findings are logged and the request is still answered with 200; in Reject mode
 * the answer is 400. Further tests limit how many findings one request keeps and make sure a
 * login's findings do not repeat its content.
 */
#include <gtest/gtest.h>

#include "server/PayloadCoding.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class StrictTest : public ServerTest {
protected:
    // Posts a body with the given header lines and returns the strict findings of its log entry.
    std::vector<std::string> findings(const std::string& body, server::Headers headers,
                                      int* status = nullptr) {
        server::InProcessAdapter::Request request;
        request.url = "http://127.0.0.1:8080/ZelbServer/services/Item?wsdl";
        request.body = body;
        request.headers = std::move(headers);
        // Cleared before the call, so the last entry read below belongs to this request and not to
        // a login or an earlier case.
        m_server->testControl().requestLog().clear();
        auto response = m_adapter->call(request);
        if (status) *status = response.status;
        auto entries = m_server->testControl().requestLog().entries();
        return entries.empty() ? std::vector<std::string>{"no log entry"} : entries.back().strictFindings;
    }
    // Values hold everything after the colon, including a leading blank: the client writes one
    // after Content-Type: but none after SOAPAction:. The length is taken from the body, so the
    // body must be final before this is called.
    server::Headers clientHeaders(const std::string& body) {
        return {{"Content-Type", " text/xml; charset=utf-8"},
                {"SOAPAction", m_config.serviceNamespace + "/Item"},
                {"Content-Length", std::to_string(body.size())},
                {"Host", "127.0.0.1:8080"}};
    }
    std::string envelope(const std::string& method, const std::string& payload) {
        return server::buildRequestEnvelope(method, m_config.serviceNamespace, payload);
    }
    // Marks the payload as base64 with a prefix. The login test below sends its document as
    // escaped text instead, without it.
    std::string base64(const std::string& document) { return "S064/" + server::base64Encode(document); }
};

TEST_F(StrictTest, TheClientsOwnRequestsHaveNoFindings) {
    const std::string authId = login("g1");
    // The client's writer can produce a body at several levels, and each of these forms has to
    // count as its own.
    for (int level : {0, 1, 2, 3}) {
        const std::string body = clientBody("itemsdata", {{"authid", authId}, {"pkcount", "2"}},
                                            {{{"itemattr", "0"},
                                              {"itemcount", "5"},
                                              {"itemid", "1001"},
                                              {"itemtype", "1"},
                                              {"operator", "1"}}},
                                            level, m_config);
        EXPECT_TRUE(findings(body, clientHeaders(body)).empty()) << level;
    }
    for (const auto& entry : m_server->testControl().requestLog().entries())
        EXPECT_TRUE(entry.strictFindings.empty());
}

TEST_F(StrictTest, EachDeviationFromTheClientIsFound) {
    const std::string authId = login("g1");
    const std::string a = "authid=\"" + authId + "\"";
    // The reference form: attributes in key order and an explicit closing tag. The cases below
    // vary it.
    const std::string good = "<itemsinfo " + a + " category=\"0\" pkcount=\"2\" value=\"0\"></itemsinfo>";
    // The data decodes to {lv=1}, while a provisioned "Cats" also has exp, levelupcheck and
    // maxexp, so the key set is not the one expected for that object.
    const std::string objectRow = "<objectdata " + a +
                                  " pkcount=\"2\"><object OBJECT_DATA=\"%7Blv%3D1%7D\" OBJECT_NAME=\"Cats\" "
                                  "OBJECT_TYPE=\"1\" IDX=\"1\" operator=\"3\"></object></objectdata>";
    struct Case {
        const char* what;
        std::string body;
        server::Headers headers;  // empty: the client's
        const char* finding;
    };
    auto b64 = [&](const std::string& d) { return envelope("itemsinfo", base64(d)); };
    std::string noFinalLf = b64(good);
    // Removes just the line feed before the closing tag. If the envelope no longer ended this way,
    // find would return npos and erase would throw std::out_of_range, so the case cannot quietly
    // lose its meaning.
    noFinalLf.erase(noFinalLf.find("\n</xml>"), 1);
    const std::string goodBody = b64(good);
    // The first two cases supply their own headers around an unchanged good body; those with empty
    // headers get matching ones, so the fault lies in the body. In the mismatched case the
    // envelope names itemsinfo while the document inside is itemsdata.
    const Case cases[] = {
        {"a blank after SOAPAction:",
         goodBody,
         {{"Content-Type", "text/xml; charset=utf-8"},
          {"SOAPAction", " " + m_config.serviceNamespace + "/Item"},
          {"Content-Length", std::to_string(goodBody.size())}},
         "a blank after the colon"},
        {"a wrong Content-Length",
         goodBody,
         {{"Content-Type", "text/xml; charset=utf-8"},
          {"SOAPAction", m_config.serviceNamespace + "/Item"},
          {"Content-Length", "12"}},
         "header Content-Length"},
        {"unsorted keys",
         b64("<itemsinfo category=\"0\" " + a + " pkcount=\"2\" value=\"0\"></itemsinfo>"),
         {},
         "body differs"},
        {"a Method attribute",
         b64("<itemsinfo Method=\"itemsinfo\" " + a +
             " category=\"0\" pkcount=\"2\" value=\"0\">"
             "</itemsinfo>"),
         {},
         "body differs"},
        {"lower-case hex",
         b64("<itemsinfo " + a + " category=\"%5f\" pkcount=\"2\" value=\"0\"></itemsinfo>"),
         {},
         "body differs"},
        {"<R/>",
         envelope("objectdata", base64("<objectdata " + a +
                                       " pkcount=\"2\"><object IDX=\"1\" operator=\"2\"/>"
                                       "</objectdata>")),
         {},
         "body differs"},
        {"no final LF", noFinalLf, {}, "body differs"},
        {"mismatched N",
         envelope("itemsinfo", base64("<itemsdata " + a + " pkcount=\"2\"></itemsdata>")),
         {},
         "inner document"},
        {"a fixed object's key set", envelope("objectdata", base64(objectRow)), {}, "not the writer's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server::Headers headers = c.headers.empty() ? clientHeaders(c.body) : c.headers;
        if (c.body.find("<objectdata") != std::string::npos) {
            for (auto& [name, value] : headers) {
                if (name == "SOAPAction") value = m_config.serviceNamespace + "/Item";
            }
        }
        int status = 0;
        std::vector<std::string> found = findings(c.body, headers, &status);
        EXPECT_EQ(status, 200) << "strict=log carries on";
        std::string all;
        // One deviation may lead to several findings, so they are joined and the expected text may
        // appear in any of them.
        for (const std::string& f : found) all += f + "\n";
        EXPECT_NE(all.find(c.finding), std::string::npos) << all;
    }
}

TEST_F(StrictTest, ARequestOfManyBadRowsKeepsItsFirstFindings) {
    const std::string authId = login("g1");
    std::string rows;
    for (int i = 0; i < 200; ++i) {
        rows += "<object OBJECT_DATA=\"%7Bx%3D1%7D\" OBJECT_NAME=\"10100" + std::to_string(i) +
                "\" OBJECT_TYPE=\"101\" operator=\"1\"></object>";
    }
    const std::string body = envelope("objectdata", base64("<objectdata authid=\"" + authId +
                                                           "\" pkcount=\"2\">" + rows + "</objectdata>"));
    std::vector<std::string> found = findings(body, clientHeaders(body));
    // 16 findings are kept and one closing line counts the rest: 16 + 184 = 200, one for each row
    // sent.
    ASSERT_EQ(found.size(), 17u);
    EXPECT_EQ(found.back(), "and 184 more");
}

TEST_F(StrictTest, RejectModeAnswers400) {
    const std::string authId = login("g1");
    // Switched after the login, so the session is opened in the starting mode and Reject applies
    // just to the two requests below.
    m_server->testControl().setStrictMode(server::StrictMode::Reject);
    // category stands before authid, which breaks the key order; the request is otherwise well
    // formed.
    const std::string bad = envelope("itemsinfo", base64("<itemsinfo category=\"0\" authid=\"" + authId +
                                                         "\" pkcount=\"2\" value=\"0\"></itemsinfo>"));
    int status = 0;
    EXPECT_FALSE(findings(bad, clientHeaders(bad), &status).empty());
    EXPECT_EQ(status, 400);
    const std::string good =
        clientBody("itemsinfo", {{"authid", authId}, {"category", "0"}, {"pkcount", "3"}, {"value", "0"}}, {},
                   1, m_config);
    // The same mode lets a request without findings through, so the 400 above comes from the
    // findings and not from the mode alone.
    EXPECT_TRUE(findings(good, clientHeaders(good), &status).empty());
    EXPECT_EQ(status, 200);
}

TEST_F(StrictTest, ALoginsFindingsNeverQuoteItsBytes) {
    const std::string body = envelope(
        "login",
        "&lt;login loginps=\"SECRET%5FPASS\" appid=\"com.quorvix.mlw\" pkcount=\"1\"&gt;&lt;/login&gt;");
    // Built by hand because findings() always posts to the Item service, and a login goes to Auth.
    server::InProcessAdapter::Request request;
    request.url = "/ZelbServer/services/Auth?wsdl";
    request.body = body;
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", m_config.serviceNamespace + "/Auth"},
                       {"Content-Length", std::to_string(body.size())}};
    m_server->testControl().requestLog().clear();
    m_adapter->call(request);
    auto entries = m_server->testControl().requestLog().entries();
    ASSERT_EQ(entries.size(), 1u);
    // Without this the loop below would pass on an empty list and prove nothing. The attributes
    // are out of key order, loginps before appid, so there is something to find.
    ASSERT_FALSE(entries[0].strictFindings.empty());
    for (const std::string& finding : entries[0].strictFindings)
        EXPECT_EQ(finding.find("SECRET"), std::string::npos);
}

}  // namespace
}  // namespace servertest
