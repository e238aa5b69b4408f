// Choices and grades on the study-record panel's curriculum tree: the
// clicks on a course, the course menu with its choice entries, and the one
// routine that records every edited performance.
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The card editor keeps the card's lock while an action of the panel runs.
class TValinnatEsto {
 public:
  // The flag is set and cleared, not counted, so these guards must not be nested: the inner one
  // would clear it while the outer action still runs. A null editor is accepted.
  explicit TValinnatEsto(THenkEdit* HenkEdit) : FHenkEdit(HenkEdit) {
    if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  }
  ~TValinnatEsto() {
    if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
  }
  // A copy would clear the flag a second time, at the end of its own life.
  TValinnatEsto(const TValinnatEsto&) = delete;
  TValinnatEsto& operator=(const TValinnatEsto&) = delete;

 private:
  THenkEdit* FHenkEdit;
};

// Without a session or its rights object the answer is no.
bool ValinnatOikeus(const QString& Kanta, int32_t Oikeus) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  return o && o->KannanOikeusSallittu(Kanta, Oikeus);
}

bool ValinnatKantaOn(const char* Nimi) {
  TClientKannat* k = ClientKannat();
  return k && k->FindRekByName(QString::fromLatin1(Nimi));
}

// Nothing left that a record keeps: no grade, choice, course change or link
// in any record.
bool ValinnatTyhja(TSuoritus& S) {
  if (S.ArvPala().isEmpty()) return true;
  // The check moves the record's index from 1 to the last one, so the caller's selection is
  // remembered and put back below. A grade marked as removed counts as content, since the mark
  // itself has to be kept.
  const int32_t valittu = S.Index();
  bool tyhja = S.GetOpsiMuutos().isEmpty() && S.GetNaytot(true, false).isEmpty() &&
               S.GetTopit(true, false).isEmpty() && S.GetHyvLuvut(true, false).isEmpty();
  for (int32_t i = 1; tyhja && i <= S.GetSuoritusLkm(); ++i) {
    S.SetIndex(i);
    tyhja = S.GetArvosana() == 0 && !S.ArvosanaPoistettu() && S.GetValinta() == 0;
  }
  S.SetIndex(valittu);
  return tyhja;
}

TMenuItem* ValinnatItem(TComponent* Owner, TMenuItem* Emo, const QString& Caption, int Tag = 0) {
  auto* m = new TMenuItem(Owner);
  m->SetCaption(Caption);
  m->SetTag(Tag);
  Emo->Add(m);
  return m;
}

// Hot keys as the toolkit assigns them by itself: on each menu level every
// shown entry without one takes the first letter or digit of its caption
// that no other entry there has.
void AnnaPikanappaimet(TMenuItem* Emo, const TMenuItem* Ohita) {
  // Accepts only A to Z and 0 to 9 and returns a null character for the rest, so letters such as Ä
  // and Ö are passed over.
  auto merkki = [](QChar C) {
    C = C.toUpper();
    return (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') ? C : QChar();
  };
  QString kaytetyt;
  // Keys already in the captions are gathered first, from the whole level, so that an earlier
  // entry cannot take a key that a later one already has.
  for (int i = 0; i < Emo->Count(); ++i) {
    TMenuItem* m = Emo->Items(i);
    const QString c = m->Caption();
    const qsizetype a = c.indexOf(u'&');
    if (m->Visible() && a >= 0 && a + 1 < c.size() && !merkki(c[a + 1]).isNull()) kaytetyt += merkki(c[a + 1]);
  }
  for (int i = 0; i < Emo->Count(); ++i) {
    TMenuItem* m = Emo->Items(i);
    // A submenu is its own level with its own set of used keys.
    if (m->Count() > 0) AnnaPikanappaimet(m, Ohita);
    const QString c = m->Caption();
    if (m == Ohita || !m->Visible() || m->IsLine() || c.contains(u'&')) continue;
    // With the default texts "kurssi valittu" takes K, "kurssi arvioitu" then takes U and
    // "kurssissa arvosana..." takes R. An entry whose characters are all in use stays without a
    // key.
    for (qsizetype j = 0; j < c.size(); ++j)
      if (const QChar k = merkki(c[j]); !k.isNull() && !kaytetyt.contains(k)) {
        kaytetyt += k;
        m->SetCaption(c.left(j) + u'&' + c.mid(j));
        break;
      }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers

std::unique_ptr<TSuoritus> TArvPohja::LataaSuoritus(int32_t Kurssi) const {
  // Gives the caller a fresh record filled from the study-record card, with the first record
  // selected. Callers often load the same course twice, edit one and keep the other as the old
  // state. Without a curriculum or a card the record is empty, not null.
  std::unique_ptr<TSuoritus> s = FOpsi ? FOpsi->LuoSuoritus() : std::make_unique<TSuoritus>(TSuoritusLahteet{});
  TCustomRekKortti* kortti = FOpsi ? FOpsi->SuoritusKortti() : nullptr;
  s->SetArvPala(kortti ? kortti->Get(Kurssi) : QByteArray());
  s->SetIndex(1);
  return s;
}

// Gives 0 when there is no course cache.
int32_t TArvPohja::KurssinTyyppi(int32_t Kurssi, TSuoritus* Suoritus) const {
  TClientKurssiCacheBase* kc = FOpsi ? FOpsi->KurssiCache() : nullptr;
  return kc ? kc->KurssiTyyppi(Kurssi, Suoritus, FOpsi.get()) : 0;
}

// A course counts as choosable only if the type cache is there and says so for its type.
bool TArvPohja::Valittavissa(int32_t Kurssi, TSuoritus* Suoritus) const {
  TKurssiTyypitCache* t = FOpsi ? FOpsi->KurssiTyypit() : nullptr;
  return t && t->GetValittavissa(KurssinTyyppi(Kurssi, Suoritus));
}

// A non-empty field 1001 is what makes the curriculum the student's own.
bool TArvPohja::HenkOpsi() const {
  return FHenkEdit && !FHenkEdit->GetKorttiData(1001).isEmpty();
}

// The student's own curriculum as the tree now stands: the tree with its
// length, the other completions' parent, the overrides with their length.
void TArvPohja::KirjoitaHenkOpsi() {
  if (!FHenkEdit || !FPuu || !FOpsi) return;
  const QByteArray puu = FPuu->Items()->ReturnDataTree();
  const QByteArray ohitukset = FOpsi->OverrideKortit();
  // The order of the parts must match the definition that SetOpsiNumero builds and takes back from
  // this field.
  FHenkEdit->ChangeFieldData(1001, IntToRaw(static_cast<int32_t>(puu.size())) + puu + IntToRaw(FOpsi->MuidenEmo()) +
                                       IntToRaw(static_cast<int32_t>(ohitukset.size())) + ohitukset);
}

TForm* TArvPohja::RekIkkuna() const {
  // The parent form comes first and the owner is the fallback; the result is null if neither is a
  // form.
  if (auto* f = dynamic_cast<TForm*>(GetParentForm(this))) return f;
  return dynamic_cast<TForm*>(Owner());
}

// Field 2, a space and then field 4 if asked for, with field 3 standing in when that is empty. The
// space is there even when the fields are empty, so KurTiedotClick trims the result.
QString TArvPohja::OppilaanNimi(bool Kutsumanimi) const {
  if (!FHenkEdit) return QString();
  QString t = Kutsumanimi ? FHenkEdit->GetKorttiText(4) : QString();
  if (t.isEmpty()) t = FHenkEdit->GetKorttiText(3);
  return FHenkEdit->GetKorttiText(2) + QLatin1Char(' ') + t;
}

// ---------------------------------------------------------------------------
// A click on a course

void TArvPohja::PuuNodeClick(TObject*, TQuorNode* Node, TMouseButton Button) {
  // Runs a click on a course. The right button opens the menu. The left button sets or advances
  // the choice, or on page 1 opens the grade window; whatever comes of it is recorded by
  // KirjaaSuoritus.
  if (!Node) return;
  // Any click on a node ends the highlighting of a searched course, even on a node that has no
  // course number.
  if (FEtsittava > 0) {
    FEtsittava = -1;
    PaivitaPuu();
  }
  const int32_t k = Node->Data();
  int t = FPageCtrl ? FPageCtrl->ActivePageIndex() : 0;
  if (k <= 0 || !FOpsi) return;
  const bool muu = k >= 1000000;
  TValinnatEsto esto(FHenkEdit);
  // p is edited and a stays as loaded; comparing their pieces at the end shows whether anything
  // changed.
  std::unique_ptr<TSuoritus> p = LataaSuoritus(k);
  std::unique_ptr<TSuoritus> a = LataaSuoritus(k);
  const int32_t v = p->GetValinta();
  const int32_t g = p->GetArvosana();
  const bool d = p->ArvosanaPoistettu();
  bool poisto = false;
  bool hyvaksytty = true;
  bool lasketut = false;
  if (Button == mbRight) {
    AvaaKurssiMenu(Node);
    return;
  }
  if (Button != mbLeft) return;
  // True for a course still without choice, grade or removal mark that may be chosen. On page 1
  // the first click on such a course sets the choice, and the next one opens the window.
  const bool valitaan = v < 1 && !muu && g == 0 && !d && FValSyotto && Valittavissa(k, p.get());
  if (t == 1 && !valitaan) {
    if (!FArvSyotto) return;
    TForm* ikkuna = RekIkkuna();
    // The window belongs to the register window and is released further down. While the
    // application is shutting down it is left to its owner.
    auto* f = new TArvSyottoForm(ikkuna);
    f->SetParentForm(ikkuna);
    f->SetLaajennettuMuuArviointi(FLaajennettuMuuArviointi);
    f->SetKurssi(k);
    f->SetSuoritus(p.get());
    f->SetVanhaSuoritus(a.get());
    f->SetOppKortti(FIndex);
    f->SetOppNimi(OppilaanNimi(true));
    f->SetKurNimi(Node->Caption());
    f->SetCaption(LocText(6190, QStringLiteral("Kurssisuoritukset")));
    f->SetOpsi(FOpsi.get());
    f->SetLaajuusTyyppi(FNaytettavaLaajuus);
    f->SetKysySuorPvmVarmistus(FKysySuorPvmVarmistus);
    {
      // Registered with the register window while shown, also on failure.
      struct TRekisterissa {
        TForm* Isanta;
        TForm* Ikkuna;
        ~TRekisterissa() { ArvSyottoPalvelut().RekisteroiIkkuna(Isanta, Ikkuna, false); }
      } rekisterissa{ikkuna, f};
      ArvSyottoPalvelut().RekisteroiIkkuna(ikkuna, f, true);
      f->ShowModal();
    }
    // The window may have changed the linked cards the bar's icons show.
    PaivitaPuu();
    // The window can switch this question off, so the setting is carried back for the next click.
    FKysySuorPvmVarmistus = f->KysySuorPvmVarmistus();
    hyvaksytty = f->OKPainettu();
    lasketut = f->UpdateLasketut();
    // The window may have left another of the records selected.
    p->SetIndex(1);
    // An empty record removes a course only if the curriculum does not contain it; a curriculum
    // course stays in the tree without data. Courses from 1000000 up must have a wholly empty
    // piece.
    if (ValinnatTyhja(*p)) {
      if (muu)
        poisto = p->ArvPala().isEmpty();
      else
        poisto = !FOpsi->KurssiOpsissa(k);
    }
    // Link cards made in the window go with a dropped edit.
    const struct {
      const char* Kanta;
      int32_t Kohta;
    } linkit[] = {{"suortopit", 24}, {"suornaytot", 23}, {"suorhyvluvut", 29}};
    for (const auto& l : linkit) {
      if (!ValinnatKantaOn(l.Kanta)) continue;
      // Only cards not linked before are passed on: with 5 and 8 before and 5, 8 and 12 after, the
      // list holds 12.
      const TIntegerArray vanhat = MultiLinkitTaulukoksi(a->GetStr(l.Kohta));
      TIntegerArray uudet;
      for (int32_t kortti : MultiLinkitTaulukoksi(p->GetStr(l.Kohta)))
        if (!IntInArray(kortti, vanhat)) uudet.push_back(kortti);
      if (!uudet.empty()) AddSuorLinkit(QString::fromLatin1(l.Kanta), uudet);
    }
    if (!Application->Terminated()) f->Release();
    t = -1;
  } else if (!d && ((t == 0 && g == 0) || (t == 1 && v == 0 && g == 0))) {
    if (!FValSyotto) return;
    const int32_t y = KoulunLukuvuosi();
    int32_t n = 0;
    if (v == 0)
      n = y;
    else if (!(FValintaMoodiMnu && FValintaMoodiMnu->Checked()))
      n = v + 1;
    // With 2024 as the current year the clicks go from none to 2024, then year by year to 2029;
    // 2030 is six years ahead and turns back to 0, which removes the choice. When FValintaMoodiMnu
    // is checked, n stays 0 for a chosen course, so the second click already removes it.
    if (n - y > 5) n = 0;
    poisto = AsetaValinta(p.get(), k, n);
  }
  // For a choice made by a click hyvaksytty is still true, so the change of the piece decides. A
  // window closed without OK records no edit.
  if (poisto || (hyvaksytty && p->ArvPala() != a->ArvPala())) {
    KirjaaSuoritus(p.get(), a.get(), k, Node, poisto);
    FOpsi->RefreshKurssi(FPuu, k, false);
    // Sent without a sender, so OpsiChanged rebuilds the view but leaves field 1001 as it is.
    if (FOpsi->DoRebuild) OpsiChanged(nullptr);
    PaivitaSuoritusInfo();
  } else if (lasketut) {
    PaivitaPuu();
    PaivitaSuoritusInfo();
  }
}

// Sets the year of the choice, or with 0 clears the record after asking what to keep. The result
// does not tell whether something changed: it is true when the course itself should be removed, so
// callers also compare the pieces.
bool TArvPohja::AsetaValinta(TSuoritus* Suoritus, int32_t Kurssi, int32_t Vuosi) {
  if (!Suoritus) return false;
  if (Valittavissa(Kurssi, Suoritus)) {
    if (Vuosi <= 0) {
      // The parts are read out before Clear, which would take them along. Course changes are
      // looked at for courses 1 to 999999.
      const QByteArray muutos =
          Kurssi >= 1 && Kurssi <= 999999 ? Suoritus->GetOpsiMuutos() : QByteArray();
      const QByteArray naytot = Suoritus->GetNaytot(false, false);
      const QByteArray topit = Suoritus->GetTopit(false, false);
      const QByteArray hyvluvut = Suoritus->GetHyvLuvut(false, false);
      const QByteArray tiedot = Suoritus->GetSuoritusTiedotPala();
      const bool loytyy[5] = {!muutos.isEmpty(), !naytot.isEmpty(), !topit.isEmpty(), !hyvluvut.isEmpty(),
                              !tiedot.isEmpty()};
      int maski = 0;
      // Bit i stands for box i, so the order of loytyy, of the boxes and of the tests on
      // pidettavat must agree. Course changes and performance data found together give 1 + 16 =
      // 17.
      for (int i = 0; i < 5; ++i) maski |= loytyy[i] ? 1 << i : 0;
      if (maski != 0) {
        TStringList laatikot;
        laatikot.Add(LocText(6146, QStringLiteral("Opiskelijakohtaiset kurssimuutokset")));
        laatikot.Add(LocText(56, QStringLiteral("Näytöt")));
        laatikot.Add(LocText(38, QStringLiteral("Työssäoppiminen")));
        laatikot.Add(LocText(8408, QStringLiteral("Osaamisen tunnustaminen")));
        laatikot.Add(LocText(6007, QStringLiteral("Suoritustiedot")));
        const int vastaus =
            OptionRequest(LocText(6145, QStringLiteral("Valitse tiedot, jotka haluat säilyttää suorituksessa")),
                          LocText(6144, QStringLiteral("Poistetaanko tiedot?")), &laatikot, maski, rqYesNoCancel,
                          false, IDI_QUESTION, RekIkkuna(), maski);
        // Cancelled: the record is still untouched, so the caller sees no change and records
        // nothing.
        if (vastaus == -2) return false;
        // An answer of -1 keeps all that was found; otherwise the boxes left checked are kept,
        // limited to those that had something to keep.
        const int pidettavat = vastaus == -1 ? maski : (vastaus & maski);
        Suoritus->Clear();
        // Comes first because it sets the piece as a whole; the parts set after it would be
        // overwritten.
        if (pidettavat & 16) Suoritus->SetArvPala(tiedot);
        if (pidettavat & 1) Suoritus->SetOppKohtKurssiMuutos(muutos);
        if (pidettavat & 2) Suoritus->SetNaytot(naytot);
        if (pidettavat & 4) Suoritus->SetTopit(topit);
        if (pidettavat & 8) Suoritus->SetHyvLuvut(hyvluvut);
      } else {
        Suoritus->Clear();
        // With nothing to keep, the course's override card in the curriculum is emptied too.
        TyhjennaOverride(FOpsi ? FOpsi->GetNode(Kurssi) : nullptr);
      }
    } else {
      Suoritus->SetValinta(Vuosi);
    }
  }
  // A course is removed only when the choice was cleared with 0, nothing was kept and the
  // curriculum does not contain it.
  return Vuosi == 0 && Suoritus->ArvPala().isEmpty() && FOpsi && !FOpsi->KurssiOpsissa(Kurssi);
}

// Every single-course edit of this file ends here. Suoritus is the edited record, Vanha the state
// it was loaded in, and Node may be null. The record goes to the curriculum first and then to the
// change set, after which the tree, the summary and the listeners are brought up to date.
void TArvPohja::KirjaaSuoritus(TSuoritus* Suoritus, TSuoritus* Vanha, int32_t Kurssi, TQuorNode* Node, bool Poisto) {
  if (!Suoritus || !Vanha || !FOpsi) return;
  if (Poisto) {
    Suoritus->Clear();
    RemoveMuuSuoritusNode(Kurssi);
    // The tree has just lost a node, so a curriculum of the student's own is written again from
    // the tree as it now is.
    if (HenkOpsi()) KirjoitaHenkOpsi();
    // The node may be gone from the tree, and the code below must not touch it.
    Node = nullptr;
  }
  if (FPageCtrl && FPageCtrl->ActivePageIndex() == 1) {
    // Growth in any one of the five scopes is enough; a smaller scope does not count.
    const bool kasvoi = MurtoGreater(Suoritus->GetOpareita(), Vanha->GetOpareita()) ||
                        MurtoGreater(Suoritus->GetOpisteita(), Vanha->GetOpisteita()) ||
                        MurtoGreater(Suoritus->GetTKIPist(), Vanha->GetTKIPist()) ||
                        MurtoGreater(Suoritus->GetOsaamispisteita(), Vanha->GetOsaamispisteita()) ||
                        Suoritus->GetTuntimaara() > Vanha->GetTuntimaara();
    const bool arvioitu =
        Suoritus->GetArvosana() > 0 || Suoritus->ArvosanaPoistettu() || Suoritus->GetValinta() > 0;
    // On the grade page, a changed grade or a scope that grew on a graded or chosen course counts
    // as entered by hand, so the marks of a calculated grade and scope are taken off.
    if (Suoritus->GetArvosana() != Vanha->GetArvosana() || (kasvoi && arvioitu)) {
      // A parent's removed grade stays as a marker while a date or teacher
      // remains, so the calculated grade does not come back over it.
      if (Suoritus->GetArvosana() == 0 && Suoritus->GetValinta() == 0 &&
          (Suoritus->Pvm() > 0 || Suoritus->GetOpettaja() > 0) && Node && Node->FirstChild())
        Suoritus->SetInt(1, TCustomSuoritus::PoistettuArvosana);
      Suoritus->SetArvLaskettu(false);
      Suoritus->SetOvLaskettu(false);
    }
  }
  FOpsi->AddSuoritus(Kurssi, Suoritus);
  // The override is refreshed after the record is in place, since the record carries the student's
  // course changes, and the records are built after both.
  FOpsi->RefreshOpsiOverride(Kurssi);
  FOpsi->BuildSuoritukset();
  if (TClientKannat* kannat = ClientKannat()) FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  // The unchanged piece goes as the old value: the server sees from it
  // whether another user changed the course meanwhile, and a course edited
  // back to it drops its change.
  FMuutokset->AddMuutos(Kurssi, Suoritus->ArvPala(), Vanha->ArvPala());
  // Asked after AddMuutos, so a course edited back to its old value loses its mark.
  if (Node) Node->SetModified(FMuutokset->KenttaMuuttunut(Kurssi));
  PaivitaPuu();
  AnnounceChange();
  PaivitaSuoritusInfo();
}

// ---------------------------------------------------------------------------
// The course menu

void TArvPohja::LuoKurssiMenu() {
  // Creates the entries and their Tags; LiitaKurssiToiminnot connects the searches, summaries,
  // links and printout, and AvaaKurssiMenu sets states and captions at each opening. The submenus
  // of year, period and place are also addressed by position, with the removal entry at 0, so an
  // entry must not be inserted among them without changing AsetaValintaMenut.
  FPopupMenu = new TPopupMenu(this);
  TMenuItem* juuri = FPopupMenu->Items();
  auto item = [this](TMenuItem* Emo, int Nro, const char* Teksti, int Tag = 0) {
    return ValinnatItem(this, Emo, LocText(Nro, QString::fromUtf8(Teksti)), Tag);
  };
  auto viiva = [this](TMenuItem* Emo) { ValinnatItem(this, Emo, QStringLiteral("-")); };
  FInfoItem = ValinnatItem(this, juuri, QString());
  FInfoItem->SetEnabled(false);
  FValVuosiItem = item(juuri, 6182, "Valinnan lukuvuosi");
  item(FValVuosiItem, 6186, "Poista valinta", 0)->OnClick = [this](TObject* S) { ValVuosiClick(S); };
  // Created without captions: AsetaValintaMenut writes the years at each opening, counted from the
  // current school year. The Tag is the place in that row.
  for (int i = 1; i <= 6; ++i)
    ValinnatItem(this, FValVuosiItem, QString(), i)->OnClick = [this](TObject* S) { ValVuosiClick(S); };
  FValJaksoItem = item(juuri, 6183, "Valinnan jakso");
  item(FValJaksoItem, 6185, "Poista jakso", 0)->OnClick = [this](TObject* S) { ValJaksoClick(S); };
  for (int i = 1; i <= 5; ++i)
    ValinnatItem(this, FValJaksoItem, QString::number(i), i)->OnClick = [this](TObject* S) { ValJaksoClick(S); };
  // Tag 6 is not a period but a request to ask for its number; Tag 11 does the same for the place
  // below.
  item(FValJaksoItem, 6184, "Muu", 6)->OnClick = [this](TObject* S) { ValJaksoClick(S); };
  FValSijaItem = item(juuri, 6899, "Valinnan sija");
  item(FValSijaItem, 6897, "Poista sija", 0);
  for (int i = 1; i <= 10; ++i) ValinnatItem(this, FValSijaItem, QString::number(i), i);
  item(FValSijaItem, 6184, "Muu", 11);
  viiva(juuri);
  // Tags 1 to 3 choose the rule that ValintaKierros applies.
  FOletusValMenu = item(juuri, 6194, "Tee oletusvalinnat", 1);
  FAliKurssiValMenu = item(juuri, 6193, "Valitse kaikki alikurssit", 2);
  FPoistaValMenu = item(juuri, 274, "Poista kaikki valinnat", 3);
  for (TMenuItem* m : {FOletusValMenu, FAliKurssiValMenu, FPoistaValMenu})
    m->OnClick = [this](TObject* S) { ValintaKierros(S); };
  FPoistaKurssinSuoritusMnu = item(juuri, 8558, "Poista suorituksen tiedot");
  FPoistaKurssinSuoritusMnu->SetVisible(false);
  FPoistaKurssinSuoritusMnu->OnClick = [this](TObject* S) { PoistaKurssinSuoritusClick(S); };
  viiva(juuri);
  FSiirraValMenu = item(juuri, 6427, "Siirrä arviointikirjaan");
  FPoistaArvKirjastaMenu = item(juuri, 6865, "Poista arviointikirjoista");
  viiva(juuri);
  FHaeMenu = item(juuri, 6173, "Hae opiskelijat, joilla...");
  FHaeValinneetMenu = item(FHaeMenu, 6172, "kurssi valittu");
  FHaeArvioidutMenu = item(FHaeMenu, 6171, "kurssi arvioitu");
  FHaeArvosanaMenu = item(FHaeMenu, 6159, "kurssissa arvosana...");
  FHaeArvioidutTaiValinneetMenu = item(FHaeMenu, 6973, "kurssissa valinta/suoritus");
  FHaeEiValintaaMenu = item(FHaeMenu, 6158, "kurssissa ei valintaa/suoritusta");
  FHaeHylatytMenu = item(FHaeMenu, 6164, "kurssi hylätty");
  FHaeMuutetutMenu = item(FHaeMenu, 6170, "kurssitietoja muutettu");
  FHaeSisaltyvatMenu = item(FHaeMenu, 6161, "kurssi opsissa");
  FHaeValinnallaSijaMenu = item(FHaeMenu, 6898, "kurssivalinnassa sija");
  FKoosteMenu = item(juuri, 6153, "Koosteet...");
  FKoosteMenu->SetEnabled(false);
  FArvYhtVetoMenu = item(FKoosteMenu, 6152, "Arviointiyhteenveto");
  FValYhtVetoMenu = item(FKoosteMenu, 6151, "Valintayhteenveto");
  FPoissaYhtVetoMenu = item(FKoosteMenu, 6150, "Tuntimerkintöjen yhteenveto");
  FTilastoYhtVetoMenu = item(FKoosteMenu, 6974, "Tilasto");
  viiva(juuri);
  FAvaaKurssiRekMenu = item(juuri, 6160, "Avaa Kurssit-rekisteri");
  viiva(juuri);
  FOppKohtMuutosMenu = item(juuri, 6149, "Muuta opiskelijan...");
  FKurTiedotMenu = item(FOppKohtMuutosMenu, 6169, "kurssitietoja");
  // These Tags are the places, counted from 1, in the table of SuorLinkitClick.
  FNaytotMenu = item(FOppKohtMuutosMenu, 6148, "näyttöjä", 1);
  FTopMenu = item(FOppKohtMuutosMenu, 6147, "työssäoppimista", 2);
  FHyvLukuMenu = item(FOppKohtMuutosMenu, 8404, "osaamisen tunnustamista", 3);
  viiva(juuri);
  FTulostaKurssiMenu = item(juuri, 6428, "Tulosta kurssi");
  // The title entry is drawn as a caption bar and measured from its text;
  // every entry, in the submenus too, is measured the same way.
  FInfoItem->OnDrawItem = [this](TObject* S, TCanvas* C, const TRect& R, bool Sel) { InfoItemDrawItem(S, C, R, Sel); };
  // Goes through the submenus by calling itself. It has to run after the last entry is added,
  // since a later one would be left without the measuring handler.
  std::function<void(TMenuItem*)> mittaa = [&](TMenuItem* Emo) {
    for (int i = 0; i < Emo->Count(); ++i) {
      TMenuItem* m = Emo->Items(i);
      m->OnMeasureItem = [this](TObject* S, TCanvas* C, int& W, int& H) { MenuMeasureItem(S, C, W, H); };
      mittaa(m);
    }
  };
  mittaa(juuri);
  for (int i = 0; i < FValSijaItem->Count(); ++i)
    FValSijaItem->Items(i)->OnClick = [this](TObject* S) { ValSijaClick(S); };
}

// Sets the place of the choice: Tag 0 removes it, 1 to 10 are the place itself and 11 asks for a
// number.
void TArvPohja::ValSijaClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FPopupNode || !FOpsi) return;
  const int32_t k = FPopupNode->Data();
  TValinnatEsto esto(FHenkEdit);
  std::unique_ptr<TSuoritus> p = LataaSuoritus(k);
  int32_t r = static_cast<int32_t>(m->Tag());
  if (r == 11) {
    QString teksti = p->GetValSija() > 0 ? QString::number(p->GetValSija()) : QString();
    if (!AskText(LocText(6900, QStringLiteral("Anna sijan numero")), teksti, RekIkkuna())) return;
    // Text that is not a number and negative numbers become 0, which removes the place.
    r = std::max(0, StrToIntDef(teksti.trimmed(), 0));
  }
  if (r == p->GetValSija()) return;
  // Loaded before anything is recorded, so it still holds the old place.
  std::unique_ptr<TSuoritus> u = LataaSuoritus(k);
  p->SetValSija(r);
  KirjaaSuoritus(p.get(), u.get(), k, FPopupNode, false);
}

void TArvPohja::LuoLaajuusMenu() {
  FLaajuusPopup = new TPopupMenu(this);
  TMenuItem* juuri = FLaajuusPopup->Items();
  const struct {
    int Nro;
    const char* Teksti;
  } yksikot[] = {{6179, "Näytä opintoviikkoina"}, {6195, "Näytä ECTS-opintopisteinä"}, {6174, "Näytä tunteina"},
                 {9224, "Näytä TKI-pisteinä"},    {9922, "Näytä Osaamispisteinä"},     {11113, "Piilota laajuudet"}};
  // Paired with the table above by position; the two must stay equally long and in the same order.
  TMenuItem** kohteet[] = {&FLaajuusOvItem,  &FLaajuusOpItem,  &FLaajuusTunItem,
                           &FLaajuusTKIItem, &FLaajuusOspItem, &FLaajuusHideItem};
  int i = 0;
  for (const auto& y : yksikot) {
    TMenuItem* m = ValinnatItem(this, juuri, LocText(y.Nro, QString::fromUtf8(y.Teksti)));
    m->SetRadioItem(true);
    m->OnClick = [this](TObject* S) { LaajuusClick(S); };
    *kohteet[i++] = m;
  }
  ValinnatItem(this, juuri, QStringLiteral("-"));
  FValintaMoodiMnu =
      ValinnatItem(this, juuri, LocText(8557, QStringLiteral("Valintojen syöttö ilman lukuvuositietoa")));
  // The entry's check mark is the setting itself; PuuNodeClick reads it when a chosen course is
  // clicked.
  FValintaMoodiMnu->OnClick = [this](TObject*) { FValintaMoodiMnu->SetChecked(!FValintaMoodiMnu->Checked()); };
  if (FInfoPanel) FInfoPanel->SetPopupMenu(FLaajuusPopup);
}

// The menu's nodes are found again by their courses whenever the tree's
// nodes were made anew.
void TArvPohja::PaivitaMenuSolmut() {
  TQuorNodes* n = FPuu ? FPuu->Items() : nullptr;
  // A number of 0, or a course no longer in the tree, gives null, and the click handlers test for
  // that.
  FStartNode = n && FStartKurssi > 0 ? n->DataNode(FStartKurssi) : nullptr;
  FPopupNode = n && FPopupKurssi > 0 ? n->DataNode(FPopupKurssi) : nullptr;
}

// Prepares the whole menu for the clicked course and opens it. The start node is set at once
// because AsetaValintaMenut reads it, and the popup node is set as well, since the choice handlers
// use that one.
void TArvPohja::AvaaKurssiMenu(TQuorNode* Node) {
  if (!FPopupMenu || !Node) return;
  FStartNode = Node;
  const int32_t k = Node->Data();
  FStartKurssi = k;
  std::unique_ptr<TSuoritus> p = LataaSuoritus(k);
  const bool luku = LukuTila();
  FKurTiedotMenu->SetEnabled(!FMultipleKortteja && k >= 2 && !luku);
  const struct {
    TMenuItem* Item;
    int32_t Oikeus;
    const char* Kanta;
    int32_t Kohta;
  } linkit[] = {{FNaytotMenu, 75, "suornaytot", 23}, {FTopMenu, 76, "suortopit", 24},
                {FHyvLukuMenu, 78, "suorhyvluvut", 29}};
  TClientKurssiCacheBase* kc = FOpsi ? FOpsi->KurssiCache() : nullptr;
  for (const auto& l : linkit) {
    const bool nakyy = ValinnatOikeus(QStringLiteral("arvsyota"), l.Oikeus) && ValinnatKantaOn(l.Kanta);
    l.Item->SetVisible(nakyy);
    if (!nakyy) continue;
    // Cards already linked keep the entry open even if the course would not allow new ones;
    // otherwise the course cache decides, and without a cache the entry is disabled.
    bool sallii = !p->GetStr(l.Kohta).isEmpty();
    if (!sallii && kc) {
      if (l.Kohta == 23) sallii = kc->KurssiSalliNaytto(k, p.get(), FOpsi.get());
      if (l.Kohta == 24) sallii = kc->KurssiSalliTop(k, p.get(), FOpsi.get());
      if (l.Kohta == 29) sallii = kc->KurssiSalliHyvLuku(k, p.get(), FOpsi.get());
    }
    // Follows the state given to FKurTiedotMenu above, so several cards or read mode close the
    // links too.
    l.Item->SetEnabled(FKurTiedotMenu->Enabled() && sallii);
  }
  FInfoItem->SetCaption(KurssiInfo(k, false, p.get(), 50));
  TVuDerovuTalk* sessio = SelkarTalk();
  FPoistaKurssinSuoritusMnu->SetVisible(k > 1 && sessio && sessio->Settings().SekoitusMode);
  // Open only while the change set is empty, so no unsaved change is waiting when it is used.
  FPoistaKurssinSuoritusMnu->SetEnabled(FMuutokset->Count() == 0);
  AsetaValintaMenut(p->GetValinta(), p->GetJakso(), p->GetArvosana(), p->GetValSija());
  // This entry and the next are the base for those below, which copy their state, so the order
  // matters. The statistics need both choices and grades to be visible.
  FHaeValinneetMenu->SetEnabled(FValVisible && k > 1);
  FHaeArvioidutMenu->SetEnabled(FArvVisible && k > 1);
  FHaeEiValintaaMenu->SetEnabled(FHaeValinneetMenu->Enabled() && FHaeArvioidutMenu->Enabled());
  FHaeArvosanaMenu->SetEnabled(FHaeArvioidutMenu->Enabled());
  FHaeHylatytMenu->SetEnabled(FHaeArvioidutMenu->Enabled());
  FHaeMuutetutMenu->SetEnabled(k >= 2 && (FValVisible || FArvVisible));
  FHaeSisaltyvatMenu->SetEnabled(k >= 2 && k < 1000000);
  FHaeValinnallaSijaMenu->SetEnabled(FHaeValinneetMenu->Enabled());
  FArvYhtVetoMenu->SetEnabled(FHaeArvioidutMenu->Enabled());
  FPoissaYhtVetoMenu->SetEnabled(FArvYhtVetoMenu->Enabled());
  FValYhtVetoMenu->SetEnabled(FHaeValinneetMenu->Enabled());
  FTilastoYhtVetoMenu->SetEnabled(FArvYhtVetoMenu->Enabled() && FPoissaYhtVetoMenu->Enabled() &&
                                  FValYhtVetoMenu->Enabled());
  TVuDerovuTalk* talk = SelkarTalk();
  FAvaaKurssiRekMenu->SetEnabled(talk && talk->Oikeudet() &&
                                 talk->Oikeudet()->KannanAvausSallittu(QStringLiteral("Kurssit")));
  FTulostaKurssiMenu->SetEnabled(FIndex >= 1 && k >= 1 && KannanOikeus(5));
  FPopupNode = Node;
  FPopupKurssi = k;
  // From the panel's origin: a node's origin is the lower left corner of
  // its row in the tree, and with the page's tabs above the tree the menu
  // opens at the clicked row's lower edge, not a row below it.
  const TPoint o = ClientToScreen(TPoint(0, 0));
  const TPoint n = Node->GetNodeOrigin();
  // The captions as they now stand take their hot keys.
  AnnaPikanappaimet(FPopupMenu->Items(), FInfoItem);
  FPopupMenu->Popup(o.X + n.X + ScaleByDpi(25), o.Y + n.Y + ScaleByDpi(21));
}

void TArvPohja::AsetaValintaMenut(int32_t Vuosi, int32_t Jakso, int32_t Arvosana, int32_t Sija) {
  if (!FPopupMenu) return;
  FValJaksoItem->SetEnabled(false);
  // A place given to the choice hides the three bulk entries.
  for (TMenuItem* m : {FOletusValMenu, FAliKurssiValMenu, FPoistaValMenu}) m->SetVisible(Sija < 1);
  FOletusValMenu->SetEnabled(FValSyotto);
  FAliKurssiValMenu->SetEnabled(FValSyotto);
  FPoistaValMenu->SetEnabled(FValSyotto && KannanOikeus(116));
  FSiirraValMenu->SetEnabled(KannanOikeus(118) && FStartNode);
  FPoistaArvKirjastaMenu->SetEnabled(KannanOikeus(119) && FStartNode);
  FValSijaItem->SetEnabled(FValSyotto && Arvosana == 0 && Vuosi > 0);
  if (FValSijaItem->Enabled()) {
    const bool ryhma = FHenkEdit && FHenkEdit->RyhmaMuutos();
    // While a group of cards is changed a place can be removed but not given, so entry 0 is left
    // out of the loop.
    for (int i = 1; i < FValSijaItem->Count(); ++i) FValSijaItem->Items(i)->SetEnabled(!ryhma);
  }
  // The caption starts again from the plain text, or the bracketed numbers would pile up from one
  // opening to the next. The year and the place do the same.
  FValJaksoItem->SetCaption(LocText(6183, QStringLiteral("Valinnan jakso")));
  if (Vuosi > 0) {
    FValJaksoItem->SetEnabled(FValSyotto);
    if (Jakso > 0)
      FValJaksoItem->SetCaption(FValJaksoItem->Caption() + QStringLiteral("  [") + QString::number(Jakso) +
                                QLatin1Char(']'));
    FValJaksoItem->Items(0)->SetEnabled(Jakso > 0);
  }
  FValVuosiItem->SetCaption(LocText(6182, QStringLiteral("Valinnan lukuvuosi")));
  FValVuosiItem->SetEnabled(false);
  if (Arvosana == 0) {
    FValVuosiItem->Items(0)->SetEnabled(Vuosi > 0);
    if (Vuosi > 0)
      FValVuosiItem->SetCaption(FValVuosiItem->Caption() + QStringLiteral("  [") + QString::number(Vuosi) +
                                QLatin1Char(']'));
  }
  // A positive grade closes the year entry, as a graded course no longer gets a choice from here.
  FValVuosiItem->SetEnabled(Arvosana <= 0 && FValSyotto);
  const int32_t y = KoulunLukuvuosi();
  for (int i = 1; i <= 6; ++i)
    FValVuosiItem->Items(i)->SetCaption(QString::number(y + i - 1) + QLatin1Char('-') + QString::number(y + i));
  FValSijaItem->SetCaption(LocText(6899, QStringLiteral("Valinnan sija")));
  if (Sija > 0)
    FValSijaItem->SetCaption(FValSijaItem->Caption() + QStringLiteral(" [") + QString::number(Sija) +
                             QLatin1Char(']'));
}

void TArvPohja::ValVuosiClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FPopupNode || !FOpsi) return;
  const int i = static_cast<int>(m->Tag());
  // Entry 3 with the current year 2024 gives 2026, the first year of the caption AsetaValintaMenut
  // wrote on it.
  const int32_t n = i == 0 ? 0 : KoulunLukuvuosi() + i - 1;
  const int32_t k = FPopupNode->Data();
  TValinnatEsto esto(FHenkEdit);
  std::unique_ptr<TSuoritus> p = LataaSuoritus(k);
  std::unique_ptr<TSuoritus> a = LataaSuoritus(k);
  const bool poisto = AsetaValinta(p.get(), k, n);
  // If the question in AsetaValinta was cancelled, the pieces are equal and nothing is recorded.
  if (poisto || p->ArvPala() != a->ArvPala()) KirjaaSuoritus(p.get(), a.get(), k, FPopupNode, poisto);
}

void TArvPohja::ValJaksoClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FPopupNode || !FOpsi) return;
  const int32_t k = FPopupNode->Data();
  TValinnatEsto esto(FHenkEdit);
  std::unique_ptr<TSuoritus> p = LataaSuoritus(k);
  std::unique_ptr<TSuoritus> a = LataaSuoritus(k);
  int32_t jakso = static_cast<int32_t>(m->Tag());
  if (jakso == 6) {
    QString teksti = QString::number(p->GetJakso());
    if (!AskText(LocText(6181, QStringLiteral("Anna jakson numero")), teksti, RekIkkuna())) return;
    // The period is held between 0 and 52: 60 becomes 52, and text that is not a number becomes 0,
    // which removes the period.
    jakso = std::clamp(StrToIntDef(teksti.trimmed(), 0), 0, 52);
  }
  p->SetJakso(jakso);
  if (p->ArvPala() != a->ArvPala()) KirjaaSuoritus(p.get(), a.get(), k, FPopupNode, false);
}

// The bulk choice entries walk the curriculum from the right-clicked course.
void TArvPohja::ValintaKierros(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FStartNode || !FOpsi) return;
  const int tapa = static_cast<int>(m->Tag());
  const int32_t alku = FStartNode->Data();
  const int32_t y = KoulunLukuvuosi();
  TKurssiTyypitCache* tyypit = FOpsi->KurssiTyypit();
  TClientKurssiCacheBase* kc = FOpsi->KurssiCache();
  TCustomRekKortti* kortti = FOpsi->SuoritusKortti();
  TValinnatEsto esto(FHenkEdit);
  // Set before the walk, because the callback adds changes as it goes.
  if (TClientKannat* kannat = ClientKannat()) FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  TOpsiRunner r(FOpsi.get());
  // Called for the courses of the walk. Those with a grade are left alone by all three rules: 1
  // chooses the compulsory ones, 2 the choosable ones except the starting course, 3 removes
  // choices. A uusi of -1 means the course is not touched.
  r.AddProc = [&](int32_t Kurssi, TCustomSuoritus* S, TRunnerFlags) {
    const int32_t arv = S->GetArvosana();
    const int32_t val = S->GetValinta();
    const int32_t tyyppi = kc ? kc->KurssiTyyppi(Kurssi, S, FOpsi.get()) : 0;
    int32_t uusi = -1;
    if (tapa == 1 && arv == 0 && val == 0 && tyypit && tyypit->GetPakollinen(tyyppi)) uusi = y;
    if (tapa == 2 && arv == 0 && val == 0 && Kurssi != alku && tyypit && tyypit->GetValittavissa(tyyppi)) uusi = y;
    if (tapa == 3 && arv == 0 && val > 0) uusi = 0;
    if (uusi < 0) return;
    const QByteArray vanha = S->ArvPala();
    S->SetValinta(uusi);
    const QByteArray pala = S->ArvPala();
    if (pala == vanha) return;
    // The card, the curriculum's node and the change set get the same piece, so they stay in step
    // without KirjaaSuoritus.
    if (kortti) kortti->Add(Kurssi, pala);
    if (TOpsiNode* n = FOpsi->GetNode(Kurssi)) n->SetArvPala(pala);
    FMuutokset->AddMuutos(Kurssi, pala, vanha);
  };
  r.Run(FOpsi->GetNode(alku));
  // The view is refreshed once after the whole walk, not for each course.
  OpsiChanged(nullptr);
  PaivitaPuu();
  AnnounceChange();
  PaivitaSuoritusInfo();
}

// ---------------------------------------------------------------------------
// Courses from the course picker

void TArvPohja::AddValinta(int32_t Kurssi, int32_t Opsista) {
  TIntegerArray kurssit;
  // A number of 0 or below gives an empty list, and then nothing is added.
  if (Kurssi > 0) kurssit.push_back(Kurssi);
  AddValinta(kurssit, Opsista);
}

// Adds the picked courses as choices of the current year. The caller's list is changed: courses
// that were skipped are 0 in it afterwards.
void TArvPohja::AddValinta(TIntegerArray& Kurssit, int32_t Opsista) {
  if (!FOpsi || !FPuu) return;
  TValinnatEsto esto(FHenkEdit);
  // The picker's curriculum lends its course data and its parent links.
  std::unique_ptr<TOpsi> lahde;
  if (Opsista > 0) {
    if (TKanta* suor = TOpsi::OhjelmanKanta(TKnownKanta::OppSuor)) {
      // A separate curriculum object, loaded only to be read from; the student's own is not
      // touched by it. Without a positive Opsista it stays null, and neither course data nor
      // parent links are brought in.
      lahde = std::make_unique<TOpsi>(suor->RekKorttiCreate());
      lahde->SetOpsiNumero(Opsista);
    }
  }
  const int32_t y = KoulunLukuvuosi();
  TClientKurssiCacheBase* kc = FOpsi->KurssiCache();
  if (TClientKannat* kannat = ClientKannat()) FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  bool saaKysya = true;
  bool tuodaan = false;
  bool lisatty = false;
  QStringList joOpsissa;
  for (size_t i = 0; i < Kurssit.size(); ++i) {
    const int32_t k = Kurssit[i];
    // No course has a number below 1: nothing to add or to list.
    if (k <= 0 || FPuu->Items()->DataNode(k)) {
      if (k > 1) joOpsissa << QStringLiteral("- ") + (kc ? kc->KurssiNimi(k, nullptr, FOpsi.get(), false) : QString());
      // The zero keeps the course out of the loop that marks the added ones below.
      Kurssit[i] = 0;
      continue;
    }
    std::unique_ptr<TSuoritus> r = FOpsi->LuoSuoritus();
    r->SetIndex(1);
    r->SetValinta(y);
    r->SetArvKirja(0);
    // The curriculum card's course data for K (none when it has none).
    std::unique_ptr<TRekKorttiBase> ohitus = lahde ? lahde->KurssinOverrideKorttiMerged(k) : nullptr;
    if (ohitus) {
      // Asked at most once per call, at the first course that has curriculum data; the answer then
      // holds for the rest of the list.
      if (saaKysya && FOpsKohtMuutoksistaVarmistus) {
        TStringList laatikko;
        laatikko.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
        const int vastaus = OptionRequestEx(LocText(10399, QStringLiteral("Tuodaanko opsikohtaisilla tiedoilla?")),
                                            LocText(9674, QStringLiteral("Opsikohtaisista muutoksista")), &laatikko, 0,
                                            rqYesNo, false, IDI_QUESTION, nullptr);
        tuodaan = vastaus >= 0;
        // The box checked keeps the answer for the rest of the session.
        if (vastaus == 1 || vastaus == -3) {
          FOpsKohtMuutoksetTuodaan = tuodaan;
          FOpsKohtMuutoksistaVarmistus = false;
        }
        saaKysya = false;
      } else if (saaKysya) {
        tuodaan = FOpsKohtMuutoksetTuodaan;
      }
    }
    r->SetOppKohtKurssiMuutos(tuodaan && ohitus ? ohitus->Data() : QByteArray());
    // A sub-course picked with its parent carries the parent's link.
    if (lahde && i > 0) {
      TOpsiNode* n = lahde->GetNode(k);
      if (n && n->Parent && n->Parent->Kurssi > 1) {
        TRekKorttiBase muutos;
        // Starts from the changes already on the record, so the data brought in above is kept when
        // the link is added.
        muutos.SetData(r->GetOpsiMuutos());
        muutos.AddLink(900, n->Parent->Kurssi);
        r->SetOpsiMuutos(muutos.Data());
      }
    }
    FOpsi->AddSuoritus(k, r.get());
    // The old value is empty, so the course is recorded as new.
    FMuutokset->AddMuutos(k, r->ArvPala(), QByteArray());
    AnnounceChange();
    lisatty = true;
  }
  if (lisatty) {
    FOpsi->AddMuutSuoritukset(FPuu);
    RakennaPuu();
    // The marks come after RakennaPuu, because the rebuild makes the nodes anew and would lose
    // marks set earlier.
    for (int32_t k : Kurssit)
      if (k > 1)
        if (TQuorNode* n = FPuu->Items()->DataNode(k)) n->SetModified(true);
    PaivitaSuoritusInfo();
    PaivitaPuu();
  }
  // Shown last, when the other courses have already been added.
  if (!joOpsissa.isEmpty())
    OptionRequest(LocText(10390, QStringLiteral("Seuraavat kurssit löytyvät jo opsista:")) + QStringLiteral("\r\n") +
                      joOpsissa.join(QStringLiteral("\r\n")),
                  LocText(6189, QStringLiteral("Kurssi on jo opsissa")), nullptr, 0, rqOk, false, IDI_INFORMATION,
                  FHenkEdit ? GetParentForm(FHenkEdit) : RekIkkuna());
}

void TArvPohja::TyhjennaOverride(TOpsiNode* Node) {
  // Empties the override card but leaves the card object on the node; a null node or a node
  // without a card is accepted.
  if (Node && Node->OverrideKortti && !Node->OverrideKortti->Empty()) Node->OverrideKortti->Clear();
}
