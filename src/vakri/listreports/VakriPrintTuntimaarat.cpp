/*
 * Gathers lesson bars into chains, counts each chain's minutes and prints the page heading for the
 * hour count reports. The ticks of the selection form decide which properties keep chains apart,
 * which texts take part in the order and which columns may appear. KeraaKetjut builds and sorts
 * the chains and notes which optional columns have something to show; RivinTunniste relies on
 * those notes, so it belongs after it. LaskeTuntimaara returns one chain's hours and also adds
 * them to totals shared by the whole report, which makes the number of calls matter.
 */
#include "vakri/listreports/VakriPrintTuntimaarat.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/crcCounter.h"
#include "platform/CheckLst.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/VakriPrintSummat.h"

namespace {

// Folds the plain letters A to Z by adding 32, so A (65) becomes a (97). Other characters, Ä and Ö
// among them, pass through unchanged.
QChar TmPieniAZ(QChar c) {
  const char16_t u = c.unicode();
  return u >= u'A' && u <= u'Z' ? QChar(static_cast<char16_t>(u + 32)) : c;
}

// A missing form or check box reads as not ticked. With VaadiEnabled a ticked box that is disabled
// also reads as off, so an old tick cannot switch on something the form no longer offers.
bool TmRastittu(TTulostusVakriSivu* s, const char* Nimi, bool VaadiEnabled) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked() && (!VaadiEnabled || c->Enabled());
}

// The form must exist here, unlike in TmRastittu; a box the form lacks is passed over.
void TmSalli(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = s->Chk(QString::fromLatin1(Nimi))) c->SetEnabled(Arvo);
}

bool TmSallittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s->Chk(QString::fromLatin1(Nimi));
  return c && c->Enabled();
}

// The column flag and the chain order both take the tags through this one form of the caption, so
// they judge the same text.
QString TmKetjunTunnisteet(TPalkkiKetju* K) {
  return K->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, true, QStringLiteral("\r\n"), true);
}

}  // namespace

// Compares code unit by code unit, ignoring case for A to Z, and returns -1, 0 or 1. When one text
// is the start of the other, the shorter comes first: "ab" against "ABC" gives -1. "Ä" and "ä"
// stay different, and the order does not follow the locale's alphabet.
int VertaaTuntimaaraTekstit(const QString& A, const QString& B) {
  const int n = std::min(A.size(), B.size());
  for (int i = 0; i < n; ++i) {
    const char16_t a = TmPieniAZ(A[i]).unicode(), b = TmPieniAZ(B[i]).unicode();
    if (a != b) return a < b ? -1 : 1;
  }
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

// The four totals exist from the start because LaskeTuntimaara adds to them without checking for
// null.
TVakriCustomTuntimaaratTuloste::TVakriCustomTuntimaaratTuloste()
    : FJaksotettuTuntimaara(std::make_unique<TTuntimaaraJako>()),
      FSijoitettuTuntimaara(std::make_unique<TTuntimaaraJako>()),
      FHuojennuksetTuntimaara(std::make_unique<TTuntimaaraJako>()),
      FSummaTuntimaara(std::make_unique<TTuntimaaraJako>()) {
  SetNaytaMyosJaksottamaton(true);
}

// The sum calculators are plain pointers owned by this object; those never created are null, which
// delete accepts.
TVakriCustomTuntimaaratTuloste::~TVakriCustomTuntimaaratTuloste() {
  for (TCustomSummaLaskija* l : {FKTSummaLaskija, FSTSummaLaskija, FKPSummaLaskija, FHUSummaLaskija, FTASummaLaskija})
    delete l;
}

bool TVakriCustomTuntimaaratTuloste::TAMoodiSeuranta() const { return Koulu() && Koulu()->IsTAMoodiSeurantaKaytossa(); }

// Turns the page's objects into one combined page: the full list moves to ApuTulOliot and TulOliot
// keeps its first object. A filled ApuTulOliot also tells TulostaSivunOtsikko to leave out the
// object's name.
bool TVakriCustomTuntimaaratTuloste::KaikkiYhdellaSivulla() {
  SetOlioitaPaperille(0);
  const bool tulos = TVakriCustomTuloste::SeuraavaSivu();
  TSafeTList* oliot = TulOliot();
  ApuTulOliot()->Clear();
  // The copy has to be complete before the list is cut down on the next line, or the other objects
  // would be lost from the page.
  for (int i = 0; i < oliot->Count(); ++i) ApuTulOliot()->Add(oliot->Items(i));
  while (oliot->Count() > 1) oliot->Delete(oliot->Count() - 1);
  SetTulostettavatKursori(1);
  SetTulostettavatLkm(1);
  return tulos;
}

void TVakriCustomTuntimaaratTuloste::AlustaValintaLomake() {
  TVakriPerusTaulukkoTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const char* n : {"VakriTuntimaarat_Tunnisteet", "VakriTuntimaarat_MuutKoulut", "VakriTuntimaarat_TALajit"})
    TmSalli(s, n, true);
  // These choices are closed for a summary printout (KoosteTuloste) and open otherwise.
  for (const char* n : {"VakriTuntimaarat_KTyypit", "VakriTuntimaarat_STyypit", "VakriTuntimaarat_Ov",
                        "VakriTuntimaarat_Koko", "VakriTuntimaarat_Luokat", "VakriTuntimaarat_Kontakti",
                        "VakriTuntimaarat_Jaksotettu", "VakriTuntimaarat_Sijoitettu", "VakriTuntimaarat_Allekirjoitus",
                        "VakriTuntimaarat_AMKMoodi"})
    TmSalli(s, n, !KoosteTuloste());
  // Each summary box follows the state its row counterpart was just given, so these lines must
  // stay after the ones above.
  TmSalli(s, "VakriYhteenveto_Tunnisteet", TmSallittu(s, "VakriTuntimaarat_Tunnisteet"));
  TmSalli(s, "VakriYhteenveto_KTyypit", TmSallittu(s, "VakriTuntimaarat_KTyypit"));
  TmSalli(s, "VakriYhteenveto_STyypit", TmSallittu(s, "VakriTuntimaarat_STyypit"));
  TmSalli(s, "VakriYhteenveto_Talajit", TmSallittu(s, "VakriTuntimaarat_TALajit"));
}

void TVakriCustomTuntimaaratTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (s) {
    FMuutKoulut = TmRastittu(s, "VakriTuntimaarat_MuutKoulut", true);
    FTulostaKP = TmRastittu(s, "VakriTuntimaarat_Tunnisteet", true);
    // Boxes read with false count as ticked even when disabled, those read with true do not.
    FTulostaKT = TmRastittu(s, "VakriTuntimaarat_KTyypit", false);
    FTulostaST = TmRastittu(s, "VakriTuntimaarat_STyypit", false);
    FTulostaOv = TmRastittu(s, "VakriTuntimaarat_Ov", false);
    FTulostaRyhmaKoot = TmRastittu(s, "VakriTuntimaarat_Koko", false);
    FTulostaLk = TmRastittu(s, "VakriTuntimaarat_Luokat", false);
    FTulostaKontakti = TmRastittu(s, "VakriTuntimaarat_Kontakti", false);
    FTulostaJaksotettu = TmRastittu(s, "VakriTuntimaarat_Jaksotettu", false);
    FTulostaSijoitettu = TmRastittu(s, "VakriTuntimaarat_Sijoitettu", false);
    FTulostaVainHuomioitavat = TmRastittu(s, "VakriTuntimaarat_VainHuomioitavat", false);
    FJaksottamattomatJaksolle = TmRastittu(s, "VakriTuntimaarat_JaksottamattaJaksolle", false);
    FTulostaAllekirjoitus = TmRastittu(s, "VakriTuntimaarat_Allekirjoitus", true);
    FAMKMoodi = TmRastittu(s, "VakriTuntimaarat_AMKMoodi", true);
    TPanel* ta = s->Paneeli(QStringLiteral("VakriTALajiAsetukset"));
    // The accounting type needs its settings panel visible as well as the box ticked and enabled.
    FTulostaTA = ta && ta->Visible() && TmRastittu(s, "VakriTuntimaarat_TALajit", true);
    FYhtVetoKP = TmRastittu(s, "VakriYhteenveto_Tunnisteet", true);
    FYhtVetoKT = TmRastittu(s, "VakriYhteenveto_KTyypit", true);
    FYhtVetoST = TmRastittu(s, "VakriYhteenveto_STyypit", true);
    TCheckBox* yta = s->Chk(QStringLiteral("VakriYhteenveto_Talajit"));
    FYhtVetoTA = yta && yta->Visible() && yta->Enabled() && yta->Checked();
  }
  // These say whether a column has content, which is not known before the chains are gathered;
  // KeraaKetjut sets them.
  FTulKP = FTulST = FTulKT = FTulPvm = FTulMuu = false;
}

void TVakriCustomTuntimaaratTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  // Reuses a cell the base class may already have made at this row and creates one otherwise.
  auto solu = [g](int Rivi) {
    TTulostusCell* c = g->FindCell(Rivi, 0, 0);
    return c ? c : g->CreateCell(Rivi, 0, 0);
  };
  // Leaves the last column outside the heading, but never spans less than one: 8 columns give 7, a
  // single column gives 1.
  const int span = std::max(1, g->ColCount() - 1);
  QString otsikko = Caption();
  if (!FPalkkaKausi.isEmpty()) otsikko += QStringLiteral(": ") + FPalkkaKausi;
  if (HakuPvm() > 0) otsikko += QStringLiteral(", ") + FormatDateTime(QStringLiteral("dd.mm.yyyy"), HakuPvm());
  TTulostusCell* c = solu(0);
  c->SetText(otsikko);
  c->Font()->SetSize(12);
  c->SetColspan(span);

  QString jaksot;
  // A chosen date range wins over the period list; with no periods listed the whole period system
  // is named instead.
  if (AikavaliJaksoJarj()) {
    jaksot = AikavaliJaksoJarj()->PvmCaption();
  } else if (TulJaksot()->Count() == 0) {
    if (JaksoJarj()) jaksot = JaksoJarj()->LongCaption();
  } else {
    jaksot = JaksoListaCaption(TulJaksot());
    // A null first entry stands for the bars without a period. It has no caption of its own, so
    // its text is put before those of the real periods.
    if (!TulJaksot()->Items(0)) {
      const QString eiJaksoa = LocText(203, QStringLiteral("Jaksottamattomat"));
      jaksot = jaksot.isEmpty() ? eiJaksoa : eiJaksoa + QStringLiteral(", ") + jaksot;
    }
    if (jaksot.isEmpty())
      if (auto* j = static_cast<TJakso*>(TulJaksot()->Items(0))) jaksot = j->PvmCaption();
  }
  c = solu(2);
  c->SetText(jaksot);
  c->Font()->SetSize(9);
  c->SetColspan(span);

  // The name is printed when the page is about exactly one object; a combined page also has one
  // object left in TulOliot, hence the second test.
  if (TulOliot()->Count() == 1 && ApuTulOliot()->Count() == 0) {
    c = solu(3);
    c->SetText(static_cast<TVakriBaseClass*>(TulOliot()->Items(0))->LongCaption());
    c->Font()->SetSize(10);
    c->SetBold(true);
    c->SetColspan(span);
  }
}

// Teaching comes first, then the texts in falling weight; a text the report does not use is
// skipped. KeraaKetjut sorts by the same sequence from texts it has stored, so a change to the
// order here must be made there too.
int TVakriCustomTuntimaaratTuloste::VertaaKetjuja(TPalkkiKetju* A, TPalkkiKetju* B) {
  const bool a = A->IsOpetusta(), b = B->IsOpetusta();
  if (a != b) return a ? -1 : 1;
  const bool ta = FTulostaTA || FYhtVetoTA;
  int t = 0;
  if (ta && (t = VertaaTuntimaaraTekstit(A->TALaji(), B->TALaji())) != 0) return t;
  if ((t = VertaaTuntimaaraTekstit(A->Caption(true, false, false), B->Caption(true, false, false))) != 0) return t;
  if (FTulostaLk &&
      (t = VertaaTuntimaaraTekstit(A->LkCaption(true, QStringLiteral("/")), B->LkCaption(true, QStringLiteral("/")))) != 0)
    return t;
  if (ta && TAMoodiSeuranta()) {
    const int d = A->TAMoodi() - B->TAMoodi();
    if (d != 0) return d < 0 ? -1 : 1;
  }
  if (FTulostaKP && (t = VertaaTuntimaaraTekstit(TmKetjunTunnisteet(A), TmKetjunTunnisteet(B))) != 0) return t;
  // A chain without a school compares as an empty text and so comes before the named schools.
  const QString ka = A->Koulu() ? A->Koulu()->Kuvaus() : QString();
  const QString kb = B->Koulu() ? B->Koulu()->Kuvaus() : QString();
  return VertaaTuntimaaraTekstit(ka, kb);
}

void TVakriCustomTuntimaaratTuloste::KeraaTulostettavatJaksot() { KeraaJaksot(FJaksot); }

// JaksoTaiJarj chooses the scope: a period gives that period's minutes, null the no-period entry,
// and anything else is taken as a period system and covers the periods in FJaksot. A bar without a
// school, or in a period whose calculated length is not positive, gives 0.
double TVakriCustomTuntimaaratTuloste::PalkinMinuutit(TPalkki* Palkki, TVakriBaseClass* JaksoTaiJarj) {
  TVakriKoulu* k = Palkki ? Palkki->Koulu() : nullptr;
  if (!k) return 0;
  TJakso* oma = Palkki->Jakso();
  if (oma && !MurtoIsPositive(oma->LaskennallinenPituus())) return 0;
  // The no-period entry holds only the bars without a period, and a period
  // only bars that have one: the model reads a missing period as the bar's
  // own, which would count a periodised bar twice over the list.
  auto m = [&](TJakso* J) {
    // Both sides must have a period or both lack one. With FJaksot holding null, P1 and P2, a bar
    // without a period gets minutes from the null entry alone, and a bar in P1 gets 0 from it.
    if (!J != !oma) return 0.0;
    return k->LaskePalkinTyomaaraMinuutit(Palkki, true, J, false);
  };
  auto* jakso = dynamic_cast<TJakso*>(JaksoTaiJarj);
  const bool jarjestelma = JaksoTaiJarj && !jakso;
  // Nil is the no-period entry, a period like the others.
  if (TulostaVainValittuJjarj()) {
    if (jarjestelma) return FJaksot.IndexOf(oma) >= 0 ? m(oma) : 0;
    return jakso == oma ? m(jakso) : 0;
  }
  if (jarjestelma) {
    double s = 0;
    for (int i = 0; i < FJaksot.Count(); ++i) s += m(static_cast<TJakso*>(FJaksot.Items(i)));
    return s;
  }
  return m(jakso);
}

// Returns the chain's hours and, for a chain valid on the search date, adds them to the report
// totals as well. Calling it twice for the same chain doubles its share of the totals. A null
// chain gives an empty result and leaves the totals alone.
std::unique_ptr<TTuntimaaraJako> TVakriCustomTuntimaaratTuloste::LaskeTuntimaara(TPalkkiKetju* Ketju,
                                                                                   TVakriBaseClass* JaksoTaiJarj) {
  auto tulos = std::make_unique<TTuntimaaraJako>();
  if (!Ketju) return tulos;
  TVakriBaseClass* kohde = Ketju->JarjKohde();
  auto* ope = dynamic_cast<TOpettaja*>(kohde);
  auto* res = dynamic_cast<TResurssi*>(kohde);
  const bool seuranta = TAMoodiSeuranta();
  const bool voimassa = Ketju->IsVoimassaoleva(HakuPvm());
  const bool huojennus = Ketju->LasketaanHuojennuksiin();
  std::unique_ptr<TSafeTList> palkit = Ketju->JaksoPalkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    const double M = PalkinMinuutit(p, JaksoTaiJarj);
    // M is the bar's own minutes and T what it is worth to the target. A teacher's or resource's
    // own rules may change T; for other targets the two stay equal.
    double T = M, O = 0;
    TTuntimaaraMoodi moodi = tmmSidottu;
    if (ope) {
      const std::unique_ptr<TTuntimaaraRivi> rivi(ope->LaskePalkinTyomaara(p, M, false));
      T = rivi->Yhteensa;
      O = rivi->MuuTyo;
      if (seuranta) {
        const int32_t m = p->TAMoodi(ope, false);
        // Modes other than 2 and 4 count as tmmSidottu, which is also the starting value for
        // targets that are not teachers.
        moodi = m == 2 ? tmmSitomaton : (m == 4 ? tmmSaantelematon : tmmSidottu);
      }
    } else if (res) {
      T = res->LaskePalkinTuntimaara(p, M);
    }
    const bool jaksotus = p->IsJaksotus();
    const bool sijoitus = p->IsSijoitus();
    // A bar worth nothing to the target still shows its own minutes: a placed bar with M 45 and T
    // 0 adds 45 to contact, scheduled and placed, and nothing to tmmKaikki. It never reaches the
    // report totals.
    if (T == 0) {
      tulos->Inc(M, tmmKontakti);
      if (jaksotus) {
        tulos->Inc(M, tmmJaksotettu);
      } else if (sijoitus) {
        tulos->Inc(M, tmmJaksotettu);
        tulos->Inc(M, tmmSijoitettu);
      }
      continue;
    }
    tulos->Inc(T, tmmKaikki);
    tulos->Inc(O, tmmMuuTyo);
    tulos->Inc(M, tmmKontakti);
    // A placed bar counts as scheduled too, so the placed hours are part of the scheduled ones.
    if (jaksotus) {
      tulos->Inc(T, tmmJaksotettu);
    } else if (sijoitus) {
      tulos->Inc(T, tmmJaksotettu);
      tulos->Inc(T, tmmSijoitettu);
    }
    if (seuranta) tulos->Inc(T, moodi);
    // A chain outside its validity keeps the hours on its own row but is left out of the report
    // totals.
    if (!voimassa) continue;
    // Relief hours go to a total of their own and must not reach the sums below.
    if (huojennus) {
      FHuojennuksetTuntimaara->Inc(T, tmmKaikki);
      FHuojennuksetTuntimaara->Inc(O, tmmMuuTyo);
      if (seuranta) FHuojennuksetTuntimaara->Inc(T, moodi);
      continue;
    }
    // For example a valid, placed bar with T 90 and M 75 adds 90 to all, scheduled and placed and
    // 75 to contact, and then 90 to each of the separate placed and scheduled totals below.
    TTuntimaaraJako* y = FSummaTuntimaara.get();
    y->Inc(T, tmmKaikki);
    y->Inc(O, tmmMuuTyo);
    y->Inc(M, tmmKontakti);
    if (seuranta) y->Inc(T, moodi);
    if (jaksotus) {
      y->Inc(T, tmmJaksotettu);
    } else if (sijoitus) {
      y->Inc(T, tmmJaksotettu);
      y->Inc(T, tmmSijoitettu);
    }
    if (sijoitus) {
      FSijoitettuTuntimaara->Inc(T, tmmKaikki);
      FSijoitettuTuntimaara->Inc(O, tmmMuuTyo);
    }
    if (jaksotus || sijoitus) {
      FJaksotettuTuntimaara->Inc(T, tmmKaikki);
      FJaksotettuTuntimaara->Inc(O, tmmMuuTyo);
    }
  }
  return tulos;
}

TVakriBaseClass* TVakriCustomTuntimaaratTuloste::OletusJaksoJarj() {
  // Any period system sums over the report's periods.
  TVakriBaseClass* jarj = Koulu() ? Koulu()->DefaultJaksoJarjTaiEka() : nullptr;
  // The fallback matters because PalkinMinuutit reads null as the no-period entry, not as the
  // whole year.
  return jarj ? jarj : JaksoJarj();
}

double TVakriCustomTuntimaaratTuloste::PalkinMinuutit(TPalkki* Palkki) {
  return PalkinMinuutit(Palkki, OletusJaksoJarj());
}

// Adds to the report totals too, since it runs through LaskeTuntimaara.
std::unique_ptr<TTuntimaaraJako> TVakriCustomTuntimaaratTuloste::LaskeVuosiTuntimaara(TPalkkiKetju* Ketju) {
  return LaskeTuntimaara(Ketju, OletusJaksoJarj());
}

// Each bar first gets a trial chain of its own. If a chain with the same key exists, the bar joins
// it and the trial is freed; otherwise the trial becomes a new chain. The returned list holds
// plain pointers to chains made here, which the caller must free.
std::unique_ptr<TSafeTList> TVakriCustomTuntimaaratTuloste::KeraaKetjut(TSafeTList* Palkit, TVakriBaseClass* Kohde,
                                                                        TPalkkienLuokatMuisti* Luokat) {
  FTulKP = FTulST = FTulKT = FTulPvm = FTulMuu = false;
  auto tulos = std::make_unique<TSafeTList>();
  if (!Palkit) return tulos;
  TToistenKoulujenResurssitCache valimuisti;
  const bool seuranta = TAMoodiSeuranta();
  const bool ta = FTulostaTA || FYhtVetoTA;
  // Search order: non-teaching first, then the simple checksum.
  std::vector<TPalkkiKetju*> haku;
  // Tag captions read for the flags, kept for the order.
  std::unordered_map<TPalkkiKetju*, QString> tunnisteet;
  auto avain = [](TPalkkiKetju* k) { return std::make_pair(k->IsOpetusta(), k->KetjuSimpleCrc()); };
  auto ennen = [&](TPalkkiKetju* a, const std::pair<bool, uint32_t>& b) { return avain(a) < b; };
  for (int i = 0; i < Palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(Palkit->Items(i));
    if (!p || (FHuomioiVainSijoitetut && !p->IsSijoitus())) continue;
    auto k = std::make_unique<TPalkkiKetju>();
    k->SetToistenKoulujenResurssitCache(&valimuisti);
    k->SetLuokkaMuisti(Luokat);
    k->SetNaytaJohtonumero(false);
    // A property separates chains when either the rows or the summary ask for it. These switches
    // are set before the bar is added and before the key is read, so that trial and stored chains
    // are compared on equal terms.
    k->HuomioiSijoitusTyyppi = FTulostaST || FYhtVetoST;
    k->HuomioiKurssiTyyppi = FTulostaKT || FYhtVetoKT;
    k->HuomioiLaskuTunnisteet = FTulostaKP || FYhtVetoKP;
    k->HuomioiVoimassaolo = HakuPvmKaytossa() && HakuPvm() > 0;
    k->HuomioiTALajit = ta && Koulu() && Koulu()->IsTALajitToimintoKaytossa();
    k->HuomioiTAMoodi = ta && FTulostaTAMoodiNimet && seuranta;
    k->HuomioiLasketaanTyomaariin = FHuomioiLasketaanTyomaariin;
    k->AddPalkki(p);
    k->Jarjesta(Kohde, thVakriUser);
    if (FTulostaVainHuomioitavat && !k->LasketaanLaajuuksiin()) continue;
    const auto a = avain(k.get());
    // The vector stays sorted by key, so the search is binary and a new chain goes in at the very
    // place where the search ended.
    auto it = std::lower_bound(haku.begin(), haku.end(), a, ennen);
    if (it != haku.end() && avain(*it) == a) {
      (*it)->AddPalkkiAllowDupe(p, true);
      continue;
    }
    TPalkkiKetju* uusi = k.release();
    haku.insert(it, uusi);
    // Relief chains stay in the list but do not open an optional column by themselves.
    if (uusi->LasketaanHuojennuksiin()) continue;
    if (!FTulKT && FTulostaKT && !uusi->TyypitCaption(ktKurssityyppi, true).isEmpty()) FTulKT = true;
    if (!FTulST && FTulostaST && !uusi->TyypitCaption(ktSijoitustyyppi, true).isEmpty()) FTulST = true;
    if (!FTulKP && FTulostaKP) {
      // Reading stops once one chain has tags; the sort keys below fetch the captions that are
      // missing from this map.
      tunnisteet[uusi] = TmKetjunTunnisteet(uusi);
      if (!tunnisteet[uusi].trimmed().isEmpty()) FTulKP = true;
    }
    if (!FTulPvm && HakuPvm() > 0 && !uusi->VoimassaoloCaption().isEmpty()) FTulPvm = true;
    if (!FTulMuu && FMuutKoulut && uusi->IsToisenKoulunKetju()) FTulMuu = true;
  }
  // The cache goes with this call.
  for (TPalkkiKetju* k : haku) k->SetToistenKoulujenResurssitCache(nullptr);
  // The report's order with each chain's texts read once: the captions
  // (tags above all) are costly and a sort would read them again and again.
  // The order is VertaaKetjuja's unless a subclass orders otherwise.
  struct Avain {
    TPalkkiKetju* K;
    bool Opetus;
    QString TALaji, Caption, Luokat, Tunnisteet, Koulu;
    int32_t TAMoodi;
  };
  std::vector<Avain> avaimet;
  avaimet.reserve(haku.size());
  const bool taMoodi = ta && seuranta;
  for (TPalkkiKetju* k : haku)
    avaimet.push_back({k, k->IsOpetusta(), ta ? k->TALaji() : QString(), k->Caption(true, false, false),
                       FTulostaLk ? k->LkCaption(true, QStringLiteral("/")) : QString(),
                       FTulostaKP ? (tunnisteet.count(k) ? tunnisteet[k] : TmKetjunTunnisteet(k)) : QString(), k->Koulu() ? k->Koulu()->Kuvaus() : QString(),
                       taMoodi ? k->TAMoodi() : 0});
  // Texts the report does not use were stored as empty or 0, so they compare equal and need no
  // conditions here.
  auto vertaa = [](const Avain& a, const Avain& b) {
    if (a.Opetus != b.Opetus) return a.Opetus ? -1 : 1;
    int t = 0;
    if ((t = VertaaTuntimaaraTekstit(a.TALaji, b.TALaji)) != 0) return t;
    if ((t = VertaaTuntimaaraTekstit(a.Caption, b.Caption)) != 0) return t;
    if ((t = VertaaTuntimaaraTekstit(a.Luokat, b.Luokat)) != 0) return t;
    if (a.TAMoodi != b.TAMoodi) return a.TAMoodi < b.TAMoodi ? -1 : 1;
    if ((t = VertaaTuntimaaraTekstit(a.Tunnisteet, b.Tunnisteet)) != 0) return t;
    return VertaaTuntimaaraTekstit(a.Koulu, b.Koulu);
  };
  // Chains that compare equal keep their order from the search vector.
  std::stable_sort(avaimet.begin(), avaimet.end(), [&vertaa](const Avain& a, const Avain& b) { return vertaa(a, b) < 0; });
  for (const Avain& a : avaimet) tulos->Add(a.K);
  return tulos;
}

// A checksum over the texts the row shows with the present columns, so rows that look the same get
// the same value. A text from a hidden column must stay out, or rows that look alike would differ.
// A null row gives the checksum of no text.
uint32_t TVakriCustomTuntimaaratTuloste::RivinTunniste(TKetjuTulostusRivi* Rivi) {
  TCrcCounter crc;
  if (!Rivi) return crc.CountCRC();
  crc.AddText(Rivi->Caption());
  if (FTulostaTA) crc.AddText(Rivi->TALajiCaption());
  if (FTulostaTA && TAMoodiSeuranta()) crc.AddText(Rivi->TAMoodiCaption());
  if (FTulostaLk) crc.AddText(Rivi->LkCaption());
  if (FTulostaRyhmaKoot) crc.AddText(Rivi->RyhmaKootCaption());
  // From here on the flags tell what KeraaKetjut found in its latest call, not just what was
  // ticked.
  if (FTulKT) crc.AddText(Rivi->KurssiTyyppiCaption());
  if (FTulST) crc.AddText(Rivi->SijoitusTyyppiCaption());
  if (FTulKP) crc.AddText(Rivi->LaskutunnisteetCaption());
  if (FTulPvm) crc.AddText(Rivi->VoimassaoloCaption());
  if (FTulMuu) crc.AddText(Rivi->KouluCaption());
  return crc.CountCRC();
}
