/*
 * Answers query exports, bulk transfers, their error lists, exam registrations and web requests
 * from a TFakeCommands3State held by the server. Each handler unpacks the payload in wire order,
 * takes the state's Mutex, and then records the request or reads what a test has scripted there. A
 * test therefore sets the state before the client calls and reads the recorded requests
 * afterwards, under the same Mutex. Web requests alone may leave the process: after the lock is
 * released, one can go on to a loopback HTTP service. Nothing answers until
 * InstallFakeRegistryCommands3 has bound the handlers to their command names.
 */
#include "support/FakeRegistryCommands3.h"

#include "support/FakeRegistryCommands.h"
#include "support/FakeSearchLines.h"
#include "support/HttplibAsetukset.h"

#include <QUrl>

using namespace fakeserver;

namespace {

// The reply holds the next job number, the piece of text and an error text. The client repeats the
// command with the number it got until that number is -1.
TFakeReply Quer(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeReader in{r.Payload};
  in.Len32();
  in.Len32();
  in.Int();  // step size
  const int32_t job = in.Int();
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  // Job n serves piece n - 1; the last piece ends the job with -1.
  const int32_t piece = job <= 0 ? 0 : job - 1;
  // This check also covers an empty QueryChunks, where even the first request gets the error text.
  if (piece >= s.QueryChunks.size()) return TFakeReply::Of(Int32Le(-1) + Len32("") + Len32("no such job"));
  // Job numbers run one above piece indexes, so the piece after this one is job piece + 2. With
  // three pieces, job 0 or 1 gives piece 0 and next 2, job 2 gives piece 1 and next 3, and job 3
  // gives piece 2 and next -1.
  const int32_t next = piece + 1 >= s.QueryChunks.size() ? -1 : piece + 2;
  return TFakeReply::Of(Int32Le(next) + Len32(s.QueryChunks[piece].toUtf8()) + Len32(""));
}

// Nothing is transferred: the request is noted in Transfers, and the reply tells how many cards it
// named.
TFakeReply Transfer(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams in;
  TFakeParams out;
  // A list that cannot be parsed or has fewer than two values is answered with code 400 and leaves
  // no trace in Transfers.
  if (!TFakeParams::Parse(r.Payload, in) || in.Values.size() < 2) {
    out.Code = 400;
    out.Info = "bad request";
    return TFakeReply::Of(out.Build());
  }
  TFakeCommands3State::TTransfer t;
  t.Command = r.Command;
  t.Cards = Int32s(in.RawAt(0));
  // KSIM carries its simulation parameters between the cards and the production flag, so the flag
  // moves from index 1 to index 2.
  if (r.Command == "KSIM") {
    t.Extra = in.RawAt(1);
    t.Production = in.BoolAt(2);
  } else {
    t.Production = in.BoolAt(1);
  }
  const qsizetype n = t.Cards.size();
  {
    auto& s = server.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.Transfers.push_back(t);
  }
  // The first value stays empty and the second is the message; for three cards it reads "3
  // siirretty".
  out.Text(QString()).Text(QStringLiteral("%1 siirretty").arg(n));
  return TFakeReply::Of(out.Build());
}

// Serves both error lists: KOSE gets KoskiErrors, and the other command bound here, HOKE, gets
// EHoksErrors.
TFakeReply Errors(const TFakeRequest& r, TFakeRegistryServer& server) {
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  TFakeParams out;
  out.IntArray(r.Command == "KOSE" ? s.KoskiErrors : s.EHoksErrors);
  return TFakeReply::Of(out.Build());
}

TFakeReply VardaErrors(const TFakeRequest&, TFakeRegistryServer& server) {
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  TFakeParams out;
  // Adding no value at all gives a list of zero values, which is not the same as a list with one
  // empty value.
  if (!s.VardaErrorsJson.isEmpty()) out.Json(s.VardaErrorsJson);
  return TFakeReply::Of(out.Build());
}

TFakeReply Ytl(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeReader in{r.Payload};
  TFakeCommands3State::TYtlPyynto p;
  p.Kirjoitusaika = fakeserver::DecodeText(in.Len32());
  p.Koulu = in.Int();
  p.Numeroi = in.Flag();
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  // The request must be used up exactly and read without error. The test stands before the push,
  // so a malformed request is not recorded.
  if (!in.AtEnd() || !in.Ok) return TFakeReply::Of("error");
  s.YtlPyynnot.push_back(p);
  return TFakeReply::Of(s.YtlTiedosto);
}

// The server calls the address on the client's behalf: with WebForward a
// loopback address is called for real (parameters in the query of a GET,
// as a form in a POST without a payload); otherwise the request is only
// recorded and answered for the web service.
TFakeReply Webr(const TFakeRequest& r, TFakeRegistryServer& server) {
  // The reads below follow the order of the fields on the wire; moving one shifts all that come
  // after it.
  TFakeReader in{r.Payload};
  TFakeCommands3State::TWebPyynto p;
  p.Kanta = QString::fromUtf8(in.Len16());
  in.Small();  // card
  p.Url = QString::fromUtf8(in.Len16());
  p.Method = QString::fromUtf8(in.Len16());
  // Names and values come as two parallel multi-row texts, paired later by their index.
  for (const QByteArray& n : fakesearch::MultiRows(in.Len16())) p.Nimet << QString::fromUtf8(n);
  for (const QByteArray& a : fakesearch::MultiRows(in.Len16())) p.Arvot << QString::fromUtf8(a);
  p.Parseri = in.Flag();
  p.Headers = QString::fromUtf8(in.Len16());
  p.Timeout = in.Int();
  p.Mime = QString::fromUtf8(in.Len32());
  p.Payload = in.Len32();
  auto& s = server.State<TFakeCommands3State>();
  bool forward = false;
  {
    // The lock covers the recording and the scripted answers but ends before the real HTTP call,
    // so a slow service does not block other handlers that need this state.
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Recorded before an answer is chosen, so requests that end in a 404 or a failed connection
    // are in the lists too.
    s.WebRequests.push_back({p.Method, p.Url});
    s.WebPyynnot.push_back(p);
    const QUrl osoite(p.Url);
    QStringList kysely;
    // The query stays encoded until it has been split at "&". Thus "a=1%262&b=3" gives the items
    // "a=1&2" and "b=3"; decoding first would cut the first value in two.
    QString raaka = osoite.query(QUrl::FullyEncoded);
    if (p.Method != QLatin1String("POST") && !p.Payload.isEmpty())
      raaka += (raaka.isEmpty() ? "" : "&") + QString::fromUtf8(p.Payload);
    for (const QString& osa : raaka.split(QLatin1Char('&'), Qt::SkipEmptyParts))
      kysely << QUrl::fromPercentEncoding(osa.toUtf8());
    // Tells a scripted path whose query did not fit, which gets 404, from a path with no script,
    // which goes on to the forwarding or the default answer.
    bool polkuTunnettu = false;
    for (const TFakeCommands3State::TWebSivu& sivu : s.WebSivut) {
      if (sivu.Polku != osoite.path()) continue;
      polkuTunnettu = true;
      bool sopii = true;
      // Every listed item must be present, while extra items in the request do no harm. A page
      // with an empty Kysely takes any query, so it belongs after the more specific pages of the
      // same path.
      for (const QString& k : sivu.Kysely) sopii = sopii && kysely.contains(k);
      if (sopii)
        return TFakeReply::Of(Int16Le(sivu.Status) + Len32(sivu.Status == 200 ? "OK" : "Error") + Len32(sivu.Runko) +
                              Len32("Content-Type: application/json\r\n"));
    }
    if (polkuTunnettu) return TFakeReply::Of(Int16Le(404) + Len32("Not Found") + Len32("") + Len32(""));
    forward = s.WebForward && p.Url.startsWith(QLatin1String("http://127.0.0.1:"));
    if (!forward)
      return TFakeReply::Of(Int16Le(s.WebStatus) + Len32("OK") + Len32((p.Method + QStringLiteral(" ") + p.Url).toUtf8()) +
                            Len32(s.WebHeaders.toUtf8()));
  }
  const QUrl url(p.Url);
  httplib::Client cli("127.0.0.1", url.port());
  cli.set_read_timeout(10, 0);
  httplib::Headers headers;
  for (const QString& h : p.Headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    // Only the first colon divides the line, so a value may hold colons itself. "X-Id: 7" gives
    // "X-Id" and "7"; a line with no colon or no name is skipped.
    const qsizetype k = h.indexOf(QLatin1Char(':'));
    if (k > 0) headers.emplace(h.left(k).trimmed().toStdString(), h.mid(k + 1).trimmed().toStdString());
  }
  httplib::Params params;
  for (qsizetype i = 0; i < p.Nimet.size(); ++i) {
    // A name without a value gets an empty one. With Parseri set, a quoted "abc" of five
    // characters is cut to the three between the quotes; the length test keeps a lone quote mark
    // as it is.
    QString arvo = p.Arvot.value(i);
    // The server evaluates the values: a text constant gives its text.
    if (p.Parseri && arvo.size() >= 2 && arvo.startsWith(QLatin1Char('"')) && arvo.endsWith(QLatin1Char('"')))
      arvo = arvo.mid(1, arvo.size() - 2);
    params.emplace(p.Nimet[i].toStdString(), arvo.toStdString());
  }
  const std::string polku = url.path(QUrl::FullyEncoded).toStdString();
  // Anything but POST goes out as a GET. A POST with a payload sends that as its body, and the
  // name and value pairs are then left out.
  auto kutsu = [&]() -> httplib::Result {
    if (p.Method == QLatin1String("POST"))
      return p.Payload.isEmpty() ? cli.Post(polku, headers, params)
                                 : cli.Post(polku, headers, p.Payload.toStdString(), p.Mime.toStdString());
    // A GET joins up to three parts with "&": the address's own query, the encoded parameters and
    // the payload as it stands. "a=1", b with value 2 and "c=3" give "a=1&b=2&c=3".
    std::string kysely = url.query(QUrl::FullyEncoded).toStdString();
    const std::string lisa = httplib::detail::params_to_query_str(params);
    if (!lisa.empty()) kysely += (kysely.empty() ? "" : "&") + lisa;
    if (!p.Payload.isEmpty()) kysely += (kysely.empty() ? "" : "&") + p.Payload.toStdString();
    return cli.Get(kysely.empty() ? polku : polku + "?" + kysely, headers);
  };
  const httplib::Result res = kutsu();
  // Status 0 means that no HTTP answer came; an error status from the service is passed on below
  // like any other.
  if (!res) return TFakeReply::Of(Int16Le(0) + Len32("Yhteys palveluun katkesi") + Len32("") + Len32(""));
  QString vastausOtsakkeet;
  for (const auto& [k, v] : res->headers) vastausOtsakkeet += QString::fromStdString(k + ": " + v + "\r\n");
  return TFakeReply::Of(Int16Le(static_cast<int16_t>(res->status)) + Len32(res->reason.c_str()) +
                        Len32(QByteArray::fromStdString(res->body)) + Len32(vastausOtsakkeet.toUtf8()));
}

}  // namespace

void InstallFakeRegistryCommands3(TFakeRegistryServer& server) {
  server.SetHandler("QUER", Quer);
  // These five share one handler, which tells them apart by the request's Command.
  for (const char* c : {"KOSK", "VLKT", "KSIM", "SSIM", "HOKS"}) server.SetHandler(c, Transfer);
  server.SetHandler("KOSE", Errors);
  server.SetHandler("HOKE", Errors);
  server.SetHandler("VARE", VardaErrors);
  server.SetHandler("YTL2", Ytl);
  server.SetHandler("WEBR", Webr);
}
