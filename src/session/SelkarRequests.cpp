/*
 * Turns three kinds of request into lists of typed values and reads the server's answers back into
 * the request objects. Each BuildParams adds its values in a fixed order; a value travels with a
 * type and a length but no name, so its position alone tells what it is. The answers differ in
 * shape: a hit list, a nested list of cards and grids, or a result code. A search must be built
 * before its answer is handled, because building decides whether the hits are sorted here.
 */
#include "session/SelkarRequests.h"

#include "Utils/Log.h"
#include "session/CliTalk.h"
#include "session/HakuVastaus.h"
#include "session/RiviParseri.h"
#include "session/ServerRequestClasses.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

// ---------------------------------------------------------------------------
// THakijaRequest

THakijaRequest::THakijaRequest(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus)
    : FAakkostus(Aakkostus), FKantanimi(KantaNimi), FHakuRivi(HakuRivi) {
  FReadonly = true;
}

// A parser rewrites both lines in place, so a cancelled call may leave the search line already
// replaced. The bracket check comes last and so sees the rewritten text; without a parser it is
// the only step. mid(5) leaves out the five-character marker.
bool THakijaRequest::PreValidate(TCustomHakuriviParser* Parser) {
  if (Parser) {
    FHakuRivi = Parser->ParseHakurivi(FKantanimi, FHakuRivi);
    if (Parser->Cancelled()) return false;
    FAakkostus = Parser->ParseHakurivi(FKantanimi, FAakkostus);
    if (Parser->Cancelled()) return false;
  }
  // The visibility condition goes in front of these lines inside brackets;
  // a line whose brackets do not balance could close them and escape it.
  if ((FHakuRivi.startsWith(QLatin1String("#TUL#")) || FHakuRivi.startsWith(QLatin1String("#TUH#"))) &&
      !HakurivinSulutTasapainossa(FHakuRivi.mid(5))) {
    TLog::Warning(QStringLiteral("THakijaRequest.PreValidate"),
                  QStringLiteral("Search of %1 not sent: its brackets do not balance").arg(FKantanimi));
    return false;
  }
  return true;
}

// Const, yet it settles mutable fields: an FAsetusId of -1 is replaced by the number from the
// user's rights, while one set beforehand is kept.
void THakijaRequest::BuildParams(TServerParamHandler& Params) const {
  TClientTalkBase* talk = SelkarTalk();
  TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
  if (FHakuRivi.startsWith(QLatin1String("#TUL#"))) {
    if (FAsetusId == -1 && oikeudet) FAsetusId = oikeudet->AsetusIdTulosteet();
    if (talk) talk->ApplyTulHaku(FHakuRivi, FAsetusId);
  }
  if (FHakuRivi.startsWith(QLatin1String("#TUH#"))) {
    if (FAsetusId == -1 && oikeudet) FAsetusId = oikeudet->AsetusIdHaut();
    if (talk) talk->ApplyTulHaku(FHakuRivi, FAsetusId);
  }
  // The marker is cut from the member itself and lives on only in FKntHaku, so build a request
  // once: a second pass would find no marker and send false.
  FKntHaku = FHakuRivi.startsWith(QLatin1String("#KNT#"));
  if (FKntHaku) FHakuRivi.remove(0, 5);
  // With a sort order that starts with '#', HandleResponse decodes the hits without passing on a
  // sort order or separator.
  FCliSort = !FAakkostus.startsWith('#');

  Params.AddText(FKantanimi);
  Params.AddText(FHakuRivi);
  Params.AddText(FAakkostus);
  Params.AddInt(FMaxLkm);
  Params.AddInt(FValittu);
  Params.AddBoolean(FCliSort);
  Params.AddIntegerArray(FKoulut);
  Params.AddInt(FOppLaji);
  Params.AddBoolean(FKntHaku);
}

// A 500 or an answer without values leaves FLista as it was.
void THakijaRequest::HandleResponse(TServerParamHandler& Params) {
  if (Params.ResponseCode() == 500) {
    PuraHakuVastaus(QByteArrayLiteral("ERROR"));
    return;
  }
  if (Params.Count() < 1) return;
  const QByteArray hits = Params.GetRaw(0);
  FLista = FCliSort ? PuraJaLajitteleHakuVastaus(hits, FAakkostus, FMultiErotin) : PuraHakuVastaus(hits);
}

// ---------------------------------------------------------------------------
// TTulostusRequest

void TTulostusRequestTulos::Add(int32_t GridIdx, const QByteArray& Data) {
  // Both vectors grow together, so one position addresses a grid's index and its data, and Count
  // needs to look at only one of them.
  FGridIndeksit.push_back(GridIdx);
  FGridDatat.push_back(Data);
}

int32_t TTulostusRequestTulos::GetGridIdx(int32_t Idx) const {
  return Idx >= 0 && Idx < Count() ? FGridIndeksit[static_cast<size_t>(Idx)] : 0;
}

QByteArray TTulostusRequestTulos::GetGridData(int32_t Idx) const {
  return Idx >= 0 && Idx < Count() ? FGridDatat[static_cast<size_t>(Idx)] : QByteArray();
}

TTulostusRequest::TTulostusRequest(const QString& KantaNimi) : FKantanimi(KantaNimi) { FReadonly = true; }

TTulostusRequest::~TTulostusRequest() = default;

void TTulostusRequest::AddGrid(int32_t Idx, int32_t Tyyppi, const QByteArray& Data) {
  auto g = std::make_unique<TTulostusRequestGrid>();
  g->Idx = Idx;
  g->Tyyppi = Tyyppi;
  g->Data = Data;
  FGridit.push_back(std::move(g));
}

TTulostusRequestTulos* TTulostusRequest::GetTulosIdx(int32_t Idx) const {
  return Idx >= 0 && Idx < TulosCount() ? FTulos[static_cast<size_t>(Idx)].get() : nullptr;
}

void TTulostusRequest::BuildParams(TServerParamHandler& Params) const {
  Params.AddInt(FTulosteKorttiNum);
  Params.AddText(FTulosteNimi);
  Params.AddText(FKantanimi);
  Params.AddBoolean(FLuettelomuotoinen);
  Params.AddInt(FOverrideKurssi);
  Params.AddText(FTulostusehto);
  Params.AddInt(FKoulu);
  Params.AddInt(FKieli);
  Params.AddInt(FUserType);
  Params.AddInt(FUserId);
  Params.AddInt(FUserWPassId);
  Params.AddIntegerArray(FTulostettavatKortit);
  // The count tells how many triples follow. Twelve values stand before it, so two grids make 12 +
  // 1 + 2 * 3 = 19 values.
  Params.AddInt(static_cast<int32_t>(FGridit.size()));
  for (const auto& g : FGridit) {
    Params.AddInt(g->Idx);
    Params.AddInt(g->Tyyppi);
    Params.AddRaw(g->Data);
  }
}

// Reads in sequence the number of cards, then for each card its number, its count of grids and
// that many pairs of index and data. The values 1, 7, 2, 0, A, 1, B mean one card, 7, with A for
// grid 0 and B for grid 1. A value of another type raises EServerParamException.
void TTulostusRequest::HandleResponse(TServerParamHandler& Params) {
  // A refused printout would otherwise read as one without printed cards.
  if (Params.ResponseCode() != 200)
    throw ECliTalkException(Params.ResponseInfo().isEmpty()
                                ? QStringLiteral("PRNT: the server answered %1").arg(Params.ResponseCode())
                                : Params.ResponseInfo());
  if (Params.Count() == 0) return;
  const int32_t n = Params.GetInt();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t kortti = Params.GetInt();
    const int32_t m = Params.GetInt();
    FTulos.push_back(std::make_unique<TTulostusRequestTulos>(kortti));
    TTulostusRequestTulos* tulos = FTulos.back().get();
    for (int32_t j = 0; j < m; ++j) {
      // Read into a variable first: as two arguments of one call the reads could run in either
      // order, and the wrong order would meet the wrong type.
      const int32_t idx = Params.GetInt();
      tulos->Add(idx, Params.GetRaw());
    }
  }
}

// ---------------------------------------------------------------------------
// TSendMessageRequest

QString SuomiFiRecipientDatabaseText(TSuomiFiRecipientDatabase Db) {
  // Unlisted values give an empty text; BuildParams still adds it, so the values behind it keep
  // their positions.
  switch (Db) {
    case srdbStudents: return QStringLiteral("opphenk");
    case srdbStudentsGuardians: return QStringLiteral("opphenk-guardians");
    case srdApplicants: return QStringLiteral("hakijat");
    case srdbHoploUsers: return QStringLiteral("wpasswd");
    default: return QString();
  }
}

QString SuomiFiDatabaseText(TSuomiFiDatabase Db) {
  switch (Db) {
    case sdbStudents: return QStringLiteral("opphenk");
    case sdbDecisions: return QStringLiteral("opppaatokset");
    default: return QString();
  }
}

TSendMessageRequest::TSendMessageRequest(int32_t Koulu, TMessageType MessageType, const QString& EmailOrPhone,
                                         bool SelkarUserInfo)
    : FKoulu(Koulu),
      FMessageType(MessageType),
      FMessageProps(std::make_unique<TMessageProps>()),
      FSelkarUserInfo(SelkarUserInfo) {
  if (MessageType == mtSMTP || MessageType == mtSuomiFi)
    FMessageProps->Recipient->EmailAddress = EmailOrPhone;
  else if (MessageType == mtSMS)
    FMessageProps->Recipient->PhoneNumber = EmailOrPhone;
}

TSendMessageRequest::~TSendMessageRequest() = default;

// All 26 values are added whatever the message type. The SuomiFi objects of recipient, sender and
// message are dereferenced even for an SMS, so none of them may be null.
void TSendMessageRequest::BuildParams(TServerParamHandler& Params) const {
  const TMessageProps& p = *FMessageProps;
  const TSuomifiRecipient& rs = *p.Recipient->SuomiFi;
  const TSuomiFiSender& ss = *p.Sender->SuomiFi;
  Params.AddInt(static_cast<int32_t>(FMessageType));
  Params.AddText(p.Recipient->EmailAddress);
  Params.AddText(p.Recipient->PhoneNumber);
  Params.AddDatetime(p.SendDateTime);
  Params.AddText(p.Subject);
  Params.AddText(p.Body);
  Params.AddInt(FKoulu);
  Params.AddInt(p.LangId);
  Params.AddText(p.Sender->Name);
  Params.AddText(p.Sender->EmailAddress);
  Params.AddRaw(p.Attachments);
  Params.AddBoolean(FSelkarUserInfo);
  Params.AddText(p.HtmlBody);
  Params.AddText(p.TimedStepIdentifier);
  Params.AddText(rs.SSN);
  Params.AddInt(rs.Card);
  Params.AddText(SuomiFiRecipientDatabaseText(rs.Database));
  Params.AddInt(ss.Card);
  Params.AddText(SuomiFiDatabaseText(ss.Database));
  Params.AddText(ss.MessageName);
  Params.AddText(ss.MessageDescription);
  Params.AddText(ss.MessageDigest);
  Params.AddInt(ss.MessageId);
  Params.AddText(rs.Identifier);
  Params.AddInt(p.Sender->HoploUserId);
  Params.AddText(p.SuomiFi->QueueId);
}

void TSendMessageRequest::HandleResponse(TServerParamHandler& Params) {
  FSuccess = Params.ResponseCode() == 200;
  // A refusal without any value counts as error 1, so that it does not read as the initial 0.
  if (!FSuccess) FErrorCode = Params.Count() >= 1 ? Params.GetInt(0) : 1;
}
