// The probe against servers on this machine only (127.0.0.1): one that
// answers 200 or 404, and one that takes connections and never answers.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ServiceTestSupport.h"
#include "engine/core/World.h"
#include "services/CurlNetworkProbe.h"
#include "support/MemoryNetworkProbe.h"
#include "services/ServiceHub.h"

namespace {

// An HTTP server that answers on its own thread for as long as the object lives. Only /ok and
// /moved have handlers, so a path such as /missing gets a 404 from the library.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        // The port is bound before the thread starts, so Url gives the real port as soon as the
        // constructor returns, and a request made before the thread accepts waits in the backlog.
        port_ = server_.bind_to_any_port("127.0.0.1");  // listening from here on
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        // The join waits for listen_after_bind to return, so the stop has to come first.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Accepts connections into its backlog and never reads or answers.
class SilentServer {
public:
    // The kernel completes the handshake for a listening socket, so a client connects and sends
    // its request although accept is never called. What it then meets is its own timeout, not a
    // refused connection.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct MemoryProbeTest : qmtest::ServiceTest {};

struct ProbeFixture : qmtest::ServiceTest {
    qmtest::ScratchWorld world{scratch.path()};
    // Borrowed: the hub owns the probe from SetUp on, so this is valid only while the hub keeps
    // it.
    services::CurlNetworkProbe* probe = nullptr;
    const std::thread::id mainThread = std::this_thread::get_id();

    void SetUp() override {
        ServiceTest::SetUp();
        auto p = std::make_unique<services::CurlNetworkProbe>(world);
        probe = p.get();
        services::ServiceHub::Of(world).SetProbe(std::move(p));
    }
    // Frames until the call is answered; the worker runs in real time, so
    // this is the one place the tests wait (bounded).
    bool StepUntilDone(const std::shared_ptr<const services::ProbeCall>& call) {
        // Ten seconds is twice the longest timeout used here, so a request that runs into its own
        // limit still ends within the bound, and a stuck one gives false instead of a hang.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!call->done() && std::chrono::steady_clock::now() < until) {
            world.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return call->done();
    }
};

TEST_F(ProbeFixture, AnswersFromALoopbackServer) {
    LoopbackServer server;
    SilentServer silent;
    struct Case {
        const char* what;
        std::string url;
        float timeout;
        bool connected;
        int code;
        bool networkError;
        bool httpError;
    };
    // networkError means that no HTTP answer came, hence code 0; httpError means that one came
    // with an error status. The silent server accepts the connection but the request times out
    // after 0.3 s, so it is the first kind, while the 404 is the second. The file address must
    // fail although libcurl has a file protocol of its own.
    const std::vector<Case> cases = {
        {"200", server.Url("/ok"), 5.0f, true, 200, false, false},
        {"404", server.Url("/missing"), 5.0f, false, 404, false, true},
        {"redirect followed", server.Url("/moved"), 5.0f, true, 200, false, false},
        {"never answers", silent.Url(), 0.3f, false, 0, true, false},
        {"no address", "", 5.0f, false, 0, true, false},
        {"not http", "file:///etc/hostname", 5.0f, false, 0, true, false},
    };
    for (const Case& c : cases) {
        std::vector<services::ProbeAnswer> answers;
        bool onMainThread = false;
        auto call = probe->Head({c.url, c.timeout}, nullptr, [&](const services::ProbeAnswer& a) {
            answers.push_back(a);
            onMainThread = std::this_thread::get_id() == mainThread;
        });
        // This holds even for the empty address, which needs no traffic, so a caller can store the
        // returned call before its callback runs.
        EXPECT_FALSE(call->done()) << c.what << ": never answered inside the call";
        ASSERT_TRUE(StepUntilDone(call)) << c.what;
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_TRUE(onMainThread) << c.what;
        const auto& a = answers[0];
        EXPECT_EQ(a.connected(), c.connected) << c.what << ": " << a.error;
        EXPECT_EQ(a.responseCode, c.code) << c.what;
        EXPECT_EQ(a.networkError, c.networkError) << c.what << ": " << a.error;
        EXPECT_EQ(a.httpError, c.httpError) << c.what;
        // The text is there exactly when connected() is false, so a 404 carries one too.
        EXPECT_EQ(a.error.empty(), c.connected) << c.what;
    }
    EXPECT_EQ(probe->pending(), 0u);
}

TEST_F(ProbeFixture, AnswerIsDroppedOnceItsOwnerIsGone) {
    LoopbackServer server;
    struct Owner : engine::Behaviour {};
    Owner* owner = world.CreateObject("Screen")->AddComponent<Owner>();
    Owner* keeper = world.CreateObject("Keeper")->AddComponent<Owner>();
    int dropped = 0, kept = 0;
    auto lost = probe->Head({server.Url("/ok"), 5.0f}, owner, [&](const services::ProbeAnswer&) { dropped++; });
    auto fine = probe->Head({server.Url("/ok"), 5.0f}, keeper, [&](const services::ProbeAnswer&) { kept++; });
    // Destroyed before the first step, so no frame has passed in which the answer could have
    // reached the callback.
    world.Destroy(owner->gameObject());
    ASSERT_TRUE(StepUntilDone(lost));
    ASSERT_TRUE(StepUntilDone(fine));
    // A dropped call still becomes done, which is what ends the wait above; dropped() tells the
    // two outcomes apart.
    EXPECT_TRUE(lost->dropped());
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(fine->dropped());
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(lost->answer().connected()) << "the call still reads what came";
}

TEST_F(ProbeFixture, WorldGoesWhileARequestIsInFlight) {
    SilentServer silent;
    // A world on the heap, so the test can end it while the request, with 5 s to run against a
    // silent server, is still open.
    auto w = std::make_unique<qmtest::ScratchWorld>(scratch.path());
    auto& hub = services::ServiceHub::Of(*w);
    hub.SetProbe(std::make_unique<services::CurlNetworkProbe>(*w));
    int answers = 0;
    auto call = hub.probe().Head({silent.Url(), 5.0f}, nullptr, [&](const services::ProbeAnswer&) { answers++; });
    w->Step(1.0f / 60.0f);
    // The hub belongs to this world and must not be used after this; call is a shared handle and
    // can still be asked.
    w.reset();  // stops the worker and waits for it; nothing is delivered
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(call->done());
}

TEST_F(ProbeFixture, HubProbesTheAddressOfThisRun) {
    LoopbackServer server;
    // Set after SetUp has installed the probe, so Probe has to pick up the address as it stands
    // when called.
    services::CurrentServiceSettings(world).probeUrl = server.Url("/ok");
    bool connected = false;
    auto call = services::ServiceHub::Of(world).Probe(nullptr, [&](const services::ProbeAnswer& a) {
        connected = a.connected();
    });
    ASSERT_TRUE(StepUntilDone(call));
    EXPECT_TRUE(connected);
}

TEST_F(MemoryProbeTest, MemoryProbeAnswersOnTheNextFrameOrWhenReleased) {
    qmtest::ScratchWorld world{scratch.path()};
    auto p = std::make_unique<services::MemoryNetworkProbe>(world);
    auto* probe = p.get();
    services::ServiceHub::Of(world).SetProbe(std::move(p));
    std::vector<bool> got;
    auto cb = [&](const services::ProbeAnswer& a) { got.push_back(a.connected()); };
    // No server is needed at this address: the memory probe gives its default answer, a connected
    // one.
    auto first = probe->Head({"http://127.0.0.1:1/", 5.0f}, nullptr, cb);
    EXPECT_TRUE(got.empty());
    world.Step(0.02f);
    EXPECT_EQ(got, std::vector<bool>{true});
    // While hold is set, a step leaves the call open; Release supplies the answer and the next
    // step delivers it. The held request is counted in requests as well, giving 2.
    probe->hold = true;
    auto second = probe->Head({"", 5.0f}, nullptr, cb);
    world.Step(0.02f);
    EXPECT_FALSE(second->done());
    probe->Release({0, true, false, "unreachable"});
    world.Step(0.02f);
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->requests.size(), 2u);
}

}  // namespace
