/*
 * Builds a school's course grid and course-type grid, and runs the commands that create groups
 * from courses or clear their choices. CreateSarakkeet first lets the base do its part, stops
 * there if there is no school, and then adds columns by number from the school's layout. The group
 * commands check the selection, ask the user where needed, and meet in LisaaRyhmia, which sends an
 * option string and the selected indexes to the server. The column classes find the row's type
 * with dynamic_cast, so a row of a foreign type yields an empty text, a zero or an unset fraction.
 * For editing they read the object from the grid's open editor through KurEditOlio.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/CliGfxUtils.h"
#include "controls/OptionReq.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr int KurIkoniKysymys = 32514;
constexpr int KurIkoniVaroitus = 32515;

// Gives nullptr when there is no grid, no editor or no object being edited. The GetEditTieto
// methods pass the result straight on, since their row casts accept nullptr and lead to an empty
// text.
TObject* KurEditOlio(TCustomRyhCtrl* Grid) {
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

QString KurTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }
// The texts mark a line break with the literal characters #13#10, so "a#13#10b" becomes two lines.
// It has to run on the text LocText returned, because a translation carries the same marks.
QString KurRivit(QString S) { return S.replace(QLatin1String("#13#10"), QLatin1String("\r\n")); }
QString KurTuntiPaate() { return LocText(3487, QStringLiteral(" h")); }

// A group's course, or the course itself.
TKurssi* RivinKurssi(TObject* Olio) {
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k;
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->Kurssi();
  return nullptr;
}

// Yes/No under the title "Ryhmien lisääminen" unless another is given.
bool KurKysy(const QString& Viesti, const QString& Otsikko = QString()) {
  // OptionRequest returns the number of the chosen answer, and 0 is the yes. Every other result
  // counts as no, so the callers go on only after a clear consent.
  return OptionRequest(Viesti, Otsikko.isEmpty() ? KurTeksti(3550, "Ryhmien lisääminen") : Otsikko, nullptr, 0,
                       rqYesNo, false, KurIkoniKysymys, Screen->ActiveForm()) == 0;
}

// Only shows the message; the caller has to return by itself so that nothing is sent.
void KurEiValintoja() {
  ShowOptionMessage(KurTeksti(7734, "Valituissa kursseissa ei ole yhtään kurssivalintaa. Ryhmiä ei luoda."),
                    KurTeksti(3550, "Ryhmien lisääminen"), nullptr, 0, false, KurIkoniVaroitus, Screen->ActiveForm());
}

// The decimal text of a coefficient: "0" never set, empty for zero.
QString KerroinTeksti(TMurtoLuku M) {
  // The unset value is tested before zero, because the two are shown differently: an unset
  // coefficient reads "0" and a coefficient set to zero leaves the cell empty.
  if (M == MurtoEmpty()) return QStringLiteral("0");
  if (MurtoIsZero(M)) return QString();
  return MurtoToFloatText(M, 3);
}

QString TuntiMurto(TMurtoLuku M) {
  // Zero is recognised from its text, and the unit is added only to other amounts: with the
  // default unit "2" becomes "2 h", while "0" becomes an empty text.
  const QString s = MurtoToStr(M);
  return s == QLatin1String("0") ? QString() : s + KurTuntiPaate();
}

}  // namespace

// ===========================================================================
// The course grid
// ===========================================================================

TKurssiTiedotCtrl::TKurssiTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  // The record base is looked up only when both the registry connection and the client's
  // collection of bases exist, as the lookup goes through the latter.
  if (SelkarTalk() && ClientKannat()) SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("Kurssit")));
  CreateMenus();
}

// The items are kept in fields because MenuPopup sets their enabled state again each time the menu
// opens. The constructor calls this method, so the items exist before any columns do.
void TKurssiTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  FTyhjennaKurssi = UusiMenu(KurTeksti(3456, "Tyhjennä kurssivalinnat"), [this](TObject* S) { TyhjennaKurssiClick(S); });
  UusiViiva();
  FLisaaRyhma = UusiMenu(KurTeksti(3548, "Lisää ryhmä"), [this](TObject* S) { LisaaRyhmaClick(S); });
  FLisaaLkRyhmat = UusiMenu(KurTeksti(10498, "Lisää ryhmät luokille"), [this](TObject* S) { LisaaLkRyhmatClick(S); });
  FOpetaLuokittain = UusiMenu(KurTeksti(3547, "Opeta luokittain"), [this](TObject* S) { OpetaLuokittainClick(S); });
  FOpetaOppilaittain =
      UusiMenu(KurTeksti(7480, "Opeta opiskelijakohtaisesti"), [this](TObject* S) { OpetaOppilaittainClick(S); });
  FSijoitaRyhmaan = UusiMenu(KurTeksti(3546, "Opiskelijat ryhmiin") + QStringLiteral("..."), nullptr);
  FHaeValinnat = UusiMenu(KurTeksti(0, "Hae kurssivalinnat rekisteristä..."), nullptr);
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  LuoMuutaKorttiNroMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

void TKurssiTiedotCtrl::MenuPopup(TObject* Sender) {
  TResTiedotCtrl::MenuPopup(Sender);
  // One condition serves all the group and choice commands: at least one selected row and the user
  // right number 12. The registry fetch below adds its own conditions to it.
  const bool sallittu = ValitutOliot()->Count() > 0 && VakriOikeus(12);
  for (TMenuItem* m : {FLisaaRyhma, FLisaaLkRyhmat, FOpetaLuokittain, FOpetaOppilaittain, FTyhjennaKurssi,
                       FSijoitaRyhmaan})
    if (m) m->SetEnabled(sallittu);
  // Only with a registry connection and the transfers installed.
  if (FHaeValinnat)
    FHaeValinnat->SetEnabled(sallittu && SelkarTalk() &&
                             VakriPalvelut().PerusTietoSiirtoOn(TPerusTietoSiirto::KurssiValinnat));
}

// Column numbers run from the base 600, and the number ties a column to its place and width in the
// layout string. LisaaSarake can return nullptr, so a column is tested before an editor or a
// picker is attached to it.
void TKurssiTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->KurSarStr());
  SetSarakeBase(600);
  // The sort and name columns are cleared before new ones are made, so that neither can point to a
  // column of the previous build if its successor is not added.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  auto lista = [this](TObject* S) { OpenPicker(S); };
  SetNimiSarake(LisaaSarake(new TLyhenneSarake, 600, KurTeksti(197, "Lyh."), 50));
  LisaaSarake(new TKurssiNimiSarake, 601, KurTeksti(17, "Kurssi"), 150);
  // Each row holds the column, its number, the text number, the default caption and the width.
  // Both columns are edited from a combo and share the picker of the grid.
  for (auto [s, nro, teksti, oletus, leveys] :
       {std::tuple<TRyhSarake*, int, int, const char*, int>{new TKurssiTyyppiSarake, 602, 93, "Kurssityyppi", 120},
        {new TSijoitusTyyppiSarake, 611, 138, "Sijoitustyyppi", 90}})
    if (TRyhSarake* c = LisaaSarake(s, nro, KurTeksti(teksti, oletus), leveys)) {
      c->SetEditMode(editCombo);
      c->OnOpenPicker = lista;
    }
  LisaaSarake(new TKurssiKoodiSarake, 603, KurTeksti(130, "Koodi"), 100);
  if (TRyhSarake* s = LisaaSarake(new TYksikkoSarake, 651, KurTeksti(2599, "Yksikkö"), 70)) {
    // The value can be typed as free text, and the picker is an extra way to fill it in. The
    // curriculum column below works in the same way.
    s->SetEditMode(editText);
    s->OnOpenPicker = [this](TObject*) {
      PickEditTieto(KurTeksti(10503, "Valitse yksikkö"), QStringLiteral("yksikot"), QStringLiteral("K2"), QString(), 2);
    };
  }
  if (TRyhSarake* s = LisaaSarake(new TOpsiSarake, 650, KurTeksti(10183, "Opsi"), 100)) {
    s->SetEditMode(editText);
    s->OnOpenPicker = [this](TObject*) {
      PickEditTieto(KurTeksti(10203, "Valitse opetussuunnitelma"), QStringLiteral("opsi"), QStringLiteral("K2"),
                    QString(), 2);
    };
  }
  if (TRyhSarake* s = LisaaSarake(new TKurssiLkSarake, 604, KurTeksti(15, "Luokat"), 50)) s->SetInfoSarake(true);
  if (TRyhSarake* s = LisaaSarake(new TKurssiLkAsteSarake, 605, KurTeksti(3544, "Lk.aste"), 50)) {
    s->SetEditMode(editCombo);
    // The grid sorts by grade from the start, but only when this column was added; otherwise the
    // sort column stays nullptr as set above.
    SetSortSarake(s);
  }
  LisaaSarake(new TKurssiKestoSarake, 606, KurTeksti(126, "Kesto"), 50);
  if (TRyhSarake* s = LisaaSarake(new TKurssiLahiopetusSarake, 612, KurTeksti(3552, "Lähiopetustunteja"), 50))
    s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(new TKurssiRyhmiaSarake, 607, KurTeksti(3543, "Ryhmiä"), 50)) s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(new TKurssiValintojaSarake, 608, KurTeksti(3542, "Valinneita"), 50))
    s->SetInfoSarake(true);
  if (TRyhSarake* s = LisaaSarake(new TKurssiSijValintojaSarake, 609, KurTeksti(3541, "Ilman ryhmää"), 50))
    s->SetInfoSarake(true);
  // The default teacher, room and other resources of a course. Unlike the type columns above they
  // accept several choices, so multi-select is switched on for each of them.
  for (auto [s, nro, teksti, oletus, hintNro, hint] :
       {std::tuple<TRyhSarake*, int, int, const char*, int, const char*>{
            new TDefaultOpettajaSarake, 613, 8, "Opettaja", 3494, "Kurssin oletusopettaja"},
        {new TDefaultHuoneSarake, 614, 127, "Opetustila", 3493, "Kurssin oletusopetustila"},
        {new TDefaultMuutResurssitSarake, 615, 40, "Muut resurssit", 12452, "Kurssin muut resurssit oletuksena"}})
    if (TRyhSarake* c = LisaaSarake(s, nro, KurTeksti(teksti, oletus), 50, KurTeksti(hintNro, hint))) {
      c->SetEditMode(editCombo);
      c->SetMultiSelect(true);
      c->OnOpenPicker = lista;
    }
  // The three assessment columns exist only when the school uses assessment rounds; for other
  // schools their numbers 625, 627 and 628 are never added here.
  if (k->IsArviointiKerratToimintoKaytossa()) {
    if (TRyhSarake* s = LisaaSarake(new TArviointikertojaSarake, 628, KurTeksti(9707, "Arviointikertojen lkm"), 80))
      s->SetEditMode(editText);
    if (TRyhSarake* s = LisaaSarake(new TArviointiValiSarake, 627, KurTeksti(9708, "Arviointiväli"), 80))
      s->SetEditMode(editText);
    // Created whatever the layout says of its visibility: it only gives the
    // width and the position.
    int32_t koko = 0, paikka = 100;
    k->GetSarInfo(625, koko, paikka);
    // As LisaaSarake is bypassed, the number, the position and the selectability have to be set by
    // hand before AddSarake takes the column.
    auto* s = new TArviointiKerratSarake;
    s->SetNro(625);
    s->SetPaikkaNro(paikka);
    s->SetAllowSelect(true);
    s->SetEditMode(editCombo);
    s->OnOpenPicker = lista;
    // The column gets the order number of a new assessment from this grid. The callback holds a
    // plain pointer to the grid, so the column must not be used after the grid is gone.
    s->OnCreateArvKerta = [this] { return LuoUusiJJarj(); };
    const QString otsikko = KurTeksti(9709, "Arviointikerrat");
    // A stored width above zero is scaled; with koko still 0 the width comes from the caption and
    // the default of 150.
    AddSarake(s, otsikko, koko > 0 ? ScaleSarakeWidth(koko, 150, 0) : OletusSarakeWidth(otsikko, 150));
  }
  if (TRyhSarake* s = LisaaSarake(new TKurssiKurssiNumerotSarake, 610, KurTeksti(3540, "Korttinumerot"), 70,
                                  KurRivit(KurTeksti(3532, "Rekisterikortin numero Selkarissa.#13#10Jos numeroita on "
                                                           "useampia, on ensimmäinen oppiaine ja muut aineeseen "
                                                           "kuuluvia kursseja."))))
    s->SetInfoSarake(true);
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 699, false);
  CreateSelkarHakuSarakkeet();
}

// Adds up the choices of the selected courses, not different students: two courses with 12 and 5
// choices give 17, even if some student is in both lists. A course without a choice list adds
// nothing.
int TKurssiTiedotCtrl::ValintojaYhteensa() const {
  int n = 0;
  TSafeTList* v = ValitutOliot();
  for (int i = 0; i < v->Count(); ++i)
    if (auto* k = dynamic_cast<TKurssi*>(static_cast<TObject*>(v->Items(i))); k && k->Valinnat())
      n += k->Valinnat()->Count();
  return n;
}

// The common last step of the group commands; Optio tells the server which kind of groups to make.
// Without a school or a server connection it does nothing.
void TKurssiTiedotCtrl::LisaaRyhmia(const QString& Optio) {
  TVakriKoulu* k = Koulu();
  if (!k || !VakriTalk()) return;
  // The school number and the index buffer are collected before the call. The lambda refers to
  // these locals, so LahetaJaPaivita has to run it before it returns.
  const uint32_t koulu = k->KouluId();
  const QByteArray buf = ValitutIdxBuf();
  LahetaJaPaivita([&] { return VakriTalk()->AddRyhmia(koulu, Optio, buf, -1); });
}

// The one group command that asks nothing: the groups are requested at once for the selected
// courses, and an empty selection is ignored.
void TKurssiTiedotCtrl::LisaaRyhmaClick(TObject*) {
  if (!ValitutIdxBuf().isEmpty()) LisaaRyhmia(QStringLiteral("TP"));
}

// Builds the option string step by step. With course A having students and course B none, a yes to
// the second question sends "LPK" and a no sends "LP".
void TKurssiTiedotCtrl::OpetaLuokittainClick(TObject*) {
  if (ValitutIdxBuf().isEmpty()) return;
  if (!KurKysy(KurTeksti(3415, "Haluatko varmasti luoda valituista kursseista luokittaiset ryhmät valintojen "
                               "perusteella?") +
               QStringLiteral("\r\n\r\n") +
               KurTeksti(10499, "Toiminto tekee luokittaiset ryhmät. Jos ryhmän on valinnut kaikki luokan "
                                "opiskelijat, lisätään luokan uudet opiskelijat ryhmään automaattisesti. (Lähinnä "
                                "peruskoulut)")))
    return;
  QString optio = QStringLiteral("LP");
  // Counts students from both the course choices and the groups, so a course whose students are
  // all placed in groups does not count as empty here.
  TKurssiValinnatMode molemmat;
  molemmat.Include(vmKurssiValinnat);
  molemmat.Include(vmRyhmaValinnat);
  TSafeTList* v = ValitutOliot();
  for (int i = 0; i < v->Count(); ++i) {
    auto* k = dynamic_cast<TKurssi*>(static_cast<TObject*>(v->Items(i)));
    if (!k || k->GetOppilaatCount(molemmat) != 0) continue;
    // Only the first course without students is asked about.
    if (KurKysy(KurTeksti(3551, "Haluatko luoda luokittaiset ryhmät kurssille, jolla ei ole yhtään valintaa?")))
      optio += QLatin1Char('K');
    break;
  }
  // Without the K there must be at least one choice to build the groups from. With the K the
  // request goes out even if the total is 0, because the user has just accepted courses without
  // choices.
  if (optio == QLatin1String("LP") && ValintojaYhteensa() == 0) {
    KurEiValintoja();
    return;
  }
  LisaaRyhmia(optio);
}

void TKurssiTiedotCtrl::LisaaLkRyhmatClick(TObject*) {
  if (ValitutIdxBuf().isEmpty()) return;
  // There is no option for courses without choices here, so the total is tested before the
  // question and the user is not asked about something that could produce no groups.
  if (ValintojaYhteensa() == 0) {
    KurEiValintoja();
    return;
  }
  if (!KurKysy(KurTeksti(10500, "Haluatko varmasti luoda valituista kursseista ryhmät luokille valintojen "
                                "perusteella?") +
               QStringLiteral("\r\n\r\n") +
               KurTeksti(10501, "Toiminto tekee luokille omat ryhmänsä. Luokan uusia opiskelijoita ei lisätä "
                                "ryhmään automaattisesti, vaan opiskelijat siirretään ryhmään valintojen perusteella "
                                "erikseen (Lähinnä ammatillinen koulutus)")))
    return;
  LisaaRyhmia(QStringLiteral("LPD"));
}

void TKurssiTiedotCtrl::OpetaOppilaittainClick(TObject*) {
  // The total is both a condition and the number shown in the question, since each choice becomes
  // a group of its own: 17 choices announce 17 new groups. An empty selection gets the same
  // message as a selection without choices.
  const int n = ValintojaYhteensa();
  if (ValitutIdxBuf().isEmpty() || n <= 0) {
    KurEiValintoja();
    return;
  }
  if (!KurKysy(KurTeksti(7481, "Haluatko varmasti luoda opiskelijakohtaiset ryhmät valintojen perusteella?") +
               QStringLiteral("\r\n\r\n") +
               KurTeksti(10502, "Toiminto tekee jokaisesta kurssin valinneesta opiskelijasta oman ryhmänsä. "
                                "(Lähinnä yksilöopetus)") +
               QStringLiteral("\r\n\r\n") + Format(KurTeksti(7733, "Toiminto tekee uusia ryhmiä: %d kpl"), {n})))
    return;
  LisaaRyhmia(QStringLiteral("OP"));
}

void TKurssiTiedotCtrl::TyhjennaKurssiClick(TObject*) {
  // The question needs its own title, because the default one of KurKysy speaks of adding groups.
  // Nothing is collected or sent before the answer is yes.
  if (!KurKysy(KurTeksti(3455, "Haluatko varmasti tyhjentää valittujen kurssien kurssivalinnat?"),
               KurTeksti(3501, "Varmista tyhjennys")))
    return;
  TVakriKoulu* k = Koulu();
  if (!k || !VakriTalk()) return;
  const uint32_t koulu = k->KouluId();
  const QByteArray buf = OlioListaIdxBuf(ValitutOliot());
  LahetaJaPaivita([&] { return VakriTalk()->ClearKurssinValinnat(koulu, buf, QByteArray("CLR")); });
}

// ===========================================================================
// The type grids
// ===========================================================================

TColor TVakriTyypitysTiedotCtrl::GetTekstiVari(TObject* Olio) {
  // The colour of a disallowed type is derived from the row's own background, so it follows
  // whatever colour the row has. Other rows keep the colour of the base class.
  if (auto* t = dynamic_cast<TVakriTyypitys*>(Olio); t && t->EiSallittu()) return ScaleColor(GetTaustaVari(Olio), 60);
  return TResTiedotCtrl::GetTekstiVari(Olio);
}

TKurssiTyyppiTiedotCtrl::TKurssiTyyppiTiedotCtrl(TComponent* AOwner) : TVakriTyypitysTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  CreateMenus();
}

void TKurssiTyyppiTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  LuoLaskutunnisteMenu();
  LuoMuutaVariMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// The answer depends on the columns the grid has at the moment of the call: 16 when column 1283 is
// among them, otherwise 0, which is also the result before the columns are created.
uint8_t TKurssiTyyppiTiedotCtrl::LaskutunnisteOsat() {
  for (int i = 0; i < SarakeCount(); ++i)
    if (Sarake(i)->Nro() == 1283) return 16;
  return 0;
}

// Counts how much the selected types are used, with bookings and other bars kept apart. Both
// results are zeroed first, so without a school the caller gets 0 and 0.
void TKurssiTyyppiTiedotCtrl::LaskeKaytot(int& Varauksia, int& Ryhmia) const {
  Varauksia = Ryhmia = 0;
  TVakriKoulu* k = Koulu();
  TSafeTList* valitut = ValitutOliot();
  if (!k) return;
  for (int i = 0; i < k->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(k->Palkit()->Items(i));
    // A bar adds 0, 1 or 2: one for its own type and one for its resources together. If the own
    // type and the types of three resources are all selected, the loop stops at the first resource
    // and the bar adds 2.
    int n = 0;
    if (TKurssiTyyppi* t = p->KurssiTyyppi(nullptr, false); t && valitut->IndexOf(t) >= 0) ++n;
    if (TSafeTList* tiedot = p->PalkinResurssienTiedot())
      for (int j = 0; j < tiedot->Count(); ++j) {
        auto* tieto = static_cast<TPalkinResurssinTieto*>(tiedot->Items(j));
        if (tieto->KurssiTyyppi() && valitut->IndexOf(tieto->KurssiTyyppi()) >= 0) {
          ++n;
          break;
        }
      }
    (p->IsVaraus() ? Varauksia : Ryhmia) += n;
  }
}

// A text given by the caller goes to the base unchanged. Only an empty one makes the grid count
// the uses and put the numbers in the question.
bool TKurssiTyyppiTiedotCtrl::PoistaValitut(const QString& Teksti) {
  if (!Teksti.isEmpty()) return TVakriTyypitysTiedotCtrl::PoistaValitut(Teksti);
  int varauksia = 0, ryhmia = 0;
  LaskeKaytot(varauksia, ryhmia);
  QString kysymys;
  // If the types are not used anywhere, the question stays empty and the base is called just as it
  // would be without this method. Otherwise 3 bookings, 5 groups and 2 selected types fill the
  // three %d places in that order.
  if (varauksia > 0 || ryhmia > 0)
    kysymys = Format(KurRivit(KurTeksti(3504, "Valittuja tyyppejä on käytetty %d varauksessa ja %d ryhmässä.#13#10#13#10"
                                              "Haluatko varmasti poistaa valitut sijoitustyypit? (%d kpl)")),
                     {varauksia, ryhmia, ValitutOliot()->Count()});
  return TVakriTyypitysTiedotCtrl::PoistaValitut(kysymys);
}

// Follows the same order as the course grid: the base first, then the layout string, the base
// number 1200 and the cleared sort and name columns, and only after them the columns.
void TKurssiTyyppiTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TVakriTyypitysTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->KurTypeSarStr());
  SetSarakeBase(1200);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  if (TRyhSarake* s = LisaaSarake(new TCaptionSarake, 1200, KurTeksti(7, "Nimi"), 150)) {
    SetSortSarake(s);
    SetNimiSarake(s);
  }
  if (TRyhSarake* s = LisaaSarake(new TKurssiTyyppiLahiopPerOvSarake, 1201, KurTeksti(3491, "Lähiopetusta/ov"), 150))
    s->SetEditMode(editText);
  LisaaSarake(new TLaskeTyomaariinSarake, 1207, KurTeksti(11808, "Kerryttää työmäärää"), 80);
  // The input example is shared by the hints of the two coefficient columns, where it stands on a
  // line of its own after the explanation.
  const QString syota = KurTeksti(3478, "Syötä muodossa 0,22");
  if (TRyhSarake* s = LisaaSarake(new TKurssiTyyppiOpetusTyoSarake, 1203, KurTeksti(7479, "Opetustyökerroin"), 100,
                                  KurTeksti(7482, "Kerroin, jolla tunnin kesto lasketaan opetukseen.") +
                                      QStringLiteral("\r\n") + syota))
    s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(new TKurssiTyyppiOheisTyoSarake, 1202, KurTeksti(3479, "Oheistyökerroin"), 100,
                                  KurTeksti(7483, "Kerroin, jolla tunnin kesto lasketaan muihin tehtäviin.") +
                                      QStringLiteral("\r\n") + syota))
    s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(
          new TKurssiTyyppiOheisTyoPerOppilasSarake, 1204, KurTeksti(8159, "Oheistyötä/ov/opiskelija"), 100,
          KurTeksti(8162, "Tuntimäärä, joka lasketaan opettajalle muihin tehtäviin per ov per opiskelija")))
    s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(
          new TKurssiTyyppiOpetusTyoPerOppilasSarake, 1205, KurTeksti(8160, "Opetustyötä/ov/opiskelija"), 100,
          KurTeksti(8163, "Tuntimäärä, joka lasketaan opettajalle opetukseen per ov per opiskelija")))
    s->SetEditMode(editText);
  // The presence of this column is what LaskutunnisteOsat looks for, so hiding it or changing its
  // number also changes that method's answer.
  if (TRyhSarake* s = LisaaSarake(new TLaskutunniste3Sarake, 1283, KurTeksti(6562, "Tun3"), 55,
                                  KurTeksti(4260, "Laskentatunniste 3"))) {
    s->SetEditMode(editText);
    s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
  }
  if (TRyhSarake* s = LisaaSarake(new TKLasketaanHuojennuksiinSarake, 1285, KurTeksti(8161, "Huojennus"), 60,
                                  KurTeksti(8164, "Huojenna opettajan opetusvelvollisuutta")))
    s->SetEditMode(editCheck);
  if (TRyhSarake* s = LisaaSarake(
          new TKurssiTyyppiTiliTunnusSarake, 1206, KurTeksti(9551, "Tiliöintitunnus"), 80,
          KurTeksti(9552, "Tiliöintitunnuksella voidaan opetustunnit eritellä eri tileihin tiliraporteissa")))
    s->SetEditMode(editText);
  // The column is offered only when the school has working-time kinds in use.
  if (k->IsTALajitToimintoKaytossa())
    if (TRyhSarake* s = LisaaSarake(new TTAlajiSarake, 1290, KurTeksti(10963, "Työaikalaji"), 100)) {
      s->SetEditMode(editCombo);
      s->OnOpenPicker = [this](TObject* S) { OpenPicker(S); };
    }
  // The permission columns form a set led by 1230. The two followers are created inside this
  // branch, so they are not even allocated when the leader is not added.
  if (TRyhSarake* s = LisaaSarake(new TSalliOpetusSarake, 1230, KurTeksti(11494, "Salli opetuksessa"), 100)) {
    s->SetEditMode(editCheck);
    // The other two follow the leader's visibility and position.
    const struct {
      TRyhSarake* Sarake;
      int Nro, Teksti;
      const char* Oletus;
    } seuraajat[] = {{new TSalliMuuTyoSarake, 1231, 11495, "Salli muissa tehtävissä"},
                     {new TSalliVarausSarake, 1232, 11496, "Salli varauksissa"}};
    for (const auto& f : seuraajat) {
      // These are the starting values for the layout query, which is given both the leader's
      // number and the follower's own. If the width stays 0, the last line of the loop falls back
      // to a default based on the caption and 100.
      int32_t koko = 0, paikka = 100;
      k->GetSarInfo(1230, f.Nro, koko, paikka);
      f.Sarake->SetNro(f.Nro);
      f.Sarake->SetPaikkaNro(paikka);
      f.Sarake->SetAllowSelect(true);
      f.Sarake->SetEditMode(editCheck);
      const QString otsikko = KurTeksti(f.Teksti, f.Oletus);
      AddSarake(f.Sarake, otsikko, koko > 0 ? ScaleSarakeWidth(koko, 100, 0) : OletusSarakeWidth(otsikko, 100));
    }
  }
  if (TRyhSarake* s = LisaaSarake(new TVariSarake, 1298, KurTeksti(3534, "Väri"), 50)) s->SetEditMode(editVari);
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 1299, false);
}

// ===========================================================================
// Course columns
// ===========================================================================

QString TKurssiNimiSarake::GetStrSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k ? k->Nimi() : QString();
}
QString TKurssiNimiSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

QString TKurssiKoodiSarake::GetStrSisalto(TObject* Olio) {
  TKurssi* k = RivinKurssi(Olio);
  return k ? k->KurssiKoodi() : QString();
}
QString TKurssiKoodiSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

QString TOpsiSarake::GetStrSisalto(TObject* Olio) {
  TKurssi* k = RivinKurssi(Olio);
  return k ? k->Opsi() : QString();
}
QString TOpsiSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TOpsiSarake::GetEditTieto() { return GetInfo(KurEditOlio(FParent)); }

QString TYksikkoSarake::GetStrSisalto(TObject* Olio) {
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->Yksikko();
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->Yksikko();
  // A bar gets its unit through its group, and a bar without a group shows nothing. A chain may
  // cover several units, which are joined with a comma.
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->Ryhma() ? p->Ryhma()->Yksikko() : QString();
  if (auto* ketju = dynamic_cast<TPalkkiKetju*>(Olio)) return ketju->YksikkoCaption(QStringLiteral(", "));
  return QString();
}
QString TYksikkoSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TYksikkoSarake::GetEditTieto() { return GetInfo(KurEditOlio(FParent)); }
TColor TYksikkoSarake::TekstiVari(TObject* Olio) {
  // The course's unit shows through.
  if (auto* g = dynamic_cast<TRyhma*>(Olio); g && g->RyhmanYksikko().isEmpty()) return VakriVarit().clRyhEiKohdeText;
  return TInfoSarake::TekstiVari(Olio);
}

// Lists the course's own classes and after them, in brackets, the classes that only its students
// bring along. A course for 7A chosen by students from 7A and 7B gives "7A (7B)", or "7A^@^7B"
// when the parts are asked for separately.
QString TKurssiLkSarake::GetStrSisalto(TObject* Olio) {
  // The flag is a one-time request from HintText and PaintOlio. It is read and cleared before the
  // first return, so that a row which is not a course cannot leave it on for the next ordinary
  // call.
  const bool pala = PalautaKoodiPala;
  PalautaKoodiPala = false;
  auto* k = dynamic_cast<TKurssi*>(Olio);
  if (!k) return QString();
  // The list from LkList is released here, when the unique_ptr goes out of scope.
  std::unique_ptr<TSafeTList> a(k->LkList());
  const QString aTeksti = ListaCaption(a.get(), QStringLiteral("/"), 0);
  TSafeTList b;
  for (int i = 0; k->Valinnat() && i < k->Valinnat()->Count(); ++i) {
    auto* o = dynamic_cast<TResurssi*>(static_cast<TObject*>(k->Valinnat()->Items(i)));
    TRyhma* lk = o ? o->MainRyhma() : nullptr;
    // A class is taken only once, and not at all if the course already lists it: choosers from 7A,
    // 7B and 7B add just 7B when 7A is the course's own.
    if (lk && a->IndexOf(lk) < 0 && b.IndexOf(lk) < 0) b.Add(lk);
  }
  if (b.Count() == 0) return aTeksti;
  const QString bTeksti = ListaCaption(&b, QStringLiteral("/"), 0);
  if (pala) return (aTeksti + QStringLiteral("^@^") + bTeksti).trimmed();
  // Trimming before the closing bracket removes the leading space when the course has no classes
  // of its own, so the result is "(7B)" and not " (7B)".
  return (aTeksti + QStringLiteral(" (") + bTeksti).trimmed() + QStringLiteral(")");
}
QString TKurssiLkSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

// Asks for the text in two parts so that the bracketed classes can get their own colour. Without
// the mark there is just one part, and it is returned as it is; i + 3 skips the three characters
// of the mark.
QString TKurssiLkSarake::HintText(TObject* Olio) {
  PalautaKoodiPala = true;
  const QString s = GetStrSisalto(Olio);
  const int i = s.indexOf(QLatin1String("^@^"));
  if (i < 0) return s;
  return s.left(i) + FormatMarkup(QStringLiteral("<color=clRyhEiKohdeText> </color>"),
                                  QStringLiteral(" (") + s.mid(i + 3) + QStringLiteral(")"));
}

// Draws the cell by itself because the text can need two colours. The font size is chosen from the
// whole text with its mark, and the same size then serves both parts.
void TKurssiLkSarake::PaintOlio(TObject* Olio) {
  PalautaKoodiPala = true;
  const QString s = GetStrSisalto(Olio);
  TCanvas* c = RiviCanvas();
  int margin = MarginLeft(Olio);
  // On the line of the neighbouring cells' texts.
  const int y = MarginTop();
  const int h = RiviKorkeus();
  c->Font()->SetSize(FontSize(s, margin));
  c->Font()->SetStyle(FontStyle(Olio));
  c->Font()->SetColor(TekstiVari(Olio));
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TaustaVari(Olio));
  const int i = s.indexOf(QLatin1String("^@^"));
  if (i < 0) {
    c->TextRect(TRect(FLeft, 0, FLeft + FWidth, y + h), FLeft + margin, y, s);
    return;
  }
  const QString a = s.left(i);
  const QString b = s.mid(i + 3);
  // The width includes one space, so the bracket begins a space after the first part. With no
  // classes of its own the course gives 0, and the bracket starts at the left margin.
  const int w = a.isEmpty() ? 0 : c->TextWidth(a + QStringLiteral(" "));
  c->TextRect(TRect(FLeft, 0, FLeft + FWidth, y + h), FLeft + margin, y, a);
  c->Font()->SetColor(LightenColor(VakriVarit().clRyhEiKohdeText, 10));
  // The second part is left out when the first already fills the column: with a first part of 60
  // pixels and a column of 50 there is no room to start it.
  if (w < FWidth)
    c->TextRect(TRect(FLeft + w + 1, 0, FLeft + FWidth, y + h), FLeft + margin + w, y,
                QStringLiteral("(") + b + QStringLiteral(")"));
  // The light colour is not left on the row's canvas for whatever is drawn after this cell.
  c->Font()->SetColor(clBlack);
}

QString TKurssiLkAsteSarake::GetStrSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k ? k->LkAste() : QString();
}
QString TKurssiLkAsteSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TKurssiLkAsteSarake::GetEditTieto() { return GetInfo(KurEditOlio(FParent)); }

// Offers each grade found in the school's classes once and leaves out empty ones. The result is a
// new list on every call.
TSafeStringList* TKurssiLkAsteSarake::GetVaihtoehdot() {
  QStringList asteet;
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  for (int i = 0; k && i < k->Luokat()->Count(); ++i) {
    const QString a = static_cast<TLuokka*>(k->Luokat()->Items(i))->LkAste();
    if (!a.isEmpty() && !asteet.contains(a)) asteet.append(a);
  }
  // As numbers, smaller first, then as text in the school's collation.
  std::sort(asteet.begin(), asteet.end(), [k](const QString& A, const QString& B) {
    return k->CompareNumString(const_cast<QString*>(&A), const_cast<QString*>(&B)) < 0;
  });
  auto* l = new TSafeStringList;
  // A list without grades still gets one empty line, so the combo is never without an option.
  if (asteet.isEmpty()) l->Add(QString());
  for (const QString& a : asteet) l->Add(a);
  return l;
}

// The course type of the row's own kind (none for a bar or other objects).
static TKurssiTyyppi* RivinKurssiTyyppi(TObject* Olio) {
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->KurssiTyyppi();
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->KurssiTyyppi();
  if (auto* s = dynamic_cast<TSijoitusTyyppi*>(Olio)) return s->KurssiTyyppi();
  return nullptr;
}

// The text depends on the row's type. A group joins the types of all its bars, so its text can
// name several, while a course, a bar or a placement type has at most one.
QString TKurssiTyyppiSarake::GetStrSisalto(TObject* Olio) {
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->KurssiTyyppi() ? k->KurssiTyyppi()->Nimi() : QString();
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->TyypitCaptionKaikkiPalkit(ktKurssityyppi, QStringLiteral("/"));
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    // Every piece of the chain keeps its place even without a type: pieces with type A, no type
    // and type B give "A//B".
    QStringList nimet;
    for (int i = 0; i < k->PalkkiPalat()->Count(); ++i) {
      TKurssiTyyppi* t = k->Pala(i)->KurssiTyyppi(nullptr, false);
      nimet << (t ? t->Nimi() : QString());
    }
    return nimet.join(QLatin1Char('/'));
  }
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    TKurssiTyyppi* t = p->KurssiTyyppi(nullptr, false);
    return t ? t->Nimi() : QString();
  }
  if (auto* s = dynamic_cast<TSijoitusTyyppi*>(Olio)) return s->KurssiTyyppi() ? s->KurssiTyyppi()->Nimi() : QString();
  return QString();
}
QString TKurssiTyyppiSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
// Differs from the shown text on purpose for groups: the cell may read "A/B", but the editor
// starts from the single type of the group. A chain is not known to RivinKurssiTyyppi and starts
// empty.
QString TKurssiTyyppiSarake::GetEditTieto() {
  TObject* o = KurEditOlio(FParent);
  if (auto* p = dynamic_cast<TPalkki*>(o)) {
    TKurssiTyyppi* t = p->KurssiTyyppi(nullptr, false);
    return t ? t->Nimi() : QString();
  }
  TKurssiTyyppi* t = RivinKurssiTyyppi(o);
  return t ? t->Nimi() : QString();
}
// Offers only the types allowed for the object being edited. With no edited object there is
// nothing to test against, and all types of the school are listed.
TSafeStringList* TKurssiTyyppiSarake::GetVaihtoehdot() {
  auto* l = new TSafeStringList;
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  TObject* o = KurEditOlio(FParent);
  for (int i = 0; k && i < k->KurssiTyypit()->Count(); ++i) {
    auto* t = static_cast<TKurssiTyyppi*>(k->KurssiTyypit()->Items(i));
    if (!o || t->Sallittu(o)) l->Add(t->Nimi());
  }
  return l;
}
// A special colour from the base wins, and the rules below apply only to the ordinary text colour.
// A disallowed type is marked before inheritance is looked at.
TColor TKurssiTyyppiSarake::TekstiVari(TObject* Olio) {
  const TColor c = TInfoSarake::TekstiVari(Olio);
  if (c != VakriVarit().clRyhText) return c;
  TKurssiTyyppi* t = RivinKurssiTyyppi(Olio);
  if (t && !t->Sallittu(Olio)) return VakriVarit().clEiSallittuText;
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) {
    const QString oma = g->RyhmanKurssiTyyppi() ? g->RyhmanKurssiTyyppi()->Nimi() : QString();
    // A group is dimmed when the shown text is not simply its own type: either it has none and
    // shows an inherited one, or its bars differ, as when its own is "A" and the cell reads "A/B".
    if (oma.isEmpty() || oma != GetStrSisalto(Olio)) return VakriVarit().clRyhEiKohdeText;
  }
  return c;
}

QString TSijoitusTyyppiSarake::GetStrSisalto(TObject* Olio) {
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->SijoitusTyyppi() ? k->SijoitusTyyppi()->Lyhenne() : QString();
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->TyypitCaptionKaikkiPalkit(ktSijoitustyyppi, QStringLiteral("/"));
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    QStringList lyhenteet;
    for (int i = 0; i < k->PalkkiPalat()->Count(); ++i) {
      TSijoitusTyyppi* t = k->Pala(i)->SijoitusTyyppi(nullptr, false);
      lyhenteet << (t ? t->Lyhenne() : QString());
    }
    return lyhenteet.join(QLatin1Char('/'));
  }
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    TSijoitusTyyppi* t = p->SijoitusTyyppi(nullptr, false);
    return t ? t->Lyhenne() : QString();
  }
  return QString();
}
QString TSijoitusTyyppiSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TSijoitusTyyppiSarake::GetEditTieto() { return GetInfo(KurEditOlio(FParent)); }
TSafeStringList* TSijoitusTyyppiSarake::GetVaihtoehdot() {
  auto* l = new TSafeStringList;
  TObject* o = KurEditOlio(FParent);
  // A slash means that the row already shows several placement types, so no single choice would
  // fit and the list stays empty. With no edited object the text is empty and the test passes.
  if (GetStrSisalto(o).contains(QLatin1Char('/'))) return l;
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  for (int i = 0; k && i < k->SijoitusTyypit()->Count(); ++i) {
    auto* t = static_cast<TSijoitusTyyppi*>(k->SijoitusTyypit()->Items(i));
    if (!o || t->Sallittu(o)) l->Add(t->Lyhenne());
  }
  return l;
}
// Works like the colour of the course type, but knows only groups and courses; for bars and chains
// t stays nullptr and the base colour is kept.
TColor TSijoitusTyyppiSarake::TekstiVari(TObject* Olio) {
  const TColor c = TInfoSarake::TekstiVari(Olio);
  if (c != VakriVarit().clRyhText) return c;
  TSijoitusTyyppi* t = nullptr;
  auto* g = dynamic_cast<TRyhma*>(Olio);
  if (g)
    t = g->SijoitusTyyppi();
  else if (auto* k = dynamic_cast<TKurssi*>(Olio))
    t = k->SijoitusTyyppi();
  if (t && !t->Sallittu(Olio)) return VakriVarit().clEiSallittuText;
  // A group whose placement type is the very same object as its course's is dimmed as inherited.
  // The course's type is tested for null first, so two missing types do not count as equal.
  if (g && g->Kurssi() && g->Kurssi()->SijoitusTyyppi() && g->Kurssi()->SijoitusTyyppi() == t) return VakriVarit().clRyhEiKohdeText;
  return c;
}

int TKurssiRyhmiaSarake::GetIntSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k && k->Ryhmat() ? k->Ryhmat()->Count() : 0;
}
// A course without groups shows an empty cell instead of 0, and the editor opens empty for it as
// well.
QString TKurssiRyhmiaSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  return n == 0 ? QString() : QString::number(n);
}
QString TKurssiRyhmiaSarake::GetEditTieto() { return GetInfo(KurEditOlio(FParent)); }

// Counts the students of both the course choices and the groups, whereas the next column counts
// only the choice list.
int TKurssiValintojaSarake::GetIntSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  if (!k) return 0;
  TKurssiValinnatMode molemmat;
  molemmat.Include(vmKurssiValinnat);
  molemmat.Include(vmRyhmaValinnat);
  return k->GetOppilaatCount(molemmat);
}

TKurssiSijValintojaSarake::TKurssiSijValintojaSarake() {
  SetSummaHint(LocText(3477, QStringLiteral("Opiskelijavalintoja ilman ryhmää")));
}
int TKurssiSijValintojaSarake::GetIntSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k && k->Valinnat() ? k->Valinnat()->Count() : 0;
}
void TKurssiSijValintojaSarake::PaintSumma() { PaintNumSumma(); }

TMurtoLuku TKurssiKestoSarake::GetMurSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k ? k->Vvt() : MurtoZero();
}
// Zero is not hidden here as in the hour columns: a course without a duration shows its zero, and
// TekstiVari paints it red before any other colour rule is considered.
QString TKurssiKestoSarake::GetInfo(TObject* Olio) {
  return dynamic_cast<TKurssi*>(Olio) ? MurtoToStr(GetMurSisalto(Olio)) : QString();
}
TColor TKurssiKestoSarake::TekstiVari(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  if (k && k->Vvt() == MurtoZero()) return clRed;
  return TMurtoNumInfoSarake::TekstiVari(Olio);
}

TMurtoLuku TKurssiLahiopetusSarake::GetMurSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k ? k->Lahiopetus() : MurtoZero();
}
QString TKurssiLahiopetusSarake::GetInfo(TObject* Olio) {
  return dynamic_cast<TKurssi*>(Olio) ? TuntiMurto(GetMurSisalto(Olio)) : QString();
}
// The editor gets the amount without the unit, so a cell showing "2 h" opens as "2", and zero
// opens as an empty field. The unit would otherwise become part of the edited text.
QString TKurssiLahiopetusSarake::GetEditTieto() {
  TObject* o = KurEditOlio(FParent);
  const TMurtoLuku m = GetMurSisalto(o);
  return !o || MurtoIsZero(m) ? QString() : MurtoToStr(m);
}
TColor TKurssiLahiopetusSarake::TekstiVari(TObject* Olio) {
  // A course without its own amount shows its type's.
  auto* k = dynamic_cast<TKurssi*>(Olio);
  if (k && MurtoIsZero(k->KurssinLahiopetus())) return VakriVarit().clRyhEiKohdeText;
  return TMurtoNumInfoSarake::TekstiVari(Olio);
}

// The number is usable only when the whole text is one integer: "12" gives 12, while an empty text
// or several numbers in a row fail the conversion and give 0. The cell itself uses the other form
// of the text, from GetInfo.
int TKurssiKurssiNumerotSarake::GetIntSisalto(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  if (!k) return 0;
  bool ok = false;
  const int n = k->GetKurssiNumerotStr(true).toInt(&ok);
  return ok ? n : 0;
}
QString TKurssiKurssiNumerotSarake::GetInfo(TObject* Olio) {
  auto* k = dynamic_cast<TKurssi*>(Olio);
  return k ? k->GetKurssiNumerotStr(false) : QString();
}

// ===========================================================================
// Course-type columns
// ===========================================================================

TKurssiTyyppiLahiopPerOvSarake::TKurssiTyyppiLahiopPerOvSarake() { SetSortMuoto(srtMurto); }
TMurtoLuku TKurssiTyyppiLahiopPerOvSarake::GetMurSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TKurssiTyyppi*>(Olio);
  return t ? t->LahiopetusPerOv() : MurtoZero();
}
QString TKurssiTyyppiLahiopPerOvSarake::GetInfo(TObject* Olio) {
  return dynamic_cast<TKurssiTyyppi*>(Olio) ? TuntiMurto(GetMurSisalto(Olio)) : QString();
}
// As in the course's contact-hours column, the unit is left out of the edited text and zero opens
// as an empty field.
QString TKurssiTyyppiLahiopPerOvSarake::GetEditTieto() {
  TObject* o = KurEditOlio(FParent);
  const TMurtoLuku m = GetMurSisalto(o);
  return !o || MurtoIsZero(m) ? QString() : MurtoToStr(m);
}

TMurtoLuku TKurssiTyyppiOpetusTyoSarake::GetMurSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TKurssiTyyppi*>(Olio);
  // A foreign row gives the unset value and not zero, since KerroinTeksti makes a difference
  // between them. GetInfo tests the row type first, so such a row shows an empty text and not the
  // "0" of an unset coefficient.
  return t ? t->OpetusTyoKerroin() : MurtoEmpty();
}
TMurtoLuku TKurssiTyyppiOheisTyoSarake::GetMurSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TKurssiTyyppi*>(Olio);
  return t ? t->OheisTyoKerroin() : MurtoEmpty();
}
QString TKurssiTyyppiOpetusTyoSarake::GetInfo(TObject* Olio) {
  return dynamic_cast<TKurssiTyyppi*>(Olio) ? KerroinTeksti(GetMurSisalto(Olio)) : QString();
}
// The coefficient is shown without a unit, so the shown text can be edited as it is.
QString TKurssiTyyppiOpetusTyoSarake::GetEditTieto() { return GetInfo(KurEditOlio(FParent)); }

TMurtoLuku TKurssiTyyppiOheisTyoPerOppilasSarake::GetMurSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TKurssiTyyppi*>(Olio);
  return t ? t->OheistyoPerOppilas() : MurtoZero();
}
TMurtoLuku TKurssiTyyppiOpetusTyoPerOppilasSarake::GetMurSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TKurssiTyyppi*>(Olio);
  return t ? t->OpetustyoPerOppilas() : MurtoZero();
}
// Shown as hours with the unit, and a zero amount leaves the cell empty; GetEditTieto below gives
// the bare number for the same value.
QString TKurssiTyyppiOheisTyoPerOppilasSarake::GetInfo(TObject* Olio) {
  return dynamic_cast<TKurssiTyyppi*>(Olio) ? TuntiMurto(GetMurSisalto(Olio)) : QString();
}
QString TKurssiTyyppiOheisTyoPerOppilasSarake::GetEditTieto() {
  TObject* o = KurEditOlio(FParent);
  const TMurtoLuku m = GetMurSisalto(o);
  return !o || MurtoIsZero(m) ? QString() : MurtoToStr(m);
}

QString TKurssiTyyppiTiliTunnusSarake::GetStrSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TKurssiTyyppi*>(Olio);
  // A type that is not counted in the workload has no account to show, even if a code has been
  // stored for it.
  if (!t || !t->LasketaanTyomaariin()) return QString();
  return t->TiliTunnus().isEmpty() ? LocText(9546, QStringLiteral("Lähiopetus")) : t->TiliTunnus();
}
QString TKurssiTyyppiTiliTunnusSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TKurssiTyyppiTiliTunnusSarake::GetEditTieto() { return GetStrSisalto(KurEditOlio(FParent)); }
// A type without a code of its own shows the default name, which is dimmed to tell it from an
// entered one. Special colours of the base stay in force.
TColor TKurssiTyyppiTiliTunnusSarake::TekstiVari(TObject* Olio) {
  const TColor vari = TInfoSarake::TekstiVari(Olio);
  auto* t = dynamic_cast<TKurssiTyyppi*>(Olio);
  if (vari == VakriVarit().clRyhText && t && t->TiliTunnus().isEmpty()) return VakriVarit().clRyhEiKohdeText;
  return vari;
}

// The value is 1 for a tick and 0 for none; a row that is not a type counts as unticked.
int TKLasketaanHuojennuksiinSarake::GetIntSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TVakriTyypitys*>(Olio);
  return t && t->LasketaanHuojennuksiin() ? 1 : 0;
}
int TSalliVarausTyyppiSarake::GetIntSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TVakriTyypitys*>(Olio);
  // The column's own FVarausTyyppi selects the member looked for in the type's set, so columns
  // that differ only in that field can share this method.
  return t && t->VarausTyypit().Contains(FVarausTyyppi) ? 1 : 0;
}
