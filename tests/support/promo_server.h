#pragma once
// A cross-promotion server on 127.0.0.1 (a free port) for tests, run on its own threads.
// Each folder of the address is a way of answering; every one ends in the list path
// "/port/api/appList?type=N" or an icon "/icon/NAME.png":
//   /good        the list set with SetApps (a good JSON answer), icons as PNG pictures
//   /slow        holds the answer until Release() (or the server stops), then answers as good
//   /truncated   announces a longer body than it sends, then closes
//   /oversized   a 2 MiB body
//   /wrongtype   an HTML page
//   /redirect    a redirect to /good;  /loop  a redirect to itself;  /tofile  to a file: URL
//   /status500   an error status
// Icon names starting with "bad" answer text instead of a picture.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace stage::testing {

struct PromoApp {
    std::string name;
    std::string image;  // path on this server ("/good/icon/a.png") or a full address
    std::string link;
};

class PromoServer {
public:
    PromoServer();
    ~PromoServer();

    // "http://127.0.0.1:PORT" + way, e.g. Base("/good").
    std::string Base(const std::string& way = "") const;
    int Port() const { return port_; }

    // The good list; `num` < 0: the number of apps.
    void SetApps(std::vector<PromoApp> apps, int num = -1);
    // `count` apps named "Game 1" ..., icons /good/icon/gN.png, links market://details?id=gN.
    static std::vector<PromoApp> Apps(int count);
    // The good list's body as sent.
    std::string GoodBody() const;

    // Lets the held /slow answers go.
    void Release();
    // Requests answered or being answered so far, by path with query ("/good/port/...").
    int Hits(const std::string& pathAndQuery) const;
    int TotalHits() const;
    // /slow requests waiting for Release().
    int Held() const { return held_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::atomic<int> held_{0};
    std::map<std::string, int> hits_;
    std::vector<PromoApp> apps_;
    int num_ = -1;
};

// A small PNG picture, `side` pixels square.
std::string TestPng(int side = 8);

}  // namespace stage::testing
