#include "desktop/qt/qt_web_transport.h"

#include <fmt/core.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <deque>
#include <map>

namespace velmix {
namespace {

constexpr int kWatchMilliseconds = 100;
constexpr int kMostRedirects = 10;
constexpr int kMostResends = 3;
/// Qt's own limit for one server. Requests beyond it wait here instead, where each has its own deadline.
constexpr int kConnections = 6;
/// Of those, what nobody has asked for takes at most so many, so that the user's requests never wait behind
/// it, however slowly it comes.
constexpr int kBackgroundConnections = 4;

class ProxyForOtherMachines final : public QNetworkProxyFactory {
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    const QString host = query.peerHostName();
    if (host != "localhost" && !QHostAddress(host).isLoopback()) {
      const QList<QNetworkProxy> proxies = systemProxyForQuery(query);
      if (!proxies.isEmpty() && proxies.front().type() != QNetworkProxy::NoProxy) return proxies;
    }
    // With "no proxy" Qt 6.4 reads its socket unbuffered, and can miss a close that arrives together with the
    // body: a cut-off answer then passes for whole, or a whole one never ends. The default is buffered, and
    // direct.
    return {QNetworkProxy::DefaultProxy};
  }
};

/// A line break in a header would let its value add headers of its own.
bool BreaksLine(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

Result<QNetworkRequest> Translate(const WebRequest& request) {
  const QUrl url(QString::fromStdString(request.url));
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
    return Error{fmt::format("\"{}\" is not a web address", request.url)};
  }
  QNetworkRequest translated(url);
  translated.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
  translated.setMaximumRedirectsAllowed(kMostRedirects);
  // HTTP/2 would put the header names in lower case.
  translated.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  for (const auto& [name, value] : request.headers) {
    if (BreaksLine(name) || BreaksLine(value)) return Error{"A request header holds a line break"};
    translated.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  }
  return translated;
}

/// One server, as all the answers that it gives share it: its connections, the requests that wait for one,
/// and what its answers have brought. Used on the web thread alone.
class Server {
 public:
  explicit Server(QNetworkAccessManager& manager) : manager_(manager) { heard.start(); }

  void Enqueue(const QNetworkRequest& translated, const WebRequest& request,
               const Promise<Result<Bytes>>& answer) {
    waiting_.push_back({translated, request, answer, {}});
    waiting_.back().since.start();
    Pump();
  }

  /// Sends what a free connection may take, and fails what has waited too long or is abandoned. Returns
  /// whether any request still waits.
  bool Pump();

  /// A download has ended, and its connection is free.
  void Ended(bool background) {
    --sending_;
    if (background) --sendingBackground_;
    Pump();
  }

  /// Restarted by the bytes of every answer.
  QElapsedTimer heard;
  /// By the bodies of all its answers.
  std::size_t brought = 0;

 private:
  struct Waiting {
    QNetworkRequest translated;
    WebRequest request;
    Promise<Result<Bytes>> answer;
    QElapsedTimer since;
  };

  QNetworkAccessManager& manager_;
  std::deque<Waiting> waiting_;
  int sending_ = 0;
  int sendingBackground_ = 0;
};

/// One request under way. It belongs to its reply, and is deleted with it.
class Download final : public QObject {
 public:
  Download(QNetworkReply* reply, WebRequest request, Promise<Result<Bytes>> answer, Server& server,
           int resends = 0)
      : QObject(reply),
        reply_(reply),
        request_(std::move(request)),
        answer_(std::move(answer)),
        server_(server),
        resends_(resends) {
    heard_.start();
    connect(reply, &QNetworkReply::requestSent, this, [this] {
      sent_ = true;
      heard_.start();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &Download::Receive);
    connect(reply, &QNetworkReply::readyRead, this, &Download::Receive);
    connect(reply, &QNetworkReply::finished, this, &Download::Finish);
    startTimer(kWatchMilliseconds);
  }

  ~Download() override {
    if (!resent_) answer_.Resolve(Error{"The request was given up"});
  }

 private:
  int status() const { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

  void timerEvent(QTimerEvent*) override {
    // A request may queue behind others to the same server. That is no stall, as long as those get on.
    const qint64 silence = sent_ ? heard_.elapsed() : std::min(heard_.elapsed(), server_.heard.elapsed());
    if (ended_) return;
    if (answer_.abandoned()) {
      End(Error{"The request was abandoned"});
    } else if (static_cast<double>(silence) > request_.stallSeconds * 1000 || Drips()) {
      End(Error{"The server does not answer"});
    }
  }

  /// Whether a span of `stallSeconds` has just ended in which the server brought less than the least rate,
  /// over all its answers; the next span then begins. A byte now and then keeps the stall away, but may take
  /// hours to bring a list. A rate, not a bound on the whole, so that a large answer from a slow but steady
  /// server still comes through. And the server's, not the answer's, as its answers share what it sends.
  bool Drips() {
    if (!span_.isValid() || static_cast<double>(span_.elapsed()) < request_.stallSeconds * 1000) return false;
    const auto brought = static_cast<double>(server_.brought - spanStart_);
    span_.start();
    spanStart_ = server_.brought;
    return brought < request_.leastBytesPerSecond * request_.stallSeconds;
  }

  void Receive() {
    heard_.start();
    server_.heard.start();
    if (status() >= 400) return End(StatusError());
    const QByteArray piece = reply_->readAll();
    const std::size_t announced = reply_->header(QNetworkRequest::ContentLengthHeader).toULongLong();
    if (std::max(announced, body_.size() + static_cast<std::size_t>(piece.size())) > request_.maxBytes) {
      return End(Error{fmt::format("The answer is larger than {} bytes", request_.maxBytes)});
    }
    if (!piece.isEmpty() && !span_.isValid()) {  // until the body begins, the stall alone counts
      span_.start();
      spanStart_ = server_.brought;
    }
    server_.brought += piece.size();
    body_.insert(body_.end(), piece.begin(), piece.end());
    if (announced > 0) {
      answer_.SetProgress(std::min(1.f, static_cast<float>(body_.size()) / static_cast<float>(announced)));
    }
  }

  void Finish() {
    const bool closedUnanswered = reply_->error() == QNetworkReply::RemoteHostClosedError && status() == 0;
    if (closedUnanswered && resends_ < kMostResends) return Resend();
    if (status() >= 400) return End(StatusError());
    if (reply_->error() == QNetworkReply::TooManyRedirectsError) {
      return End(Error{fmt::format("Too many redirects from {}", request_.url)});
    }
    if (reply_->error() != QNetworkReply::NoError) return End(Error{reply_->errorString().toStdString()});
    if (status() / 100 != 2) return End(StatusError());
    Receive();
    End(std::move(body_));
  }

  /// When a server cuts one answer off, Qt may also fail the requests that queue behind it.
  void Resend() {
    // The new one takes over this one's connection.
    new Download(reply_->manager()->get(reply_->request()), request_, answer_, server_, resends_ + 1);
    resent_ = true;
    ended_ = true;
    DropReply();
  }

  Error StatusError() const { return {fmt::format("HTTP {}", status())}; }

  /// Only the first outcome counts.
  void End(Result<Bytes> outcome) {
    if (std::exchange(ended_, true)) return;
    answer_.Resolve(std::move(outcome));
    DropReply();
    server_.Ended(request_.background);
  }

  void DropReply() {
    reply_->disconnect(this);
    reply_->deleteLater();  // which closes the connection, if the reply is unfinished
  }

  QNetworkReply* reply_;
  WebRequest request_;
  Promise<Result<Bytes>> answer_;
  Server& server_;
  const int resends_;
  bool resent_ = false;
  bool ended_ = false;
  QElapsedTimer heard_;
  bool sent_ = false;
  Bytes body_;
  // The span over which the rate is measured, and what the server had brought when it began.
  QElapsedTimer span_;
  std::size_t spanStart_ = 0;
};

bool Server::Pump() {
  for (auto next = waiting_.begin(); next != waiting_.end();) {
    const bool free =
        sending_ < kConnections && (!next->request.background || sendingBackground_ < kBackgroundConnections);
    if (next->answer.abandoned()) {
      next->answer.Resolve(Error{"The request was given up"});
    } else if (static_cast<double>(next->since.elapsed()) > next->request.queueSeconds * 1000) {
      next->answer.Resolve(Error{"The server does not answer"});
    } else if (free) {
      ++sending_;
      if (next->request.background) ++sendingBackground_;
      new Download(manager_.get(next->translated), next->request, next->answer, *this);
    } else {
      ++next;
      continue;
    }
    next = waiting_.erase(next);
  }
  return !waiting_.empty();
}

}  // namespace

class QtWebTransport::Worker {
 public:
  Worker() {
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    manager_->setProxyFactory(new ProxyForOtherMachines);
    // Looks at what waits only while something does.
    QObject::connect(watch_, &QTimer::timeout, watch_, [this] {
      bool waits = false;
      for (auto& [authority, server] : servers_) waits = server.Pump() || waits;
      if (!waits) watch_->stop();
    });
    manager_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, manager_, &QObject::deleteLater);
    thread_.setObjectName("web");
    thread_.start();
  }

  ~Worker() {
    thread_.quit();
    thread_.wait();
  }

  void Start(const QNetworkRequest& translated, const WebRequest& request,
             const Promise<Result<Bytes>>& answer) {
    QMetaObject::invokeMethod(manager_, [=, this] {
      Server& server = servers_.try_emplace(translated.url().authority(), *manager_).first->second;
      server.Enqueue(translated, request, answer);
      if (!watch_->isActive()) watch_->start(kWatchMilliseconds);
    });
  }

 private:
  QThread thread_;
  // These are used on the thread alone, which deletes the manager and its timer as it ends.
  QNetworkAccessManager* manager_ = new QNetworkAccessManager;
  QTimer* watch_ = new QTimer(manager_);
  std::map<QString, Server> servers_;
};

QtWebTransport::QtWebTransport() : worker_(std::make_unique<Worker>()) {}

QtWebTransport::~QtWebTransport() = default;

void QtWebTransport::Get(WebRequest request, Promise<Result<Bytes>> answer) {
  const auto translated = Translate(request);
  if (!translated) return answer.Resolve(translated.error());
  worker_->Start(*translated, request, answer);
}

}  // namespace velmix
