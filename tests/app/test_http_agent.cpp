#include "app/http/agent_fetcher.h"
#include "app/http/http_agent.h"
#include "document/iv_xml.h"
#include "tests/app/local_http_server.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using testing_support::LocalHttpServer;

namespace {

class HttpAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment must not take requests meant for the local server.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
    }

    LocalHttpServer server;
    ivHttpAgent agent;
};

TEST_F(HttpAgentTest, ReportsStatusReasonAndContentType) {
    server.Serve("/doc.xml", "text/xml; charset=utf-8", "<a/>");
    LocalHttpServer::Response missing;
    missing.status = 404;
    missing.reason = "Not Found";
    missing.body = "gone";
    server.Serve("/missing", missing);
    LocalHttpServer::Response broken;
    broken.status = 500;
    broken.reason = "Internal Server Error";
    server.Serve("/broken", broken);

    auto ok = agent.Open(server.Url("/doc.xml"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->IsOK());
    EXPECT_FALSE(ok->IsError());
    EXPECT_EQ(200, ok->GetStatusCode());
    EXPECT_EQ("OK", ok->GetStatusText());
    EXPECT_EQ("text/xml; charset=utf-8", ok->GetContentType());
    EXPECT_EQ("<a/>", ok->ReadAll());

    auto notFound = agent.Open(server.Url("/missing"));
    ASSERT_TRUE(notFound);
    EXPECT_FALSE(notFound->IsOK());
    EXPECT_EQ(404, notFound->GetStatusCode());
    EXPECT_EQ("Not Found", notFound->GetStatusText());
    EXPECT_EQ("gone", notFound->ReadAll()) << "the body of an error status can still be read";

    auto serverError = agent.Open(server.Url("/broken"));
    ASSERT_TRUE(serverError);
    EXPECT_EQ(500, serverError->GetStatusCode());
    EXPECT_TRUE(serverError->IsError());
}

TEST_F(HttpAgentTest, BodyComesBackExactlyAsSent) {
    const std::string body = "first line\nsecond line\r\n\nthird \xC3\xBC\n";
    server.Serve("/lines", "text/plain", body);
    EXPECT_EQ(body, agent.GetText(server.Url("/lines")));
}

TEST_F(HttpAgentTest, UrlWithoutOrWithUnknownSchemeIsFetchedOverHttp) {
    server.Serve("/plain", "text/plain", "reached");
    EXPECT_EQ("reached", agent.GetText(server.HostAndPort() + "/plain"));
    EXPECT_EQ("reached", agent.GetText("bogus://" + server.HostAndPort() + "/plain"));

    EXPECT_EQ("http://example.test/x", NormaliseUrl("example.test/x"));
    EXPECT_EQ("http://example.test/x", NormaliseUrl("zzz://example.test/x"));
    EXPECT_EQ("https://example.test/x", NormaliseUrl("https://example.test/x"));
    EXPECT_EQ("HTTP://example.test/x", NormaliseUrl("HTTP://example.test/x"));
}

TEST_F(HttpAgentTest, SchemesOtherThanHttpAreNotFetched) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir.File("secret.txt"), "local file");
    auto response = agent.Open("file://" + dir.File("secret.txt"));
    ASSERT_TRUE(response);
    EXPECT_EQ(0, response->GetStatusCode());
    EXPECT_EQ("", response->ReadAll());
    EXPECT_FALSE(response->GetErrorText().empty());
}

TEST_F(HttpAgentTest, CredentialsReachTheServerIntact) {
    server.Serve("/private", "text/plain", "welcome");
    auto response = agent.Open(server.Url("/private"), "anna", "p@ss:w/rd");
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->IsOK());
    const auto requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    // "anna:p@ss:w/rd" in base 64.
    EXPECT_EQ("Basic YW5uYTpwQHNzOncvcmQ=", requests[0].headers.at("authorization"));

    EXPECT_EQ("http://u:p%40ss@host.test//a//b",
              AddCredentials("http://host.test//a//b", "u", "p@ss"));
    EXPECT_EQ("http://host.test/a", AddCredentials("http://host.test/a", "", "lonely"));
    EXPECT_EQ("http://u:pw@host.test/a", AddCredentials("http://u@host.test/a", "", "pw"));
}

TEST_F(HttpAgentTest, SendsUserAgentAndBypassesCaches) {
    server.Serve("/feed", "text/xml", "<rss/>");
    agent.GetText(server.Url("/feed"));
    agent.GetText(server.Url("/feed"));
    EXPECT_EQ(2, server.HitCount("/feed")) << "every fetch goes to the server";
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ("Quorvane Editor/1.0", requests[0].headers.at("user-agent"));
    EXPECT_EQ("no-cache", requests[0].headers.at("cache-control"));
}

TEST_F(HttpAgentTest, RefusedConnectionGivesAFailedResponse) {
    int port = 0;
    {
        LocalHttpServer gone;
        port = gone.Port();
    }
    auto response = agent.Open("http://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->IsOK());
    EXPECT_EQ(0, response->GetStatusCode());
    EXPECT_EQ("", response->ReadAll());
    EXPECT_FALSE(response->GetStatusText().empty()) << "the status text is the error text";
    EXPECT_EQ(std::string::npos, response->GetErrorText().find('\n'));
}

TEST_F(HttpAgentTest, ServerThatNeverAnswersIsGivenUp) {
    LocalHttpServer::Response silent;
    silent.neverAnswer = true;
    server.Serve("/silent", silent);
    ivHttpLimits limits;
    limits.stallTimeoutSeconds = 1;
    limits.totalTimeoutSeconds = 3;
    agent.SetLimits(limits);
    const auto start = std::chrono::steady_clock::now();
    auto response = agent.Open(server.Url("/silent"));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->IsOK());
    EXPECT_FALSE(response->IsComplete());
    EXPECT_LE(seconds, 4);
}

TEST_F(HttpAgentTest, HugeBodyIsCutAtTheLimitAndMarkedIncomplete) {
    server.Serve("/huge", "text/plain", std::string(8 * 1024 * 1024, 'x'));
    ivHttpLimits limits;
    limits.maxBodyBytes = 64 * 1024;
    agent.SetLimits(limits);
    auto response = agent.Open(server.Url("/huge"));
    ASSERT_TRUE(response);
    EXPECT_LE(response->ReadAll().size(), limits.maxBodyBytes);
    EXPECT_FALSE(response->IsComplete());

    // The XML layer never parses a cut body.
    ivAgentUrlFetcher fetcher(agent);
    std::string body;
    EXPECT_FALSE(fetcher.Fetch(server.Url("/huge"), body));
}

TEST_F(HttpAgentTest, XmlLayerFetchesAndPostsThroughTheAgent) {
    server.Serve("/doc.xml", "text/xml", "<Document><Section Title=\"A\"/></Document>");
    server.Serve("/echo", "text/xml", "<Reply ok=\"1\"/>");
    SetUrlFetcher(std::make_shared<ivAgentUrlFetcher>(agent));
    testing_support::IsolatedSettings settings;

    ivXML xml;
    ASSERT_TRUE(xml.LoadFromURL(server.Url("/doc.xml"), {}, {}));
    ASSERT_TRUE(xml.GoRoot());
    EXPECT_EQ("Document", xml.GetName());
    EXPECT_FALSE(xml.LoadFromURL(server.Url("/nothing-here"), {}, {}));

    xml.LoadXml("<Order n=\"7\"/>");
    ASSERT_TRUE(xml.GoRoot());
    ASSERT_TRUE(xml.Post(server.Url("/echo"), "u", "pw"));
    ASSERT_TRUE(xml.GoRoot());
    EXPECT_EQ("Reply", xml.GetName());
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ("POST", requests.back().method);
    EXPECT_EQ("text/xml", requests.back().headers.at("content-type"));
    EXPECT_NE(std::string::npos, requests.back().body.find("<Order n=\"7\"/>"));
    SetUrlFetcher(nullptr);
}

}  // namespace
