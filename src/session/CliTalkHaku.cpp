// The session's card reads and searches: single fields, expressions
// evaluated on the server, register searches, choice lists of link fields,
// numeric rows, the schools and pictures by name.
#include "platform/Streams.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/CliTalkApu.h"
#include "session/HakuVastaus.h"
#include "session/SelkarRequests.h"

using clitalkapu::Cmd;

namespace {

// A null Opsi becomes an empty array, so the caller can still pack the block and the fields after
// it keep their places in the command.
QByteArray OpsiMaaritys(const TCustomOpsiBase* Opsi) { return Opsi ? Opsi->Maaritys() : QByteArray(); }

// Runs an expression request prepared by the caller.
QString RunParseri(TClientTalkBase& Talk, TGetWithParseriRequest& Req, TCustomOpsiBase* Opsi, int32_t Kieli,
                   int32_t& KntType) {
  // The options and the language are part of what is sent, so both must be set before Request.
  // KntType and the text are read from the answered request afterwards; if Request raises, the
  // caller's KntType keeps its old value.
  Req.SetOpsi(Opsi);
  Req.UserInfo()->Language = Kieli;
  Talk.Request(&Req);
  KntType = Req.KntType();
  return Req.Tulos();
}

}  // namespace

QByteArray TClientTalkBase::GetField(const QString& KantaNimi, int32_t Kortti, int32_t Kentta) {
  // Card numbers below 1 give an empty result without a round trip to the server. This also rules
  // out card 0, the definition card, and GetFieldText turns the same empty result into text.
  if (Kortti < 1) return {};
  TGetFieldRequest req(KantaNimi, Kortti, Kentta);
  Request(&req);
  return req.Tulos();
}

QString TClientTalkBase::GetFieldText(const QString& KantaNimi, int32_t Kortti, int32_t Kentta) {
  return RawToStr(GetField(KantaNimi, Kortti, Kentta));
}

// For callers that do not need the field type: the type is received in a local variable and
// dropped.
QString TClientTalkBase::GetWithParseri(const QString& KantaNimi, const QString& Aakkostus, int32_t Kortti,
                                        TCustomOpsiBase* Opsi, int32_t Kieli) {
  int32_t kntType = 0;
  return GetWithParseri(KantaNimi, Aakkostus, Kortti, Opsi, Kieli, kntType);
}

QString TClientTalkBase::GetWithParseri(const QString& KantaNimi, const QString& Aakkostus, int32_t Kortti,
                                        TCustomOpsiBase* Opsi, int32_t Kieli, int32_t& KntType) {
  TGetWithParseriRequest req(KantaNimi, Aakkostus, Kortti);
  return RunParseri(*this, req, Opsi, Kieli, KntType);
}

QString TClientTalkBase::GetVirtualWithParseri(const QString& KantaNimi, const QString& Aakkostus,
                                               const QByteArray& KorttiData, TCustomOpsiBase* Opsi, int32_t Kieli,
                                               bool RivitaMonirivinen) {
  int32_t kntType = 0;
  return GetVirtualWithParseri(KantaNimi, Aakkostus, KorttiData, Opsi, Kieli, kntType, RivitaMonirivinen);
}

QString TClientTalkBase::GetVirtualWithParseri(const QString& KantaNimi, const QString& Aakkostus,
                                               const QByteArray& KorttiData, TCustomOpsiBase* Opsi, int32_t Kieli,
                                               int32_t& KntType, bool RivitaMonirivinen) {
  // The card's contents travel in the request itself, so -100 stands where the stored-card variant
  // passes a real card number. The data must be attached before RunParseri, which sends the
  // request.
  TGetWithParseriRequest req(KantaNimi, Aakkostus, -100);
  req.SetVirtualRekKorttiData(KorttiData);
  req.SetRivitaMonirivinen(RivitaMonirivinen);
  return RunParseri(*this, req, Opsi, Kieli, KntType);
}

QByteArray TClientTalkBase::GetFieldMultiKortti(const QString& KantaNimi, const QString& Aakkostus,
                                                TCustomOpsiBase* Opsi, const QByteArray& KyselyKortti) {
  // With no database structure or an unknown register the result is empty and nothing is sent, so
  // the caller cannot tell this from an empty reply. The name sent is the one held by the register
  // object, not the caller's text.
  TKanta* kanta = FTietokanta ? FTietokanta->FindRekByName(KantaNimi) : nullptr;
  if (!kanta) return {};
  // The order of the parts and the packer chosen for each are the layout of the command: here the
  // register name uses PackText32 and the sort order PackText16. Other commands in these methods
  // mix them differently, so the calls cannot be copied between commands unchecked.
  return CommandRequest(Cmd("GETH") + PackText32(kanta->Nimi()) + PackText16(Aakkostus) +
                            PackLen32(OpsiMaaritys(Opsi)) + PackLen32(KyselyKortti),
                        nullptr, true);
}

QByteArray TClientTalkBase::GetVirtualWithRekKortti(const QString& KantaNimi, const QByteArray& HautMkiData,
                                                    const QByteArray& KorttiData, TCustomOpsiBase* Opsi) {
  TKanta* kanta = FTietokanta ? FTietokanta->FindRekByName(KantaNimi) : nullptr;
  if (!kanta) return {};
  QByteArray o;
  // The options form a block within a block: the definition and the data of the SuoritusKortti
  // card are packed one after the other, and the whole is packed again when sent. Without Opsi the
  // outer block is empty; with Opsi but no such card, the second inner block is present and empty.
  if (Opsi) {
    TCustomRekKortti* suoritus = Opsi->SuoritusKortti();
    o = PackLen32(Opsi->Maaritys()) + PackLen32(suoritus ? suoritus->Data() : QByteArray());
  }
  return CommandRequest(Cmd("GETR") + PackText32(kanta->Nimi()) + PackLen32(HautMkiData) + PackLen32(KorttiData) +
                            PackLen32(o),
                        nullptr, true);
}

QByteArray TClientTalkBase::GetSortedFields(const QString& KantaNimi, const QString& Aakkostus,
                                            const QByteArray& KyselyKortti) {
  TKanta* kanta = FTietokanta ? FTietokanta->FindRekByName(KantaNimi) : nullptr;
  if (!kanta) return {};
  return CommandRequest(Cmd("GETS") + PackText32(kanta->Nimi()) + PackText16(Aakkostus) + PackLen32(KyselyKortti),
                        nullptr, true);
}

void TClientTalkBase::HaeAdvHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                                 int32_t Valittu, int32_t MaxLkm, int32_t Koulu, int32_t OppLaji,
                                 TPikaHakuOsumat& Lista, int32_t Kieli, const QString& MultiErotin,
                                 int32_t AsetusId) {
  THakijaRequest req(KantaNimi, HakuRivi, Aakkostus);
  // Only a positive school number limits the search: 5 gives the list {5}, while 0 or -1 gives an
  // empty list.
  req.SetKoulut(Koulu > 0 ? TIntegerArray{Koulu} : TIntegerArray{});
  req.SetOppLaji(OppLaji);
  req.SetValittu(Valittu);
  req.SetMaxLkm(MaxLkm);
  req.UserInfo()->Language = Kieli;
  req.SetMultiErotin(MultiErotin);
  req.SetAsetusId(AsetusId);
  // The check runs after all settings are in place and before anything is sent. A refused search
  // row ends as an empty result, not as an exception. If Request itself raises, Lista still holds
  // what the caller had in it.
  if (!req.PreValidate(HakuriviParser())) {
    Lista.clear();
    return;
  }
  Request(&req);
  Lista = req.Lista();
}

void TClientTalkBase::HaeHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                              TPikaHakuOsumat& Lista) {
  // The short forms of the search all go through HaeAdvHaku with the same neutral values: nothing
  // selected, -1 for MaxLkm and AsetusId, and a comma as separator. A change to HaeAdvHaku
  // therefore reaches every one of them.
  HaeAdvHaku(KantaNimi, HakuRivi, Aakkostus, 0, -1, 0, 0, Lista, 0, QStringLiteral(","), -1);
}

void TClientTalkBase::HaeKieliHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                                   int32_t Kieli, TPikaHakuOsumat& Lista) {
  HaeAdvHaku(KantaNimi, HakuRivi, Aakkostus, 0, -1, 0, 0, Lista, Kieli, QStringLiteral(","), -1);
}

void TClientTalkBase::HaeKouluHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                                   int32_t KouluId, int32_t OpiskLaji, TPikaHakuOsumat& Lista, int32_t Kieli) {
  HaeAdvHaku(KantaNimi, HakuRivi, Aakkostus, 0, -1, KouluId, OpiskLaji, Lista, Kieli, QStringLiteral(","), -1);
}

void TClientTalkBase::HaeKenttaHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                                    TPikaHakuOsumat& Lista) {
  // The prefix marks the row as a field search, so "abc" is sent as "#KNT#abc". An empty row still
  // reaches HaeAdvHaku as the bare prefix.
  HaeAdvHaku(KantaNimi, QStringLiteral("#KNT#") + HakuRivi, Aakkostus, 0, -1, 0, 0, Lista, 0, QStringLiteral(","),
             -1);
}

void TClientTalkBase::VuzirHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                                int32_t Koulu, int32_t OppLaji, TPikaHakuOsumat& Lista) {
  // The indicator is hidden here only if this call reports having shown it. Both the normal and
  // the exception path must do so, and the exception is passed on unchanged.
  const bool shown = ShowVuzir();
  try {
    HaeAdvHaku(KantaNimi, HakuRivi, Aakkostus, 0, -1, Koulu, OppLaji, Lista, 0, QStringLiteral(","), -1);
  } catch (...) {
    if (shown) HideVuzir();
    throw;
  }
  if (shown) HideVuzir();
}

void TClientTalkBase::HaeKouluittainHaku(const QString& KantaNimi, const QString& HakuRivi, const QString& Aakkostus,
                                         const TIntegerArray& Koulut, int32_t Kieli, TPikaHakuOsumat& Lista) {
  // Builds its own request because HaeAdvHaku takes a single school. The school list goes in as
  // given, the search row is not checked with PreValidate first, and settings not made here keep
  // the request's own defaults.
  THakijaRequest req(KantaNimi, HakuRivi, Aakkostus);
  req.SetKoulut(Koulut);
  req.UserInfo()->Language = Kieli;
  Request(&req);
  Lista = req.Lista();
}

namespace {

// The arguments of one "HAEC" command. The constructor takes the four values that all callers
// give; the rest start out as false, 0 or empty, so each caller fills in only what it uses.
struct THaecArgs {
  THaecArgs(const QString& aakkostus, const QString& arvo, int32_t valittu, int32_t maxLkm)
      : Aakkostus(aakkostus), Arvo(arvo), Valittu(valittu), MaxLkm(maxLkm) {}
  QString Aakkostus, Arvo;
  int32_t Valittu = 0, MaxLkm = 0;
  bool Arkisto = false, Kaikki = false;
  int32_t ArkistoMode = 0, Kieli = 0;
  TIntegerArray Koulut;
  int32_t Kouluyhteiso = 0, Opiskelijalaji = 0, Opettaja = 0;
  TIntegerArray Ryhmat;
  QString Filtteri;
};

// Writes the fields in the fixed order of the command, so unused ones are still sent. Kaikki is
// not a flag byte like Arkisto but a packed text, "K" or empty. ArkistoMode and Kieli are held as
// 32-bit values but sent in 16 bits, so they must fit that range.
QByteArray HaecPayload(const QString& Nimi, const THaecArgs& a) {
  return QByteArray("HAEC") + PackText32(Nimi) + PackText16(a.Aakkostus) + PackText16(a.Arvo) +
         IntToRaw(a.Valittu) + IntToRaw(a.MaxLkm) + QByteArray(1, BoolToRawChar(a.Arkisto)) +
         PackLen16(a.Kaikki ? QByteArray("K") : QByteArray()) + SmallIntToRaw(a.ArkistoMode) +
         SmallIntToRaw(a.Kieli) + PackLen16(IntArrayToRaw(a.Koulut)) + IntToRaw(a.Kouluyhteiso) +
         IntToRaw(a.Opiskelijalaji) + IntToRaw(a.Opettaja) + PackLen16(IntArrayToRaw(a.Ryhmat)) +
         PackText16(a.Filtteri);
}

// "HAEC" for register KantaNimi; an unknown register finds nothing.
TPikaHakuOsumat HaeLinkCacheRun(TClientTalkBase& Talk, TClientKannat* Tietokanta, const QString& KantaNimi,
                                const THaecArgs& a) {
  TKanta* kanta = Tietokanta ? Tietokanta->FindRekByName(KantaNimi) : nullptr;
  if (!kanta) return {};
  return PuraHakuVastaus(Talk.CommandRequest(HaecPayload(kanta->Nimi(), a), nullptr, true));
}

}  // namespace

void TClientTalkBase::HaeLinkCache(const QString& KantaNimi, const QString& Aakkostus, const QString& Arvo,
                                   int32_t Valittu, int32_t MaxLkm, bool Arkisto, TPikaHakuOsumat& Lista,
                                   bool KaikkiKoulut, int32_t ArkistoMode, const QString& Filtteri) {
  // Cleared before the command, so that an exception leaves an empty list and not the hits of an
  // earlier search.
  Lista.clear();
  THaecArgs a(Aakkostus, Arvo, Valittu, MaxLkm);
  a.Arkisto = Arkisto;
  a.Kaikki = KaikkiKoulut;
  // -1 means that the mode follows Arkisto: true gives 1 and false gives 0. Any other mode is sent
  // as it is, next to the unchanged flag.
  a.ArkistoMode = ArkistoMode == -1 ? (Arkisto ? 1 : 0) : ArkistoMode;
  a.Filtteri = Filtteri;
  Lista = HaeLinkCacheRun(*this, FTietokanta, KantaNimi, a);
}

void TClientTalkBase::HaeLinkCacheKouluittain(const QString& KantaNimi, const QString& Aakkostus, const QString& Arvo,
                                              int32_t Valittu, int32_t MaxLkm, int32_t ArkistoMode,
                                              const TIntegerArray& Koulut, int32_t Kieli, TPikaHakuOsumat& Lista) {
  Lista.clear();
  THaecArgs a(Aakkostus, Arvo, Valittu, MaxLkm);
  // Here the flag is derived from the mode, the reverse of HaeLinkCache: 1 sets it, while -1 is
  // sent as mode 0 with the flag off.
  a.Arkisto = ArkistoMode == 1;
  // An empty list and the single entry 0 both stand for all schools. A list such as {0, 5} does
  // not, and the list itself is sent unchanged in each case.
  a.Kaikki = Koulut.empty() || (Koulut.size() == 1 && Koulut[0] == 0);
  a.ArkistoMode = ArkistoMode == -1 ? 0 : ArkistoMode;
  a.Kieli = Kieli;
  a.Koulut = Koulut;
  Lista = HaeLinkCacheRun(*this, FTietokanta, KantaNimi, a);
}

TPikaHakuOsumat TClientTalkBase::HaeLinkCacheHoplo(const QString& KantaNimi, const QString& Aakkostus,
                                                   const QString& Arvo, int32_t Valittu, int32_t MaxLkm,
                                                   int32_t ArkistoMode, int32_t Kieli, int32_t Kouluyhteiso,
                                                   int32_t Opiskelijalaji, int32_t Opettaja, bool KaikkiKoulut,
                                                   const TIntegerArray& Koulut, const TIntegerArray& Ryhmat) {
  THaecArgs a(Aakkostus, Arvo, Valittu, MaxLkm);
  // Any mode other than 0 sets the flag, so mode 2 gives true here but false in
  // HaeLinkCacheKouluittain. The hits are returned instead of being placed in a caller's list.
  a.Arkisto = ArkistoMode != 0;
  a.Kaikki = KaikkiKoulut;
  a.ArkistoMode = ArkistoMode;
  a.Kieli = Kieli;
  a.Koulut = Koulut;
  a.Kouluyhteiso = Kouluyhteiso;
  a.Opiskelijalaji = Opiskelijalaji;
  a.Opettaja = Opettaja;
  a.Ryhmat = Ryhmat;
  return HaeLinkCacheRun(*this, FTietokanta, KantaNimi, a);
}

void TClientTalkBase::HaeNumRivi(const QString& Kanta, const QString& NumRivi, const QString& Aakk,
                                 TPikaHakuOsumat& Lista, bool CliSort) {
  // Sorting on the client needs an order to sort by, so an empty Aakk turns it off. The resulting
  // value is both sent to the server and used to choose the reply's parser; the two must agree.
  const bool cliSort = CliSort && !Aakk.isEmpty();
  const QByteArray reply = CommandRequest(Cmd("NUMR") + PackText16(Kanta) + PackText16(NumRivi) + PackText16(Aakk) +
                                              QByteArray(1, BoolToRawChar(cliSort)),
                                          nullptr, true);
  Lista = cliSort ? PuraJaLajitteleHakuVastaus(reply, Aakk, QStringLiteral(",")) : PuraHakuVastaus(reply);
}

TPikaHakuOsumat TClientTalkBase::HaeMklNumRivi(const QString& Kanta, const QString& Aakk, const QByteArray& HakuRivi,
                                               bool CliSort, const QString& LisaHaku, int32_t LangId) {
  // In this command the register name uses PackText16 and the order PackText32, the other way
  // round from "GETH". CliSort alone decides the sorting, and it again governs both the flag sent
  // and the parser.
  const QByteArray reply =
      CommandRequest(Cmd("HMKL") + PackText16(Kanta) + PackText32(Aakk) + PackLen32(HakuRivi) +
                         QByteArray(1, BoolToRawChar(CliSort)) + PackText32(LisaHaku) + IntToRaw(LangId),
                     nullptr, true);
  return CliSort ? PuraJaLajitteleHakuVastaus(reply, Aakk, QStringLiteral(",")) : PuraHakuVastaus(reply);
}

void TClientTalkBase::HaeKoulut(TPikaHakuOsumat& Lista) {
  const QByteArray reply = CommandRequest(Cmd("KOUL"), nullptr, true);
  Lista.clear();
  // Positions in the raw reply count from 1, hence the loop runs while pos is at most the size.
  // UnpackLen16 moves pos past each row.
  int pos = 1;
  while (pos <= reply.size()) {
    const int before = pos;
    const QByteArray row = UnpackLen16(reply, pos);
    // If unpacking made no progress, the rest cannot be read as a row, and without this exit the
    // loop would never end.
    if (pos == before) break;
    // Room is added in steps of 1000 rows, and the surplus is given up after the loop.
    if (Lista.size() == Lista.capacity()) Lista.reserve(Lista.capacity() + 1000);
    // A row is the school's number in its first four bytes and then its name. RawPosToInt counts
    // from 1 but mid counts from 0, so offset 4 is the fifth byte: a 10-byte row leaves 6 bytes of
    // name.
    Lista.push_back({RawPosToInt(row, 1), RawToStr(row.mid(4))});
  }
  Lista.shrink_to_fit();
}

// The caller owns the returned stream. A null result means that the register or the picture was
// not found; a card found with an empty picture field gives an empty stream instead.
std::unique_ptr<TMemoryStream> TClientTalkBase::HaeKuva(const QString& Nimi) {
  TKanta* kuvat = FTietokanta ? FTietokanta->Known(TKnownKanta::Kuvat) : nullptr;
  if (!kuvat) return nullptr;
  TPikaHakuOsumat hits;
  // The name is put in quotes within the search row, so logo becomes K2="logo". When several cards
  // match, the first in the order N1&K2 is used.
  HaeHaku(QStringLiteral("Kuvat"), QStringLiteral("K2=\"") + Nimi + QStringLiteral("\""), QStringLiteral("N1&K2"),
          hits);
  if (hits.empty()) return nullptr;
  std::unique_ptr<TRekKortti> kortti = kuvat->RekKorttiCreate();
  kortti->Read(hits.front().Numero);
  const QByteArray kuva = kortti->Get(1000);
  auto stream = std::make_unique<TMemoryStream>();
  if (!kuva.isEmpty()) stream->Write(kuva.constData(), kuva.size());
  // Writing leaves the position at the end, so it is moved back for the caller to read from the
  // first byte.
  stream->SetPosition(0);
  return stream;
}
