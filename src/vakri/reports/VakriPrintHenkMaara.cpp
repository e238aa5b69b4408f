/*
 * Prints a timetable whose cells show how many students each lesson chain has. LueValintaLomake
 * reads the choices, and SeuraavaSivu then prepares either a page for one object or a summary of
 * many. For each chain JarjestaKetju has KetjunTekstit count the students, drops a chain with none
 * and merges chains that share a day and time. The counting is done by TOpiskelijaLaskuri, which
 * remembers the ids it has met across the chain's bars.
 */
#include "vakri/reports/VakriPrintHenkMaara.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"

namespace {

// A missing page or check box counts as unchecked.
bool HmRastittu(TTulostusVakriSivu* S, const char* Nimi) {
  TCheckBox* c = S ? S->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked();
}

bool LasketaanTyypille(int Tyyppi) {
  switch (Tyyppi) {
    case vakrityyppi::Oppilas:
    case vakrityyppi::Opettaja:
    case vakrityyppi::Huone:
    case vakrityyppi::MuuResurssi:
    case vakrityyppi::Henkilokunta:
    case vakrityyppi::Luokka:
      return true;
    default:
      return false;
  }
}

// The students and classes one chain's cell counts. Each counts once, how
// many bars of the chain it is on.
class TOpiskelijaLaskuri {
 public:
  explicit TOpiskelijaLaskuri(TPalkki* Palkki) : FPalkki(Palkki) {}
  // Changes only the bar; the ids and sums gathered so far stay, so a student on two bars is still
  // counted once.
  void SetPalkki(TPalkki* Palkki) { FPalkki = Palkki; }

  // A student adds 1 and a class adds its whole OppilasLkm: a class of 25 and three separate
  // students give 28. Other types are ignored.
  void Laske(TVakriBaseClass* O) {
    if (!O) return;
    if (O->Tyyppi() == vakrityyppi::Oppilas) {
      // Uusi must be tested last, because it records the id. Someone missing from this bar would
      // otherwise be marked as counted and skipped on a later bar.
      if (!FPalkki->OppilasExists(O, false, thVakriUser, true) || !Uusi(O)) return;
      ++FOppilaita;
      // A student without a main group is in the total but in no class of the breakdown.
      if (TRyhma* lk = static_cast<TResurssi*>(O)->MainRyhma()) FLaskija.Add(lk->Caption(), 1);
    } else if (O->Tyyppi() == vakrityyppi::Luokka) {
      TRyhma* r = FPalkki->Ryhma();
      auto* lk = static_cast<TLuokka*>(O);
      if (!r || !r->NimettyRyhmaExists(lk) || !Uusi(O)) return;
      const int n = lk->OppilasLkm();
      FLuokkienOppilaat += n;
      FLaskija.Add(lk->Caption(), n);
    }
  }

  int Yhteensa() const { return FOppilaita + FLuokkienOppilaat; }

  // Class captions in name order with their counts, then the total.
  QString LuokkaErittely() {
    // Sorting comes before the names are read, so that index i means the same class in Names and
    // RowSumma.
    FLaskija.Sort();
    const TSafeStringList* nimet = FLaskija.Names();
    const QString nbsp(QChar(0x00A0));
    QStringList osat;
    for (int i = 0; i < nimet->Count(); ++i)
      osat << Format(QStringLiteral("%s:%s%d"),
                     {nimet->Strings(i), nbsp, static_cast<int>(FLaskija.RowSumma(i))});
    QString s = osat.join(QStringLiteral(",  "));
    // With one class the total line is left out. Two classes of 12 and 9 get a second line with
    // 21, or more if some students have no main group.
    if (nimet->Count() > 1)
      s += QStringLiteral("\r\n") + Format(QStringLiteral("%s:%s%s"), {LocText(2833, QStringLiteral("Yht")), nbsp,
                                                                        QString::number(Yhteensa())});
    return s;
  }

 private:
  // Tests and records in one step, keeping the ids sorted for the binary search. With 4 and 9
  // stored, 7 goes between them and returns true; a second 7 returns false.
  bool Uusi(TVakriBaseClass* O) {
    auto it = std::lower_bound(FLasketut.begin(), FLasketut.end(), O->Idx());
    if (it != FLasketut.end() && *it == O->Idx()) return false;
    FLasketut.insert(it, O->Idx());
    return true;
  }

  TPalkki* FPalkki;
  std::vector<uint32_t> FLasketut;
  TSimpleSummaLaskija FLaskija;
  int FOppilaita = 0;
  int FLuokkienOppilaat = 0;
};

}  // namespace

TVakriHenkMaaraTuloste::TVakriHenkMaaraTuloste() {
  SetCaption(LocText(3125, QStringLiteral("Opiskelijamäärät")));
  SetHeaderHeightValue(1900);
  SetTulosteTyyppi(ttVakriHenkMaarat);
  SetTunniste("oppmaarat");
  SetTulostaOliotJaksottain(true);
}

bool TVakriHenkMaaraTuloste::SeuraavaSivu() {
  // Set before the base class moves to the next page: one object per page normally, 0 for the
  // summary.
  SetOlioitaPaperille(FTulostaKooste ? 0 : 1);
  const bool tulos = TVakriCustomTuloste::SeuraavaSivu();
  if (!tulos) return tulos;
  if (!FTulostaKooste) {
    // KetjunTekstit and PalkkiKuuluuOlioon prefer this list to TulOliot, so it must be refilled
    // for each page.
    ApuTulOliot()->Clear();
    for (int i = 0; i < TulOliot()->Count(); ++i) ApuTulOliot()->Add(TulOliot()->Items(i));
    return tulos;
  }
  SeuraavaKoontiJakso();
  return tulos;
}

void TVakriHenkMaaraTuloste::LueValintaLomake() {
  TVakriLukkariTuloste::LueValintaLomake();
  if (TTulostusVakriSivu* s = VakriSivu()) {
    FTulostaKooste = HmRastittu(s, "VakriHenkMaara_Kooste");
    FLuokittainen = HmRastittu(s, "VakriHenkMaara_Erittely");
    AsetaTulostettavatTunnit(HmRastittu(s, "VakriHenkMaara_VainOpetus") ? 1 : 0);
  }
  // These come after the base class has read the dialog and override its choices, so that names,
  // rooms and other lesson details stay out of the count cells.
  SetTulostusMode(VakriPrintTunti::TulHenkMaara);
  SetTulostaLisatiedot(false);
  SetTulostaOpettajat(false);
  SetTulostaHuoneet(false);
  SetTulostaLuokat(false);
  SetTulostaKellonajat(kloAlk);
  SetTulostaVaihtoehtoisetAjat(true);
  SetTulostaOppilasmaarat(false);
  SetTulostaOppilaidenNimet(false);
  SetTulostaJaksoTaiKouluNimi(false);
  SetTulostusVarit(TTulostusVarit{EiVareja});
}

void TVakriHenkMaaraTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriLukkariTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // Positions 38, 67 and 129 must be the same in LueOptiot.
  KirjoitaOptioLippu(Options, 38, HmRastittu(s, "VakriHenkMaara_Kooste"));
  KirjoitaOptioLippu(Options, 67, HmRastittu(s, "VakriHenkMaara_Erittely"));
  KirjoitaOptioLippu(Options, 129, HmRastittu(s, "VakriHenkMaara_VainOpetus"));
}

void TVakriHenkMaaraTuloste::LueOptiot(const QByteArray& Options) {
  TVakriLukkariTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  s->Chk(QStringLiteral("VakriHenkMaara_Kooste"))->SetChecked(LueOptioLippu(Options, 38, false));
  s->Chk(QStringLiteral("VakriHenkMaara_Erittely"))->SetChecked(LueOptioLippu(Options, 67, false));
  // Unlike the other two, this choice is on when nothing is stored.
  s->Chk(QStringLiteral("VakriHenkMaara_VainOpetus"))->SetChecked(LueOptioLippu(Options, 129, true));
}

void TVakriHenkMaaraTuloste::TulostaSivunOtsikko() {
  TVakriLukkariTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  QString lisa;
  if (FTulostaKooste) {
    if (TTulostusCell* c = g->FindCell(0, 0, 0)) c->SetText(LocText(2841, QStringLiteral("Opiskelijamäärät (kooste)")));
    QStringList nimet;
    for (int i = 0; i < ApuTulOliot()->Count(); ++i)
      nimet << LyhytOtsikko(static_cast<TVakriBaseClass*>(ApuTulOliot()->Items(i)));
    lisa = nimet.join(QStringLiteral(", "));
  } else if (TulostettavaTyyppi() == vakrityyppi::Luokka && TulOliot()->Count() > 0) {
    auto* lk = static_cast<TLuokka*>(static_cast<TVakriBaseClass*>(TulOliot()->Items(0)));
    lisa = Format(LocText(2843, QStringLiteral("Opiskelijoita yhteensä: %d")), {lk->OppilasLkm()});
  }
  if (lisa.isEmpty()) return;
  // Uses the header cell if the base class has already made it; otherwise creates it.
  TTulostusCell* c = g->FindCell(3, 0, 0);
  if (!c) c = g->CreateCell(3, 0, 0);
  c->SetText(lisa);
  c->SetItalic(false);
  c->Font()->SetSize(9);
  c->SetColspan(2);
  if (!FTulostaKooste) return;
  TTulostusSkaalaaja sk;
  sk.SetVPrinter(VPrinter());
  int riveja = 0;
  // Measured only after the font size and column span are set, since both affect wrapping. If the
  // names need more than one line, the number of objects replaces them.
  sk.SkaalaaSolu(c, riveja);
  if (riveja > 1)
    c->SetText(Format(LocText(2840, QStringLiteral("Tulostettavia kohteita: %d")), {ApuTulOliot()->Count()}));
}

bool TVakriHenkMaaraTuloste::PalkkiKuuluuOlioon(TVakriBaseClass* Olio, TPalkki* Palkki) {
  if (!Palkki || Palkki->Koulu() != Koulu() || !PalkkiTulostetaan(Palkki)) return false;
  const TSafeTList* testattavat = ApuTulOliot();
  // Without a helper list the object's own type decides. With one, a single object of a type that
  // cannot be counted rejects the bar.
  if (testattavat->Count() == 0) return Olio && LasketaanTyypille(Olio->Tyyppi()) &&
                                        TVakriLukkariTuloste::PalkkiKuuluuOlioon(Olio, Palkki);
  for (int i = 0; i < testattavat->Count(); ++i)
    if (!LasketaanTyypille(static_cast<TVakriBaseClass*>(testattavat->Items(i))->Tyyppi())) return false;
  return TVakriLukkariTuloste::PalkkiKuuluuOlioon(Olio, Palkki);
}

void TVakriHenkMaaraTuloste::KetjunTekstit(TPalkkiKetju* Ketju, QString& Teksti, QString& KorvaavaTeksti) {
  TVakriLukkariTuloste::KetjunTekstit(Ketju, Teksti, KorvaavaTeksti);
  if (!Ketju || Ketju->Count() == 0) return;
  TOpiskelijaLaskuri laskuri(Ketju->Pala(0));
  const TSafeTList* oliot = ApuTulOliot()->Count() > 0 ? ApuTulOliot() : TulOliot();
  const int tyyppi = TulostettavaTyyppi();
  for (int p = 0; p < Ketju->Count(); ++p) {
    TPalkki* palkki = Ketju->Pala(p);
    laskuri.SetPalkki(palkki);
    for (int i = 0; i < oliot->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(oliot->Items(i));
      if (tyyppi == vakrityyppi::Oppilas) {
        laskuri.Laske(o);
      } else if (tyyppi == vakrityyppi::Luokka) {
        // A class with listed students is counted student by student, so only those on the bar are
        // included. A class without them is counted as a whole through its OppilasLkm.
        TSafeTList* opp = static_cast<TRyhma*>(o)->OppResurssit();
        if (opp && opp->Count() > 0) {
          for (int j = 0; j < opp->Count(); ++j) laskuri.Laske(static_cast<TVakriBaseClass*>(opp->Items(j)));
        } else {
          laskuri.Laske(o);
        }
      } else if (palkki->ResurssiExists(o, false, thVakriUser)) {
        if (TRyhma* r = palkki->Ryhma()) {
          // The list from GetOppilaat belongs to this code and is freed here, unlike those from
          // OppResurssit and MuutResurssit.
          std::unique_ptr<TSafeTList> opp(r->GetOppilaat());
          for (int j = 0; j < opp->Count(); ++j) laskuri.Laske(static_cast<TVakriBaseClass*>(opp->Items(j)));
        } else if (TSafeTList* muut = palkki->MuutResurssit()) {
          // With no group on the bar Laske accepts only students, since its class branch needs the
          // group.
          for (int j = 0; j < muut->Count(); ++j) laskuri.Laske(static_cast<TVakriBaseClass*>(muut->Items(j)));
        }
      }
    }
  }
  Teksti = QString::number(laskuri.Yhteensa());
  // A page for one class needs no breakdown by class; the summary gets one for classes too.
  if (FLuokittainen && (FTulostaKooste || tyyppi != vakrityyppi::Luokka)) KorvaavaTeksti = laskuri.LuokkaErittely();
}

// Returning false leaves the chain out, either because it has no students or because another chain
// has taken over its bars.
bool TVakriHenkMaaraTuloste::JarjestaKetju(TVakriBaseClass*, TPalkkiKetju* Ketju) {
  Ketju->Jarjesta(nullptr, thVakriUser);
  QString teksti;
  QString korvaava;
  KetjunTekstit(Ketju, teksti, korvaava);
  // A text comparison that works for counts: "12" sorts after "0", while "0" and an empty text do
  // not.
  if (!(teksti > QStringLiteral("0"))) return false;
  for (TPalkkiKetju* k : FPalkkiTaiKetju) {
    if (k == Ketju || k->SijoitusPaiva() != Ketju->SijoitusPaiva() || k->KetjuAlkaa() != Ketju->KetjuAlkaa() ||
        k->KetjuLoppuu() != Ketju->KetjuLoppuu())
      continue;
    // Only bars the other chain lacks are added. If it has bars 1 and 2 and this one 2 and 3, it
    // ends with 1, 2 and 3, and a single cell covers that time.
    for (int i = 0; i < Ketju->Count(); ++i)
      if (k->PalkkiPalat()->IndexOf(VakriItem(Ketju->Pala(i))) < 0) k->PalkkiPalat()->Add(VakriItem(Ketju->Pala(i)));
    return false;
  }
  return true;
}
