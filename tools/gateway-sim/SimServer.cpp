/*
 * Serves the simulated gateway over HTTP. POST and GET on /kestrin answer the client, while
 * /_control, /_data, /_reset and /_requests let tests inject faults, merge data, restore the start
 * state and read back recorded requests. Each /kestrin request is recorded, checked against the
 * fault for its cmd, then answered from data_ under dataMutex_. When a SerialStore is present,
 * serials are kept before the answer goes out. stop and pause share stopMutex_ and stopCv_, so
 * stopping cuts any injected delay short.
 */
#include "SimServer.h"

#include <chrono>
#include <functional>
#include <httplib.h>
#include <iostream>

#include "Commands.h"
#include "FormCodec.h"
#include "QrImage.h"

namespace gatewaysim {

namespace {

constexpr const char *kFormType = "text/plain; charset=utf-8";
constexpr size_t kWorkers = 32;  // late answers must not starve the others

std::string QueryOf(const std::string &target)
{
    const size_t q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

bool ParseInt(const std::string &text, int &value)
{
    // Empty text leaves `value` as it was, so an omitted parameter keeps the Fault default.
    // Trailing characters, negatives and out-of-range text fail: "12x" parses 2 of its 3
    // characters and is refused.
    if (text.empty()) return true;
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= 0;
    } catch (...) {
        return false;
    }
}

// The raw body, read by us rather than by the library, which would refuse a
// form body over 8 KB. Multipart parts are no form fields and are dropped.
std::string ReadBody(const httplib::Request &req, const httplib::ContentReader &reader)
{
    std::string body;
    if (req.is_multipart_form_data()) {
        // Multipart content is still read to its end, with each part and chunk accepted and
        // dropped, so the handler sees an empty body.
        reader([](const httplib::MultipartFormData &) { return true; }, [](const char *, size_t) { return true; });
        return body;
    }
    reader([&body](const char *data, size_t length) {
        body.append(data, length);
        return true;
    });
    return body;
}

using BodyHandler = std::function<void(const httplib::Request &, const std::string &, httplib::Response &)>;

httplib::Server::HandlerWithContentReader WithBody(BodyHandler handler)
{
    return [handler = std::move(handler)](const httplib::Request &req, httplib::Response &res,
                                          const httplib::ContentReader &reader) {
        // Adapts a handler that takes the whole body to the library's content-reader form, so
        // every route using it reads its body through ReadBody.
        handler(req, ReadBody(req, reader), res);
    };
}

void Fail(httplib::Response &res, const std::string &why)
{
    res.status = 400;
    res.set_content("error: " + why + "\n", "text/plain");
}

}  // namespace

SimServer::SimServer(GatewayData initial, std::unique_ptr<SerialStore> serials)
    : http_(std::make_unique<httplib::Server>()), initial_(initial), data_(std::move(initial)),
      serials_(std::move(serials))
{
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // The library's default adds SO_REUSEPORT, which lets a second stand-in
    // share a port that one already serves; SO_REUSEADDR alone still allows a
    // quick restart but refuses a port with a listener.
    http_->set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // An answer goes out in more than one write; without this a client that
    // keeps its connection waits for the delayed ACK on every request.
    http_->set_tcp_nodelay(true);
    routes();
}

SimServer::~SimServer() = default;

void SimServer::routes()
{
    using httplib::Request;
    using httplib::Response;
    http_->Post("/kestrin", WithBody([this](const Request &req, const std::string &body, Response &res) {
                    onPost(req, body, res);
                }));
    http_->Get("/kestrin", [this](const Request &req, Response &res) { onGet(req, res); });
    http_->Post("/_control", WithBody([this](const Request &, const std::string &body, Response &res) {
                    onControl(body, res);
                }));
    http_->Post("/_data", WithBody([this](const Request &, const std::string &body, Response &res) {
                    onData(body, res);
                }));
    http_->Post("/_reset", WithBody([this](const Request &, const std::string &, Response &res) { onReset(res); }));
    http_->Get("/_requests", [this](const Request &req, Response &res) {
        res.set_content(recorder_.dump(req.get_param_value("cmd")), "application/octet-stream");
    });
    // Other paths are recorded too, so a client that posts to a wrong path shows
    // it. Their bodies are not read before routing, so POSTs take a route of their own.
    http_->Post("(?!/_).*", WithBody([this](const Request &req, const std::string &body, Response &res) {
                    // Catch-all POSTs are recorded without a cmd and answered with 404; the
                    // lookahead keeps paths under /_ out of this route.
                    onOtherPost(req, body, res);
                }));
    http_->set_pre_routing_handler([this](const Request &req, Response &) {
        // Records non-POST requests outside the /_ paths and /kestrin, since onGet records
        // /kestrin GETs itself; returning Unhandled lets normal routing go on.
        if (req.method != "POST" && req.path.rfind("/_", 0) != 0 && req.path != "/kestrin")
            recorder_.record({req.method, req.target, "", req.body});
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

int SimServer::bind(const std::string &host, int port)
{
    // Port 0 asks for any free port and returns the one chosen; otherwise returns the given port,
    // or -1 when binding fails.
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool SimServer::listen()
{
    // Blocks until serving ends; listenEnded_ is then set under stopMutex_ so that a waiting stop
    // can return.
    const bool served = http_->listen_after_bind();
    {
        std::lock_guard lock(stopMutex_);
        listenEnded_ = true;
    }
    stopCv_.notify_all();
    return served;
}

void SimServer::stop()
{
    std::unique_lock lock(stopMutex_);
    stopping_ = true;
    stopCv_.notify_all();
    // The library drops a stop that comes before it has begun to serve, as
    // one right after the start does, so it is repeated until serving ends.
    while (!listenEnded_) {
        lock.unlock();
        http_->stop();
        lock.lock();
        // Waits up to 20 ms for listen to finish before stopping again.
        stopCv_.wait_for(lock, std::chrono::milliseconds(20), [this] { return listenEnded_; });
    }
}

void SimServer::pause(int ms)
{
    std::unique_lock lock(stopMutex_);
    // Sleeps up to ms milliseconds, but wakes at once when stop has set stopping_.
    stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

bool SimServer::answerFault(const Fault &fault, httplib::Response &res)
{
    // The delay applies to every mode, so Late with a delay only postpones the normal answer.
    if (fault.delayMs > 0) pause(fault.delayMs);
    switch (fault.mode) {
    case FaultMode::Normal:
    // Returning false lets the caller build the normal answer.
    case FaultMode::Late: return false;
    case FaultMode::Refuse:
        res.set_content(Answer::Refused(fault.message.empty() ? "系統忙碌中，請稍後再試" : fault.message).text(),
                        kFormType);
        return true;
    // A status=ERROR answer with no message item.
    case FaultMode::RefuseSilent: res.set_content(Answer::Refused("").text(), kFormType); return true;
    case FaultMode::Http500:
        res.status = 500;
        res.set_content("Internal Server Error", "text/plain");
        return true;
    case FaultMode::Garbage:
        res.set_content("<html><head><title>Service Unavailable</title></head>"
                        "<body><h1>Service Unavailable</h1></body></html>",
                        "text/html");
        return true;
    case FaultMode::Raw: res.set_content(fault.body, kFormType); return true;
    }
    return false;
}

void SimServer::onPost(const httplib::Request &req, const std::string &body, httplib::Response &res)
{
    const Form form = Form::Decode(body);
    const std::string cmd = form.value("cmd");
    // Recorded before faults are checked, so faulted requests show in /_requests too.
    recorder_.record({req.method, req.target, cmd, body});
    if (answerFault(faults_.take(cmd), res)) return;
    // The fault check and its delay run before this lock, so a delayed command does not hold up
    // others that touch data_.
    std::lock_guard lock(dataMutex_);
    const Answer answer = Commands::Dispatch(form, data_);
    std::string error;
    // keep runs after every command while the lock is held; a write failure is logged, and a
    // refusal replaces the answer.
    if (serials_ && !serials_->keep(data_, error)) {
        // Numbers that could not be kept are not handed out.
        std::cerr << "gateway-sim: " << error << "\n";
        res.set_content(Answer::Refused("系統忙碌中，請稍後再試").text(), kFormType);
        return;
    }
    res.set_content(answer.text(), kFormType);
}

void SimServer::onOtherPost(const httplib::Request &req, const std::string &body, httplib::Response &res)
{
    recorder_.record({req.method, req.target, "", body});
    res.status = 404;
}

void SimServer::onGet(const httplib::Request &req, httplib::Response &res)
{
    const std::string query = QueryOf(req.target);
    const Form form = Form::Decode(query);
    const std::string cmd = form.value("cmd");
    recorder_.record({req.method, req.target, cmd, req.body});
    if (answerFault(faults_.take(cmd), res)) return;
    if (cmd != "gen_qrcode") {
        res.set_content(Answer::Refused("不支援的指令 " + cmd).text(), kFormType);
        return;
    }
    if (form.value("tracking_number").empty()) {
        res.set_content(Answer::Refused("缺少託運單號碼").text(), kFormType);
        return;
    }
    // The QR code encodes the raw query text as received, not the decoded fields.
    const std::string jpeg = QrJpeg(query);
    if (jpeg.empty()) {
        res.status = 500;
        res.set_content("QR image failed", "text/plain");
        return;
    }
    res.set_content(jpeg, "image/jpeg");
}

void SimServer::onControl(const std::string &body, httplib::Response &res)
{
    const Form form = Form::Decode(body);
    const std::string cmd = form.value("cmd");
    // Only "*" or a command that Commands::Known accepts may get a fault.
    if (cmd != "*" && !Commands::Known(cmd)) return Fail(res, "unknown cmd '" + cmd + "'");
    const auto mode = ParseFaultMode(form.value("mode"));
    if (!mode) return Fail(res, "unknown mode '" + form.value("mode") + "'");
    Fault fault;
    fault.mode = *mode;
    fault.message = form.value("message");
    fault.body = form.value("body");
    // An omitted delay_ms or times keeps the Fault default; negative or non-numeric values give
    // 400.
    if (!ParseInt(form.value("delay_ms"), fault.delayMs)) return Fail(res, "bad delay_ms");
    if (!ParseInt(form.value("times"), fault.times)) return Fail(res, "bad times");
    faults_.set(cmd, fault);
    res.set_content("ok\n", "text/plain");
}

void SimServer::onData(const std::string &body, httplib::Response &res)
{
    std::string error;
    std::lock_guard lock(dataMutex_);
    if (!data_.merge(body, error)) return Fail(res, error);
    // Raising after the merge stops accounts from the file, which restart at default serial
    // blocks, from reusing serials already kept.
    if (serials_) serials_->raise(data_);
    res.set_content("ok\n", "text/plain");
}

void SimServer::onReset(httplib::Response &res)
{
    faults_.clear();
    recorder_.clear();
    {
        std::lock_guard lock(dataMutex_);
        // The start data is restored and then raised to the kept serials, so a reset never rewinds
        // numbering below what was kept.
        data_ = initial_;
        if (serials_) serials_->raise(data_);
    }
    res.set_content("ok\n", "text/plain");
}

}  // namespace gatewaysim
