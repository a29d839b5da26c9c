/*
 * Runs a local HTTP server that offers a list of apps in several ways, one path prefix per way:
 * correct, held back, cut short, oversized, of the wrong type, with an error status or redirected.
 * Each handler counts the request and then builds its answer, mostly from the same JSON body.
 * Handlers run on the server's threads while the test calls in from its own, so mutex_ guards the
 * apps, the hit counts and the release flag. Routes are set before the port is bound, and the
 * constructor returns once the server is running.
 */
#include "tests/support/promo_server.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "stage/render/png_codec.h"
#include "stage/render/svg_raster.h"

namespace stage::testing {

struct PromoServer::Impl {
    httplib::Server server;
};

std::string TestPng(int side) {
    RasterImage image;
    image.width = image.height = side;
    // Four bytes per pixel, so side 2 needs 16. Widening side first keeps the product out of int
    // arithmetic.
    image.rgba.assign(size_t(side) * side * 4, 0);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 240;
        image.rgba[i + 1] = 120;
        image.rgba[i + 2] = 180;
        image.rgba[i + 3] = 255;
    }
    std::vector<uint8_t> png;
    EncodePng(image, png);
    return std::string(png.begin(), png.end());
}

std::vector<PromoApp> PromoServer::Apps(int count) {
    std::vector<PromoApp> apps;
    // Numbering starts at 1, and the image paths start with a slash so that GoodBody puts the
    // server's address before them.
    for (int i = 1; i <= count; ++i) {
        std::string n = std::to_string(i);
        apps.push_back({"Game " + n, "/good/icon/g" + n + ".png", "market://details?id=g" + n});
    }
    return apps;
}

PromoServer::PromoServer() : impl_(std::make_unique<Impl>()) {
    auto& s = impl_->server;
    apps_ = Apps(3);
    // The key joins path and query, so a request with type=2 is counted apart from one without it;
    // Hits expects the same form.
    auto count = [this](const httplib::Request& req) {
        std::string key = req.path;
        if (!req.params.empty()) {
            key += "?";
            for (const auto& [k, v] : req.params) key += k + "=" + v;
        }
        // The lock ends with this lambda, before the handler calls GoodBody, which takes the same
        // non-recursive mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        ++hits_[key];
    };
    auto good = [this](httplib::Response& res) {
        res.set_content(GoodBody(), "application/json; charset=utf-8");
    };
    // The handlers outlive the constructor, so they copy the local lambdas count and good instead
    // of referring to them.
    s.Get(R"(/good/port/api/appList)",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              good(res);
          });
    s.Get(R"(/(good|slow)/icon/(.*))",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              // A name starting with "bad" gets plain text labelled as a PNG, so the failure shows
              // only on decoding.
              if (std::string(req.matches[2]).rfind("bad", 0) == 0)
                  res.set_content("this is no picture", "image/png");
              else
                  res.set_content(TestPng(), "image/png");
          });
    s.Get(R"(/slow/port/api/appList)",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              ++held_;
              {
                  // The inner scope gives up the lock before good(res) locks mutex_ again. While
                  // release_ is true the wait returns at once.
                  std::unique_lock<std::mutex> lock(mutex_);
                  released_.wait(lock, [&] { return release_; });
              }
              --held_;
              good(res);
          });
    s.Get(R"(/truncated/port/api/appList)",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              std::string body = GoodBody();
              // Announces twice the body's length but sends half: for 100 bytes, 200 are promised
              // and 50 arrive before the second call ends the transfer.
              res.set_content_provider(body.size() * 2, "application/json",
                                       [body](size_t offset, size_t, httplib::DataSink& sink) {
                                           if (offset == 0) {
                                               sink.write(body.data(), body.size() / 2);
                                               return true;
                                           }
                                           return false;  // closes the connection mid-body
                                       });
          });
    s.Get(R"(/oversized/port/api/appList)",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              // 2 << 20 is 2,097,152 spaces. JSON allows leading whitespace, so size is the only
              // thing wrong with this answer.
              res.set_content(std::string(2 << 20, ' ') + GoodBody(), "application/json");
          });
    s.Get(R"(/wrongtype/port/api/appList)",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              res.set_content("<html><body>Welcome!</body></html>", "text/html");
          });
    s.Get(R"(/status500/port/api/appList)",
          [=, this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              res.status = 500;
              // The body is valid, so the status alone marks the failure.
              res.set_content(GoodBody(), "application/json");
          });
    s.Get(R"(/redirect/(.*))", [=, this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        // The matched path carries no query, so type is added again by hand; other parameters are
        // dropped.
        std::string query = req.params.count("type") ? "?type=" + req.get_param_value("type") : "";
        res.set_redirect(Base("/good/") + std::string(req.matches[1]) + query);
    });
    s.Get(R"(/loop/(.*))", [=, this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        // Points back to the same path, so a client that follows without a limit never finishes.
        res.set_redirect(Base("/loop/") + std::string(req.matches[1]));
    });
    s.Get(R"(/tofile/(.*))", [=, this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        res.set_redirect("file:///etc/hostname");
    });
    // The system picks a free port, and it must be known before any answer calls Base.
    port_ = s.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PromoServer::~PromoServer() {
    // Held handlers must be let go first, or the server's thread could not finish and join would
    // block.
    Release();
    impl_->server.stop();
    thread_.join();
}

std::string PromoServer::Base(const std::string& way) const {
    return "http://127.0.0.1:" + std::to_string(port_) + way;
}

void PromoServer::SetApps(std::vector<PromoApp> apps, int num) {
    std::lock_guard<std::mutex> lock(mutex_);
    apps_ = std::move(apps);
    num_ = num;
}

std::string PromoServer::GoodBody() const {
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : apps_) {
        // A path on this server becomes a full address; any other image text is passed on
        // unchanged.
        std::string image = a.image.rfind("/", 0) == 0 ? Base(a.image) : a.image;
        list.push_back(
            {{"app_name", a.name}, {"app_image", image}, {"app_link", a.link}, {"app_id", 12}});
    }
    nlohmann::json j = {{"status", "success"},
                        {"data", {{"num", num_ < 0 ? int(apps_.size()) : num_}, {"apps", list}}}};
    return j.dump();
}

void PromoServer::Release() {
    {
        // Setting the flag under the lock keeps a handler from missing the wake-up between testing
        // it and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

int PromoServer::Hits(const std::string& pathAndQuery) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(pathAndQuery);
    return it == hits_.end() ? 0 : it->second;
}

int PromoServer::TotalHits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& [k, v] : hits_) n += v;
    return n;
}

}  // namespace stage::testing
