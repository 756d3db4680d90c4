#include "desktop/qt/qt_web_transport.h"

#include <fmt/core.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QThread>
#include <map>

namespace velmix {
namespace {

constexpr int kWatchMilliseconds = 100;
constexpr int kMostRedirects = 10;
constexpr int kMostResends = 3;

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

/// One request under way. It belongs to its reply, and is deleted with it.
class Download final : public QObject {
 public:
  /// `serverHeard` is restarted by every download from the same server.
  Download(QNetworkReply* reply, WebRequest request, Promise<Result<Bytes>> answer,
           QElapsedTimer& serverHeard, int resends = 0)
      : QObject(reply),
        reply_(reply),
        request_(std::move(request)),
        answer_(std::move(answer)),
        serverHeard_(serverHeard),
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
    const qint64 silence = sent_ ? heard_.elapsed() : std::min(heard_.elapsed(), serverHeard_.elapsed());
    if (answer_.abandoned()) {
      End(Error{"The request was abandoned"});
    } else if (static_cast<double>(silence) > request_.stallSeconds * 1000 || Drips()) {
      End(Error{"The server does not answer"});
    }
  }

  /// Whether a span of `stallSeconds` has just ended that brought less than the least rate; the next span
  /// then begins. A byte now and then keeps the stall away, but may take hours to bring a list. A rate, not
  /// a bound on the whole, so that a large answer from a slow but steady server still comes through.
  bool Drips() {
    if (!span_.isValid() || static_cast<double>(span_.elapsed()) < request_.stallSeconds * 1000) return false;
    const auto brought = static_cast<double>(body_.size() - spanStart_);
    span_.start();
    spanStart_ = body_.size();
    return brought < request_.leastBytesPerSecond * request_.stallSeconds;
  }

  void Receive() {
    heard_.start();
    serverHeard_.start();
    if (!span_.isValid()) span_.start();  // until the answer begins, the stall alone counts
    if (status() >= 400) return End(StatusError());
    const QByteArray piece = reply_->readAll();
    const std::size_t announced = reply_->header(QNetworkRequest::ContentLengthHeader).toULongLong();
    if (std::max(announced, body_.size() + static_cast<std::size_t>(piece.size())) > request_.maxBytes) {
      return End(Error{fmt::format("The answer is larger than {} bytes", request_.maxBytes)});
    }
    body_.insert(body_.end(), piece.begin(), piece.end());
    if (announced > 0) {
      answer_.SetProgress(std::min(1.f, static_cast<float>(body_.size()) / static_cast<float>(announced)));
    }
  }

  void Finish() {
    const bool closedUnanswered = reply_->error() == QNetworkReply::RemoteHostClosedError && status() == 0;
    if (closedUnanswered && resends_ < kMostResends) return Resend();
    if (status() >= 400) return End(StatusError());
    if (reply_->error() != QNetworkReply::NoError) return End(Error{reply_->errorString().toStdString()});
    if (status() / 100 != 2) return End(StatusError());
    Receive();
    End(std::move(body_));
  }

  /// When a server cuts one answer off, Qt may also fail the requests that queue behind it.
  void Resend() {
    new Download(reply_->manager()->get(reply_->request()), request_, answer_, serverHeard_, resends_ + 1);
    resent_ = true;
    DropReply();
  }

  Error StatusError() const { return {fmt::format("HTTP {}", status())}; }

  /// Only the first outcome counts.
  void End(Result<Bytes> outcome) {
    answer_.Resolve(std::move(outcome));
    DropReply();
  }

  void DropReply() {
    reply_->disconnect(this);
    reply_->deleteLater();  // which closes the connection, if the reply is unfinished
  }

  QNetworkReply* reply_;
  WebRequest request_;
  Promise<Result<Bytes>> answer_;
  QElapsedTimer& serverHeard_;
  const int resends_;
  bool resent_ = false;
  QElapsedTimer heard_;
  bool sent_ = false;
  Bytes body_;
  // The span over which the rate is measured, and the size of the body when it began.
  QElapsedTimer span_;
  std::size_t spanStart_ = 0;
};

}  // namespace

class QtWebTransport::Worker {
 public:
  Worker() {
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    manager_->setProxyFactory(new ProxyForOtherMachines);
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
      QElapsedTimer& serverHeard = serverHeard_[translated.url().authority()];
      if (!serverHeard.isValid()) serverHeard.start();
      new Download(manager_->get(translated), request, answer, serverHeard);
    });
  }

 private:
  QThread thread_;
  // These two are used on the thread alone, which deletes the manager as it ends.
  QNetworkAccessManager* manager_ = new QNetworkAccessManager;
  std::map<QString, QElapsedTimer> serverHeard_;
};

QtWebTransport::QtWebTransport() : worker_(std::make_unique<Worker>()) {}

QtWebTransport::~QtWebTransport() = default;

void QtWebTransport::Get(WebRequest request, Promise<Result<Bytes>> answer) {
  const auto translated = Translate(request);
  if (!translated) return answer.Resolve(translated.error());
  worker_->Start(*translated, request, answer);
}

}  // namespace velmix
