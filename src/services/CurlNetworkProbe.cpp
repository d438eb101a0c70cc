/*
 * Sends HEAD requests on worker threads and brings their answers back to the world's main thread.
 * Send starts a job, RunHeadRequest blocks inside it, and Post queues the answer for Deliver. Tick
 * reclaims finished jobs. A gate shared by the probe, its workers and the queued callbacks keeps
 * late answers from reaching a destroyed probe.
 */
#include "services/CurlNetworkProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "services/Device.h"

namespace services {

namespace {

// Runs from the constructor, so libcurl is set up before a probe starts its first worker; further
// probes reuse that set-up.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

ProbeAnswer NetworkError(std::string why) {
    ProbeAnswer a;
    a.networkError = true;
    a.error = std::move(why);
    return a;
}

}  // namespace

ProbeAnswer RunHeadRequest(const ProbeRequest& request, const std::atomic<bool>& cancel, const std::string& userAgent) {
    CURL* easy = curl_easy_init();
    if (!easy) return NetworkError("the HTTP client could not start");
    CURLM* multi = curl_multi_init();
    if (!multi) {
        curl_easy_cleanup(easy);
        return NetworkError("the HTTP client could not start");
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    float seconds = std::isfinite(request.timeoutSeconds) ? request.timeoutSeconds : 5.0f;
    // The lower bound matters because libcurl reads a timeout of 0 as no limit. A request for 0
    // seconds therefore gets 1 ms, one for 2.5 seconds gets 2500 ms, and a non-finite value has
    // already become 5 seconds.
    long timeoutMs = static_cast<long>(std::clamp(seconds, 0.001f, 3600.0f) * 1000.0f);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // A proxy from the environment must never carry a loopback request off the machine.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    curl_multi_add_handle(multi, easy);

    CURLcode result = CURLE_OK;
    bool finished = false;
    int running = 1;
    while (!cancel.load()) {
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            std::snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_multi_strerror(mc));
            finished = true;
            break;
        }
        int left = 0;
        // Messages are drained before the running count is tested, because a transfer that has
        // just ended leaves its result here while running is already 0.
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                finished = true;
            }
        }
        if (finished || running == 0) break;
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);  // short, so a cancel is seen soon
    }

    ProbeAnswer answer;
    // Reached without a result when cancel ended the loop, or when no transfer was left and no
    // completion message came.
    if (!finished) {
        answer = NetworkError(cancel.load() ? "the request was stopped" : "the request ended without an answer");
    } else if (result != CURLE_OK) {
        answer = NetworkError(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    } else {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        answer.responseCode = static_cast<int>(code);
        // The server did answer, so this sets httpError and leaves networkError alone. A 404 gives
        // responseCode 404 and "HTTP error 404".
        if (code >= 400) {
            answer.httpError = true;
            answer.error = "HTTP error " + std::to_string(code);
        }
    }
    // The easy handle must leave the multi handle before either is cleaned up.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return answer;
}

CurlNetworkProbe::CurlNetworkProbe(engine::World& world) : world_(world) { GlobalInit(); }

CurlNetworkProbe::~CurlNetworkProbe() {
    {
        // The lock covers only the closing of the gate. Holding it through the joins below would
        // deadlock with a worker waiting for the same mutex to post its answer.
        std::lock_guard<std::mutex> lock(gate_->mutex);
        gate_->open = false;
    }
    // Every job is cancelled before the first join, so the workers wind down together and not one
    // after another.
    for (auto& job : jobs_) job->cancel = true;
    for (auto& job : jobs_)
        if (job->thread.joinable()) job->thread.join();
}

void CurlNetworkProbe::Post(uint64_t id, const ProbeAnswer& answer) {
    std::shared_ptr<Gate> gate = gate_;
    // The callback may run after the probe is gone, so it owns a share of the gate and checks it
    // before using this.
    world_.Post([this, gate, id, answer] {
        {
            std::lock_guard<std::mutex> lock(gate->mutex);
            if (!gate->open) return;
        }
        Deliver(id, answer);
    });
}

void CurlNetworkProbe::Send(uint64_t id, const ProbeRequest& request) {
    if (request.url.empty()) {
        Post(id, NetworkError("no probe address is set"));
        return;
    }
    auto job = std::make_unique<Job>();
    // The raw pointer stays valid when jobs_ grows, since only the unique_ptr moves. The Job
    // itself is freed only after its thread is joined.
    Job* j = job.get();
    std::shared_ptr<Gate> gate = gate_;
    std::string agent = "Quellmarch/" + Device::ApplicationVersion(world_);
    j->thread = std::thread([this, j, gate, id, request, agent] {
        ProbeAnswer answer = RunHeadRequest(request, j->cancel, agent);
        {
            std::lock_guard<std::mutex> lock(gate->mutex);
            // Closed: the probe is being destroyed and is waiting for this thread.
            if (gate->open) Post(id, answer);
        }
        // Set as the worker's last step, so the join in Tick has next to nothing to wait for.
        j->finished = true;
    });
    jobs_.push_back(std::move(job));
}

void CurlNetworkProbe::Tick() {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if ((*it)->finished.load()) {
            if ((*it)->thread.joinable()) (*it)->thread.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace services
