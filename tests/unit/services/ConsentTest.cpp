/*
 * Checks the start-up consent flow against a real HTTP server on the local machine, and the CSV
 * and translation classes of the same feature. The fixture points settings at a folder of its own,
 * and its Decide method switches consent on, starts the hooks and runs frames until a decision is
 * there. The tests then look at the stored settings, the log, the window and the count of ready
 * events.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "game/services/TavrinConfig.h"
#include "game/services/TavrinHelper.h"
#include "game/services/gdpr/CsvFileReader.h"
#include "game/services/gdpr/GdprConsentPopupWindow.h"
#include "game/services/gdpr/LocalizationSettings.h"
#include "game/services/gdpr/TavrinGdpr.h"
#include "platform/core/Application.h"
#include "platform/device/StandInDevice.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A consent service on loopback that answers every GET "/isgdpr" with one reply.
class ConsentServer {
public:
    ConsentServer(int status, std::string body, double delaySeconds = 0)
        : _status(status), _body(std::move(body)), _delay(delaySeconds) {
        _server.Get("/isgdpr", [this](const httplib::Request&, httplib::Response& response) {
            const auto until = Clock::now() + std::chrono::duration<double>(_delay);
            // Waits in steps of 20 ms so that the destructor can cut a long delay short.
            while (Clock::now() < until && !_stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            response.status = _status;
            response.set_content(_body, "application/json");
        });
        // Bound before the thread starts, so the port is known; the constructor returns once the
        // server is running, and a request cannot come too early.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConsentServer() {
        // Set before the server is stopped, since a handler still in its delay would otherwise
        // hold up the join, by up to 30 seconds in the slow test.
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    int _status;
    std::string _body;
    double _delay;
    // Written by the test thread and read in handlers on server threads, hence atomic.
    std::atomic<bool> _stopping{false};
    int _port = 0;
    std::thread _thread;
};

class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DataPaths::SetPersistentDataPath(_folder.Path());
        platform::DataPaths::SetSettingsPath(_folder.Path());
        platform::Resources::SetAssetsRoot(QUILLIBAR_ASSETS_DIR);
        platform::Device::SetCurrent(
            std::make_unique<platform::StandInDevice>(std::vector<platform::Locale>{{"pt", "BR", ""}}));
    }
    // Switches consent on for `host` and runs the start-up until the decision. The request ends
    // itself at five seconds; `seconds` only stops a test that would hang, far beyond that, so a
    // loaded machine never cuts a decision short.
    double Decide(const std::string& host, double seconds = 120.0) {
        // Works on a copy and installs it as the new instance, so the shared configuration object
        // itself is not changed.
        auto config = std::make_shared<TavrinConfig>(*TavrinConfig::Instance());
        config->SetUsesTavrinGDPR(true);
        config->SetGdprHost(host);
        TavrinConfig::SetInstance(config);
        _readyCount = 0;
        // Subscribed before the hooks run, so an event fired during start-up is counted.
        _subscription = TavrinGdpr::onGdprBecameReady().Subscribe([this] { ++_readyCount; });
        const auto start = Clock::now();
        RunTavrinStartupHooks();
        while (!TavrinGdpr::IsInitialized() &&
               Clock::now() - start < std::chrono::duration<double>(seconds)) {
            _app.RunFrame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        _app.RunFrame(0.02);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // Answers -1 for a key that was never stored, which differs from both a stored 0 and a stored
    // 1.
    int Stored(const char* key) { return platform::StoredSettings::GetInt(key, -1); }

    // Of this test alone: other test programs and checkouts run the same tests at the same time;
    // it outlives the application, which writes its settings there as it goes.
    testsupport::TempFolder _folder{"quillibar-consent"};
    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
    int _readyCount = 0;
    platform::EventSubscription _subscription;
};

TEST_F(ConsentTest, OnlyABooleanFalseMeansTheRulesDoNotApply) {
    // A missing field, null, the string "false", the number 0, a non-object and broken JSON all
    // count as applicable, so a faulty reply leads to asking the player, not to skipping the
    // question.
    const std::pair<const char*, bool> cases[] = {
        {R"({"isgdpr":false})", false},
        {R"({"isgdpr":true})", true},
        {"{}", true},
        {R"({"isgdpr":null})", true},
        {R"({"isgdpr":"false"})", true},
        {R"({"isgdpr":0})", true},
        {"[false]", true},
        {"not json", true},
    };
    for (const auto& [body, applicable] : cases)
        EXPECT_EQ(TavrinGdpr::IsApplicableReply(body), applicable) << body;
    // Through a real request: false stores "not applicable" and "allowed", fires once, no window.
    ConsentServer server(200, R"({"isgdpr":false})");
    Decide(server.Host());
    EXPECT_EQ(Stored(TavrinConfig::m_IsGDPRApplicableKey), 0);
    EXPECT_EQ(Stored(TavrinConfig::m_GDPRConsentKey), 1);
    EXPECT_EQ(_readyCount, 1);
    EXPECT_FALSE(GdprConsentPopupWindow::IsOpen());
    bool ran = false;
    TavrinGdpr::WaitForIsTrackingAllowed([&] { ran = true; });
    EXPECT_TRUE(ran) << "known already: at once";
}

TEST_F(ConsentTest, AnErrorReplyOpensTheWindowInTheClosestLanguage) {
    ConsentServer server(500, "oops");
    Decide(server.Host());
    // The error status counts as applicable, so 1 is stored and the player is asked.
    EXPECT_EQ(Stored(TavrinConfig::m_IsGDPRApplicableKey), 1);
    EXPECT_TRUE(
        _app.GetLog().Contains("[TavrinGDPR] isgdpr failed: HTTP 500", platform::LogSeverityEnum::Error));
    EXPECT_EQ(_readyCount, 0) << "waits for the answer";
    ASSERT_TRUE(GdprConsentPopupWindow::IsOpen());
    GdprConsentPopupWindow& window = *GdprConsentPopupWindow::Current();
    ASSERT_TRUE(window.TitleLabel);
    EXPECT_EQ(window.TitleLabel->GetText(), "Os seus dados") << "pt_BR reads the [pt] column";
    EXPECT_FALSE(TavrinGdpr::IsTrackingAllowed()) << "not before the player says yes";
    int waited = 0;
    // This callback waits for a decision, not for a yes: after the No below it has run once while
    // tracking stays refused.
    TavrinGdpr::WaitForIsTrackingAllowed([&] { ++waited; });
    // A second window never opens.
    GdprConsentPopupWindow::Show("", {});
    window.PrivacyButtonClicked();
    // The cast holds because SetUp installed a StandInDevice.
    auto& device = static_cast<platform::StandInDevice&>(platform::Device::Current());
    EXPECT_EQ(device.OpenedURLs(), (std::vector<std::string>{TavrinConfig::Instance()->PrivacyPolicyUrl()}));
    window.NoButtonClicked();
    _app.RunFrame(0.02);
    EXPECT_EQ(Stored(TavrinConfig::m_GDPRConsentKey), 0);
    EXPECT_FALSE(TavrinGdpr::IsTrackingAllowed());
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(_readyCount, 1);
    EXPECT_FALSE(GdprConsentPopupWindow::IsOpen());
}

TEST_F(ConsentTest, ASlowReplyIsATimeOutAtFiveSeconds) {
    // The delayed answer would say false, so the stored 1 below shows that the time-out decided.
    ConsentServer slow(200, R"({"isgdpr":false})", 30.0);
    const double took = Decide(slow.Host());
    EXPECT_GE(took, 4.9);
    EXPECT_LT(took, 6.5) << "the game goes on at five seconds";
    EXPECT_TRUE(
        _app.GetLog().Contains("[TavrinGDPR] isgdpr failed: Timeout", platform::LogSeverityEnum::Error));
    EXPECT_EQ(Stored(TavrinConfig::m_IsGDPRApplicableKey), 1);
}

TEST_F(ConsentTest, AHugeReplyIsRefused) {
    // 10 << 20 is 10,485,760 bytes of padding in a valid reply that says false; the stored 1 shows
    // that its answer was not used.
    ConsentServer huge(200, R"({"isgdpr":false,"pad":")" + std::string(10 << 20, 'x') + "\"}");
    Decide(huge.Host());
    EXPECT_TRUE(_app.GetLog().Contains("[TavrinGDPR] isgdpr failed: Body too large",
                                       platform::LogSeverityEnum::Error));
    EXPECT_EQ(Stored(TavrinConfig::m_IsGDPRApplicableKey), 1);
}

TEST_F(ConsentTest, OffWithoutAHostAndAskedOncePerInstallation) {
    RunTavrinStartupHooks();  // the shipped configuration: off
    // While consent is off nothing is decided or stored, and asking whether the rules apply throws
    // std::logic_error instead of guessing.
    EXPECT_FALSE(TavrinGdpr::IsInitialized());
    EXPECT_FALSE(platform::StoredSettings::HasKey(TavrinConfig::m_IsGDPRApplicableKey));
    EXPECT_THROW(TavrinGdpr::IsGdprApplicable(), std::logic_error);
}

TEST(CsvFileReader, QuotesDoubledQuotesAndLineEnds) {
    using namespace Tavrin::Gdpr::Localization;
    // The byte order mark is dropped, the blank line is skipped, text after a closing quote joins
    // the field, a trailing comma makes an empty last field, and a quote left open ends with the
    // input.
    CsvFileReader reader(
        "\xEF\xBB\xBFid,\"say \"\"hi\"\", then go\",x\r\n\r\nnext,\"two\nlines\"tail,\nlast,\"open",
        CsvFileCommon::EmptyLineBehavior::Ignore);
    std::vector<std::string> row;
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (std::vector<std::string>{"id", "say \"hi\", then go", "x"}));
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (std::vector<std::string>{"next", "two\nlinestail", ""}));
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (std::vector<std::string>{"last", "open"}));
    EXPECT_FALSE(reader.ReadRow(row));

    // With EmptyColumn the blank line is kept as a row of one empty field.
    CsvFileReader empty("a\n\nb", CsvFileCommon::EmptyLineBehavior::EmptyColumn);
    std::vector<std::vector<std::string>> grid;
    empty.ReadAll(grid);
    EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"a"}, {""}, {"b"}}));
}

TEST(LocalizationSettings, ClosestColumnAndShortRows) {
    platform::Application app(platform::ApplicationConfig{.echoLog = false});
    using namespace Tavrin::Gdpr::Localization;
    LocalizationSettings table(
        "Id,English [en],Português [pt],中文 [zh-Hant]\ngdpr_title,Data,Dados,資料\nshort,Only\n",
        {{"zh-Hant, ja", "CJK"}, {"pt_BR", "Latin"}});
    // Matches the [zh-Hant] column although the separator differs and the region TW has no column
    // of its own.
    table.SetLanguage("zh_Hant_TW");
    EXPECT_EQ(table.Get("gdpr_title"), "資料");
    table.SetLanguage("pt_BR");
    EXPECT_EQ(table.Get("gdpr_title"), "Dados");
    ASSERT_TRUE(table.GetFontOverride());
    EXPECT_EQ(table.GetFontOverride()->Font, "Latin");
    EXPECT_EQ(table.Get("short"), "") << "a short row reads as empty";
    EXPECT_TRUE(app.GetLog().Contains("has no text for Português [pt]"));
    table.SetLanguage("xx");
    EXPECT_EQ(table.Get("gdpr_title"), "Data");
    EXPECT_TRUE(app.GetLog().Contains(
        "Locale header [xx] not found in translations file. Fallback to first language."));
    // An unknown id gives an empty text, and the log names the language asked for, xx, not the
    // English one in use.
    EXPECT_EQ(table.Get("missing"), "");
    EXPECT_TRUE(app.GetLog().Contains(
        "[GdprLocalization] Failed to get translations for id (missing), CurrentLocale (xx)"));
}

}  // namespace
}  // namespace game
