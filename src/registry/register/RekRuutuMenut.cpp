// The menus every register shares: transfers, invoicing, the print archive,
// attachments, school transfers, browse lists, the transfer to the
// timetabling module, recommended fields, CSV statistics, course search and
// the workday calculation; which exist, where, and what the user's rights
// enable.
#include <QStringList>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/cardeditor/LiiteFrm.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/invoicing/Laskuttajat.h"
#include "registry/invoicing/OpsoLaskuttaja.h"
#include "registry/invoicing/YleinenLaskuttaja.h"
#include "registry/national/AuraSiirto.h"
#include "registry/national/JalkivalSiirto.h"
#include "registry/national/KelaSiirto.h"
#include "registry/national/YhteisHakuSiirto.h"
#include "registry/search/hakuform.h"
#include "registry/national/YoSiirto.h"
#include "registry/national/stat.h"
#include "registry/national/RuvoSiirto.h"
#include "registry/national/TerhikkiSiirto.h"
#include "registry/national/ePerusteSiirrot.h"
#include "registry/national/vakrista.h"
#include "registry/national/zuvuzur.h"
#include "registry/matriculation/YoIstuma.h"
#include "registry/messages/RyhmaViestit.h"
#include "registry/register/ArvSyottoAvaus.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuKomennot.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/FromSelkar.h"
#include "registry/transfers/FromVRKMuutosaineisto.h"
#include "registry/transfers/SiirrotRekisterinSisalla.h"
#include "registry/webforms/KasittelysaantoRuutu.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"

namespace {

// Gives nullptr without a server connection. The callers test for that, so a right counts as
// missing and EnabloiOikeudet leaves the menus as they are.
TClientOikeudet* MenuOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// Register names are compared without regard to case, so "OppHenk" matches "opphenk".
bool SamaNimi(const QString& A, const char* B) { return A.compare(QLatin1String(B), Qt::CaseInsensitive) == 0; }

// Reaches the direct children only, not the menu item itself or deeper levels. It overwrites each
// child's state, so an item with a rule of its own must be set afterwards.
void AsetaKaikki(TMenuItem* Menu, bool Sallittu) {
  if (!Menu) return;
  for (int i = 0; i < Menu->Count(); ++i) Menu->Items(i)->SetEnabled(Sallittu);
}

// Accepts a null item, because many menus exist only in some registers.
void Aseta(TMenuItem* Item, bool Sallittu) {
  if (Item) Item->SetEnabled(Sallittu);
}

// The transfer job a request names; nullptr for any other request.
std::unique_ptr<TCustomSiirto> SiirtoTyo(const TRekAliIkkuna& Pyynto) {
  const QString& l = Pyynto.Luokka;
  if (l == QLatin1String("TKelaAmm")) return std::make_unique<TKelaAmm>();
  if (l == QLatin1String("TKelaAMK")) return std::make_unique<TKelaAMK>();
  if (l == QLatin1String("TKelaOparit")) return std::make_unique<TKelaOparit>();
  if (l == QLatin1String("TJalkivalSiirto")) return std::make_unique<TJalkivalSiirto>();
  if (l == QLatin1String("TAuraPkSiirto")) return std::make_unique<TAuraPkSiirto>();
  if (l == QLatin1String("TAuraAmmSiirto")) return std::make_unique<TAuraAmmSiirto>();
  if (l == QLatin1String("TTerhikkiSiirto")) {
    // The window's search with its archive condition.
    auto t = std::make_unique<TTerhikkiSiirto>();
    t->SetHakuRivi(Pyynto.HakuRivi);
    return t;
  }
  // The joint application transfer is chosen by Tag. A value other than 1 or 2 matches nothing
  // further down either and ends as nullptr.
  if (l == QLatin1String("TYhteisHakuSiirto") && Pyynto.Tag == 1) return std::make_unique<TYhteisHakuSyksy2008Siirto>();
  if (l == QLatin1String("TYhteisHakuSiirto") && Pyynto.Tag == 2) return std::make_unique<TYhteisHakuKevat2008Siirto>();
  // The statistics files take the window's search as it stood.
  std::unique_ptr<TTKHenkilopohj> tilasto;
  if (l == QLatin1String("TTKLukioHenkSiirto")) tilasto = std::make_unique<TTKLukioHenkSiirto>();
  if (l == QLatin1String("TTKPeruskouluHenkSiirto")) tilasto = std::make_unique<TTKPeruskouluHenkSiirto>();
  if (l == QLatin1String("TTKAmkHenkSiirto")) tilasto = std::make_unique<TTKAmkHenkSiirto>();
  if (l == QLatin1String("TTKAmkPaattaneet")) tilasto = std::make_unique<TTKAmkPaattaneet>();
  if (l == QLatin1String("TTKOppisopHenkSiirto")) tilasto = std::make_unique<TTKOppisopHenkSiirto>();
  if (l == QLatin1String("TTKAmmOpp")) tilasto = std::make_unique<TTKAmmOpp>();
  // The class names differ, so at most one of the tests above has made an object. The search is
  // given in one place for them all, and an unmatched request returns the null pointer.
  if (tilasto) tilasto->SetOrigHaku(Pyynto.HakuRivi, Pyynto.HakuKoulu, Pyynto.HakuOppLaji);
  return tilasto;
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers

bool TRekRuutu::Oikeus(int32_t Nro) const {
  // A right of this register: without a connection, a rights object or a register the answer is
  // false.
  TClientOikeudet* o = MenuOikeudet();
  return o && FKanta && o->KannanOikeusSallittu(FKanta, Nro);
}

// A right that is not tied to a register, so FKanta is not needed.
bool TRekRuutu::YleinenOikeus(int32_t Nro) const {
  TClientOikeudet* o = MenuOikeudet();
  return o && o->YleisetOikeusSallittu(Nro);
}

// Builds an item owned by the window and, when Isa is given, places it under that parent.
// TekstiNro above 0 looks the caption up with Oletus as the fallback; 0 uses Oletus as it is.
TMenuItem* TRekRuutu::UusiItem(TMenuItem* Isa, int32_t TekstiNro, const QString& Oletus, TNotifyEvent Click,
                               int Paikka) {
  auto* m = new TMenuItem(FForm);
  m->SetCaption(TekstiNro > 0 ? LocText(TekstiNro, Oletus) : Oletus);
  // The caption must already be set here, since "-" is what makes the item a separator, and a
  // separator gets no handler.
  if (Click && !m->IsLine()) m->OnClick = std::move(Click);
  if (Isa) {
    // A negative position or one past the end appends. With three children, position 3 still
    // inserts, at the end, while 4 goes to Add.
    if (Paikka < 0 || Paikka > Isa->Count())
      Isa->Add(m);
    else
      Isa->Insert(Paikka, m);
  }
  return m;
}

TMenuItem* TRekRuutu::UusiErotin(TMenuItem* Isa, int Paikka) {
  return UusiItem(Isa, 0, QStringLiteral("-"), nullptr, Paikka);
}

// Edits one row of a multi-row field: finds the field that owns the clicked text, lets Muokkaa
// turn the old row into a new one, then writes or removes the row. Kysymys is the question shown
// before a removal.
void TRekRuutu::MuokkaaRiviKentanRivi(TObject* Sender, const QString& Kysymys,
                                      const std::function<bool(const QString& Vanha, QString& Uusi)>& Muokkaa) {
  auto* rivi = dynamic_cast<TQuorStaticText*>(Sender);
  if (!rivi || !FHenkEdit) return;
  // The card keeps its lock while the dialog is up, whatever way it ends.
  struct TEsto {
    THenkEdit* H;
    ~TEsto() { H->SetEstaVapautus(false); }
  } esto{FHenkEdit};
  // Set before Clear and the dialogs; the guard object above clears it on each return and also on
  // an exception.
  FHenkEdit->SetEstaVapautus(true);
  if (!Clear()) return;
  TCaptionControl* c = nullptr;
  // The clicked text may sit several owners below its field, so the owner chain is climbed until a
  // field of the right type is met or the chain ends.
  for (TComponent* o = rivi->Owner(); o && !c; o = o->Owner()) c = dynamic_cast<TQuorAakkostusRivi*>(o);
  if (!c) return;
  // FindRivi counts from 1 and gives 0 or less when the row is not found, whereas GetLineData and
  // AddRemoveRow take a row counted from 0. Row 3 is therefore read and removed as 2.
  const int nro = c->FindRivi(rivi);
  if (nro <= 0) return;
  const QString vanha = RawToStr(c->GetLineData(nro - 1));
  QString uusi;
  // A false answer from Muokkaa changes nothing, whatever it left in uusi.
  if (!Muokkaa(vanha, uusi)) return;
  if (!uusi.isEmpty()) {
    rivi->SetData(uusi);
    // The row's own text is set first, so GetData collects the field's content with the new row in
    // it and ChangeData passes on the whole.
    c->ChangeData(c->GetData());
  } else if (!vanha.isEmpty()) {
    // An emptied row means removal, which is asked first; a negative answer leaves the row in
    // place. A row that was empty already never gets this far.
    if (OptionRequest(Kysymys, LocText(6805, QStringLiteral("Rivin poistaminen")), nullptr, 0, rqYesNo, false,
                      IDI_QUESTION, FForm) >= 0)
      c->AddRemoveRow(false, nro - 1);
  }
}

// Dispatches a request to its window by the class name in Luokka. The first matching block handles
// it and returns, writing results such as Ok, Kortti, KorttiChanged or Data back into the same
// request for the caller to read. A request that no block takes goes on to the services, and at
// last to an error message, so a new block must return once it has handled its class.
void TRekRuutu::AvaaAliIkkuna(TRekAliIkkuna& Pyynto) {
  // The workday calculator stays with the window and is shown without waiting.
  if (Pyynto.Luokka == QLatin1String("TSrvAkkLaskinFrm") && FForm) {
    AvaaTyopaivaLaskin(FForm, FKanta, FIndex);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TSrvAkkLaskentaFrm") && FForm) {
    AjaTyopaivaRaporttiIkkunassa();
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TFromSelkarForm") && FForm) {
    AvaaFromSelkarForm(FKanta, RawToIntArray(Pyynto.Data), FForm);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TToSelkarForm") && FForm) {
    // The form's result goes back in the request, where SelkarseenClick reads it to select the
    // card.
    Pyynto.Kortti = AvaaToSelkarForm(FKanta, FForm);
    KortitTallennettuMuualla();
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TFromEPerusteForm") && FForm) {
    AvaaFromEPerusteForm(FKanta, FForm);
    return;
  }
  // Of the population-register programs only the change-file service is
  // read here.
  if (Pyynto.Luokka == QLatin1String("TRuvoSiirtaja") && FForm &&
      Pyynto.Caption == LocText(10816, QStringLiteral("VRK muutostietopalvelu"))) {
    AvaaFromVRKMuutosaineistoForm(FKanta, FForm);
    KortitTallennettuMuualla();
    Pyynto.Ok = true;
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TRekisterinSisainenSiirto") && FForm) {
    THenkEdit* editori = FForm->HenkEdit();
    // A Tag above 0 names the editor's field the transfer starts from, as IsantaKopioiSisalto
    // sends it. Otherwise the transfer is opened with no field.
    TCaptionControl* kentta = Pyynto.Tag > 0 && editori ? editori->FindControl(Pyynto.Tag) : nullptr;
    // The card is read again only when the transfer reports success and the application is not
    // closing, since the window must not be reloaded during shutdown.
    if (TRekisterinSisainenSiirto::Init(FForm, FKanta, kentta, FForm->Valitut()) && !Application->Terminated())
      FForm->ReloadKortti();
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TMassaKuvantuontiRuutu") && FForm) {
    AjaMassaKuvantuonti(FForm, FKanta, Pyynto);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TRekisteriKenttaEditori") && FForm) {
    TKenttaEditoriAvaus a;
    a.Kanta = FKanta;
    a.Paikka = FForm->BoundsRect();
    a.DefTabIndex = Pyynto.Tag;
    a.HakuMerkkijono = Pyynto.HakuRivi;
    TKasittelysaantoAvaaja saannot;
    // The opening data holds a plain pointer to this local object, so the editor may use it only
    // until the call below returns.
    a.Saannot = &saannot;
    Pyynto.Ok = AvaaRekisteriKenttaEditori(FForm, a);
    return;
  }
  // The same class name is also tested above together with the change-file caption. That narrower
  // test has to stay first, or this block would take its requests too.
  if (Pyynto.Luokka == QLatin1String("TRuvoSiirtaja") && FForm) {
    TRuvoSiirtaja s;
    s.SetRekRuutu(FForm);
    s.SetOhjelma(Pyynto.Caption);
    Pyynto.Ok = true;
    // Without a positive Tag the program is run by its caption, set just above; the positive
    // values pick a map transfer in the switch.
    if (Pyynto.Tag < 1) {
      s.FromVRek();
      return;
    }
    try {
      switch (Pyynto.Tag) {
        case 1: s.FromArcViewMatkat(); break;
        case 2: s.FromArcViewPiirit(); break;
        case 3: s.FromArcViewKuljetusTiedot(); break;
        case 5: s.OppilaatKartalle(); break;
        case 6: s.LukkaritKartalle(); break;
        // A Tag with no case of its own, such as 4 or 7, takes back the Ok set above.
        default: Pyynto.Ok = false; break;
      }
    } catch (const TQuorFileException&) {
      ShowMessageBox(LocText(5262, QStringLiteral("Tiedonsiirrossa tarvittavaa tiedostoa ei pystytty luomaan. "
                                                  "\r\nTodennäköisesti sinulla ei ole oikeuksia kirjoittaa "
                                                  "kohteeseen C:\\")),
                     LocText(5261, QStringLiteral("Virhe tiedonsiirrossa")), MB_OK);
    }
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TVakristaForm") && FForm) {
    // Shown without waiting over the disabled register window; its closing
    // enables the window again and lists the books it made.
    FForm->SetEnabled(false);
    // The window stays open after this method returns, and its closing calls back through this
    // controller. The controller must therefore still exist when the window closes.
    AvaaVakristaForm(FForm, Pyynto.Tag == 1, [this](int32_t Eka) { VakristaFormClose(Eka); });
    Pyynto.Ok = true;
    return;
  }
  if (Pyynto.Luokka == QLatin1String("Tvakrienform") && FForm) {
    // The student register's one entry is the transfer to Untis.
    Pyynto.Ok = AvaaVakrienForm(FForm, FForm, true);
    return;
  }
  if ((Pyynto.Luokka == QLatin1String("TYOArvosanaSiirto") || Pyynto.Luokka == QLatin1String("TYoKoePisteetSiirto")) &&
      FForm) {
    // The matriculation imports read a file the user picks first.
    TOpenDialog d;
    // Cancelling the file choice ends the request without setting Ok.
    if (!d.Execute()) return;
    std::unique_ptr<TCustomSiirto> s;
    if (Pyynto.Luokka == QLatin1String("TYOArvosanaSiirto")) {
      auto y = std::make_unique<TYOArvosanaSiirto>();
      y->SetFileName(d.FileName());
      y->SetCaption(LocText(9053, QStringLiteral("Ylioppilastutkinnon arvosanojen tiedonsiirto")));
      s = std::move(y);
    } else {
      auto y = std::make_unique<TYoKoePisteetSiirto>();
      y->SetFileName(d.FileName());
      y->SetCaption(LocText(12060, QStringLiteral("Alustavien tehtäväpisteiden siirto Selkariin")));
      s = std::move(y);
    }
    // Both imports are set up alike from here on; only the class, the file and the caption differ.
    s->SetRekRuutu(FForm);
    s->ShowForm(FForm);
    Pyynto.Ok = true;
    return;
  }
  // SiirtoTyo decides whether the class is a transfer at all. A null result is no error: the
  // request moves on to the invoicers below.
  if (std::unique_ptr<TCustomSiirto> s = FForm ? SiirtoTyo(Pyynto) : nullptr) {
    s->SetCaption(Pyynto.Caption);
    s->SetRekRuutu(FForm);
    s->ShowForm(FForm);
    Pyynto.Ok = true;
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TYleinenLaskuttaja") && FForm) {
    // The general invoicer outlives its dialog, so its settings are there at the next opening. It
    // is built anew when the request says Uusi or when none exists yet.
    if (Pyynto.Uusi || !FYleinenLaskuttaja) FYleinenLaskuttaja = std::make_unique<TYleinenLaskuttaja>();
    // The window and the register are set at each opening, also on a kept invoicer.
    FYleinenLaskuttaja->SetRekRuutu(FForm);
    FYleinenLaskuttaja->SetLaskutusKanta(FKanta);
    FYleinenLaskuttaja->ShowForm(FForm);
    Pyynto.KorttiChanged = FYleinenLaskuttaja->KorttiChanged();
    Pyynto.Ok = true;
    return;
  }
  if (FForm) {
    // No class name is tested here: the request is looked up among the kept invoicers, and
    // LuoLaskuttaja is asked when there is none or when a new one is wanted. If that gives nothing
    // and none is kept, the class is no invoicer and the tests below go on.
    auto pidetty = FLaskuttajat.find(Pyynto.Luokka);
    if (Pyynto.Uusi || pidetty == FLaskuttajat.end())
      if (std::unique_ptr<TLaskuttaja> uusi = LuoLaskuttaja(Pyynto.Luokka))
        pidetty = FLaskuttajat.insert_or_assign(Pyynto.Luokka, std::move(uusi)).first;
    if (pidetty != FLaskuttajat.end()) {
      TLaskuttaja* l = pidetty->second.get();
      l->SetRekRuutu(FForm);
      // An empty Kanta leaves the invoicer with the billing register it already has.
      if (!Pyynto.Kanta.isEmpty() && ClientKannat())
        l->SetLaskutusKanta(ClientKannat()->FindRekByName(Pyynto.Kanta));
      if (Pyynto.Tag == 1 && Pyynto.Luokka == QLatin1String("THankintaSopimusLaskuttaja")) l->SetHuomMaksuSuunnitelma(true);
      // The apprenticeship invoicers bill the window's current card.
      if (auto* opso = dynamic_cast<TCustomOpsoLaskuttaja*>(l); opso && Pyynto.Kortti > 0) opso->SetKortti(Pyynto.Kortti);
      l->ShowForm(FForm);
      // The result must be copied before the erase below, which destroys the object l points to.
      Pyynto.KorttiChanged = l->KorttiChanged();
      Pyynto.Ok = true;
      // The training compensation's invoicer serves one command: it and
      // its dialog go when the dialog closes.
      if (Pyynto.Luokka == QLatin1String("TKoulutuskorvausLaskuttaja")) FLaskuttajat.erase(pidetty);
      return;
    }
  }
  if (Pyynto.Luokka == QLatin1String("TArviointiKenttaEditori") && FForm) {
    // The grade-entry screen's layout: its own register, from its one page.
    TClientKannat* kannat = ClientKannat();
    TKenttaEditoriAvaus a;
    a.Kanta = kannat ? kannat->FindRekByName(Pyynto.Kanta) : nullptr;
    if (!a.Kanta) return;
    a.Paikka = FForm->BoundsRect();
    a.DefTabIndex = Pyynto.Tag;
    TKasittelysaantoAvaaja saannot;
    a.Saannot = &saannot;
    Pyynto.Ok = AvaaArviointiKenttaEditori(FForm, a);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TArvSyottoForm") && FForm) {
    auto* opp = dynamic_cast<TOppRekRuutu*>(this);
    // Only the student register's controller has a grade base to give; in other registers the cast
    // fails and nullptr is passed.
    AvaaArvSyottoIkkuna(FForm, Opsi(), FHenkEdit, Pyynto, opp ? opp->ArvPohja() : nullptr);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TYoIstumaForm") && FForm) {
    Pyynto.Ok = NaytaYoIstuma(FForm, *FForm, Pyynto.HakuRivi);
    return;
  }
  if ((Pyynto.Luokka == QLatin1String("TRyhmaEmail") || Pyynto.Luokka == QLatin1String("TSmsForm")) && FForm) {
    // The card stays locked while the message is written: the idle time
    // would otherwise release it and leave it read-only.
    THenkEdit* edit = FForm->HenkEdit();
    // The earlier state is remembered and put back, instead of simply cleared, so that a block set
    // by an outer caller survives this one.
    const bool esta = edit && edit->EstaVapautus();
    if (edit) edit->SetEstaVapautus(true);
    try {
      Pyynto.Ok = Pyynto.Luokka == QLatin1String("TRyhmaEmail")
                      ? LahetaRyhmaEmail(FForm, *FForm, FKanta, FForm->Valitut())
                      : LahetaTekstiviestit(FForm, *FForm, FKanta, FForm->Valitut());
    } catch (...) {
      // An exception restores the flag as well before it travels on; otherwise the card would stay
      // locked after a failed sending.
      if (edit) edit->SetEstaVapautus(esta);
      throw;
    }
    if (edit) edit->SetEstaVapautus(esta);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TYtlForm") && FForm) {
    Pyynto.Ok = NaytaYtlForm(FForm, *FForm);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TPaikkaMuokkausForm") && FForm) {
    Pyynto.Ok = NaytaPaikkaMuokkaus(FForm, *FForm, Pyynto.Kortti);
    return;
  }
  if (Pyynto.Luokka == QLatin1String("TSimpleTasoittaja") && FForm) {
    // The fields to update of copied cards: Data holds their numbers
    // (32-bit), HakuRivi their captions a line each; every field starts on
    // the list of fields to update, and what stays there comes back.
    const QStringList otsikot = Pyynto.HakuRivi.split(QLatin1Char('\n'));
    TPikaHakuOsumat kentat;
    // Four bytes make one number and an incomplete tail is ignored: 10 bytes give two fields. A
    // field with no caption line gets an empty caption.
    for (qsizetype i = 0; i + 4 <= Pyynto.Data.size(); i += 4) {
      const qsizetype n = i / 4;
      kentat.push_back({RawToInt(Pyynto.Data.mid(i, 4)), n < otsikot.size() ? otsikot.at(n) : QString()});
    }
    auto t = std::make_unique<TSimpleTasoittaja>(FForm);
    t->SetCaption(Pyynto.Caption);
    if (t->Otsikko1) t->Otsikko1->SetCaption(LocText(6795, QStringLiteral("Kentät, joita ei päivitetä")));
    if (t->Otsikko2) t->Otsikko2->SetCaption(LocText(6794, QStringLiteral("Päivitettävät kentät")));
    CenterForm(t.get(), FForm);
    Pyynto.Ok = t->KysySiirrettavat(kentat, false, true, 2, TPikaHakuOsumat());
    // Must be tested before the answer is used. During shutdown the pointer lets go of the window
    // without deleting it, and the request counts as not confirmed.
    if (Application->Terminated()) {
      t.release();
      Pyynto.Ok = false;
      return;
    }
    // A confirmed answer replaces the numbers sent with those still on the list. After a refusal
    // Data keeps the original numbers, so the caller has to look at Ok first.
    if (Pyynto.Ok) {
      Pyynto.Data.clear();
      for (const TPikaHakuOsuma& k : kentat) Pyynto.Data += IntToRaw(k.Numero);
    }
    return;
  }
  // The services are asked last, so a class handled above never reaches them. A true answer means
  // that they took the request.
  if (RekRuutuPalvelut().AvaaAliIkkuna(*this, Pyynto)) return;
  // Every command's window is built: a class nobody knows is a fault of the
  // program, and the user is told rather than left with nothing.
  ShowMessageBox(TuntemattomanAliIkkunanTeksti(Pyynto.Luokka), LocText(0, QStringLiteral("Ohjelmavirhe")),
                 MB_OK | MB_ICONERROR);
}

QString TuntemattomanAliIkkunanTeksti(const QString& Luokka) {
  return LocText(0, QStringLiteral("Komennon ikkunaa ei ole tässä ohjelmassa: %1")).arg(Luokka);
}

void TRekRuutu::AjaTyopaivaRaporttiIkkunassa() {
  // Pending changes first; the card stays loaded while the dialog runs.
  if (!FForm->Tallenna()) return;
  TAkkRaporttiPyynto p;
  p.Ikkuna = FForm;
  p.Kanta = FKanta;
  p.Kortti = FHenkEdit ? FHenkEdit->kortti() : nullptr;
  // The selected cards and the whole list travel separately, both as packed card numbers, so the
  // report can be run on either.
  p.Valitut = ValitutKortit();
  for (const TNimiListaRivi& r : FForm->NimiLista().Rivit) p.Haetut += IntToRaw(r.Numero);
  p.ReadOnly = FForm->ReadOnly();
  TSrvAkkLaskentaFrm* pidetty = nullptr;
  // The report window may remain among the form's components from an earlier run. The first one
  // found is passed on, and nullptr when there is none.
  for (int i = 0; i < FForm->ComponentCount() && !pidetty; ++i)
    pidetty = dynamic_cast<TSrvAkkLaskentaFrm*>(FForm->Components(i));
  {
    // The inner block ends before ReloadKortti, so the guard has released the card's lock flag by
    // the time the card is read again.
    struct TVapautus {
      THenkEdit* H;
      ~TVapautus() {
        if (H) H->SetEstaVapautus(false);
      }
    } vapautus{FHenkEdit};
    if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
    AjaTyopaivaRaportti(pidetty, p);
  }
  FForm->ReloadKortti();
}

// Builds a request for a window that is kept between openings. Uusi is true the first time a class
// is asked for and false from then on: the first "TYleinenLaskuttaja" request builds the invoicer,
// the second reuses it. The class is marked here, when the request is made, so call this only when
// the request will really be sent.
TRekAliIkkuna TRekRuutu::PidettyPyynto(const QString& Luokka) {
  TRekAliIkkuna p;
  p.Luokka = Luokka;
  p.Uusi = !FPidetyt.contains(Luokka);
  if (p.Uusi) FPidetyt << Luokka;
  return p;
}

QByteArray TRekRuutu::ValitutKortit() const { return FForm ? FForm->ValitutString() : QByteArray(); }

// Without a window there is nothing to save or drop, so the command may go on.
bool TRekRuutu::ClearRekRuutu() { return !FForm || FForm->Clear(); }

// ---------------------------------------------------------------------------
// Builders

// Inserted just before the last top-level item (the help menu).
static TMenuItem* EnnenOhjetta(TRekRuutu* R, TCustomRekRuutu* Form, int32_t Nro, const QString& Oletus) {
  (void)R;
  // With six top-level items the new one goes to index 5 and the help menu moves to 6; an empty
  // menu gives index 0. Without a main menu the item is still created and returned, but attached
  // to nothing.
  TMenuItem* juuri = Form && Form->MainMenu1 ? Form->MainMenu1->Items() : nullptr;
  auto* m = new TMenuItem(Form);
  m->SetCaption(LocText(Nro, Oletus));
  if (juuri) juuri->Insert(std::max(0, juuri->Count() - 1), m);
  return m;
}

void TRekRuutu::LuoSiirtoMenu() {
  // Several builders call this, so only the first call may create the menu.
  if (FSiirtoMenu) return;
  FSiirtoMenu = EnnenOhjetta(this, FForm, 5447, QStringLiteral("Tiedonsiirrot"));
}

void TRekRuutu::LuoLaskutusMenu() {
  if (FLaskutusMenu) return;
  FLaskutusMenu = EnnenOhjetta(this, FForm, 5399, QStringLiteral("Laskutus"));
}

void TRekRuutu::LuoYleinenLaskuMenu() {
  // The parent menu has to exist before the item is placed in it; calling again is harmless, as
  // the parent is created once.
  LuoLaskutusMenu();
  if (FYleinenLaskuMenu) return;
  FYleinenLaskuMenu =
      UusiItem(FLaskutusMenu, 5379, QStringLiteral("Yleinen"), [this](TObject* S) { YleinenLaskuClick(S); });
}

void TRekRuutu::LuoOppisopimusLaskuMenut() {
  if (FOppisopimusLaskuMenu) return;
  LuoLaskutusMenu();
  FOppisopimusLaskuMenu = UusiItem(FLaskutusMenu, 11290, QStringLiteral("Opintososiaalisten etuuksien maksatus (oppisopimus)"),
                                   [this](TObject* S) { OppisopimusLaskuClick(S); });
  if (SamaNimi(FRekNimi, "hankintasop")) {
    FHankintasopimusLaskuMenu =
        UusiItem(FLaskutusMenu, 5297, QStringLiteral("Hankintasopimuslaskutus (maksusuunnitelma)"),
                 [this](TObject* S) { HankintasopimusLaskuClick(S); });
    // The purchase contract register also gets the workday calculation commands, so they come
    // along with its invoicing menu.
    LuoAkkLaskentaMenut();
  }
  if (SamaNimi(FRekNimi, "opphenk"))
    FKoulutuskorvausLaskuMenu = UusiItem(FLaskutusMenu, 11152, QStringLiteral("Koulutuskorvausten laskutus (oppisopimus)"),
                                         [this](TObject* S) { KoulutuskorvausLaskuClick(S); });
}

void TRekRuutu::LuoLainaLaskuMenu() {
  LuoLaskutusMenu();
  if (FLainaLaskuMenu) return;
  FLainaLaskuMenu =
      UusiItem(FLaskutusMenu, 5236, QStringLiteral("Lainojen laskutus"), [this](TObject* S) { LainaLaskuClick(S); });
}

void TRekRuutu::LuoTulArkistoMenu() {
  if (!FForm || !FForm->TulostusMenu) return;
  UusiErotin(FForm->TulostusMenu);
  FTulArkistoMenu = UusiItem(FForm->TulostusMenu, 5359, QStringLiteral("Tulostearkisto"),
                             [this](TObject* S) { TulostearkistoClick(S); });
  FTulArkistoMenu->SetShortCut(::ShortCut(VK_F6, {}));
}

void TRekRuutu::LuoLiitteetMenu() {
  if (FLiitteetMenu || !FForm) return;
  TVuDerovuTalk* talk = SelkarTalk();
  // A missing connection is treated as attachments being disabled.
  const TAttachmentServerStatus tila = talk ? talk->GetSalliLiitteet() : assDisabled;
  if (tila == assDisabled) {
    // FLiitteetMenu stays null in this case, which makes PaivitaLiiteTila return at once and keeps
    // EnabloiOikeudet from showing the button again.
    if (FForm->LiiteBtn) FForm->LiiteBtn->SetVisible(false);
    return;
  }
  FLiitteetMenu = UusiItem(FForm->Toiminnot, 5390, QStringLiteral("Liitetiedostot"),
                           [this](TObject* S) { LiitteetClick(S); }, 7);
  FLiitteetMenu->SetShortCut(::ShortCut(VK_F7, {}));
}

// Only method 3 has conditions: the register needs an index field, and a user with a school but no
// community gets no automatic searches. Other values go straight to the window.
void TRekRuutu::LuoAutomaattiHaut(int32_t AutoTapa) {
  if (!FForm) return;
  if (AutoTapa == 3) {
    TClientOikeudet* o = MenuOikeudet();
    if (!FKanta || FKanta->IndexKentta() == 0) return;
    if (o && o->KouluIdx() > 0 && o->YhteisoIdx() == 0) return;
  }
  FForm->CreateAutomaattiHaut(AutoTapa);
}

void TRekRuutu::LuoVakriSiirtoMenu() {
  LuoSiirtoMenu();
  // A separator is added only when the menu has items and does not already end in one. The count
  // is tested first, because an empty menu would otherwise be read at index -1.
  if (FSiirtoMenu->Count() > 0 && !FSiirtoMenu->Items(FSiirtoMenu->Count() - 1)->IsLine()) UusiErotin(FSiirtoMenu);
  UusiItem(FSiirtoMenu, 8336, QStringLiteral("Siirto Vakri 7:ään"), [this](TObject* S) { VakriSiirtoClick(S); });
}

void TRekRuutu::LuoEtsiKurssiMenut() {
  if (!FForm || !FForm->EtsiMnu) return;
  UusiErotin(FForm->EtsiMnu);
  FEtsiKurssiMenu =
      UusiItem(FForm->EtsiMnu, 5337, QStringLiteral("Etsi kurssi..."), [this](TObject* S) { EtsiMenuClick(S); });
  FEtsiKurssiMenu->SetShortCut(::ShortCut('F', {ssCtrl, ssShift}));
  FEtsiSeuraavaMenu =
      UusiItem(FForm->EtsiMnu, 5336, QStringLiteral("Etsi seuraava"), [this](TObject* S) { EtsiMenuClick(S); });
  FEtsiSeuraavaMenu->SetShortCut(::ShortCut('N', {ssCtrl, ssShift}));
  FEtsiSeuraavaMenu->SetEnabled(false);
}

void TRekRuutu::LuoCopyToSuorMenu() {
  if (!FForm || !FForm->Lisatoiminnot) return;
  FCopyToSuorMenu = UusiItem(FForm->Lisatoiminnot, 5422, QStringLiteral("Päivitä opiskelijoiden suorituksiin"),
                             [this](TObject* S) { CopyToSuorClick(S); });
}

void TRekRuutu::LuoAkkLaskentaMenut() {
  if (!FForm || !FForm->Lisatoiminnot) return;
  FAkkLaskentaMenu = UusiItem(FForm->Lisatoiminnot, 5299, QStringLiteral("Opiskelijatyöpäivälaskenta"),
                              [this](TObject* S) { AkkLaskentaClick(S); });
  FAkkLaskentaApu = UusiItem(FForm->Lisatoiminnot, 5184, QStringLiteral("Työpäivälaskin"),
                             [this](TObject* S) { AkkLaskentaApuClick(S); });
}

// Both go through AvaaAliIkkuna, so a module above may take the request.
void TRekRuutu::AkkLaskentaClick(TObject*) {
  TRekAliIkkuna p = PidettyPyynto(QStringLiteral("TSrvAkkLaskentaFrm"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Data = ValitutKortit();
  AvaaAliIkkuna(p);
}

void TRekRuutu::AkkLaskentaApuClick(TObject*) {
  TRekAliIkkuna p = PidettyPyynto(QStringLiteral("TSrvAkkLaskinFrm"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Data = ValitutKortit();
  AvaaAliIkkuna(p);
}

void TRekRuutu::LuoKuvaMassatuontiMenu() {
  // The photo import is offered only when the card editor has the field 60007 that EnabloiOikeudet
  // later checks for write access.
  if (!FHenkEdit || !FHenkEdit->FindControl(60007)) return;
  LuoSiirtoMenu();
  UusiErotin(FSiirtoMenu);
  FKuvaMassatuontiMenu = UusiItem(FSiirtoMenu, 7387, QStringLiteral("Kuvien massatuonti"),
                                  [this](TObject* S) { KuvaMassatuontiClick(S); });
  UusiErotin(FSiirtoMenu);
}

// The items every register gets, in the base controller's order.
void TRekRuutu::CreateSpecialControls() {
  if (!FForm || !FForm->MainMenu1) return;
  // Must come first: the items below are added to FSiirtoMenu in the order in which the user sees
  // them.
  LuoSiirtoMenu();
  FSelkarseenMenu = UusiItem(FSiirtoMenu, 5414, QStringLiteral("Tiedonsiirto Selkariin"),
                             [this](TObject* S) { SelkarseenClick(S); });
  FZuzoderuzidMenu = UusiItem(FSiirtoMenu, 235, QStringLiteral("Tiedonsiirto Selkarista"),
                              [this](TObject* S) { ZuzoderuzidClick(S); });
  UusiErotin(FSiirtoMenu);
  FRekisterinSisallaSiirtoMenu = UusiItem(FSiirtoMenu, 11535, QStringLiteral("Tietojen kopiointi rekisterin sisällä"),
                                          [this](TObject* S) { RekisterinSisallaSiirtoClick(S); });
  UusiErotin(FSiirtoMenu);
  const TServerFacts facts = ServerFacts();
  if (facts.SrvFeatureBit0 && FKanta && FKanta->Nimi().toLower() == QLatin1String("vakajarjestajat"))
    FVardaMenu = UusiItem(FSiirtoMenu, 0, QStringLiteral("Nollaa Varda-tunnisteet (Orvex)"),
                          [this](TObject* S) { NollaaVardaTunnisteetClick(S); });
  if (FKanta && FKanta->TulosteArkistoSallittu()) LuoTulArkistoMenu();
  TVuDerovuTalk* talk = SelkarTalk();
  const bool sekoitus = talk && talk->Settings().SekoitusMode;
  // The school transfers need a register with an index field, and then either the name "opphenk"
  // or the connection's SekoitusMode setting.
  if (FKanta && FKanta->IndexKentta() != 0 && (SamaNimi(FKanta->Nimi(), "opphenk") || sekoitus) &&
      FForm->Toiminnot) {
    // The positions belong together: the separator goes to 4 and the submenu right after it to 5.
    // Changing one without the other would part them.
    UusiErotin(FForm->Toiminnot, 4);
    FKouluSiirtoMenu = UusiItem(FForm->Toiminnot, 5324, QStringLiteral("Koulusiirrot"), nullptr, 5);
    FVaihdaKouluMenu = UusiItem(FKouluSiirtoMenu, 5323, QStringLiteral("Vaihda rekisterikortin omistajaa..."),
                                [this](TObject* S) { VaihdaKouluClick(S); });
    FKopKoululleMenu = UusiItem(FKouluSiirtoMenu, 5322, QStringLiteral("Kopioi toiseen kouluun..."),
                                [this](TObject* S) { KopKoululleClick(S); });
    FPaivitaKopKortitMenu = UusiItem(FKouluSiirtoMenu, 5407, QStringLiteral("Päivitä tietoja alkuperäiseltä kortilta"),
                                     [this](TObject* S) { PaivitaKopKortitClick(S); });
    FPoistaKouluMenu = UusiItem(FKouluSiirtoMenu, 11088, QStringLiteral("Poista näkyvistä omalta koululta"),
                                [this](TObject* S) { PoistaKouluClick(S); });
    TClientKannat* kannat = ClientKannat();
    // The transfer by street address is offered only when the register it depends on can be found
    // among the client's registers.
    if (kannat && kannat->FindRekByName(QStringLiteral("katuoskoulut"))) {
      UusiErotin(FKouluSiirtoMenu);
      FSiirraOppKouluilleMenu = UusiItem(FKouluSiirtoMenu, 6950, QStringLiteral("Siirrä kouluille katuosoitteen mukaan"),
                                         [this](TObject* S) { SiirraOppKouluilleClick(S); });
    }
  }
  if (FKanta && SamaNimi(FKanta->Nimi(), "vuosiluokat")) {
    UusiErotin(FSiirtoMenu);
    FVuosiluokkaSiirtoMenu =
        UusiItem(FSiirtoMenu, 31555, QStringLiteral("Vuosiluokkasuoritusten siirto opiskelijan opsista"),
                 [this](TObject* S) { VuosiluokkaSuoritustenSimulointiClick(S); });
  }
  LuoAutomaattiHaut(3);
  if (FKanta) {
    // The name is lowered once here, so the literals compared with it must be in lower case.
    const QString n = FKanta->Nimi().toLower();
    if (n == QLatin1String("hnehenk") || n == QLatin1String("lk") || n == QLatin1String("kalusto") ||
        n == QLatin1String("henkilokunta") || n == QLatin1String("projekti") || n == QLatin1String("sijtype") ||
        n == QLatin1String("kurtype"))
      LuoVakriSiirtoMenu();
  }
  if (FForm->TulostusMenu) {
    UusiErotin(FForm->TulostusMenu);
    FSuositeltujaPuuttuuMenu = UusiItem(FForm->TulostusMenu, 8785, QStringLiteral("Suositellut kentät"),
                                        [this](TObject* S) { SuositeltujaPuuttuuClick(S); });
  }
  // The CSV statistics item is placed beside the distributions item, in whatever menu holds that
  // one; without such a parent it is not created.
  TMenuItem* koosteet = FForm->Jakaumat ? FForm->Jakaumat->Parent() : nullptr;
  if (koosteet)
    FCSVSiirtoMnu =
        UusiItem(koosteet, 8786, QStringLiteral("CSV-tilastointi"), [this](TObject* S) { CSVSiirtoClick(S); });
}

// ---------------------------------------------------------------------------
// Rights

void TRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TClientOikeudet* o = MenuOikeudet();
  if (!o) return;
  // The subscription is made on the first call only. After that a change in the rights calls this
  // same method again, with the notifying object as Sender.
  if (!FOikeusNotify) {
    FOikeusNotify = o->CreateNotify();
    FOikeusNotify->OnChange = [this](TObject* S) { EnabloiOikeudet(S); };
  }
  if (o->Asetukset() && FKanta) o->Asetukset()->SetKantaNimi(FKanta->Nimi());
  // Changed rights may mean another school, so the remembered text message answer is dropped and
  // asked again when next needed.
  if (dynamic_cast<TClientOikeudet*>(Sender)) FTekstiviestit = -1;
  // Commands that work on the card shown need an index above 0.
  const bool kortti = FIndex > 0;
  if (TCustomRekRuutu* f = FForm) {
    Aseta(f->Kayttajaluettelo, YleinenOikeus(2));
    Aseta(f->Uusi, Oikeus(1));
    Aseta(f->CloneKortti, Oikeus(3) && kortti);
    // The school transfers work on the card shown, and never in a
    // read-only window.
    if (FKouluSiirtoMenu) {
      const bool muokattava = kortti && !f->ReadOnly();
      Aseta(FVaihdaKouluMenu, muokattava && Oikeus(131));
      Aseta(FKopKoululleMenu, muokattava && Oikeus(132));
      Aseta(FPaivitaKopKortitMenu, muokattava && Oikeus(133));
      // The states just set are read back: removing a card follows the change of owner, and the
      // submenu itself opens when changing the owner or copying is allowed.
      const bool vaihto = FVaihdaKouluMenu && FVaihdaKouluMenu->Enabled();
      Aseta(FPoistaKouluMenu, vaihto);
      Aseta(FKouluSiirtoMenu, vaihto || (FKopKoululleMenu && FKopKoululleMenu->Enabled()));
      // The transfer to the schools also requires that the user is not tied to one school (index
      // 0).
      Aseta(FSiirraOppKouluilleMenu, vaihto && o->KouluIdx() == 0);
    }
    Aseta(f->Poista, !f->ReadOnly() && Oikeus(2) && kortti);
    Aseta(f->TulEditTulosta, Oikeus(5));
    // The recent printouts print as "Tulosta..." does.
    if (f->ViimeisimmatMnu)
      f->ViimeisimmatMnu->SetEnabled(f->ViimeisimmatMnu->Visible() && f->TulEditTulosta && f->TulEditTulosta->Enabled());
    Aseta(f->Luettelotulostus, Oikeus(6));
    Aseta(f->Tulostuseditori, Oikeus(10));
    Aseta(f->Koosteet, Oikeus(35));
    const bool koosteet = f->Koosteet && f->Koosteet->Enabled();
    Aseta(f->Jakaumat, koosteet);
    Aseta(FCSVSiirtoMnu, koosteet);
    Aseta(FTulArkistoMenu, Oikeus(120) && kortti);
    const bool liitteet = Oikeus(150);
    // Attachments belong to one card, so exactly one row must be selected. With three selected the
    // command is greyed even though a card is shown.
    Aseta(FLiitteetMenu, liitteet && kortti && f->ValLkm() == 1);
    // Has to follow the line above, because it reads whether the menu item is enabled. It also
    // enables the button, while the lines below only show or hide it.
    PaivitaLiiteTila();
    if (f->LiiteBtn && FLiitteetMenu) {
      f->LiiteBtn->SetVisible(liitteet);
      f->LiiteBtn->OnClick = liitteet ? TNotifyEvent([this](TObject* S) { LiitteetClick(S); }) : TNotifyEvent();
    }
    // The buttons go with their menu items; the quick search and the
    // archive choice with the search button.
    if (f->NewButton) f->NewButton->SetEnabled(Oikeus(1));
    if (f->PrintButton) f->PrintButton->SetEnabled(Oikeus(5));
    if (f->Hae) f->Hae->SetEnabled(HakuSallittu());
    // An item that this window lacks is null in the list and is skipped.
    for (TControl* c : std::initializer_list<TControl*>{f->Pikahaku, f->MyosArk, f->VainArk})
      if (c) c->SetEnabled(HakuSallittu());
    // A search refused by the rights says so on the greyed buttons.
    const QString hakuEstetty =
        Oikeus(15)
            ? QString()
            : LocText(0, QStringLiteral("Käyttäjäryhmälläsi ei ole hakuoikeutta tähän rekisteriin (oikeus 15)."));
    for (TControl* c : std::initializer_list<TControl*>{f->Hae, f->Pikahaku})
      if (c) {
        // An empty hint is written too, so the explanation disappears once the right has been
        // granted.
        c->SetHint(hakuEstetty);
        c->SetShowHint(!hakuEstetty.isEmpty());
      }
    if (f->AakkostusMaar) f->AakkostusMaar->SetEnabled(Oikeus(20));
    Aseta(f->KenttaEdit, Oikeus(25));
    Aseta(f->SendEmail, Oikeus(44));
    Aseta(f->SendSMS, Oikeus(47) && KouluSalliiTekstiviestit());
    Aseta(f->RollBackMenu, Oikeus(45));
    // Sets every direct item of the transfer menu by right 30. The copying inside the register and
    // the transfer to Selkar are in the same menu but follow right 31, so their own lines must
    // come after this one.
    AsetaKaikki(FSiirtoMenu, Oikeus(30));
    Aseta(FRekisterinSisallaSiirtoMenu, Oikeus(31));
    AsetaKaikki(FTammervaMenu, Oikeus(30));
    Aseta(FSelkarseenMenu, Oikeus(31));
    AsetaKaikki(FLaskutusMenu, Oikeus(115));
    // The calculation can run on the shown card or on the list, so either one is enough.
    Aseta(FAkkLaskentaMenu, Oikeus(140) && (FIndex != 0 || f->NimiLista().Rivit.size() > 0));
    if (FKuvaMassatuontiMenu) {
      // The photo import is in the transfer menu as well, so this replaces the state given by
      // right 30: what counts is write access to the photo field, and a missing field disables the
      // item.
      TCaptionControl* c = FHenkEdit ? FHenkEdit->FindControl(60007) : nullptr;
      FKuvaMassatuontiMenu->SetEnabled(c && FKanta && c->WriteEnabled(FKanta->Nimi()));
    }
  }
  // Sent after the menus are settled, so a listener that looks at them sees the new state.
  if (FForm) RekRuutuPalvelut().AliIkkunaTapahtuma(*this, TRekAliTapahtuma::OikeudetMuuttuivat);
  // The kept search and sort-order dialogs may be up over the window.
  if (FForm) {
    if (THakuRuutu* h = FForm->HakuRuutu()) h->EnabloiOikeudet(FForm);
    if (TAakkostusHakuruutu* a = FForm->AakkRuutu()) a->EnabloiOikeudet(FForm);
  }
  // A call with a null Sender updates the menus but leaves the card's fields and the saved
  // searches alone.
  if (Sender && FHenkEdit) {
    FHenkEdit->UpdateFields();
    FHenkEdit->UpdateOhjeet();
  }
  // Reloaded rights, or a card released to reading, may change which saved
  // searches the user sees.
  if (Sender && FForm) FForm->InitPikaHaut(false);
}

// Text messages go out only from a school that has set up the service
// (field 941 of its school information).
bool TRekRuutu::KouluSalliiTekstiviestit() {
  // FTekstiviestit is -1 while unknown, then 0 or 1, so the server is asked once and not at each
  // update of the menus. Without a connection the answer is remembered as 0 until EnabloiOikeudet
  // resets it.
  if (FTekstiviestit < 0) {
    TVuDerovuTalk* talk = SelkarTalk();
    FTekstiviestit = talk && !talk->GetField(QStringLiteral("KoulunTiedot"), NykyinenKoulu(), 941).isEmpty() ? 1 : 0;
  }
  return FTekstiviestit == 1;
}

// Shows by an icon and the button whether the current card has attachments. It first returns both
// to the empty state, so each early return leaves "none" showing. The server is asked only when
// the card differs from the one asked about last, because this runs at every update of the rights.
void TRekRuutu::PaivitaLiiteTila() {
  if (!FLiitteetMenu) return;
  FLiitteetMenu->SetImageIndex(-1);
  if (FForm && FForm->LiiteBtn) FForm->LiiteBtn->SetEnabled(false);
  if (!FLiitteetMenu->Enabled()) return;
  if (FIndex != FPrevAttachmentIndex) {
    TVuDerovuTalk* talk = SelkarTalk();
    // The card is recorded together with its answer; a missing connection or register gives false
    // for that card until another one is asked about.
    FPrevAttachmentIndex = FIndex;
    FPrevAttachmentValue = talk && FKanta && talk->GetRekKortilleLiitteita(FKanta->Nimi(), IntToRaw(FIndex));
  }
  if (FPrevAttachmentValue) {
    FLiitteetMenu->SetImageIndex(0);
    if (FForm && FForm->LiiteBtn) FForm->LiiteBtn->SetEnabled(true);
  }
}

// ---------------------------------------------------------------------------
// Commands

void TRekRuutu::EtsiMenuClick(TObject* Sender) {
  if (!Sender || Sender != FEtsiKurssiMenu) return;
  // The question opens with the previous word. The word and the starting point change only when
  // AskText returns true, and a new word starts the search from the beginning (-1).
  QString sana = FEtsittava;
  if (AskText(LocText(5741, QStringLiteral("Anna hakusana, jolla etsitään kurssia")), sana, FForm)) {
    FEtsittava = sana;
    FEtsiLahtien = -1;
  }
}

void TRekRuutu::SelkarseenClick(TObject*) {
  // The card is let go before the transfer, and a refusal stops it.
  if (!ClearRekRuutu()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TToSelkarForm");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
  // The window may be going away after the dialog, so this is tested before FForm is used.
  if (Application->Terminated()) return;
  if (p.Kortti > 0 && FForm) FForm->ValitseKortti(p.Kortti);
}

void TRekRuutu::ZuzoderuzidClick(TObject*) {
  // Saving is enough here: the card stays in the window, and the selection is sent as packed
  // numbers in Data.
  if (FForm && !FForm->Tallenna()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TFromSelkarForm");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Data = ValitutKortit();
  AvaaAliIkkuna(p);
}

void TRekRuutu::RekisterinSisallaSiirtoClick(TObject*) {
  if (FForm && !FForm->Tallenna()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TRekisterinSisainenSiirto");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
}

void TRekRuutu::VakriSiirtoClick(TObject*) {
  QStringList valitut;
  if (FForm)
    for (int32_t k : FForm->Valitut()) valitut << QString::number(k);
  TiedonsiirtoZuvuzur(FForm, FKanta, valitut.join(QLatin1Char(',')), FForm ? FForm->LastHakuArk() : QString(),
                         FForm ? FForm->LastHakuKoulu() : 0, FForm ? FForm->LastHakuOppLaji() : 0);
}

void TRekRuutu::TulostearkistoClick(TObject*) {
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TTulostusArkistoViewer");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.HakuRivi = FAakkostus;
  p.Data = ValitutKortit();
  AvaaAliIkkuna(p);
}

void TRekRuutu::LiitteetClick(TObject*) {
  if (!FForm) return;
  // The attachment window is created at the first use and owned by the register window. Since it
  // is kept, the title, register and card are set again at every opening.
  if (!FLiiteForm) FLiiteForm = new TLiiteForm(FForm);
  FLiiteForm->SetPosition(poOwnerFormCenter);
  const TNimiLista l = FForm->NimiLista();
  // Without a chosen entry the base title: never the previous card's.
  if (l.ItemIndex >= 0 && l.ItemIndex < static_cast<int>(l.Rivit.size()))
    FLiiteForm->SetOtsikko(l.Rivit[l.ItemIndex].Teksti);
  else
    FLiiteForm->SetCaption(FLiiteForm->Otsikko());
  FLiiteForm->SetRekRuutu(FForm);
  FLiiteForm->SetKantaNimi(FKanta ? FKanta->Nimi() : QString());
  FLiiteForm->SetKortti(FIndex);
  FLiiteForm->ShowModal();
  // The user may have added or removed attachments, so the remembered card is forgotten. With
  // FIndex 57 the comparison 57 != 0 makes PaivitaLiiteTila ask the server again.
  FPrevAttachmentIndex = 0;
  PaivitaLiiteTila();
}

void TRekRuutu::CSVSiirtoClick(TObject*) {
  // The statistics run on the last search, not the shown card, which is
  // saved or dropped and left first.
  if (!ClearRekRuutu()) return;
  TRekAliIkkuna p = PidettyPyynto(QStringLiteral("TCSVTilastoForm"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  if (p.Uusi) {
    // The search and archive mode of the first opening stay.
    FCSVHaku = FForm ? FForm->LastHaku() : QString();
    const QString ark = FForm ? FForm->LastHakuArk() : QString();
    // The archive mode is read from the start of the last search's condition: "K1=%B0%" gives 1,
    // "K1=%B1%" gives 2, and anything else, an empty text included, gives 0.
    FCSVArkisto = ark.startsWith(QLatin1String("K1=%B0%")) ? 1 : ark.startsWith(QLatin1String("K1=%B1%")) ? 2 : 0;
  }
  // Later openings send the kept values and not the window's newest search, because the two fields
  // are written only when p.Uusi is true.
  p.HakuRivi = FCSVHaku;
  p.Tag = FCSVArkisto;
  AvaaAliIkkuna(p);
}

namespace {

void EiKorttia() {
  ShowMessageBox(LocText(5279, QStringLiteral("Et ole valinnut rekisterikorttia, jolle lasku muodostetaan.")),
                 LocText(5278, QStringLiteral("Rekisterikorttia ei valittuna")), MB_OK);
}

}  // namespace

// Needs a window: FForm is not tested here, so the callers do it.
void TRekRuutu::ValitseYksin(int32_t Kortti) {
  // The billed card alone is selected: the marks of other rows go.
  FForm->TyhjennaValinta();
  FForm->ValitseKortti(Kortti);
}

void TRekRuutu::YleinenLaskuClick(TObject*) {
  if (FForm && !FForm->Tallenna()) return;
  TRekAliIkkuna p = PidettyPyynto(QStringLiteral("TYleinenLaskuttaja"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
  // The invoicing reports whether it touched the card; an untouched card is not read again.
  if (p.KorttiChanged && FForm) FForm->ReloadKortti();
}

void TRekRuutu::OppisopimusLaskuClick(TObject*) {
  if (FForm && !FForm->Tallenna()) return;
  if (FIndex == 0) {
    EiKorttia();
    return;
  }
  // Three registers share this command and each has its own invoicer; a register that matches
  // neither name gets the student register's one.
  const QString luokka = SamaNimi(FRekNimi, "tyossaohj")     ? QStringLiteral("TTyossaOhjOpsoLaskuttaja")
                         : SamaNimi(FRekNimi, "hankintasop") ? QStringLiteral("THankintaSopOpsoLaskuttaja")
                                                             : QStringLiteral("TOppHenkOpsoLaskuttaja");
  TRekAliIkkuna p = PidettyPyynto(luokka);
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  // In the student register the user's selection of several cards is kept for billing. In the
  // other two the shown card becomes the only one selected.
  if (!SamaNimi(FRekNimi, "opphenk") && FForm) ValitseYksin(FIndex);
  p.Kortti = FIndex;
  AvaaAliIkkuna(p);
  if (FForm) FForm->ReloadKortti();
}

void TRekRuutu::KoulutuskorvausLaskuClick(TObject*) {
  if (FForm && !FForm->Tallenna()) return;
  if (FIndex == 0) {
    EiKorttia();
    return;
  }
  // An ordinary request instead of PidettyPyynto: AvaaAliIkkuna drops this invoicer when its
  // dialog closes, so none is left to reuse and each command builds a new one.
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TKoulutuskorvausLaskuttaja");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Kortti = FIndex;
  AvaaAliIkkuna(p);
  if (FForm) FForm->ReloadKortti();
}

void TRekRuutu::HankintasopimusLaskuClick(TObject*) {
  if (FForm && !FForm->Tallenna()) return;
  TRekAliIkkuna p = PidettyPyynto(QStringLiteral("THankintaSopimusLaskuttaja"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Tag = 1;  // the payment plan observed
  p.Kortti = FIndex;
  // Unlike the apprenticeship commands, this one also opens without a card; the selection is then
  // left as it is.
  if (FForm && FIndex > 0) ValitseYksin(FIndex);
  AvaaAliIkkuna(p);
  if (FForm) FForm->ReloadKortti();
}

void TRekRuutu::LainaLaskuClick(TObject*) {
  TRekAliIkkuna p = PidettyPyynto(QStringLiteral("TKirjastoLaskuttaja"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
  if (FForm) FForm->ReloadKortti();
}

void TRekRuutu::VakristaFormClose(int32_t EnsimmainenPk) {
  if (!FForm) return;
  // Undoes the disabling made when the books' window was opened. It comes before the search, so
  // the window is usable whether or not any books were made.
  FForm->SetEnabled(true);
  // Lists the books from the first new number on: 1500 gives "K1=%B0% AND V1>=1500". Zero or less
  // means that none was made, and the list stays as it was.
  if (EnsimmainenPk > 0) FForm->HaeHaku(QStringLiteral("K1=%B0% AND V1>=") + QString::number(EnsimmainenPk), false);
}
