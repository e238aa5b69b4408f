// Course choices straight from the registry for the base-data window, and
// the reading of the registry's course-transfer reply.
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "record/kanta.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "vakri/exchange/VakriKurssiSiirto.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseResurssit.h"
#include "vakri/model/VakriBaseRyhmat.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

// Both outputs are emptied first, so they hold nothing stale if the reply is rejected with an
// exception. The smallest accepted reply is 8 bytes, room for two 4-byte lengths: one before the
// block of lines, one before the messages.
void PuraKurssiSiirto(const QByteArray& Vastaus, QStringList& Rivit, QString& Viestit) {
  Rivit.clear();
  Viestit.clear();
  const QString virhe = LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä."));
  if (Vastaus == "ERROR" || Vastaus.size() < 8) throw Exception(virhe);
  const int32_t pituus = RawPosToInt(Vastaus, 1);
  // The block may take at most what is left beside the two lengths. In a 20-byte reply a first
  // length of 12 passes and 13 throws.
  if (pituus < 0 || pituus > Vastaus.size() - 8) throw Exception(virhe);
  int pos = 1;
  const QByteArray lohko = UnpackLen32(Vastaus, pos);
  Viestit = UnpackText32(Vastaus, pos);
  // The block has its own length: a last line without CR LF is a line too.
  qsizetype alku = 0;
  // Blank lines are dropped. For "A", CR LF, CR LF, "B" the starts run 0, 3, 5: the line at 0
  // gives "A", the one at 3 is empty, and the one at 5 has no CR LF, ends at the block's size and
  // gives "B".
  while (alku < lohko.size()) {
    qsizetype loppu = lohko.indexOf("\r\n", alku);
    if (loppu < 0) loppu = lohko.size();
    const QByteArray rivi = lohko.mid(alku, loppu - alku);
    if (!rivi.isEmpty()) Rivit << RawToStr(rivi);
    alku = loppu + 2;
  }
}

void NaytaKurssiSiirronViestit(const QString& Viestit) {
  if (Viestit.isEmpty()) return;
  TSafeStringList rivit;
  rivit.SetText(Viestit);
  ShowMessageList(LocText(6094, QStringLiteral("Virheitä tiedonsiirrossa Vakriin")), &rivit, 100, moAuto);
}

TSelkarValintaTaulu::TSelkarValintaTaulu() : Oppilaat(std::make_unique<TSafeStringList>()) {}

TSelkarValintaTaulu::~TSelkarValintaTaulu() = default;

namespace {
// The entries of the course lines ("K" or "6"), in reply order.
void LueValintaRivit(TVakriKoulu* Koulu, TSafeTList& Lista, const QStringList& rivit);
}  // namespace

// The caller owns both the returned list and the TSelkarValintaTaulu entries in it, and must
// delete the entries one by one. Only students with a positive card number go into the request; a
// null Oppilaat sends an empty identifier buffer. Messages in the reply are shown to the user
// before the lines are read.
TSafeTList* HaeValinnatZuzoderuzid(TVakriKoulu* Koulu, TSafeTList* Oppilaat, TVakriSiirtoOpts Optiot) {
  QByteArray oppilaat;
  for (int i = 0; Oppilaat && i < Oppilaat->Count(); ++i) {
    const auto* r = static_cast<const TResurssi*>(Oppilaat->Items(i));
    if (r && r->SelkarKorttiNro() > 0) oppilaat += IntToRaw(r->SelkarKorttiNro());
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) throw Exception(LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.")));
  const QByteArray vastaus = talk->SiirraZuvuzur(Optiot, oppilaat, '7', QString(), 0, QString());
  QStringList rivit;
  QString viestit;
  PuraKurssiSiirto(vastaus, rivit, viestit);
  NaytaKurssiSiirronViestit(viestit);
  auto lista = std::make_unique<TSafeTList>();
  try {
    LueValintaRivit(Koulu, *lista, rivit);
  } catch (...) {
    // The entries are held as plain pointers, so they are deleted by hand before the exception
    // goes on.
    for (int i = 0; i < lista->Count(); ++i) delete static_cast<TSelkarValintaTaulu*>(lista->Items(i));
    throw;
  }
  return lista.release();
}

namespace {

// Fields by position: 0 line type, 1 card number, 2 extent, 3 grade, 4 the students as a comma
// list of their own. Lines of other types are passed over.
void LueValintaRivit(TVakriKoulu* Koulu, TSafeTList& Lista, const QStringList& rivit) {
  for (const QString& rivi : rivit) {
    const auto osat = SplitQuoted(rivi, true, QLatin1Char(','), QLatin1Char('"'), false);
    // A short line reads as empty in its missing fields, which gives number 0, extent 0 and no
    // students instead of an index error.
    auto osa = [&osat](int i) { return i < osat->Count() ? osat->Strings(i) : QString(); };
    if (osa(0) != QLatin1String("K") && osa(0) != QLatin1String("6")) continue;
    bool ok = false;
    int32_t nro = osa(1).trimmed().toInt(&ok);
    if (!ok) nro = 0;
    const float vvt = static_cast<float>(StrToFloatDef(osa(2), 0.0));
    TSelkarValintaTaulu* taulu = EtsiValintaTaulu(Koulu, &Lista, nro, vvt, osa(3));
    AsetaValinnanOppilaat(taulu, osa(4));
  }
}

}  // namespace

// Finds the entry with this number, extent and grade, or adds a new one to Lista. The exact float
// comparison works because the stored extent came through the same conversion as Vvt. KurssiIdx is
// set only when a course of the school matches all three.
TSelkarValintaTaulu* EtsiValintaTaulu(TVakriKoulu* Koulu, TSafeTList* Lista, int32_t SkNro, float Vvt,
                                     const QString& LkAste) {
  for (int i = 0; i < Lista->Count(); ++i) {
    auto* t = static_cast<TSelkarValintaTaulu*>(Lista->Items(i));
    if (t->SkNro == SkNro && t->Vvt == Vvt && t->LkAste == LkAste) return t;
  }
  auto* t = new TSelkarValintaTaulu();
  t->SkNro = SkNro;
  t->Vvt = Vvt;
  t->LkAste = LkAste;
  Lista->Add(t);
  for (int i = 0; Koulu && Koulu->Kurssit() && i < Koulu->Kurssit()->Count(); ++i) {
    const auto* k = static_cast<const TKurssi*>(Koulu->Kurssit()->Items(i));
    // The extents compare at the precision the reply's extent has.
    if (k->SelkarKorttiNro() == SkNro && static_cast<float>(MurtoToFloat(k->Vvt())) == Vvt && k->LkAste() == LkAste) {
      t->KurssiIdx = k->Idx();
      break;
    }
  }
  TClientKannat* kannat = ClientKannat();
  // The name and abbreviation come from the client's course register; they stay unset when the
  // register or the card cannot be read.
  if (TKanta* kurssit = kannat ? kannat->Known(TKnownKanta::Kurssit) : nullptr) {
    std::unique_ptr<TRekKortti> kortti = kurssit->RekKorttiCreate();
    if (kortti->Read(SkNro)) {
      t->Nimi = kortti->GetText(2);
      t->Lyhenne = kortti->GetText(3);
    }
  }
  return t;
}

// Replaces the entry's student list; nothing is merged into the earlier one.
void AsetaValinnanOppilaat(TSelkarValintaTaulu* Taulu, const QString& Oppilaat) {
  // No students is an empty list, not one empty identifier.
  Taulu->Oppilaat = Oppilaat.isEmpty() ? std::make_unique<TSafeStringList>()
                                       : SplitQuoted(Oppilaat, false, QLatin1Char(','), QLatin1Char('"'), false);
}

// Adds the registry's choices to those courses of Kurssit that an entry was matched to. Refused
// courses are returned by caption in Hylatyt, and only accepted ones raise the counts.
TKurssiValinnatTulos LisaaValinnatZuzoderuzid(TVakriKoulu* Koulu, TSafeTList* Kurssit, TVakriSiirtoOpts Optiot) {
  TKurssiValinnatTulos tulos;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!Koulu || !Kurssit || Kurssit->Count() == 0 || !talk) return tulos;
  std::unique_ptr<TSafeTList> lista(HaeValinnatZuzoderuzid(Koulu, nullptr, Optiot));
  // Declared after lista, so it is destroyed first: the entries are deleted while the list still
  // exists, also when an exception leaves the function.
  struct TVapauta {
    TSafeTList* L;
    ~TVapauta() {
      for (int i = 0; i < L->Count(); ++i) delete static_cast<TSelkarValintaTaulu*>(L->Items(i));
    }
  } vapauta{lista.get()};
  // The refusals are told once, with the courses, by the caller.
  TVakriHiljaa hiljaa;
  for (int i = 0; i < lista->Count(); ++i) {
    const auto* t = static_cast<const TSelkarValintaTaulu*>(lista->Items(i));
    // Index 0 stands for no matching course in the school.
    if (t->KurssiIdx == 0) continue;
    TKurssi* kurssi = nullptr;
    for (int j = 0; j < Kurssit->Count() && !kurssi; ++j)
      if (auto* k = dynamic_cast<TKurssi*>(VakriOlio(Kurssit->Items(j))); k && k->Idx() == t->KurssiIdx) kurssi = k;
    if (!kurssi) continue;
    // Students already on the course (as choosers or in its groups) are
    // not added again.
    TSafeTList uudet;
    for (int j = 0; t->Oppilaat && j < t->Oppilaat->Count(); ++j) {
      TResurssi* o = Koulu->FindResurssi(t->Oppilaat->Strings(j), vakrityyppi::Oppilas);
      // The check against uudet keeps a student named twice in the reply from being sent, and
      // counted, twice.
      if (!o || uudet.IndexOf(VakriItem(o)) >= 0 || kurssi->Valinnat()->IndexOf(VakriItem(o)) >= 0 ||
          kurssi->OppilaanRyhma(o))
        continue;
      uudet.Add(VakriItem(o));
    }
    if (uudet.Count() == 0) continue;
    if (talk->AddKurssiValintoja(Koulu->KouluId(), kurssi->Idx(), OlioListaIdxBuf(&uudet))) {
      ++tulos.Kursseja;
      tulos.Valintoja += uudet.Count();
    } else {
      tulos.Hylatyt << kurssi->Caption();
    }
  }
  // One update after the loop covers all the courses.
  VakriUpdateNow();
  return tulos;
}
